// Text in and out of the stand-in host: UTF-8 on the console and in files, without byte-order mark.
#pragma once

#include "afx/core/CString.h"

class CException;
class CFile;

#include <functional>
#include <string>

std::string ToUtf8(const CString& str);
CString FromUtf8(const std::string& str);
void PrintLine(const CString& str);
void PrintError(const CString& str);
// Errors and warnings name this place ("FILE:LINE") before their text until it is set empty.
void SetMessagePlace(const CString& strPlace);
// "chart-host: warning: ..." on standard error, line breaks of the text made spaces; a text
// said already since the last ForgetWarnings is not said again.
void PrintWarning(const CString& str);
void ForgetWarnings();
// The warnings printed by this run, for --strict.
int GetWarningCount();
// Writes the text as UTF-8, line ends untouched, converting a block at a time straight into
// the file; with pszId, every "$ID$" is written as that text instead. After each block,
// onWritten learns where in the text the writing has come to. Throws CFileException when
// it cannot.
void WriteUtf8(CFile& file, const CString& strText, const CString* pstrId = nullptr,
   const std::function<void(LPCTSTR)>& onWritten = nullptr);
// Writes a page as UTF-8 through a temporary file, so that a failure keeps the old file;
// false, with the reason naming the file, when it cannot. A page is made again by the next
// run, so its bytes are not waited for on the disk. With pnBytes, the size of the file written.
bool WriteUtf8File(const CString& strPath, const CString& strText, CString& strError, ULONGLONG* pnBytes = nullptr);
// The whole file as it is; throws CFileException when it cannot be read.
std::string ReadFileBytes(const CString& strPath);
// All of standard input, as it is.
std::string ReadStandardInput();
// The exception's message, starting with the file's name; deletes the exception.
CString ExceptionText(CException* e, const CString& strPath);
