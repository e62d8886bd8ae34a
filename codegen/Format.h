// Page text forms of font sizes and colours with an opacity, beside the settings' own value forms.
#pragma once

#include "extension/ValueText.h"

CString PointsToPixels(int nPoints);
CString ColorToRgba(COLORREF clr, int nAlpha);
