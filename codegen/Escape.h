// Escaping of setting values and data for the literal they are written into.
#pragma once

#include "afx/core/CString.h"

// The content of a JavaScript single-quoted string that stays one string and can never
// close the script element around it; plain texts come out unchanged.
CString EscapeJsString(const CString& str);
// One JavaScript array element for a data value: a number as it stands, an empty value as
// kJsNull, anything else as one quoted string.
CString JsValueLiteral(const CString& str);
constexpr TCHAR kJsNull[] = _T("null");

// The longest escape of one character: the most characters the writers below put out per
// character they are given.
constexpr int kJsEscapeMaxLength = 6;
// The extra characters a value literal may take beyond its escaped text.
constexpr int kJsValueLiteralFrame = 4;
// The escaped string content of the nLength characters at pch, written to pOut, which has
// room for kJsEscapeMaxLength * nLength characters; answers the end of what was written.
// A text may be written in pieces.
LPTSTR WriteJsString(LPCTSTR pch, int nLength, LPTSTR pOut);
// The value literal of the nLength characters at pch, written to pOut, which has room for
// kJsEscapeMaxLength * nLength + kJsValueLiteralFrame characters; answers the end.
LPTSTR WriteJsValueLiteral(LPCTSTR pch, int nLength, LPTSTR pOut);
// The same appended to str, for a value of any length.
void AppendJsValueLiteral(LPCTSTR pch, int nLength, CString& str);
// The three above for text of ASCII bytes, which stand for the same UTF-16 units. The
// writers may load the kJsByteSlack bytes after the text, and store up to kJsByteSlack
// characters past the end they answer: pOut has that much more room.
constexpr int kJsByteSlack = 16;
LPTSTR WriteJsString(const char* pch, int nLength, LPTSTR pOut);
LPTSTR WriteJsValueLiteral(const char* pch, int nLength, LPTSTR pOut);
void AppendJsValueLiteral(const char* pch, int nLength, CString& str);
// The text of an HTML element or the value of a double- or single-quoted attribute: nothing
// in it can end the attribute, start a tag or a character reference, or open PHP in a page
// the web server runs.
CString EscapeHtml(const CString& str);
// The content of a PHP single-quoted string.
CString EscapePhpSingleQuoted(const CString& str);
// The content of a PHP double-quoted string, with nothing left that PHP would interpolate.
CString EscapePhpDoubleQuoted(const CString& str);
// A MySQL identifier in backticks.
CString QuoteMySqlIdentifier(const CString& str);
// An Access identifier in square brackets.
CString QuoteAccessIdentifier(const CString& str);
