// CScriptArrayCounter: the data arrays of a chart script, counted as the module writes them (see DataReport.h).
#include "DataReport.h"

#include "DataArrayText.h"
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
// The units a run reads at a time; it looks at the block after each too.
const int kRunBlock = 16;

// What a run looks for in a block, a bit per unit: where elements are parted, and where the
// run ends.
struct CRunMasks
{
   unsigned nQuotes;
   unsigned nCommas;
   unsigned nSpaces;
   unsigned nStops;
};

// A number's run ends where anything but a number may start, and at the array's end.
CRunMasks NumberMasks(LPCTSTR pch)
{
   const TextScan::CUnitBlock block(pch);
   const unsigned nQuotes = block.Match(kLabelQuote);
   return {nQuotes, block.Match(kElementSeparator[0]), block.Match(kElementSeparator[1]),
      nQuotes | block.Match(kJsNull[0]) | block.Match(kArrayEnd)};
}

// A label's run ends at an escape, and at the array's end.
CRunMasks LabelMasks(LPCTSTR pch)
{
   const TextScan::CUnitBlock block(pch);
   return {block.Match(kLabelQuote), block.Match(kElementSeparator[0]), block.Match(kElementSeparator[1]),
      block.Match(kBackslash) | block.Match(kArrayEnd)};
}

// The mask of the units nShift places on, across the block's end.
unsigned Ahead(unsigned nMask, unsigned nNextMask, int nShift)
{
   return (nMask >> nShift) | (nNextMask << (kRunBlock - nShift));
}

// The bits set among the low sixteen, a byte at a time from a table: without an instruction
// for it, the compiler's count is a call into its run-time.
struct CBitCounts
{
   constexpr CBitCounts() : arrCounts()
   {
      for (int i = 1; i < 256; ++i)
         arrCounts[i] = static_cast<unsigned char>(arrCounts[i / 2] + (i & 1));
   }

   unsigned char arrCounts[256];
};

constexpr CBitCounts kBitCounts;

int CountBits(unsigned nMask)
{
   return kBitCounts.arrCounts[nMask & 0xFF] + kBitCounts.arrCounts[(nMask >> 8) & 0xFF];
}

// The bits below the lowest of nStops, all of them when there is none.
unsigned BitsBefore(unsigned nStops)
{
   return nStops == 0 ? ~0u : (nStops & (0u - nStops)) - 1;
}

int HighestBit(unsigned nMask)
{
   return 31 - __builtin_clz(nMask);
}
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
      m_step = TakeStep(pLimit);
}

bool CScriptArrayCounter::GetCounts(CArrayCount& labels, std::vector<CArrayCount>& arrDataSets) const
{
   if (m_step != Step::done)
      return false;
   labels = m_arrCounts[0];
   arrDataSets.assign(m_arrCounts.begin() + 1, m_arrCounts.end());
   return true;
}

CScriptArrayCounter::Step CScriptArrayCounter::TakeStep(LPCTSTR pLimit)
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
      if (ReadRun(count, pLimit))
         return Step::element;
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

// A label's run leaves the first element, which tells whether the labels start with a text,
// and those before a text more than empty to the closer look; a data set's run is of numbers.
bool CScriptArrayCounter::ReadRun(CArrayCount& count, LPCTSTR pLimit)
{
   if (m_nArray == 0)
      return count.nElements > 0 && count.bAnyValue && *m_pch == kLabelQuote && ReadLabelRun(count, pLimit);
   return *m_pch != kLabelQuote && *m_pch != kJsNull[0] && ReadNumberRun(count, pLimit);
}

// Every number that ", " and another element follow, up to the first unit that may start
// anything but a number or end the array; a separator not followed by an element is left
// to the closer look, which finds the script at fault.
bool CScriptArrayCounter::ReadNumberRun(CArrayCount& count, LPCTSTR pLimit)
{
   int nNumbers = 0;
   LPCTSTR pNext = m_pch;
   CRunMasks masks = NumberMasks(m_pch);
   for (LPCTSTR p = m_pch; p < pLimit && m_pEnd - p >= 2 * kRunBlock; p += kRunBlock)
   {
      const CRunMasks next = NumberMasks(p + kRunBlock);
      unsigned nStops = masks.nStops | (masks.nCommas & ~Ahead(masks.nSpaces, next.nSpaces, 1))
         | (masks.nCommas & Ahead(masks.nCommas, next.nCommas, 2));
      if (p == m_pch)
         nStops |= masks.nCommas & 1;
      const unsigned nEnds = masks.nCommas & BitsBefore(nStops);
      if (nEnds != 0)
      {
         nNumbers += CountBits(nEnds);
         pNext = p + HighestBit(nEnds) + LiteralLength(kElementSeparator);
      }
      if (nStops != 0)
         break;
      masks = next;
   }
   if (nNumbers == 0)
      return false;
   count.nElements += nNumbers;
   count.nNumbers += nNumbers;
   count.bAnyValue = true;
   m_pch = pNext;
   return true;
}

// Every label that "', '" closes, up to the first backslash or the array's end (past which
// the run would look for nothing). Without a backslash no quote is part of a text, so every
// quote opens or closes one: the run holds as many labels as there are separators exactly
// when it holds twice as many quotes; a block where it does not is left to the closer look.
bool CScriptArrayCounter::ReadLabelRun(CArrayCount& count, LPCTSTR pLimit)
{
   int nQuotes = 0;
   int nSeparators = 0;
   int nLabels = 0;
   LPCTSTR pNext = m_pch;
   CRunMasks masks = LabelMasks(m_pch);
   for (LPCTSTR p = m_pch; p < pLimit && m_pEnd - p >= 2 * kRunBlock; p += kRunBlock)
   {
      const CRunMasks next = LabelMasks(p + kRunBlock);
      const unsigned nQuoteMask = masks.nQuotes & BitsBefore(masks.nStops);
      const unsigned nCloses = nQuoteMask & Ahead(masks.nCommas, next.nCommas, 1) & Ahead(masks.nSpaces, next.nSpaces, 2)
         & Ahead(masks.nQuotes, next.nQuotes, 3);
      const int nQuotesHere = CountBits(nQuoteMask);
      if (nCloses != 0)
      {
         const int nLast = HighestBit(nCloses);
         const int nClosesHere = CountBits(nCloses);
         const int nQuotesToLast = nQuotes + nQuotesHere - CountBits(nQuoteMask >> (nLast + 1));
         if (nQuotesToLast != 2 * (nSeparators + nClosesHere))
            break;
         nSeparators += nClosesHere;
         nLabels = nSeparators;
         pNext = p + nLast + 1 + LiteralLength(kElementSeparator);
      }
      nQuotes += nQuotesHere;
      if (masks.nStops != 0)
         break;
      masks = next;
   }
   if (nLabels == 0)
      return false;
   count.nElements += nLabels;
   count.nTexts += nLabels;
   m_pch = pNext;
   return true;
}
