// The chart script's part for assistive technology and the keyboard: the data as a table, the
// points reached by key and announced, and no motion for visitors who ask for less.
#pragma once

#include "afx/core/CString.h"

// A table longer than this many rows is cut there, and its caption says so. The browser lays
// the hidden table out like any other: each row of two data sets adds about 0.035 ms to the
// page's load (bench/accessible-table), so the whole table of 100,000 rows would hold the page
// up for seconds, and this many rows take about 70 ms.
const int kAccessTableRowLimit = 2000;

// Appends the statements that follow the chart's creation; they read the chart's own data,
// so they serve every data source alike.
void AppendChartAccess(CString& strScript);
