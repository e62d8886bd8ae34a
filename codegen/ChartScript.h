// The chart script at the end of the page body: defaults, data, chart creation and options.
#pragma once

#include "afx/core/CString.h"

struct CChartSettings;

// The whole script element; a local data source is read anew on every call. A chart whose
// breakpoints keep other font sizes draws its text at the size of the rule that applies.
CString BuildChartScript(const CChartSettings& chart, bool bBreakpointFonts);
