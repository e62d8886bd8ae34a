// Fuzz target for local CSV data: any bytes give clean lines, and the arrays written from
// them stay well-formed script, whatever the fields hold. The first byte is the separator.
#include "codegen/LocalData.h"
#include "extension/CQuillonExtension.h"

#include <algorithm>
#include <cstdlib>

namespace
{
class CFuzzChart : public CQuillonExtension
{
public:
   ~CFuzzChart() = default;
};

const int kDataSets = 2;

void Check(bool bCondition)
{
   if (!bCondition)
      std::abort();
}

void CheckLine(const CString& strLine)
{
   Check(!strLine.IsEmpty());
   Check(!CString::IsSpace(strLine[0]) && !CString::IsSpace(strLine[strLine.GetLength() - 1]));
   Check(strLine.Find('\r') < 0 && strLine.Find('\n') < 0);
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
   if (nSize == 0)
      return 0;
   CStringArray arrLines;
   AppendCsvLines(reinterpret_cast<const char*>(pData) + 1, nSize - 1, arrLines);
   const bool bUtf16 = nSize >= 3 && pData[1] == 0xFF && pData[2] == 0xFE;
   if (!bUtf16)
      Check(arrLines.GetSize() <= std::count(pData + 1, pData + nSize, '\n') + 1);
   for (int i = 0; i < arrLines.GetSize(); ++i)
      CheckLine(arrLines[i]);

   CFuzzChart chart;
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("a|1|#C0C0C0|255|#808080"));
   chart.m_arrDataSets.Add(_T("b|2|#C0C0C0|255|#808080"));
   CString strScript;
   AppendDataArrays(chart, kDataSets, arrLines, static_cast<TCHAR>(pData[0]), strScript);
   int nPos = 0;
   CheckArray(strScript, nPos, _T("   var labels = ["), true, arrLines.GetSize());
   CheckArray(strScript, nPos, _T("   var dataset1 = ["), false, arrLines.GetSize());
   CheckArray(strScript, nPos, _T("   var dataset2 = ["), false, arrLines.GetSize());
   Check(nPos == strScript.GetLength());
   return 0;
}
