// The chart script's part that draws the chart's text at the font size the page's breakpoint
// rules give the chart's element.
#pragma once

#include "afx/core/CString.h"

// Appends the statements that follow the chart's creation.
void AppendBreakpointFonts(CString& strScript);
