// The data block of a chart with local data: the source's records as JavaScript arrays.
#include "LocalData.h"

#include "CsvReader.h"
#include "DataArrayText.h"
#include "Escape.h"
#include "Format.h"
#include "TextScan.h"
#include "afx/core/afxmsg.h"
#include "extension/ChartSettings.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <vector>

namespace
{
// The longest data arrays a chart embeds, in characters. Every copy of the script and of the
// page around it takes twice that in memory, which the 32-bit website builder must find
// beside its own: measured in a fresh chart-host under Wine (render --page, one chart), pages
// of 104 to 110 million characters were written, and every page from 113 million on ended in
// "out of memory". A file whose arrays come out longer is not embedded.
const int kMaxEmbeddedTextLength = 104 * 1000 * 1000;
}  // namespace

// Arrays take at most about twice a file's bytes, for records as short as "a;1": the largest
// such file embedded under that limit was 54.8 million bytes, the smallest that failed
// 58.8 million; with two data sets ("a;1;2") 58.8 million passed and 63 million failed, with
// longer labels 89 million passed and 93.5 million failed. Under this limit the arrays of such
// files stay below kMaxEmbeddedTextLength; longer ones, as of many data sets over short
// records, are refused by that length.
const ULONGLONG kMaxEmbeddedFileBytes = 48ull << 20;

namespace
{
const TCHAR kDefaultCsvSeparator = ',';

// Room kept after the data block for the rest of the chart script, so that appending it
// does not move the whole script once more.
const int kScriptTailRoom = 16 * 1024;
const int kScriptTailRoomPerDataSet = 1024;
// The texts are sized for the whole file once this share of it has been read, and the
// estimate is stretched by a margin, as later records may be longer.
const ULONGLONG kSampleShare = 32;
const double kEstimateMargin = 1.0 / 4;

const ULONGLONG kMegabyte = 1ull << 20;
// Filled with the file's path, its size and the largest size, both in whole megabytes.
const TCHAR kFileTooLarge[] = _T("The data file %s is %s MB; a chart embeds files of up to %s MB. ")
                              _T("The chart is shown without its data.");
const TCHAR kNoMemory[] = _T("There is not enough memory to embed the data file %s (%s MB; a chart embeds files ")
                          _T("of up to %s MB). The chart is shown without its data.");

// Writes the arrays record by record: the labels straight onto the script, each dataset
// onto a text of its own that joins the script at the end.
class CDataArrayWriter : public CCsvLineSink
{
public:
   CDataArrayWriter(const CChartSettings& chart, int nDataSets, TCHAR chSeparator, CString& strScript);

   bool OnOpen(ULONGLONG nFileLength) override;
   void AddLine(LPCTSTR pch, int nLength) override;
   void AddAsciiLine(const char* pch, int nLength) override;
   // A record of the nCount values from nFirst on, those beyond the array empty.
   void AddValues(const CStringArray& arrValues, int nFirst, int nCount);
   void OnProgress(ULONGLONG nBytesRead, ULONGLONG nFileLength) override;
   ULONGLONG GetFileLength() const { return m_nFileLength; }
   bool IsFileTooLarge() const { return m_nFileLength > kMaxEmbeddedFileBytes; }
   // Whether the arrays written so far are longer than a page may hold.
   bool IsTextTooLong();
   // Drops every record written so far.
   void Discard();
   // Closes the labels and appends the datasets.
   void Finish();

private:
   // Finds the field of each array in the record.
   template <typename TChar>
   void FindFields(const TChar* pch, const TChar* pEnd, std::vector<CSpan<TChar>>& arrFields) const;
   template <typename TChar>
   void WriteFields(const std::vector<CSpan<TChar>>& arrFields);
   void Reserve(double dScale);

