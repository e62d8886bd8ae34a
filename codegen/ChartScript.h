// The chart script at the end of the page body: defaults, data, chart creation and options.
#pragma once

#include "afx/core/CString.h"

struct CChartSettings;

// The whole script element; a local data source is read anew on every call.
CString BuildChartScript(const CChartSettings& chart);
