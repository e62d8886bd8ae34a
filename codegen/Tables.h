// CTables: the catalogue of a database's tables as a recordset.
#pragma once

#include "afx/db/CRecordset.h"

class CTables : public CRecordset
{
public:
   explicit CTables(CDatabase* pDatabase);
   ~CTables() override;

   // Runs the catalogue query with the four argument members (empty: no restriction);
   // the SQL text and options are not used. FALSE when no statement can be had, a
   // CDBException for a driver error.
   BOOL Open(UINT nOpenType = snapshot, LPCTSTR lpszSQL = nullptr, DWORD dwOptions = none) override;

   CString GetDefaultConnect() override;
   CString GetDefaultSQL() override;
   void DoFieldExchange(CFieldExchange* pFX) override;

   CString m_strTableQualifier;
   CString m_strTableOwner;
   CString m_strTableName;
   CString m_strTableType;
   CString m_strRemarks;

   CString m_strQualifierParam;
   CString m_strOwnerParam;
   CString m_strNameParam;
   // A comma-separated list of quoted types, such as 'TABLE'.
   CString m_strTypeParam;
};
