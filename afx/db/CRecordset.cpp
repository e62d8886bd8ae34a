// CRecordset: runs a statement, fetches forward and keeps the current row as texts.
#include "CRecordset.h"

#include "CDBException.h"
#include "CDatabase.h"
#include "CFieldExchange.h"
#include "afxodbc.h"

namespace
{
LPCTSTR const kNoCurrentRow = _T("The recordset has no current row or no such column.");
// Values are read in pieces of this many characters; longer ones take several calls.
const int kChunkLength = 256;
// The type column of a catalogue result.
const short kTableTypeColumn = 3;

// Splits at commas, trims blanks and then quotes, and drops empty pieces. For "'TABLE', 'view'"
// the first comma is at 7, giving TABLE; the next piece runs from 8 to the end at 15, giving VIEW.
std::vector<CString> ParseTypeList(LPCTSTR pszType)
{
   std::vector<CString> arrTypes;
   const CString strList = pszType != nullptr ? pszType : _T("");
   for (int nStart = 0; nStart < strList.GetLength();)
   {
      int nComma = strList.Find(_T(','), nStart);
      if (nComma < 0)
         nComma = strList.GetLength();
      CString strType = strList.Mid(nStart, nComma - nStart);
      nStart = nComma + 1;
      strType.Trim();
      strType.Trim(_T("'\""));
      if (!strType.IsEmpty())
         arrTypes.push_back(strType.MakeUpper());
   }
   return arrTypes;
}

// To SQLTables a null argument means no restriction, while an empty text would ask for tables that
// have no qualifier or owner.
SQLWCHAR* OptionalText(LPCTSTR psz)
{
   return psz != nullptr && *psz != 0 ? SqlText(psz) : nullptr;
}
}  // namespace

CRecordset::CRecordset(CDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CRecordset::~CRecordset()
{
   Close();
}

CString CRecordset::GetDefaultConnect()
{
   return _T("ODBC;");
}

CString CRecordset::GetDefaultSQL()
{
   return CString();
}

void CRecordset::DoFieldExchange(CFieldExchange*) {}

BOOL CRecordset::AllocStatement()
{
   // Reopening discards the previous statement, its rows and its type list first.
   Close();
   if (m_pDatabase == nullptr || !m_pDatabase->IsOpen())
      return FALSE;
   if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &m_hstmt)))
   {
      m_hstmt = nullptr;
      return FALSE;
   }
   return TRUE;
}

// SQL_SUCCESS_WITH_INFO passes as success. m_hstmt must still be allocated here, since the
// exception reads its records.
void CRecordset::CheckStatement(short nRetCode)
{
   if (!SQL_SUCCEEDED(nRetCode))
      AfxThrowDBException(nRetCode, m_pDatabase->m_henv, m_pDatabase->m_hdbc, m_hstmt);
}

BOOL CRecordset::Open(UINT, LPCTSTR pszSQL, DWORD)
{
   if (!AllocStatement())
      return FALSE;
   // Only a null pointer selects GetDefaultSQL(); an empty text is executed as given.
   const CString strSQL = pszSQL != nullptr ? CString(pszSQL) : GetDefaultSQL();
   try
   {
      CheckStatement(SQLExecDirectW(m_hstmt, SqlText(strSQL), SQL_NTS));
      StartReading();
   }
   catch (CDBException*)
   {
      // The exception already holds its texts, so the statement can be freed before the same
      // pointer is thrown on.
      Close();
      throw;
   }
   return TRUE;
}

BOOL CRecordset::OpenTables(LPCTSTR pszQualifier, LPCTSTR pszOwner, LPCTSTR pszName, LPCTSTR pszType)
{
   if (!AllocStatement())
      return FALSE;
   try
   {
      SQLRETURN nRet;
      do
      {
         nRet = SQLTablesW(m_hstmt, OptionalText(pszQualifier), SQL_NTS, OptionalText(pszOwner), SQL_NTS,
            OptionalText(pszName), SQL_NTS, OptionalText(pszType), SQL_NTS);
      } while (nRet == SQL_STILL_EXECUTING);
      CheckStatement(nRet);
      // The list is set after AllocStatement, whose Close clears it, and before StartReading,
      // which already filters the first row.
      m_arrTypes = ParseTypeList(pszType);
      StartReading();
   }
   catch (CDBException*)
   {
      Close();
      throw;
   }
   return TRUE;
}

