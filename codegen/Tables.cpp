// CTables: the catalogue call and its five result columns.
#include "Tables.h"

#include "afx/db/CFieldExchange.h"

namespace
{
const UINT kResultColumns = 5;
const int kMaxNameLength = 255;
const int kColumnTypeVarChar = 12;
}  // namespace

CTables::CTables(CDatabase* pDatabase) : CRecordset(pDatabase)
{
   m_nFields = kResultColumns;
}

CTables::~CTables() = default;

BOOL CTables::Open(UINT, LPCTSTR, DWORD)
{
   return OpenTables(m_strQualifierParam, m_strOwnerParam, m_strNameParam, m_strTypeParam);
}

// The recordset is always given an open database and never runs SQL text.
CString CTables::GetDefaultConnect()
{
   return _T("ODBC;");
}

CString CTables::GetDefaultSQL()
{
   return _T("!");
}

void CTables::DoFieldExchange(CFieldExchange* pFX)
{
   pFX->SetFieldType(CFieldExchange::outputColumn);
   RFX_Text(pFX, _T("table_qualifier"), m_strTableQualifier, kMaxNameLength, kColumnTypeVarChar, 0);
   RFX_Text(pFX, _T("table_owner"), m_strTableOwner, kMaxNameLength, kColumnTypeVarChar, 0);
   RFX_Text(pFX, _T("table_name"), m_strTableName, kMaxNameLength, kColumnTypeVarChar, 0);
   RFX_Text(pFX, _T("table_type"), m_strTableType, kMaxNameLength, kColumnTypeVarChar, 0);
   RFX_Text(pFX, _T("remarks"), m_strRemarks, kMaxNameLength, kColumnTypeVarChar, 0);
}
