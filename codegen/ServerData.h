// PHP that fetches online CSV, MySQL or JSON data on the web server and prints it as arrays.
#pragma once

#include "afx/core/CString.h"

struct CChartSettings;

// Append the PHP block that declares labels and the first nDataSets dataset arrays, read
// from the chart's online CSV file, MySQL table or JSON document.
void AppendOnlineCsvBlock(const CChartSettings& chart, int nDataSets, CString& strScript);
void AppendMySqlBlock(const CChartSettings& chart, int nDataSets, CString& strScript);
void AppendJsonBlock(const CChartSettings& chart, int nDataSets, CString& strScript);