void CRecordset::StartReading()
{
   SQLSMALLINT nCols = 0;
   CheckStatement(SQLNumResultCols(m_hstmt, &nCols));
   m_nResultCols = nCols;
   Fetch();
   // With a first row both flags are FALSE; an empty result leaves both TRUE.
   m_bBOF = m_bEOF;
}

void CRecordset::Close()
{
   if (m_hstmt != nullptr)
      SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
   m_hstmt = nullptr;
   m_nResultCols = 0;
   m_bBOF = m_bEOF = TRUE;
   m_arrValues.clear();
   m_arrTypes.clear();
}

void CRecordset::MoveNext()
{
   if (m_bEOF)
      return;
   m_bBOF = FALSE;
   Fetch();
}

void CRecordset::Fetch()
{
   // Rows of unwanted types are passed over without an exchange. At the end DoFieldExchange is not
   // called, so members filled by an override keep the last row's values.
   while (FetchOne())
   {
      if (IsWantedType())
      {
         // A new exchange for each row restarts the column count at 0. Its field type starts as
         // noFieldType, so RFX_Text does nothing until the override selects outputColumn.
         CFieldExchange fx(*this);
         DoFieldExchange(&fx);
         return;
      }
   }
}

BOOL CRecordset::FetchOne()
{
   // Cleared before the fetch, so that GetFieldValue throws after the last row instead of
   // returning old values.
   m_arrValues.clear();
   const SQLRETURN nRet = SQLFetch(m_hstmt);
   if (nRet == SQL_NO_DATA)
   {
      m_bEOF = TRUE;
      return FALSE;
   }
   CheckStatement(nRet);
   m_bEOF = FALSE;
   // ODBC counts columns from 1 and m_arrValues from 0, so column 4 lands at index 3. The columns
   // are read in ascending order because many drivers allow SQLGetData no other.
   for (short nColumn = 1; nColumn <= m_nResultCols; ++nColumn)
      m_arrValues.push_back(ReadColumn(nColumn));
   return TRUE;
}

BOOL CRecordset::IsWantedType() const
{
   if (m_arrTypes.empty())
      return TRUE;
   CString strType;
   GetFieldValue(kTableTypeColumn, strType);
   strType.MakeUpper();
   for (const CString& strWanted : m_arrTypes)
   {
      if (strType == strWanted)
         return TRUE;
   }
   return FALSE;
}

// Repeated SQLGetData calls on one column continue where the last one stopped. A value of 600
// characters reports 1200, 688 and 176 bytes left, and is appended as 256, 256 and 88 characters.
CString CRecordset::ReadColumn(short nColumn)
{
   CString strValue;
   TCHAR szChunk[kChunkLength + 1];
   for (;;)
   {
      SQLLEN nIndicator = 0;
      const SQLRETURN nRet = SQLGetData(m_hstmt, static_cast<SQLUSMALLINT>(nColumn), SQL_C_WCHAR, szChunk,
         sizeof szChunk, &nIndicator);
      // Tested before the indicator is used as a length, as SQL_NULL_DATA is a negative marker.
      if (nRet == SQL_NO_DATA || nIndicator == SQL_NULL_DATA)
         return strValue;
      CheckStatement(nRet);
      // A piece that filled the buffer (NUL included) leaves more to read.
      const bool bMore = nRet == SQL_SUCCESS_WITH_INFO
         && (nIndicator == SQL_NO_TOTAL || nIndicator >= static_cast<SQLLEN>(sizeof szChunk));
      // The indicator counts bytes without the NUL, and the buffer has 514. A rest of 256
      // characters is 512 bytes and fits; 257 characters make 514, so one more call is needed.
      const int nLength = bMore ? kChunkLength : static_cast<int>(nIndicator / sizeof(TCHAR));
      strValue.Append(szChunk, nLength);
      if (!bMore)
         return strValue;
   }
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue) const
{
   // The sign is tested first because a negative index would turn into a huge size_t.
   if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrValues.size())
      AfxThrowDBException(kNoCurrentRow);
   strValue = m_arrValues[static_cast<size_t>(nIndex)];
}
