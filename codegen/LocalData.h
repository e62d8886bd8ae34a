// Data embedded at generation time from a local CSV file or Access table.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

#include <cstddef>

struct CChartSettings;

// The data arrays of a chart with local data: the labels, then "dataset1" and on, their
// elements separated, each array on a line of its own. Labels are quoted strings; a
// dataset's elements are value literals.
constexpr TCHAR kLabelsOpen[] = _T("   var labels = [");
constexpr TCHAR kDataSetOpen[] = _T("   var dataset");
constexpr TCHAR kDataSetAssign[] = _T(" = [");
constexpr TCHAR kArrayClose[] = _T("];\r\n");
constexpr TCHAR kElementSeparator[] = _T(", ");
constexpr TCHAR kLabelQuote = '\'';

// The largest local CSV file a chart embeds; a larger one leaves the chart without its data,
// and the author is told.
extern const ULONGLONG kMaxEmbeddedFileBytes;

// Appends the file's non-empty lines; FALSE when it cannot be opened (also while another
// program holds it open) or read, with no lines added.
BOOL ReadCsvFile(const CString& strPath, CStringArray& arrLines);
// The lines of a CSV file's bytes, as ReadCsvFile takes them: UTF-16LE after an FF FE mark,
// UTF-8 after an EF BB BF mark (either mark itself dropped), otherwise the ANSI code page; the text ends at the first NUL;
// lines end at LF, lose every CR and surrounding white space, and empty ones are skipped.
void AppendCsvLines(const char* pData, size_t nLength, CStringArray& arrLines);

// A table's values as text, row after row, nColumns to a row. Each value stays whole,
// whatever characters it holds.
struct CTableValues
{
   int nColumns = 0;
   CStringArray arrValues;
};

// Appends the table's rows; TRUE when the database opened. A database error is shown to the
// author, keeping the rows read before it.
BOOL ReadAccessTable(const CString& strPath, const CString& strTable, CTableValues& values);

// What separates the fields of the chart's CSV file: the setting's first character, a comma
// when it is empty.
TCHAR GetCsvFileSeparator(const CChartSettings& chart);

// Append the labels array and the first nDataSets dataset arrays, read anew on every call
// from the chart's CSV file or from its Access table.
void AppendCsvFileBlock(const CChartSettings& chart, int nDataSets, CString& strScript);
void AppendAccessTableBlock(const CChartSettings& chart, int nDataSets, CString& strScript);
