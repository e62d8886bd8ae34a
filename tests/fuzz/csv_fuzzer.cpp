// Fuzz target for local CSV data, read from a file as charts read it: any bytes give clean
// records, the same in pieces of any size as in one, and the arrays and the chart script
// written from them stay well-formed, whatever the fields, their quotes, the line ends, the
// columns, the separator, the chart type and the encoding. The input is a header (see
// CCsvCase) and the file.
#include "PageStructure.h"

#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"
#include "codegen/CsvReader.h"
#include "codegen/LocalData.h"
#include "extension/ValueText.h"
#include "tests/support/TestChart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
void Check(bool bCondition, const char* pszWhat = "the data arrays are not well-formed")
{
   if (bCondition)
      return;
   std::fprintf(stderr, "csv_fuzzer: %s\n", pszWhat);
   std::abort();
}

void CheckLine(const CString& strLine)
{
   Check(!strLine.IsEmpty(), "a record is empty");
   Check(!CString::IsSpace(strLine[0]) && !CString::IsSpace(strLine[strLine.GetLength() - 1]), "a record is not trimmed");
}

bool Consume(const CString& str, int& nPos, LPCTSTR pszPiece)
{
   const int nLength = CString::StringLength(pszPiece);
   if (str.Mid(nPos, nLength) != pszPiece)
      return false;
   nPos += nLength;
   return true;
}

// A single-quoted string whose raw characters cannot end it, the line or the script.
void SkipString(const CString& str, int& nPos)
{
   Check(str[nPos++] == '\'');
   for (;; ++nPos)
   {
      Check(nPos < str.GetLength());
      const TCHAR ch = str[nPos];
      Check(ch >= 0x20 && ch != 0x7F && ch != '<' && ch != 0x2028 && ch != 0x2029 && ch != '"');
      if (ch == '\'')
         break;
      if (ch == '\\')
         ++nPos;
   }
   ++nPos;
}

void SkipNumber(const CString& str, int& nPos)
{
   const int nStart = nPos;
   while (nPos < str.GetLength() && CString(str[nPos]).FindOneOf(_T("0123456789+-.eE")) == 0)
      ++nPos;
   Check(nPos > nStart);
}

// One "   var name = [e, e, ...];\r\n" line with one element per record.
void CheckArray(const CString& str, int& nPos, LPCTSTR pszOpen, bool bLabels, int nRecords)
{
   Check(Consume(str, nPos, pszOpen));
   for (int i = 0; i < nRecords; ++i)
   {
      Check(i == 0 || Consume(str, nPos, _T(", ")));
      Check(nPos < str.GetLength());
      if (str[nPos] == '\'')
         SkipString(str, nPos);
      else if (!bLabels && !Consume(str, nPos, _T("null")))
         SkipNumber(str, nPos);
      Check(!bLabels || str[nPos - 1] == '\'');
   }
   Check(Consume(str, nPos, _T("];\r\n")));
}

// The header bytes: separator, label column, flags (data sets in bits 0-1, the double-byte
// code page in bit 2, piece size 2^n in bits 3-5), chart type, a value column per data set.
struct CCsvCase
{
   static const size_t kHeaderSize = 7;

   explicit CCsvCase(const uint8_t* p)
      : chSeparator(static_cast<TCHAR>(p[0])), nLabelColumn(static_cast<int8_t>(p[1])),
        nDataSets(p[2] & 3), bDoubleByte((p[2] & 4) != 0), nPieceSize(size_t(1) << ((p[2] >> 3) & 7)),
        nChartType(p[3] % kChartTypeCount)
   {
      for (int i = 0; i < 3; ++i)
         arrColumns[i] = static_cast<int8_t>(p[4 + i]);
   }

   TCHAR chSeparator;
   int nLabelColumn;
   int nDataSets;
   bool bDoubleByte;
   size_t nPieceSize;
   int nChartType;
   int arrColumns[3];
};

// The file the chart reads, rewritten for every input and removed at exit.
class CCsvFile
{
public:
   CCsvFile()
   {
      // Written for every input: in memory where the system has a file system there.
      char szShared[] = "/dev/shm/csv_fuzzer_XXXXXX";
      char szTemp[] = "/tmp/csv_fuzzer_XXXXXX";
      char* szPath = access("/dev/shm", W_OK) == 0 ? szShared : szTemp;
      const int hFile = mkstemp(szPath);
      Check(hFile >= 0);
      close(hFile);
      m_strPath = szPath;
   }
   ~CCsvFile() { unlink(m_strPath.c_str()); }

   CString Write(const uint8_t* pData, size_t nSize) const
   {
      const CString strPath = AfxUtf8ToUtf16(m_strPath.c_str());
      CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
      file.Write(pData, static_cast<UINT>(nSize));
      file.Close();
      return strPath;
   }

private:
   std::string m_strPath;
};

class CLineCollector : public CCsvLineSink
{
public:
   void AddLine(LPCTSTR pch, int nLength) override { m_arrLines.push_back(CString(pch, nLength)); }

   std::vector<CString> m_arrLines;
};

