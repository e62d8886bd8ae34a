// Text out of the stand-in host: UTF-8 on the console and in files, without byte-order mark.
#pragma once

#include "afx/core/CString.h"

#include <string>

std::string ToUtf8(const CString& str);
void PrintLine(const CString& str);
void PrintError(const CString& str);
// Writes the text as UTF-8, line ends untouched; false when the file cannot be written.
bool WriteUtf8File(const CString& strPath, const CString& strText);
