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

// Appends the file's non-empty records, read with the separator; FALSE when it cannot be
// opened (also while another program holds it open) or read, with no records added. A
// record is its text as it stands in the file.
BOOL ReadCsvFile(const CString& strPath, TCHAR chSeparator, CStringArray& arrLines);
// The records of a CSV file's bytes, as ReadCsvFile takes them. The text is UTF-16LE after an
// FF FE mark, UTF-8 after an EF BB BF mark (either mark itself dropped) or, without a mark,
// when its bytes are UTF-8 with one beyond ASCII at least, otherwise the ANSI code page; it
// ends at the first NUL. Lines end at LF, or at CR when the first line end is a CR without
// an LF after it. A field that starts with a quote (after white space) runs to its closing
// quote over separators and line ends, as PHP's fgetcsv reads it. A record loses the white
// space around it, and empty ones are skipped.
void AppendCsvLines(const char* pData, size_t nLength, TCHAR chSeparator, CStringArray& arrLines);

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
