// The canvas element, its style rule and the header tag that loads the charting library.
#pragma once

#include "afx/core/CString.h"

struct CChartSettings;

// Subresource Integrity of the library file the header tag loads: the sha384 digest,
// base64, of the package's dist/Chart.min.js, which the network serves for the bare
// package path.
extern const TCHAR kChartJsIntegrity[];

// The canvas, named for assistive technology by what the chart shows, with that name as the
// text a browser without scripts shows in its place.
CString CanvasElement(const CChartSettings& chart);
CString CanvasStyleRule(const CChartSettings& chart);
CString LibraryScriptTag();
