// CFieldExchange and RFX_Text: copy a recordset's current row into its members.
#pragma once

#include "afx/core/CString.h"

class CRecordset;

class CFieldExchange
{
public:
   enum FieldType
   {
      noFieldType = -1,
      outputColumn = 0,
   };

   explicit CFieldExchange(const CRecordset& rs) : m_rs(rs) {}

   void SetFieldType(UINT nFieldType) { m_nFieldType = static_cast<int>(nFieldType); }

   const CRecordset& m_rs;
   int m_nFieldType = noFieldType;
   // The result column the next RFX_ call reads, counted from 0.
   short m_nColumn = 0;
};

// Copies the next output column into strValue. Columns are taken by position: drivers
// differ in how they name catalogue columns, so szName documents the column only.
void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& strValue, int nMaxLength = 255,
   int nColumnType = 12, short nScale = 0);
