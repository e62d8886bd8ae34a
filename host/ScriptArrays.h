// What the data arrays of a chart script hold, counted from the script itself, so that
// render's summary does not read a large data file a second time.
#pragma once

#include "afx/core/CString.h"

#include <vector>

// The elements of one array.
struct CArrayCount
{
   int nElements = 0;
   // Unquoted elements other than null: the values the chart draws.
   int nNumbers = 0;
   // Quoted elements.
   int nTexts = 0;
   // Quoted elements one comma away from a number, as IsDecimalComma tells.
   int nDecimalCommas = 0;
   bool bFirstIsText = false;
   // Whether some element is more than empty (null, or a quoted empty text), which shows
   // that the rows reach the array's column.
   bool bAnyValue = false;
};

// Whether the value would be a number with a point in place of its one comma: 1,5 for 1.5.
bool IsDecimalComma(CString strValue);

// Counts the labels array and the nDataSets dataset arrays of a chart script with local
// data; false when the script does not hold them all as the module writes them.
bool CountScriptArrays(const CString& strScript, int nDataSets, CArrayCount& labels,
   std::vector<CArrayCount>& arrDataSets);
