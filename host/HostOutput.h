// Text out of the stand-in host: UTF-8 on the console and in files, without byte-order mark.
#pragma once

#include "afx/core/CString.h"

class CException;
class CFile;

#include <string>

std::string ToUtf8(const CString& str);
void PrintLine(const CString& str);
void PrintError(const CString& str);
// Writes the text as UTF-8, line ends untouched; throws CFileException when it cannot.
void WriteUtf8(CFile& file, const CString& strText);
// The exception's message, starting with the file's name; deletes the exception.
CString ExceptionText(CException* e, const CString& strPath);
