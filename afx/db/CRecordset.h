// CRecordset: the rows of one query or catalogue call, read forward as texts.
#pragma once

#include "afx/core/CString.h"

#include <vector>

class CDatabase;
class CFieldExchange;

class CRecordset
{
public:
   enum OpenType
   {
      dynaset,
      snapshot,
      forwardOnly,
      dynamic,
   };
   enum OpenOptions
   {
      none = 0x0000,
      readOnly = 0x0004,
      noDirtyFieldCheck = 0x0200,
   };

   explicit CRecordset(CDatabase* pDatabase);
   CRecordset(const CRecordset&) = delete;
   CRecordset& operator=(const CRecordset&) = delete;
   virtual ~CRecordset();

   // Runs the SQL text (or GetDefaultSQL() when there is none) as it stands and moves
   // to the first row. FALSE when no statement can be had (the database is not open), a
   // CDBException when the driver rejects the query. Rows are always read forward only,
   // whatever the open type; the recordset never writes.
   virtual BOOL Open(UINT nOpenType = snapshot, LPCTSTR pszSQL = nullptr, DWORD dwOptions = none);
   virtual void Close();
   BOOL IsOpen() const { return m_hstmt != nullptr; }

   BOOL IsBOF() const { return m_bBOF; }
   BOOL IsEOF() const { return m_bEOF; }
   void MoveNext();

   short GetODBCFieldCount() const { return m_nResultCols; }
   // The current row's value of a column (from 0) as text; a null value reads as empty.
   void GetFieldValue(short nIndex, CString& strValue) const;

   virtual CString GetDefaultConnect();
   virtual CString GetDefaultSQL();
   // Moves the current row's values into members through RFX_ calls; runs after every move.
   virtual void DoFieldExchange(CFieldExchange* pFX);

   CDatabase* m_pDatabase;
   // The number of result columns DoFieldExchange binds.
   UINT m_nFields = 0;

protected:
   // Lists the catalogue's tables: each non-empty argument restricts the result; pszType
   // is a comma-separated list of quoted types such as 'TABLE'. Result columns by position:
   // qualifier, owner, name, type, remarks. Rows of other types are skipped even where the
   // driver ignores the type list. FALSE and CDBException as for Open.
   BOOL OpenTables(LPCTSTR pszQualifier, LPCTSTR pszOwner, LPCTSTR pszName, LPCTSTR pszType);

private:
   BOOL AllocStatement();
   void CheckStatement(short nRetCode);
   void StartReading();
   void Fetch();
   BOOL FetchOne();
   CString ReadColumn(short nColumn);
   BOOL IsWantedType() const;

   void* m_hstmt = nullptr;
   short m_nResultCols = 0;
   BOOL m_bBOF = TRUE;
   BOOL m_bEOF = TRUE;
   std::vector<CString> m_arrValues;
   // Upper-case table types a catalogue call keeps; empty keeps every row.
   std::vector<CString> m_arrTypes;
};
