// Values written with a decimal comma, which the page needs written with a point.
#pragma once

#include "afx/core/CString.h"

const TCHAR kDecimalComma = ',';

// Whether the value would be a number with a point in place of its one comma: 1,5 for 1.5.
bool IsDecimalComma(CString strValue);
