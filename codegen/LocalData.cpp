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
// The script is sized for the whole file, and the arrays' rooms planned, once this share of
// it or this many bytes have been read, whichever comes first: the script is moved once
// then, and what it held before is given back. The estimate is stretched by a margin, as
// later records may be longer; room that stays unused is never touched.
const ULONGLONG kSampleShare = 32;
const ULONGLONG kSampleBytes = 64 * 1024;
const double kEstimateMargin = 1.0 / 4;

const ULONGLONG kMegabyte = 1ull << 20;
// Filled with the file's path, its size and the largest size, both in whole megabytes.
const TCHAR kFileTooLarge[] = _T("The data file %s is %s MB; a chart embeds files of up to %s MB. ")
                              _T("The chart is shown without its data.");
const TCHAR kNoMemory[] = _T("There is not enough memory to embed the data file %s (%s MB; a chart embeds files ")
                          _T("of up to %s MB). The chart is shown without its data.");

// Writes the arrays record by record, each straight into its place in the script.
class CDataArrayWriter : public CCsvLineSink
{
public:
   CDataArrayWriter(const CChartSettings& chart, int nDataSets, TCHAR chSeparator, CString& strScript);

   bool OnOpen(ULONGLONG nFileLength) override;
   void AddLine(LPCTSTR pch, int nLength) override;
   void AddAsciiLine(const char* pch, int nLength) override;
   void AddQuotedRecord(LPCTSTR pch, int nLength, const CCsvField* pFields, int nFields) override;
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
   // A field of a record is trimmed of quotes and padding unless quoted(i) tells that the
   // field of array i was quoted in the file and is taken as it is.
   template <typename TChar, typename TQuoted>
   void WriteFields(const std::vector<CSpan<TChar>>& arrFields, const TQuoted& quoted);
   template <typename TChar>
   void WriteFields(const std::vector<CSpan<TChar>>& arrFields)
   {
      WriteFields(arrFields, [](size_t) { return false; });
   }
   void Reserve(ULONGLONG nBytesRead, ULONGLONG nFileLength);

   CString& m_strScript;
   const TCHAR m_chSeparator;
   // The script's length after the labels' opening.
   const int m_nLabelsStart;
   int m_nRecords = 0;
   bool m_bReserved = false;
   ULONGLONG m_nFileLength = 0;
   // The labels first, then one array per dataset.
   CArrayRegions m_regions;
   std::vector<CArrayRegion> m_arrRegions;
   std::vector<CArrayText<CArrayRegion>> m_arrArrays;
   // The column of each array.
   std::vector<int> m_arrColumns;
   // Indexes into m_arrColumns by ascending column, so that one scan finds every field.
   std::vector<size_t> m_arrByColumn;
   // The current record's field for each array.
   std::vector<CTextSpan> m_arrFields;
   std::vector<CByteSpan> m_arrByteFields;
   std::vector<char> m_arrQuoted;
};

CString& OpenLabels(CString& strScript)
{
   strScript.Append(kLabelsOpen, LiteralLength(kLabelsOpen));
   return strScript;
}

