// Escaping of setting values and data for the literal they are written into.
#pragma once

#include "afx/core/CString.h"

// The content of a JavaScript single-quoted string that stays one string and can never
// close the script element around it; plain texts come out unchanged.
CString EscapeJsString(const CString& str);
// The same for the nLength characters at pch, appended to str.
void AppendJsString(LPCTSTR pch, int nLength, CString& str);
// One JavaScript array element for a data value: a number as it stands, an empty value as
// null, anything else as one quoted string.
CString JsValueLiteral(const CString& str);
// The same for the nLength characters at pch, appended to str.
void AppendJsValueLiteral(LPCTSTR pch, int nLength, CString& str);
// The content of a PHP single-quoted string.
CString EscapePhpSingleQuoted(const CString& str);
// The content of a PHP double-quoted string, with nothing left that PHP would interpolate.
CString EscapePhpDoubleQuoted(const CString& str);
// A MySQL identifier in backticks.
CString QuoteMySqlIdentifier(const CString& str);
// An Access identifier in square brackets.
CString QuoteAccessIdentifier(const CString& str);
