// Single-byte text widened through a table of its code page, ASCII sixteen bytes at a time.
#pragma once

#include "afxtypes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// pTable holds the UTF-16 unit of each of the 256 bytes; pszOut has room for nLength units.
inline int AfxWidenBytes(const char* pch, int nLength, LPTSTR pszOut, const TCHAR* pTable)
{
   const BYTE* const p = reinterpret_cast<const BYTE*>(pch);
   int i = 0;
#if defined(__SSE2__)
   const __m128i zero = _mm_setzero_si128();
   for (; nLength - i >= 16; i += 16)
   {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(bytes) != 0)
      {
         for (int k = i; k < i + 16; ++k)
            pszOut[k] = pTable[p[k]];
         continue;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pszOut + i), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pszOut + i + 8), _mm_unpackhi_epi8(bytes, zero));
   }
#endif
   for (; i < nLength; ++i)
      pszOut[i] = pTable[p[i]];
   return nLength > 0 ? nLength : 0;
}