CDataArrayWriter::CDataArrayWriter(const CChartSettings& chart, int nDataSets, TCHAR chSeparator,
   CString& strScript)
   : m_strScript(strScript), m_chSeparator(chSeparator), m_nLabelsStart(OpenLabels(strScript).GetLength()),
     m_regions(strScript, static_cast<size_t>(std::max(nDataSets, 0)) + 1)
{
   m_arrColumns.push_back(ReadInt(chart.m_strXColumn));
   for (int i = 0; i < nDataSets; ++i)
      m_arrColumns.push_back(ReadInt(GetDataSetField(chart.m_arrDataSets[i], kDataSetColumn)));
   // The arrays' texts refer to these, which therefore never move.
   m_arrRegions.reserve(m_regions.GetCount());
   for (size_t i = 0; i < m_regions.GetCount(); ++i)
      m_arrRegions.emplace_back(m_regions, i);
   for (CArrayRegion& region : m_arrRegions)
      m_arrArrays.emplace_back(region);
   for (size_t i = 0; i < m_arrColumns.size(); ++i)
      m_arrByColumn.push_back(i);
   std::stable_sort(m_arrByColumn.begin(), m_arrByColumn.end(),
      [this](size_t a, size_t b) { return m_arrColumns[a] < m_arrColumns[b]; });
   m_arrFields.resize(m_arrColumns.size());
   m_arrByteFields.resize(m_arrColumns.size());
   m_arrQuoted.resize(m_arrColumns.size());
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

// A column before the first or beyond the record's last field is empty.
void CDataArrayWriter::AddQuotedRecord(LPCTSTR pch, int, const CCsvField* pFields, int nFields)
{
   for (size_t nEntry = 0; nEntry < m_arrColumns.size(); ++nEntry)
   {
      const int nColumn = m_arrColumns[nEntry];
      const bool bField = nColumn >= 0 && nColumn < nFields;
      m_arrFields[nEntry] = bField ? pFields[nColumn].text : CTextSpan{pch, pch};
      m_arrQuoted[nEntry] = bField && pFields[nColumn].bQuoted;
   }
   WriteFields(m_arrFields, [this](size_t nEntry) { return m_arrQuoted[nEntry] != 0; });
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

template <typename TChar, typename TQuoted>
void CDataArrayWriter::WriteFields(const std::vector<CSpan<TChar>>& arrFields, const TQuoted& quoted)
{
   const bool bFirst = m_nRecords == 0;
   m_arrArrays[0].PutQuotedJsString(kElementSeparator, bFirst, kLabelQuote, quoted(0) ? arrFields[0] : StripQuotes(arrFields[0]));
   for (size_t i = 1; i < m_arrArrays.size(); ++i)
      m_arrArrays[i].PutJsValueLiteral(kElementSeparator, bFirst, quoted(i) ? arrFields[i] : ValueSpan(arrFields[i]));
   ++m_nRecords;
}

void CDataArrayWriter::OnProgress(ULONGLONG nBytesRead, ULONGLONG nFileLength)
{
   if (!m_bReserved)
   {
      if (nBytesRead == 0 || nBytesRead < std::min(nFileLength / kSampleShare, kSampleBytes))
         return;
      m_bReserved = true;
      Reserve(nBytesRead, nFileLength);
   }
   m_regions.OnProgress(nBytesRead, nFileLength);
}

// Sizes the script for the whole file from what its first part gave, so that it does not
// have to move while it grows. Without the memory for it the script simply grows.
void CDataArrayWriter::Reserve(ULONGLONG nBytesRead, ULONGLONG nFileLength)
{
   for (CArrayText<CArrayRegion>& array : m_arrArrays)
      array.Flush();
   const double dScript = m_nLabelsStart + m_regions.GetExpectedLength(nBytesRead, nFileLength) * (1 + kEstimateMargin)
      + kScriptTailRoom + kScriptTailRoomPerDataSet * static_cast<double>(m_arrArrays.size() - 1);
   if (dScript >= INT_MAX)
      return;
   try
   {
      m_strScript.Preallocate(static_cast<int>(dScript));
   }
   catch (const std::exception&)
   {
   }
}

bool CDataArrayWriter::IsTextTooLong()
{
   for (CArrayText<CArrayRegion>& array : m_arrArrays)
      array.Flush();
   return m_regions.GetLength() > kMaxEmbeddedTextLength;
}

void CDataArrayWriter::Discard()
{
   for (CArrayText<CArrayRegion>& array : m_arrArrays)
      array.Drop();
   m_regions.Drop();
   m_nRecords = 0;
}

void CDataArrayWriter::Finish()
{
   std::vector<CString> arrAfter;
   for (size_t i = 0; i < m_arrArrays.size(); ++i)
   {
      m_arrArrays[i].Flush();
      CString strAfter(kArrayClose);
      if (i + 1 < m_arrArrays.size())
         strAfter += kDataSetOpen + IntToString(static_cast<int>(i) + 1) + kDataSetAssign;
      arrAfter.push_back(strAfter);
   }
   m_regions.Join(arrAfter);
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
      const bool bRead = ReadCsvLines(chart.m_strFileName, GetCsvFileSeparator(chart), writer);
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
