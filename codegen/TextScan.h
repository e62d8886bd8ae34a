// Searches in UTF-16 text and in bytes, eight units or sixteen bytes at a time where the CPU can.
#pragma once

#include "afx/core/afxtypes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextScan
{
// The first chFirst or chSecond from pch on, or pEnd, looked at unit by unit.
inline LPCTSTR FindEitherByUnit(LPCTSTR pch, LPCTSTR pEnd, TCHAR chFirst, TCHAR chSecond)
{
   for (; pch != pEnd; ++pch)
      if (*pch == chFirst || *pch == chSecond)
         return pch;
   return pEnd;
}

#if defined(__SSE2__)
// Bit 2i and 2i+1 set where unit i of the eight at pch is chFirst or chSecond.
inline unsigned MatchMask(LPCTSTR pch, __m128i first, __m128i second)
{
   const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
   return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, first), _mm_cmpeq_epi16(units, second))));
}

// The first chFirst or chSecond from pch on, or pEnd, where every unit from pBegin, at
// most pch, up to pEnd may be read. Eight units are compared at once; a shorter rest is
// looked at through the last eight units before pEnd when those may be read.
inline LPCTSTR FindEither(LPCTSTR pBegin, LPCTSTR pch, LPCTSTR pEnd, TCHAR chFirst, TCHAR chSecond)
{
   const __m128i first = _mm_set1_epi16(static_cast<short>(chFirst));
   const __m128i second = _mm_set1_epi16(static_cast<short>(chSecond));
   for (; pEnd - pch >= 8; pch += 8)
      if (const unsigned nMask = MatchMask(pch, first, second))
         return pch + __builtin_ctz(nMask) / 2;
   if (pEnd - pBegin < 8)
      return FindEitherByUnit(pch, pEnd, chFirst, chSecond);
   const LPCTSTR pLast = pEnd - 8;
   const unsigned nMask = MatchMask(pLast, first, second) >> (2 * (pch - pLast));
   return nMask != 0 ? pch + __builtin_ctz(nMask) / 2 : pEnd;
}
#else
inline LPCTSTR FindEither(LPCTSTR, LPCTSTR pch, LPCTSTR pEnd, TCHAR chFirst, TCHAR chSecond)
{
   return FindEitherByUnit(pch, pEnd, chFirst, chSecond);
}
#endif

// The first byte b from p on, or pEnd, sixteen bytes at a time: a library's memchr may look
// at one byte at a time.
inline const BYTE* FindByte(const BYTE* p, const BYTE* pEnd, BYTE b)
{
#if defined(__SSE2__)
   const __m128i wanted = _mm_set1_epi8(static_cast<char>(b));
   for (; pEnd - p >= 16; p += 16)
   {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (const unsigned nMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
         return p + __builtin_ctz(nMask);
   }
#endif
   for (; p != pEnd; ++p)
      if (*p == b)
         return p;
   return pEnd;
}

// The first ch from pch on, or pEnd, as above.
inline LPCTSTR FindUnit(LPCTSTR pBegin, LPCTSTR pch, LPCTSTR pEnd, TCHAR ch)
{
   return FindEither(pBegin, pch, pEnd, ch, ch);
}
}  // namespace TextScan
