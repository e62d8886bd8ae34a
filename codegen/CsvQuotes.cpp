// CRecordScan, CSimpleQuotes and CQuotedRecord: quotes read as fgetcsv reads them.
#include "CsvQuotes.h"

#include "FieldSpan.h"
#include "TextScan.h"

#include <algorithm>

namespace
{
// Inside quotes, fgetcsv takes the character after a backslash as it stands, a quote too,
// and keeps both.
const TCHAR kEscape = '\\';

// The white space fgetcsv steps over before a field's opening quote: the C library's, in ASCII.
bool IsCsvSpace(TCHAR ch)
{
   return ch == ' ' || (ch >= '\t' && ch <= '\r');
}
}  // namespace

// Between the field's start, after the separator, and an opening quote there is only white
// space, as fgetcsv steps over it.
bool CRecordScan::OpensField(LPCTSTR p, LPCTSTR pQuote) const
{
   LPCTSTR pch = pQuote;
   while (pch != p && pch[-1] != m_chSeparator && IsCsvSpace(pch[-1]))
      --pch;
   if (pch == p)
      return m_bAtStart;
   return pch[-1] == m_chSeparator || (m_bAtStart && std::all_of(p, pQuote, CString::IsSpace));
}

// A backslash takes the unit after it, or the line end after the line, into the field.
LPCTSTR CRecordScan::SkipQuoted(LPCTSTR pLine, LPCTSTR p, LPCTSTR pEnd)
{
   for (;;)
   {
      p = TextScan::FindEither(pLine, p, pEnd, kCsvQuote, kEscape);
      if (pEnd - p < 2)
      {
         // A quote at the end of the line closes the field.
         m_bInQuotes = p == pEnd || *p == kEscape;
         return pEnd;
      }
      if (*p == kEscape || p[1] == kCsvQuote)
      {
         p += 2;
         continue;
      }
      m_bInQuotes = false;
      return p + 1;
   }
}

// A line end inside quotes belongs to the field.
bool CRecordScan::ReadLine(LPCTSTR p, LPCTSTR pEnd)
{
   const LPCTSTR pLine = p;
   while (p != pEnd)
   {
      if (m_bInQuotes)
      {
         p = SkipQuoted(pLine, p, pEnd);
         continue;
      }
      const LPCTSTR pQuote = TextScan::FindUnit(pLine, p, pEnd, kCsvQuote);
      if (pQuote == pEnd)
         break;
      m_bInQuotes = OpensField(p, pQuote);
      m_bQuotedField = m_bQuotedField || m_bInQuotes;
      m_bAtStart = false;
      p = pQuote + 1;
   }
   m_bAtStart = false;
   return m_bInQuotes;
}

LPCTSTR FindRecordEnd(LPCTSTR p, LPCTSTR pEnd, TCHAR chLineEnd, CRecordScan& scan)
{
   const LPCTSTR pText = p;
   for (;;)
   {
      const LPCTSTR pLineEnd = TextScan::FindUnit(pText, p, pEnd, chLineEnd);
      if (!scan.ReadLine(p, pLineEnd) || pLineEnd == pEnd)
         return pLineEnd;
      p = pLineEnd + 1;
   }
}

// Bytes beyond ASCII may be part of white space that the reading without quotes would take
// away: the text may neither start nor end with one.
CSimpleQuotes::CSimpleQuotes(TCHAR chSeparator)
   : m_bUsable(chSeparator < 0x80 && chSeparator != kCsvQuote && chSeparator != kEscape)
{
   for (int ch = 0; ch < 0x100; ++ch)
      m_arrKinds[ch] = ch < 0x80 && IsPlainEnd(static_cast<char>(ch)) ? 0 : kBadEnd;
   for (const int ch : {m_bUsable ? static_cast<int>(chSeparator) : int('\n'), int('\n')})
      m_arrKinds[ch] |= kEndsField | kBreaksText;
   m_arrKinds[static_cast<BYTE>('\r')] |= kBreaksText;
   m_arrKinds[static_cast<BYTE>(kEscape)] |= kBreaksText;
}

// A CR ends a field only as the line end's first half: before an LF, or before the end.
bool CSimpleQuotes::EndsField(const char* pch, const char* pEnd) const
{
   if (pch == pEnd)
      return true;
   if (*pch == '\r')
      return pch + 1 == pEnd || pch[1] == '\n';
   return Is(*pch, kEndsField);
}

bool CSimpleQuotes::Hold(const char* p, const char* pEnd) const
{
   if (!m_bUsable)
      return false;
   TextScan::CByteFinder quotes(p, pEnd, '"');
   for (const char* pOpen = quotes.Next(); pOpen != pEnd; pOpen = quotes.Next())
   {
      const char* const pClose = quotes.Next();
      if (pClose == pEnd || (pOpen != p && !Is(pOpen[-1], kEndsField)) || !EndsField(pClose + 1, pEnd))
         return false;
      if (pClose != pOpen + 1 && (Is(pOpen[1], kBadEnd) || Is(pClose[-1], kBadEnd)))
         return false;
      for (const char* pch = pOpen + 1; pch != pClose; ++pch)
         if (Is(*pch, kBreaksText))
            return false;
   }
   return true;
}

// A line end inside quotes belongs to the field; outside them the record has none.
void CQuotedRecord::Read(LPCTSTR p, LPCTSTR pEnd, TCHAR chSeparator)
{
   const LPCTSTR pRecord = p;
   m_arrText.clear();
   m_arrStarts.clear();
   for (;;)
   {
      m_arrStarts.emplace_back(m_arrText.size(), false);
      LPCTSTR pField = p;
      while (pField != pEnd && *pField != chSeparator && IsCsvSpace(*pField))
         ++pField;
      if (pField != pEnd && *pField == kCsvQuote)
      {
         m_arrStarts.back().second = true;
         p = CopyQuoted(pRecord, pField + 1, pEnd);
      }
      const LPCTSTR pRest = p;
      p = TextScan::FindUnit(pRecord, p, pEnd, chSeparator);
      m_arrText.insert(m_arrText.end(), pRest, p);
      if (p == pEnd)
         break;
      ++p;
   }
   m_arrFields.clear();
   const LPCTSTR pText = m_arrText.data();
   for (size_t i = 0; i < m_arrStarts.size(); ++i)
   {
      const size_t nEnd = i + 1 < m_arrStarts.size() ? m_arrStarts[i + 1].first : m_arrText.size();
      m_arrFields.push_back({{pText + m_arrStarts[i].first, pText + nEnd}, m_arrStarts[i].second});
   }
}

// A doubled quote is one; a backslash keeps itself and the unit after it.
LPCTSTR CQuotedRecord::CopyQuoted(LPCTSTR pRecord, LPCTSTR p, LPCTSTR pEnd)
{
   for (;;)
   {
      const LPCTSTR pStop = TextScan::FindEither(pRecord, p, pEnd, kCsvQuote, kEscape);
      m_arrText.insert(m_arrText.end(), p, pStop);
      if (pStop == pEnd)
         return pEnd;
      const bool bPair = pEnd - pStop >= 2;
      if (*pStop == kCsvQuote && !(bPair && pStop[1] == kCsvQuote))
         return pStop + 1;
      m_arrText.push_back(*pStop);
      if (*pStop == kEscape && bPair)
         m_arrText.push_back(pStop[1]);
      p = bPair ? pStop + 2 : pEnd;
   }
}
