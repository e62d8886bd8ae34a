// The ODBC API for the database classes' own sources; never included by their headers.
#pragma once

#include "afx/core/CString.h"

#ifdef _WIN32
#include <windows.h>
#else
// unixODBC brings its own stand-ins for the Windows types unless told they exist; ours
// come from afxtypes.h, so add only the few names the ODBC headers use beyond them.
#define ALREADY_HAVE_WINDOWS_TYPE
#define FAR
#define CALLBACK
#define SQL_API
typedef char CHAR;
typedef char* LPSTR;
typedef WCHAR* LPWSTR;
typedef signed char SQLSCHAR;
typedef signed short RETCODE;
typedef void* SQLHWND;
#endif
#include <sql.h>
#include <sqlext.h>

// SQLWCHAR and TCHAR are both 16-bit UTF-16 units; only their C++ types differ.
static_assert(sizeof(SQLWCHAR) == sizeof(TCHAR), "ODBC wide text must be UTF-16");

inline SQLWCHAR* SqlText(LPCTSTR psz)
{
   return reinterpret_cast<SQLWCHAR*>(const_cast<TCHAR*>(psz));
}

inline SQLWCHAR* SqlBuffer(TCHAR* pch)
{
   return reinterpret_cast<SQLWCHAR*>(pch);
}
