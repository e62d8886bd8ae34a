// The chart script's part for assistive technology and the keyboard: the data as a table, the
// points reached by key and announced, and no motion for visitors who ask for less.
#pragma once

#include "afx/core/CString.h"

// A table longer than this many rows is cut there, and its caption says so: building the
// rows of a large data file would hold up the page for seconds.
const int kAccessTableRowLimit = 5000;

// Appends the statements that follow the chart's creation; they read the chart's own data,
// so they serve every data source alike.
void AppendChartAccess(CString& strScript);
