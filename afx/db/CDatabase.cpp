// CDatabase: connects through the driver manager and owns the environment and connection handles.
#include "CDatabase.h"

#include "CDBException.h"
#include "afxodbc.h"

namespace
{
// Taking the handle by reference lets it be reset to null once released, so a second call on the
// same member does nothing.
void FreeHandle(SQLSMALLINT nType, void*& handle)
{
   if (handle == nullptr)
      return;
   SQLFreeHandle(nType, handle);
   handle = nullptr;
}
}  // namespace

CDatabase::~CDatabase()
{
   // Inside a destructor the virtual call runs this class's Close, never an override.
   Close();
}

void CDatabase::AllocHandles()
{
   SQLRETURN nRet = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv);
   if (!SQL_SUCCEEDED(nRet))
   {
      m_henv = nullptr;
      AfxThrowDBException(nRet, nullptr, nullptr, nullptr);
   }
   // The driver manager wants the ODBC version declared before it allocates a connection on the
   // environment.
   nRet = SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
   if (SQL_SUCCEEDED(nRet))
      nRet = SQLAllocHandle(SQL_HANDLE_DBC, m_henv, &m_hdbc);
   if (!SQL_SUCCEEDED(nRet))
   {
      m_hdbc = nullptr;
      CDBException* e = new CDBException(nRet);
      // The diagnostic records belong to the environment handle, so they are read into the
      // exception before that handle is freed.
      e->BuildErrorString(m_henv, nullptr, nullptr);
      FreeHandle(SQL_HANDLE_ENV, m_henv);
      throw e;
   }
}

BOOL CDatabase::OpenEx(LPCTSTR pszConnectString, DWORD)
{
   // AllocHandles overwrites both members, so the handles of an earlier connection are released
   // first.
   Close();
   AllocHandles();
   const SQLRETURN nRet = SQLDriverConnectW(m_hdbc, nullptr, SqlText(pszConnectString), SQL_NTS, nullptr, 0,
      nullptr, SQL_DRIVER_NOPROMPT);
   if (nRet == SQL_NO_DATA)
   {
      Close();
      return FALSE;
   }
   if (!SQL_SUCCEEDED(nRet))
   {
      CDBException* e = new CDBException(nRet);
      e->BuildErrorString(m_henv, m_hdbc, nullptr);
      // No connection was made, so the handles are freed without SQLDisconnect; both end null and
      // IsOpen answers FALSE.
      FreeHandle(SQL_HANDLE_DBC, m_hdbc);
      FreeHandle(SQL_HANDLE_ENV, m_henv);
      throw e;
   }
   return TRUE;
}

BOOL CDatabase::IsDriverInstalled(LPCTSTR pszName)
{
   SQLHENV hEnv = SQL_NULL_HENV;
   if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv)))
      return FALSE;
   SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
   const CString strName = pszName;
   BOOL bFound = FALSE;
   TCHAR szDriver[256];
   TCHAR szAttributes[1024];
   SQLSMALLINT nDriverLength = 0;
   SQLSMALLINT nAttributesLength = 0;
   SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
   // SQL_SUCCEEDED also accepts SQL_SUCCESS_WITH_INFO, so attributes cut to fit the buffer do not
   // end the search.
   while (!bFound && SQL_SUCCEEDED(SQLDriversW(hEnv, nDirection, SqlBuffer(szDriver), 256, &nDriverLength,
             SqlBuffer(szAttributes), 1024, &nAttributesLength)))
   {
      bFound = strName.CompareNoCase(szDriver) == 0;
      nDirection = SQL_FETCH_NEXT;
   }
   SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
   return bFound;
}

void CDatabase::Close()
{
   // ODBC demands this order: disconnect, free the connection, then free its environment.
   if (m_hdbc != nullptr)
      SQLDisconnect(m_hdbc);
   FreeHandle(SQL_HANDLE_DBC, m_hdbc);
   FreeHandle(SQL_HANDLE_ENV, m_henv);
}