   CString& m_strScript;
   const TCHAR m_chSeparator;
   // The script's length after the labels' opening.
   int m_nLabelsStart = 0;
   int m_nRecords = 0;
   bool m_bReserved = false;
   ULONGLONG m_nFileLength = 0;
   CArrayText<CString> m_labels;
   std::vector<CDataSetText> m_arrDataSetTexts;
   std::vector<CArrayText<CDataSetText>> m_arrDataSets;
   // The column of each array: the labels first, then one per dataset.
   std::vector<int> m_arrColumns;
   // Indexes into m_arrColumns by ascending column, so that one scan finds every field.
   std::vector<size_t> m_arrByColumn;
   // The current record's field for each array.
   std::vector<CTextSpan> m_arrFields;
   std::vector<CByteSpan> m_arrByteFields;
};

CDataArrayWriter::CDataArrayWriter(const CChartSettings& chart, int nDataSets, TCHAR chSeparator,
   CString& strScript)
   : m_strScript(strScript), m_chSeparator(chSeparator), m_labels(strScript),
     m_arrDataSetTexts(static_cast<size_t>(std::max(nDataSets, 0)))
{
   m_strScript.Append(kLabelsOpen, LiteralLength(kLabelsOpen));
   m_nLabelsStart = m_strScript.GetLength();
   m_arrColumns.push_back(ReadInt(chart.m_strXColumn));
   for (int i = 0; i < nDataSets; ++i)
   {
      m_arrDataSets.emplace_back(m_arrDataSetTexts[static_cast<size_t>(i)]);
      m_arrColumns.push_back(ReadInt(GetDataSetField(chart.m_arrDataSets[i], kDataSetColumn)));
   }
   for (size_t i = 0; i < m_arrColumns.size(); ++i)
      m_arrByColumn.push_back(i);
   std::stable_sort(m_arrByColumn.begin(), m_arrByColumn.end(),
      [this](size_t a, size_t b) { return m_arrColumns[a] < m_arrColumns[b]; });
   m_arrFields.resize(m_arrColumns.size());
   m_arrByteFields.resize(m_arrColumns.size());
}

// A column before the first or beyond a record's last field is empty.
template <typename TChar>
void CDataArrayWriter::FindFields(const TChar* pch, const TChar* pEnd, std::vector<CSpan<TChar>>& arrFields) const
{
   // Field nField runs from pField to pFieldEnd; pField is null once the record has no more
   // fields.
   auto separators = TextScan::MakeFinder(pch, pEnd, static_cast<TChar>(m_chSeparator));
   int nField = 0;
   const TChar* pField = pch;
   const TChar* pFieldEnd = separators.Next();
   for (const size_t nEntry : m_arrByColumn)
   {
      const int nColumn = m_arrColumns[nEntry];
      for (; pField != nullptr && nField < nColumn; ++nField)
      {
         pField = pFieldEnd == pEnd ? nullptr : pFieldEnd + 1;
         pFieldEnd = pField == nullptr ? pEnd : separators.Next();
      }
      if (pField == nullptr || nColumn < 0)
         arrFields[nEntry] = {pEnd, pEnd};
      else
         arrFields[nEntry] = {pField, pFieldEnd};
   }
}

bool CDataArrayWriter::OnOpen(ULONGLONG nFileLength)
{
   m_nFileLength = nFileLength;
   return !IsFileTooLarge();
}

void CDataArrayWriter::AddLine(LPCTSTR pch, int nLength)
{
   FindFields(pch, pch + nLength, m_arrFields);
   WriteFields(m_arrFields);
}

static_assert(TextScan::kReadAhead >= kJsByteSlack, "the writers of bytes load past a field what a line has after it");

// A separator beyond ASCII cannot be looked for among bytes: such a chart reads every line
// as UTF-16.
void CDataArrayWriter::AddAsciiLine(const char* pch, int nLength)
{
   if (m_chSeparator >= 0x80)
      return CCsvLineSink::AddAsciiLine(pch, nLength);
   FindFields(pch, pch + nLength, m_arrByteFields);
   WriteFields(m_arrByteFields);
}

// A value is read up to its first NUL, as a record is.
void CDataArrayWriter::AddValues(const CStringArray& arrValues, int nFirst, int nCount)
{
   static const TCHAR kNoValue[] = _T("");
   for (size_t nEntry = 0; nEntry < m_arrColumns.size(); ++nEntry)
   {
      const int nColumn = m_arrColumns[nEntry];
      const bool bValue = nColumn >= 0 && nColumn < nCount && nFirst + nColumn < arrValues.GetSize();
      LPCTSTR psz = bValue ? static_cast<LPCTSTR>(arrValues[nFirst + nColumn]) : kNoValue;
      m_arrFields[nEntry] = {psz, psz + CString::StringLength(psz)};
   }
   WriteFields(m_arrFields);
}

template <typename TChar>
void CDataArrayWriter::WriteFields(const std::vector<CSpan<TChar>>& arrFields)
{
   const bool bFirst = m_nRecords == 0;
   m_labels.PutQuotedJsString(kElementSeparator, bFirst, kLabelQuote, StripQuotes(arrFields[0]));
   const CSpan<TChar>* pField = &arrFields[1];
   for (CArrayText<CDataSetText>& dataSet : m_arrDataSets)
      dataSet.PutJsValueLiteral(kElementSeparator, bFirst, ValueSpan(*pField++));
   ++m_nRecords;
}

void CDataArrayWriter::OnProgress(ULONGLONG nBytesRead, ULONGLONG nFileLength)
{
   if (m_bReserved || nBytesRead == 0 || nBytesRead < nFileLength / kSampleShare)
      return;
   m_bReserved = true;
   Reserve(static_cast<double>(nFileLength) / static_cast<double>(nBytesRead) * (1 + kEstimateMargin));
}

// Sizes every text for the whole file from what its first part gave, so that none of
// them has to move while it grows. Without the memory for it the texts simply grow.
void CDataArrayWriter::Reserve(double dScale)
{
   m_labels.Flush();
   for (CArrayText<CDataSetText>& dataSet : m_arrDataSets)
      dataSet.Flush();
   auto estimate = [dScale](int nLength) { return static_cast<double>(nLength) * dScale; };
   double dScript = m_nLabelsStart + estimate(m_strScript.GetLength() - m_nLabelsStart) + kScriptTailRoom;
   for (const CDataSetText& dataSet : m_arrDataSetTexts)
      dScript += estimate(dataSet.GetLength()) + kScriptTailRoomPerDataSet;
   if (dScript >= INT_MAX)
      return;
   try
   {
      m_strScript.Preallocate(static_cast<int>(dScript));
      for (CDataSetText& dataSet : m_arrDataSetTexts)
         dataSet.Preallocate(static_cast<int>(estimate(dataSet.GetLength())));
   }
   catch (const std::exception&)
   {
   }
}

bool CDataArrayWriter::IsTextTooLong()
{
   m_labels.Flush();
   long long nLength = m_strScript.GetLength() - m_nLabelsStart;
   for (CArrayText<CDataSetText>& dataSet : m_arrDataSets)
   {
      dataSet.Flush();
      nLength += dataSet.Text().GetLength();
   }
   return nLength > kMaxEmbeddedTextLength;
}

void CDataArrayWriter::Discard()
{
   m_labels.Drop();
   // A copy of the start, so that the memory of a large block is given back at once.
   m_strScript = m_strScript.Left(m_nLabelsStart);
   for (CArrayText<CDataSetText>& dataSet : m_arrDataSets)
   {
      dataSet.Drop();
      dataSet.Text().Release();
   }
   m_nRecords = 0;
}

void CDataArrayWriter::Finish()
{
   m_labels.Flush();
   m_strScript.Append(kArrayClose, LiteralLength(kArrayClose));
   for (size_t i = 0; i < m_arrDataSets.size(); ++i)
   {
      m_arrDataSets[i].Flush();
      m_strScript.Append(kDataSetOpen, LiteralLength(kDataSetOpen));
      m_strScript += IntToString(static_cast<int>(i) + 1);
      m_strScript.Append(kDataSetAssign, LiteralLength(kDataSetAssign));
      m_arrDataSetTexts[i].MoveTo(m_strScript);
      m_strScript.Append(kArrayClose, LiteralLength(kArrayClose));
   }
}
}  // namespace

