// Value formatting helpers: numbers, font sizes, colours and delimited fields as page text.
#pragma once

#include "afx/core/CString.h"

CString IntToString(int nValue);
CString PointsToPixels(int nPoints);
CString ColorToHex(COLORREF clr);
CString ColorToRgba(COLORREF clr, int nAlpha);
CString GetField(const CString& strRecord, int nIndex, TCHAR chSeparator);
COLORREF HexToColor(const CString& strText);
