// Counting the data arrays of a chart script (see ScriptArrays.h).
#include "ScriptArrays.h"

#include "codegen/DataArrayText.h"
#include "codegen/Escape.h"
#include "codegen/Format.h"
#include "codegen/LocalData.h"
#include "codegen/TextScan.h"

namespace
{
const TCHAR kJsNull[] = _T("null");
const TCHAR kBackslash = '\\';
const TCHAR kArrayEnd = ']';
const TCHAR kDecimalComma = ',';
// Nothing before the arrays puts a line break inside a string, so the first line that
// opens the labels is theirs.
const TCHAR kLineBreak[] = _T("\r\n");

bool IsNumber(const CString& strValue)
{
   return JsValueLiteral(strValue)[0] != kLabelQuote;
}

// Reads the arrays from the start of the labels on, an element at a time; any text it
// does not expect ends the reading.
class CArrayReader
{
public:
   CArrayReader(LPCTSTR pBegin, LPCTSTR pch, LPCTSTR pEnd) : m_pBegin(pBegin), m_pch(pch), m_pEnd(pEnd) {}

   // Steps over the literal when the text goes on with it.
   template <size_t N>
   bool Skip(const TCHAR (&szLiteral)[N])
   {
      const size_t nLength = static_cast<size_t>(LiteralLength(szLiteral));
      if (static_cast<size_t>(m_pEnd - m_pch) < nLength
         || std::char_traits<TCHAR>::compare(m_pch, szLiteral, nLength) != 0)
         return false;
      m_pch += nLength;
      return true;
   }
   bool SkipDataSetOpen(int nDataSet);
   // The elements up to and with the array's close; bLabels: every element is a text.
   bool ReadElements(CArrayCount& count, bool bLabels);

private:
   bool ReadElement(CArrayCount& count, bool bLabels);
   bool ReadText(CArrayCount& count, bool bLabels);

   const LPCTSTR m_pBegin;
   LPCTSTR m_pch;
   const LPCTSTR m_pEnd;
};

bool CArrayReader::SkipDataSetOpen(int nDataSet)
{
   if (!Skip(kDataSetOpen))
      return false;
   const CString strNumber = IntToString(nDataSet);
   const size_t nLength = static_cast<size_t>(strNumber.GetLength());
   if (static_cast<size_t>(m_pEnd - m_pch) < nLength
      || std::char_traits<TCHAR>::compare(m_pch, strNumber, nLength) != 0)
      return false;
   m_pch += nLength;
   return Skip(kDataSetAssign);
}

bool CArrayReader::ReadElements(CArrayCount& count, bool bLabels)
{
   if (m_pch != m_pEnd && *m_pch == kArrayEnd)
      return Skip(kArrayClose);
   for (;;)
   {
      if (!ReadElement(count, bLabels))
         return false;
      ++count.nElements;
      if (Skip(kElementSeparator))
         continue;
      return Skip(kArrayClose);
   }
}

bool CArrayReader::ReadElement(CArrayCount& count, bool bLabels)
{
   if (m_pch == m_pEnd)
      return false;
   if (*m_pch == kLabelQuote)
      return ReadText(count, bLabels);
   if (bLabels)
      return false;
   if (Skip(kJsNull))
      return true;
   // A number holds neither the separator nor the array's end.
   const LPCTSTR pNumberEnd = TextScan::FindEither(m_pBegin, m_pch, m_pEnd, kElementSeparator[0], kArrayEnd);
   if (pNumberEnd == m_pch)
      return false;
   m_pch = pNumberEnd;
   ++count.nNumbers;
   count.bAnyValue = true;
   return true;
}

// A quoted text up to its closing quote; a backslash escapes the unit after it.
bool CArrayReader::ReadText(CArrayCount& count, bool bLabels)
{
   const LPCTSTR pText = ++m_pch;
   for (;;)
   {
      m_pch = TextScan::FindEither(m_pBegin, m_pch, m_pEnd, kLabelQuote, kBackslash);
      if (m_pEnd - m_pch < 2)
         return false;
      if (*m_pch == kLabelQuote)
         break;
      m_pch += 2;
   }
   const LPCTSTR pTextEnd = m_pch++;
   count.bFirstIsText = count.bFirstIsText || count.nElements == 0;
   count.bAnyValue = count.bAnyValue || !bLabels || pTextEnd != pText;
   ++count.nTexts;
   // A number's characters need no escape, so the text as written is the value when it
   // may be one.
   if (!bLabels && TextScan::FindUnit(m_pBegin, pText, pTextEnd, kDecimalComma) != pTextEnd
      && IsDecimalComma(CString(pText, static_cast<int>(pTextEnd - pText))))
      ++count.nDecimalCommas;
   return true;
}
}  // namespace

bool IsDecimalComma(CString strValue)
{
   return strValue.Replace(kDecimalComma, '.') == 1 && IsNumber(strValue);
}

bool CountScriptArrays(const CString& strScript, int nDataSets, CArrayCount& labels,
   std::vector<CArrayCount>& arrDataSets)
{
   const int nLabels = strScript.Find(CString(kLineBreak) + kLabelsOpen);
   if (nLabels < 0)
      return false;
   const LPCTSTR pBegin = strScript;
   CArrayReader reader(pBegin, pBegin + nLabels, pBegin + strScript.GetLength());
   if (!reader.Skip(kLineBreak) || !reader.Skip(kLabelsOpen) || !reader.ReadElements(labels, true))
      return false;
   arrDataSets.assign(static_cast<size_t>(nDataSets), CArrayCount());
   for (int i = 0; i < nDataSets; ++i)
   {
      if (!reader.SkipDataSetOpen(i + 1) || !reader.ReadElements(arrDataSets[static_cast<size_t>(i)], false))
         return false;
   }
   return true;
}
