// CUtf8Check: each byte sequence checked to be well formed UTF-8.
#include "Utf8Check.h"

#include "TextScan.h"

void CUtf8Check::Add(const BYTE* p, const BYTE* pEnd)
{
   for (; p != pEnd && !IsDone(); ++p)
   {
      const BYTE b = *p;
      if (m_nPending > 0)
      {
         m_bInvalid = b < m_nLow || b > m_nHigh;
         --m_nPending;
         m_nLow = 0x80;
         m_nHigh = 0xBF;
         continue;
      }
      if (b < 0x80)
      {
         m_bEnded = b == 0;
         // Most of a text is ASCII, looked at sixteen bytes at a time.
         p = TextScan::FindNonAsciiOrNul(p + 1, pEnd) - 1;
         continue;
      }
      m_bNonAscii = true;
      // The second byte's range rules out overlong forms, surrogates and code points beyond
      // U+10FFFF.
      if (b >= 0xC2 && b <= 0xDF)
         m_nPending = 1;
      else if (b >= 0xE0 && b <= 0xEF)
      {
         m_nPending = 2;
         m_nLow = b == 0xE0 ? 0xA0 : 0x80;
         m_nHigh = b == 0xED ? 0x9F : 0xBF;
      }
      else if (b >= 0xF0 && b <= 0xF4)
      {
         m_nPending = 3;
         m_nLow = b == 0xF0 ? 0x90 : 0x80;
         m_nHigh = b == 0xF4 ? 0x8F : 0xBF;
      }
      else
         m_bInvalid = true;
   }
}

