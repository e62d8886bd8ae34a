// The options object of the chart script: animation, legend, title, lines and axes.
#pragma once

#include "afx/core/CString.h"

struct CChartSettings;

// Appends the options object, from "options:" to its closing brace.
void AppendChartOptions(const CChartSettings& chart, CString& strScript);
