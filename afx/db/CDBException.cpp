// CDBException: collects the ODBC diagnostic records of a failed call into texts.
#include "CDBException.h"

#include "afxodbc.h"

namespace
{
LPCTSTR const kNoDiagnostics = _T("The ODBC driver reported an error without a description.");

// Diagnostic records are numbered from 1 and read until the driver manager has no more. A message
// too long for the buffer comes back as SQL_SUCCESS_WITH_INFO, which counts as success, so its
// shortened text is kept.
void AppendRecords(CDBException& e, SQLSMALLINT nHandleType, void* handle)
{
   if (handle == nullptr)
      return;
   for (SQLSMALLINT nRecord = 1;; ++nRecord)
   {
      TCHAR szState[SQL_SQLSTATE_SIZE + 1] = {};
      TCHAR szMessage[SQL_MAX_MESSAGE_LENGTH + 1] = {};
      SQLINTEGER nNative = 0;
      SQLSMALLINT nLength = 0;
      const SQLRETURN nRet = SQLGetDiagRecW(nHandleType, handle, nRecord, SqlBuffer(szState), &nNative,
         SqlBuffer(szMessage), SQL_MAX_MESSAGE_LENGTH, &nLength);
      if (!SQL_SUCCEEDED(nRet))
         return;
      // The newline goes between messages only, so "A" and "B" become "A\nB", while each state
      // line below ends with its own.
      if (!e.m_strError.IsEmpty())
         e.m_strError += _T("\n");
      e.m_strError += szMessage;
      CString strLine;
      strLine.Format(_T("State:%s,Native:%ld\n"), szState, static_cast<long>(nNative));
      e.m_strStateNativeOrigin += strLine;
   }
}
}  // namespace

CDBException::CDBException(short nRetCode) : m_nRetCode(nRetCode) {}

CString CDBException::GetMessageText() const
{
   return m_strError.IsEmpty() ? CString(kNoDiagnostics) : m_strError;
}

void CDBException::BuildErrorString(void* henv, void* hdbc, void* hstmt)
{
   AppendRecords(*this, SQL_HANDLE_STMT, hstmt);
   AppendRecords(*this, SQL_HANDLE_DBC, hdbc);
   AppendRecords(*this, SQL_HANDLE_ENV, henv);
}

void AfxThrowDBException(short nRetCode, void* henv, void* hdbc, void* hstmt)
{
   CDBException* e = new CDBException(nRetCode);
   // The records belong to the handles, so they are copied before the throw: a handler such as the
   // one in CRecordset::Open frees the statement.
   e->BuildErrorString(henv, hdbc, hstmt);
   throw e;
}

void AfxThrowDBException(LPCTSTR pszError)
{
   CDBException* e = new CDBException(SQL_ERROR);
   // No state line is added here, so HasNoDiagnostics() is TRUE for these exceptions although
   // m_strError has a text.
   e->m_strError = pszError;
   throw e;
}
