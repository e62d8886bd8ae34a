// Searches in UTF-16 text that test four units at a time.
#pragma once

#include "afx/core/afxtypes.h"

#include <cstdint>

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

// The first ch from pch on, or pEnd.
inline LPCTSTR FindUnit(LPCTSTR pch, LPCTSTR pEnd, TCHAR ch)
{
   const uint64_t nPattern = kLowBits * static_cast<uint16_t>(ch);
   return Find(pch, pEnd, [nPattern](uint64_t nUnits) { return HasUnitBelow(nUnits ^ nPattern, 1); },
      [ch](TCHAR chUnit) { return chUnit == ch; });
}
}  // namespace TextScan
