// Colours a visitor may not tell from the chart's background: text below 4.5:1 and data sets
// whose fill and stroke are both below 3:1, told to the author with a colour that would pass.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/afxtypes.h"

#include <vector>

struct CChartSettings;

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on white).
double GetContrastRatio(COLORREF clrA, COLORREF clrB);

// One warning per colour the chart draws below its ratio against its background, naming the
// setting, the colour, its ratio and a colour of the same hue that would pass. The settings
// are only read: no colour the author chose is changed.
std::vector<CString> GetContrastWarnings(const CChartSettings& chart);