// The separator setting does not apply: the values come one by one.
void AppendAccessTableBlock(const CChartSettings& chart, int nDataSets, CString& strScript)
{
   CTableValues values;
   ReadAccessTable(chart.m_strFileName, chart.m_strAccessTable, values);
   CDataArrayWriter writer(chart, nDataSets, 0, strScript);
   for (int i = 0; values.nColumns > 0 && i < values.arrValues.GetSize(); i += values.nColumns)
      writer.AddValues(values.arrValues, i, values.nColumns);
   writer.Finish();
}

namespace
{
// Megabytes rounded up, so that a file just over the limit is not said to be at it.
CString Megabytes(ULONGLONG nBytes)
{
   return IntToString(static_cast<int>((nBytes + kMegabyte - 1) / kMegabyte));
}

// The author learns why the chart has no data; the script stays whole.
void TellNotEmbedded(const TCHAR* pszFormat, const CString& strPath, ULONGLONG nFileLength)
{
   CString strMessage;
   strMessage.Format(pszFormat, static_cast<LPCTSTR>(strPath), static_cast<LPCTSTR>(Megabytes(nFileLength)),
      static_cast<LPCTSTR>(Megabytes(kMaxEmbeddedFileBytes)));
   AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
}
}  // namespace

TCHAR GetCsvFileSeparator(const CChartSettings& chart)
{
   return chart.m_strSeparator.IsEmpty() ? kDefaultCsvSeparator : chart.m_strSeparator[0];
}

void AppendCsvFileBlock(const CChartSettings& chart, int nDataSets, CString& strScript)
{
   CDataArrayWriter writer(chart, nDataSets, GetCsvFileSeparator(chart), strScript);
   try
   {
      const bool bRead = ReadCsvLines(chart.m_strFileName, writer);
      if (bRead && writer.IsTextTooLong())
         throw std::bad_alloc();
      if (!bRead)
         writer.Discard();
      writer.Finish();
      if (writer.IsFileTooLarge())
         TellNotEmbedded(kFileTooLarge, chart.m_strFileName, writer.GetFileLength());
      return;
   }
   catch (const std::exception&)
   {
   }
   writer.Discard();
   writer.Finish();
   TellNotEmbedded(kNoMemory, chart.m_strFileName, writer.GetFileLength());
}
