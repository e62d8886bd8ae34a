// CDataTally: the rows of a CSV file or Access table counted as the data arrays take them.
#include "DataTally.h"

#include "DataReport.h"
#include "DecimalComma.h"
#include "Escape.h"
#include "LocalData.h"
#include "extension/ChartSettings.h"
#include "extension/ValueText.h"

#include <algorithm>

CDataTally::CDataTally(const CChartSettings& chart, TCHAR chSeparator) : m_chSeparator(chSeparator)
{
   m_labels.strName = _T("the label column (m_strXColumn)");
   m_labels.nColumn = ReadInt(chart.m_strXColumn);
   for (int i = 0; i < chart.m_arrDataSets.GetSize(); ++i)
   {
      CColumnTally tally;
      tally.strTitle = GetDataSetField(chart.m_arrDataSets[i], kDataSetTitle);
      tally.strName = _T("data set '") + tally.strTitle + _T("'");
      tally.nColumn = ReadInt(GetDataSetField(chart.m_arrDataSets[i], kDataSetColumn));
      m_arrDataSets.push_back(tally);
   }
}

template <typename TRow, typename TValue>
void CDataTally::AddRecord(const TRow& row, int nFields, const TValue& valueOf)
{
   if (m_nRows++ == 0)
      m_strFirstRow = row();
   m_nFields = std::max(m_nFields, nFields);
   for (CColumnTally& tally : m_arrDataSets)
   {
      // The value as the module writes it into the page, read where it stands.
      const CTextSpan value = tally.nColumn < 0 ? CTextSpan{nullptr, nullptr} : valueOf(tally.nColumn);
      if (value.Length() == 0)
         continue;
      const bool bNumber = IsNumber(value);
      tally.nNumbers += bNumber;
      tally.nTexts += !bNumber;
      tally.nDecimalCommas += !bNumber && IsDecimalComma(CString(value.pch, value.Length()));
      tally.bFirstIsText = tally.bFirstIsText || (m_nRows == 1 && !bNumber);
   }
}

namespace
{
bool HasCarriageReturn(CTextSpan text)
{
   return std::find(text.pch, text.pEnd, static_cast<TCHAR>('\r')) != text.pEnd;
}
}  // namespace

void CDataTally::NoteCarriageReturn(bool bCarriageReturn)
{
   if (bCarriageReturn && m_nCarriageReturnRows++ == 0)
      m_nFirstCarriageReturnRow = m_nRows;
}

void CDataTally::AddLine(LPCTSTR pch, int nLength)
{
   m_arrFieldStarts.assign(1, 0);
   for (int i = 0; i < nLength; ++i)
      if (pch[i] == m_chSeparator)
         m_arrFieldStarts.push_back(i + 1);
   const int nFields = static_cast<int>(m_arrFieldStarts.size());
   AddRecord([&] { return CString(pch, nLength); }, nFields, [&](int nColumn) {
      const LPCTSTR pEnd = pch + nLength;
      if (nColumn >= nFields)
         return CTextSpan{pEnd, pEnd};
      const size_t nIndex = static_cast<size_t>(nColumn);
      return ValueSpan(CTextSpan{pch + m_arrFieldStarts[nIndex], nColumn + 1 < nFields ? pch + m_arrFieldStarts[nIndex + 1] - 1 : pEnd});
   });
   NoteCarriageReturn(HasCarriageReturn({pch, pch + nLength}));
}

// The row is shown as the file has it.
void CDataTally::AddQuotedRecord(LPCTSTR pch, int nLength, const CCsvField* pFields, int nFields)
{
   AddRecord([&] { return CString(pch, nLength); }, nFields, [&](int nColumn) {
      if (nColumn >= nFields)
         return CTextSpan{pch, pch};
      const CCsvField& field = pFields[nColumn];
      return field.bQuoted ? field.text : ValueSpan(field.text);
   });
   NoteCarriageReturn(std::any_of(pFields, pFields + nFields,
      [](const CCsvField& field) { return !field.bQuoted && HasCarriageReturn(field.text); }));
}

// The row is shown with its values joined by the separator.
void CDataTally::AddValues(const CStringArray& arrValues, int nFirst, int nCount)
{
   nCount = std::min(nCount, arrValues.GetSize() - nFirst);
   auto row = [&] {
      CString strRow;
      for (int i = 0; i < nCount; ++i)
         strRow += (i == 0 ? CString() : CString(m_chSeparator)) + arrValues[nFirst + i];
      return strRow;
   };
   AddRecord(row, nCount, [&](int nColumn) {
      if (nColumn >= nCount)
         return CTextSpan{nullptr, nullptr};
      const CString& strValue = arrValues[nFirst + nColumn];
      return ValueSpan(CTextSpan{strValue, static_cast<LPCTSTR>(strValue) + strValue.GetLength()});
   });
}

bool CDataTally::IsNumber(CTextSpan value)
{
   m_arrLiteral.resize(static_cast<size_t>(kJsEscapeMaxLength * value.Length() + kJsValueLiteralFrame));
   WriteJsValueLiteral(value.pch, value.Length(), m_arrLiteral.data());
   return m_arrLiteral[0] != kLabelQuote;
}

bool CDataTally::LooksLikeHeader() const
{
   return m_nRows > 1 && std::any_of(m_arrDataSets.begin(), m_arrDataSets.end(),
      [](const CColumnTally& column) { return column.bFirstIsText && column.nNumbers > 0 && column.nTexts == 1; });
}

// The arrays tell neither how many fields the rows have, so every column must show a value
// somewhere and one beyond the first, nor the text of a first row that looks like a header,
// nor whether a CR in a text was quoted; nor an empty or unread file either.
bool CDataTally::TakeScriptCounts(const CScriptArrayCounter& scriptArrays)
{
   CArrayCount labels;
   std::vector<CArrayCount> arrCounts;
   if (!scriptArrays.GetCounts(labels, arrCounts) || arrCounts.size() != m_arrDataSets.size()
      || labels.nElements == 0 || !labels.bAnyValue || labels.bCarriageReturn || m_labels.nColumn < 0)
      return false;
   CDataTally counted(*this);
   // The rows reach every column, so this many fields at least: enough to tell that no
   // column lies past them.
   counted.m_nFields = m_labels.nColumn + 1;
   counted.m_nRows = labels.nElements;
   for (size_t i = 0; i < arrCounts.size(); ++i)
   {
      CColumnTally& column = counted.m_arrDataSets[i];
      const CArrayCount& count = arrCounts[i];
      if (column.nColumn < 0 || !count.bAnyValue || count.bCarriageReturn || count.nElements != labels.nElements)
         return false;
      column.nNumbers = count.nNumbers;
      column.nTexts = count.nTexts;
      column.nDecimalCommas = count.nDecimalCommas;
      column.bFirstIsText = count.bFirstIsText;
      counted.m_nFields = std::max(counted.m_nFields, column.nColumn + 1);
   }
   if (counted.m_nFields == 1 || counted.LooksLikeHeader())
      return false;
   m_nRows = counted.m_nRows;
   m_nFields = counted.m_nFields;
   m_arrDataSets = counted.m_arrDataSets;
   return true;
}
