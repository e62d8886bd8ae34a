// The data block of the chart script, written by its data source's own writer.
#pragma once

#include "afx/core/CString.h"

struct CChartSettings;

// Appends the block that declares labels and the first nDataSets dataset arrays for the
// chart's data source; nothing for a source outside the list.
void AppendDataBlock(const CChartSettings& chart, int nDataSets, CString& strScript);