void CheckLines(const CStringArray& arrWhole, const std::vector<CString>& arrPieces)
{
   Check(arrPieces.size() == static_cast<size_t>(arrWhole.GetSize()), "the file in pieces gives other lines");
   for (size_t i = 0; i < arrPieces.size(); ++i)
      Check(arrPieces[i] == arrWhole[static_cast<int>(i)], "the file in pieces gives other lines");
}

// The chart reads the fuzzed file with the case's separator, type and columns.
void SetUpChart(CTestChart& chart, const CCsvCase& c, const CString& strPath)
{
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = strPath;
   chart.m_strSeparator = CString(c.chSeparator);
   chart.m_nChartType = c.nChartType;
   chart.m_strXColumn = IntToString(c.nLabelColumn);
   for (int i = 0; i < c.nDataSets; ++i)
      chart.m_arrDataSets.Add(_T("d|") + IntToString(c.arrColumns[i]) + _T("|#C0C0C0|255|#808080"));
}

// How the lines of a byte file end, told independently of the reader: at CR when the first
// line end of the text (after a UTF-8 mark) is a CR without an LF after it, else at LF.
TCHAR LineEndOf(const uint8_t* pData, size_t nSize)
{
   const size_t nStart = nSize >= 3 && pData[0] == 0xEF && pData[1] == 0xBB && pData[2] == 0xBF ? 3 : 0;
   for (size_t i = nStart; i < nSize && pData[i] != 0; ++i)
   {
      if (pData[i] == '\n')
         return '\n';
      if (pData[i] == '\r')
         return i + 1 < nSize && pData[i + 1] == '\n' ? '\n' : '\r';
   }
   return '\n';
}

// The records again as a UTF-16 file, which the chart reads unit by unit: each after a line
// end of the kind the file has, so that the first line end tells that kind again.
std::string Utf16Lines(const CStringArray& arrLines, TCHAR chLineEnd)
{
   std::string strBytes = "\xFF\xFE";
   auto add = [&strBytes](TCHAR ch) {
      strBytes += static_cast<char>(ch & 0xFF);
      strBytes += static_cast<char>(ch >> 8);
   };
   for (int i = 0; i < arrLines.GetSize(); ++i)
   {
      add(chLineEnd);
      for (const TCHAR ch : arrLines[i].Str())
         add(ch);
   }
   return strBytes;
}

// The data block of the chart's script, from the labels to the last data set.
CString DataBlock(const CString& strScript)
{
   const int nStart = strScript.Find(_T("   var labels = ["));
   Check(nStart >= 0, "the chart script has no labels");
   const int nEnd = strScript.Find(_T("   var ctx = "), nStart);
   Check(nEnd > nStart, "the chart script has no chart after its data");
   return strScript.Mid(nStart, nEnd - nStart);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
   static const CCsvFile s_file;
   if (nSize < CCsvCase::kHeaderSize)
      return 0;
   const CCsvCase c(pData);
   pData += CCsvCase::kHeaderSize;
   nSize -= CCsvCase::kHeaderSize;
   AfxSetAnsiDoubleByte(c.bDoubleByte);

   CStringArray arrLines;
   AppendCsvLines(reinterpret_cast<const char*>(pData), nSize, c.chSeparator, arrLines);
   const bool bUtf16 = nSize >= 2 && pData[0] == 0xFF && pData[1] == 0xFE;
   if (!bUtf16)
      Check(arrLines.GetSize() <= std::count(pData, pData + nSize, '\n') + std::count(pData, pData + nSize, '\r') + 1,
         "more records than lines");
   for (int i = 0; i < arrLines.GetSize(); ++i)
      CheckLine(arrLines[i]);

   const CString strPath = s_file.Write(pData, nSize);
   CLineCollector pieces;
   Check(ReadCsvLines(strPath, c.chSeparator, pieces, c.nPieceSize), "the file cannot be read");
   CheckLines(arrLines, pieces.m_arrLines);

   CTestChart chart;
   SetUpChart(chart, c, strPath);
   const CString strScript = chart.GetEndOfBodyHTML();
   const CPageStructure script(strScript, CPageStructure::markup);
   Check(script.FindFault() == nullptr, "the chart script is not well-formed");
   Check(script.Count("<script") == 1 && script.Count("</script") == 1, "the chart script is not one element");
   const CString strData = DataBlock(strScript);
   int nPos = 0;
   CheckArray(strData, nPos, _T("   var labels = ["), true, arrLines.GetSize());
   // Some chart types draw the first data set alone.
   for (int i = 1; nPos < strData.GetLength(); ++i)
   {
      Check(i <= c.nDataSets, "the chart script has more data sets than the chart");
      CString strOpen;
      strOpen.Format(_T("   var dataset%d = ["), i);
      CheckArray(strData, nPos, strOpen, false, arrLines.GetSize());
   }
   // Records of bytes take a way of their own; they must give what their text gives.
   if (!bUtf16)
   {
      const std::string strUtf16 = Utf16Lines(arrLines, LineEndOf(pData, nSize));
      chart.m_strFileName = s_file.Write(reinterpret_cast<const uint8_t*>(strUtf16.data()), strUtf16.size());
      Check(DataBlock(chart.GetEndOfBodyHTML()) == strData, "a byte file gives other arrays than its text");
   }
   AfxSetAnsiDoubleByte(FALSE);
   return 0;
}
