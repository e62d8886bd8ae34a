// Colour shading for the slices of pie and polar-area charts: luminance, amounts, HSL shades.
#pragma once

#include "afx/core/CString.h"

// Number of extra slice colours derived from one base colour.
const int kShadeCount = 10;

// Integer luminance 0..255 of a colour.
int ColorLuminance(COLORREF clr);
// The colour darkened (amount > 0) or lightened toward white (amount <= 0).
COLORREF ShadeColor(COLORREF clr, double dAmount);
// Amount for extra slice nSlice (0..kShadeCount-1) of a chart whose base colour is clrBase.
double GetShadeAmount(COLORREF clrBase, int nSlice);
