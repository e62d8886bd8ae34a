// What the rows of a chart's local data hold, counted for its report: rows, fields, and the
// values of the label column and of each data set's column.
#pragma once

#include "CsvReader.h"
#include "FieldSpan.h"

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

#include <vector>

struct CChartSettings;
class CScriptArrayCounter;

// What one column of the data holds, row by row.
struct CColumnTally
{
   CString strTitle;
   // How warnings name the column.
   CString strName;
   int nColumn = 0;
   int nNumbers = 0;
   int nTexts = 0;
   int nDecimalCommas = 0;
   bool bFirstIsText = false;
};

class CDataTally : public CCsvLineSink
{
public:
   CDataTally(const CChartSettings& chart, TCHAR chSeparator);

   void AddLine(LPCTSTR pch, int nLength) override;
   void AddQuotedRecord(LPCTSTR pch, int nLength, const CCsvField* pFields, int nFields) override;
   // A row of the nCount values from nFirst on, as a table hands them over.
   void AddValues(const CStringArray& arrValues, int nFirst, int nCount);
   // The figures from the counted arrays of the chart script, when they tell all the rows
   // would; false, with nothing taken, when the rows must be read.
   bool TakeScriptCounts(const CScriptArrayCounter& scriptArrays);
   // A first row of texts above rows of numbers: a header, which the chart would show as a
   // label without values.
   bool LooksLikeHeader() const;

   const TCHAR m_chSeparator;
   int m_nRows = 0;
   int m_nFields = 0;
   CString m_strFirstRow;
   // Rows with a CR outside quotes, which ends no line where the first line ends in LF, and
   // the first of them, counted from 1.
   int m_nCarriageReturnRows = 0;
   int m_nFirstCarriageReturnRow = 0;
   CColumnTally m_labels;
   std::vector<CColumnTally> m_arrDataSets;

private:
   // row() gives the record's text, asked for the first record only; value(n) its value in
   // column n (not below 0) as the data arrays take it.
   // Templates rather than std::function, which would allocate for every record.
   template <typename TRow, typename TValue>
   void AddRecord(const TRow& row, int nFields, const TValue& value);
   bool IsNumber(CTextSpan value);
   void NoteCarriageReturn(bool bCarriageReturn);

   // Kept from record to record, so that a record costs no allocation.
   std::vector<int> m_arrFieldStarts;
   std::vector<TCHAR> m_arrLiteral;
};
