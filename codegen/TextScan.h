// Searches in UTF-16 text that test eight or four units at a time.
#pragma once

#include "afx/core/afxtypes.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextScan
{
const uint64_t kLowBits = 0x0001000100010001u;
const uint64_t kHighBits = 0x8000800080008000u;

// The four units at pch in one word, the first in the low bits, whatever the host's byte
// order.
inline uint64_t LoadUnits(LPCTSTR pch)
{
   uint64_t nUnits = 0;
   for (int i = 0; i < 4; ++i)
      nUnits |= static_cast<uint64_t>(static_cast<uint16_t>(pch[i])) << (16 * i);
   return nUnits;
}

// Whether one of the four packed units is below nLimit, at most 0x8000.
inline bool HasUnitBelow(uint64_t nUnits, unsigned nLimit)
{
   return ((nUnits - kLowBits * nLimit) & ~nUnits & kHighBits) != 0;
}

// The first unit from pch on for which bFound holds, or pEnd; bSuspect must hold for
// every block of four units that has one, and seldom for others.
template <typename TSuspect, typename TFound>
LPCTSTR Find(LPCTSTR pch, LPCTSTR pEnd, TSuspect bSuspect, TFound bFound)
{
   for (;;)
   {
      while (pEnd - pch >= 4 && !bSuspect(LoadUnits(pch)))
         pch += 4;
      const LPCTSTR pBlockEnd = pEnd - pch >= 4 ? pch + 4 : pEnd;
      for (; pch != pBlockEnd; ++pch)
         if (bFound(*pch))
            return pch;
      if (pch == pEnd)
         return pEnd;
   }
}

#if defined(__SSE2__)
// Skips whole blocks of eight units without chFirst or chSecond; answers the first of
// them when a block has one, else where the blocks end.
inline LPCTSTR SkipBlocksWithout(LPCTSTR pch, LPCTSTR pEnd, TCHAR chFirst, TCHAR chSecond)
{
   const __m128i first = _mm_set1_epi16(static_cast<short>(chFirst));
   const __m128i second = _mm_set1_epi16(static_cast<short>(chSecond));
   for (; pEnd - pch >= 8; pch += 8)
   {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
      const int nMask =
         _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, first), _mm_cmpeq_epi16(units, second)));
      if (nMask != 0)
         return pch + __builtin_ctz(static_cast<unsigned>(nMask)) / 2;
   }
   return pch;
}
#else
inline LPCTSTR SkipBlocksWithout(LPCTSTR pch, LPCTSTR, TCHAR, TCHAR)
{
   return pch;
}
#endif

// The first chFirst or chSecond from pch on, or pEnd.
inline LPCTSTR FindEither(LPCTSTR pch, LPCTSTR pEnd, TCHAR chFirst, TCHAR chSecond)
{
   pch = SkipBlocksWithout(pch, pEnd, chFirst, chSecond);
   const uint64_t nFirst = kLowBits * static_cast<uint16_t>(chFirst);
   const uint64_t nSecond = kLowBits * static_cast<uint16_t>(chSecond);
   return Find(pch, pEnd,
      [nFirst, nSecond](uint64_t nUnits)
      { return HasUnitBelow(nUnits ^ nFirst, 1) || HasUnitBelow(nUnits ^ nSecond, 1); },
      [chFirst, chSecond](TCHAR ch) { return ch == chFirst || ch == chSecond; });
}

// The first ch from pch on, or pEnd.
inline LPCTSTR FindUnit(LPCTSTR pch, LPCTSTR pEnd, TCHAR ch)
{
   return FindEither(pch, pEnd, ch, ch);
}
}  // namespace TextScan
