// CScriptArrayCounter: the data arrays of a chart script, counted as the module writes them (see DataReport.h).
#include "DataReport.h"

#include "DecimalComma.h"
#include "Escape.h"
#include "Format.h"
#include "LocalData.h"
#include "TextScan.h"

#include <algorithm>
#include <string>

namespace
{
const TCHAR kBackslash = '\\';
const TCHAR kArrayEnd = ']';
const TCHAR kLineBreak[] = _T("\r\n");
// A CR in a text, after its backslash.
const TCHAR kEscapedCarriageReturn = 'r';
}  // namespace

// Nothing before the arrays puts a line break inside a string, so the first line that
// opens the labels is theirs.
CScriptArrayCounter::CScriptArrayCounter(const CString& strScript, int nDataSets)
   : m_pBegin(strScript), m_pch(m_pBegin), m_pEnd(m_pBegin + strScript.GetLength()),
     m_arrCounts(static_cast<size_t>(std::max(nDataSets, 0)) + 1)
{
   const int nLabels = strScript.Find(CString(kLineBreak) + kLabelsOpen);
   if (nLabels < 0)
      m_step = Step::failed;
   else
      m_pch += nLabels;
}

void CScriptArrayCounter::ReadUpTo(LPCTSTR pLimit)
{
   while (m_step != Step::done && m_step != Step::failed && m_pch < pLimit)
      m_step = TakeStep();
}

bool CScriptArrayCounter::GetCounts(CArrayCount& labels, std::vector<CArrayCount>& arrDataSets) const
{
   if (m_step != Step::done)
      return false;
   labels = m_arrCounts[0];
   arrDataSets.assign(m_arrCounts.begin() + 1, m_arrCounts.end());
   return true;
}

CScriptArrayCounter::Step CScriptArrayCounter::TakeStep()
{
   CArrayCount& count = m_arrCounts[m_nArray];
   switch (m_step)
   {
   case Step::open:
      return SkipOpen() ? Step::first : Step::failed;
   case Step::first:
      if (*m_pch == kArrayEnd)
         return Skip(kArrayClose) ? CloseArray() : Step::failed;
      return Step::element;
   case Step::element:
      if (!ReadElement(count, m_nArray == 0))
         return Step::failed;
      ++count.nElements;
      return Step::next;
   case Step::next:
      if (Skip(kElementSeparator))
         return Step::element;
      return Skip(kArrayClose) ? CloseArray() : Step::failed;
   default:
      return m_step;
   }
}

CScriptArrayCounter::Step CScriptArrayCounter::CloseArray()
{
   return ++m_nArray == m_arrCounts.size() ? Step::done : Step::open;
}

bool CScriptArrayCounter::Skip(LPCTSTR pch, size_t nLength)
{
   if (static_cast<size_t>(m_pEnd - m_pch) < nLength || std::char_traits<TCHAR>::compare(m_pch, pch, nLength) != 0)
      return false;
   m_pch += nLength;
   return true;
}

// The labels' line, or a data set's opening with its number.
bool CScriptArrayCounter::SkipOpen()
{
   if (m_nArray == 0)
      return Skip(kLineBreak) && Skip(kLabelsOpen);
   const CString strNumber = IntToString(static_cast<int>(m_nArray));
   return Skip(kDataSetOpen) && Skip(strNumber, static_cast<size_t>(strNumber.GetLength())) && Skip(kDataSetAssign);
}

bool CScriptArrayCounter::ReadElement(CArrayCount& count, bool bLabels)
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
bool CScriptArrayCounter::ReadText(CArrayCount& count, bool bLabels)
{
   const LPCTSTR pText = ++m_pch;
   for (;;)
   {
      m_pch = TextScan::FindEither(m_pBegin, m_pch, m_pEnd, kLabelQuote, kBackslash);
      if (m_pEnd - m_pch < 2)
         return false;
      if (*m_pch == kLabelQuote)
         break;
      count.bCarriageReturn = count.bCarriageReturn || m_pch[1] == kEscapedCarriageReturn;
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
