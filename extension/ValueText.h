// Text forms of setting values: decimal numbers, #RRGGBB and named colours and the fields of a "|"-separated value.
#pragma once

#include "afx/core/CString.h"

CString IntToString(int nValue);
CString ColorToHex(COLORREF clr);
CString GetField(const CString& strRecord, int nIndex, TCHAR chSeparator);
// The colour of the #RRGGBB after the text's first "#"; a text without one may name one of
// the named colours instead. All bits set when the text holds neither.
COLORREF HexToColor(const CString& strText);
// The number at the start of a text as the C library's atoi reads it: leading white
// space, an optional sign, decimal digits up to the first other character; no digits
// read as 0, and numbers beyond the int range as its nearest end.
int ReadInt(const CString& str);
// A whole number as the C library's strtoll reads it with base 0 (decimal, 0x hexadecimal,
// a leading 0 octal), but strictly: the whole text must be the number, and it must fit in
// 64 bits; false, with nValue unchanged, otherwise.
bool ParseInteger(const CString& strValue, long long& nValue);
