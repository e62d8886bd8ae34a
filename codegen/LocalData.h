// Data embedded at generation time from a local CSV file or Access table.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

class CQuillonExtension;

BOOL ReadCsvFile(const CString& strPath, CStringArray& arrLines);
BOOL ReadAccessTable(const CString& strPath, const CString& strTable, CStringArray& arrLines);

// Appends the labels array and the first nDataSets dataset arrays, read from the chart's
// local source anew on every call.
void AppendLocalDataBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript);
