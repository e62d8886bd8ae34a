// CDBException: an ODBC failure with the driver's own diagnostic text.
#pragma once

#include "afx/core/afxexcept.h"

class CDatabase;

class CDBException : public CException
{
public:
   explicit CDBException(short nRetCode = 0);

   // The messages of the diagnostic records of the statement, the connection and the
   // environment, in that order and one per line.
   CString GetMessageText() const override;
   // TRUE when the driver left no diagnostic record to explain the failure.
   BOOL HasNoDiagnostics() const { return m_strStateNativeOrigin.IsEmpty(); }

   // Fills the texts from the diagnostic records of the given handles (any may be null).
   void BuildErrorString(void* henv, void* hdbc, void* hstmt);

   short m_nRetCode;
   CString m_strError;
   // One "State:xxxxx,Native:n" line per diagnostic record.
   CString m_strStateNativeOrigin;
};

// Throws a CDBException for an ODBC return code, explained by the handles' records.
[[noreturn]] void AfxThrowDBException(short nRetCode, void* henv, void* hdbc, void* hstmt);
// Throws a CDBException that carries the given text instead of driver diagnostics.
[[noreturn]] void AfxThrowDBException(LPCTSTR pszError);
