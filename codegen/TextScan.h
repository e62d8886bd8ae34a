// Searches in UTF-16 text and in bytes, eight units or sixteen bytes at a time where the CPU can.
#pragma once

#include "afx/core/CString.h"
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

// The sixteen units at pch, looked at for a few ASCII units in one go, a bit per unit.
class CUnitBlock
{
public:
#if defined(__SSE2__)
   // Units beyond ASCII become bytes that no ASCII unit but NUL matches.
   explicit CUnitBlock(LPCTSTR pch)
      : m_bytes(_mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pch)),
           _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch + 8))))
   {
   }

   // Bit i set where unit i is ch, an ASCII unit other than NUL.
   unsigned Match(char ch) const
   {
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(m_bytes, _mm_set1_epi8(ch))));
   }

private:
   const __m128i m_bytes;
#else
   explicit CUnitBlock(LPCTSTR pch) : m_pch(pch) {}

   unsigned Match(char ch) const
   {
      unsigned nMask = 0;
      for (int i = 0; i < 16; ++i)
         nMask |= static_cast<unsigned>(m_pch[i] == static_cast<TCHAR>(ch)) << i;
      return nMask;
   }

private:
   const LPCTSTR m_pch;
#endif
};

// The first ch from pch on, or pEnd, as above.
inline LPCTSTR FindUnit(LPCTSTR pBegin, LPCTSTR pch, LPCTSTR pEnd, TCHAR ch)
{
   return FindEither(pBegin, pch, pEnd, ch, ch);
}

// A byte or a UTF-16 unit as the unit it stands for: bytes are ASCII where this is used.
inline TCHAR Unit(char ch)
{
   return static_cast<BYTE>(ch);
}

inline TCHAR Unit(BYTE b)
{
   return b;
}

inline TCHAR Unit(TCHAR ch)
{
   return ch;
}

// Writes the nLength bytes or units at pch to pOut as the UTF-16 units they stand for;
// answers the end of what was written.
template <typename TChar>
LPTSTR CopyUnits(const TChar* pch, int nLength, LPTSTR pOut)
{
   for (int i = 0; i < nLength; ++i)
      *pOut++ = Unit(pch[i]);
   return pOut;
}

// Drops the white space that CString::IsSpace tells at both ends of [pch, pEnd).
template <typename TPointer>
void TrimSpace(TPointer& pch, TPointer& pEnd)
{
   while (pEnd > pch && CString::IsSpace(Unit(pEnd[-1])))
      --pEnd;
   while (pch < pEnd && CString::IsSpace(Unit(*pch)))
      ++pch;
}

// The bytes past the end of a text that the byte scans and writers may load, never use.
constexpr int kReadAhead = 16;

// What FindLineEnd saw in a line.
struct CLineMarks
{
   bool bNonAscii = false;
   bool bQuote = false;
};

#if defined(__SSE2__)
// Adds what the sixteen bytes in block whose bits are set in nBits hold.
inline void AddLineMarks(__m128i block, unsigned nBits, CLineMarks& marks)
{
   const unsigned nQuotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('"'))));
   marks.bQuote = marks.bQuote || (nQuotes & nBits) != 0;
   marks.bNonAscii = marks.bNonAscii || (static_cast<unsigned>(_mm_movemask_epi8(block)) & nBits) != 0;
}
#endif

// The first chLineEnd from p on, or pEnd, sixteen bytes at a time; marks gains what the bytes
// before it hold, so that a line of ASCII without quotes needs no second look.
inline const BYTE* FindLineEnd(const BYTE* p, const BYTE* pEnd, BYTE chLineEnd, CLineMarks& marks)
{
#if defined(__SSE2__)
   const __m128i lineEnd = _mm_set1_epi8(static_cast<char>(chLineEnd));
   for (; pEnd - p >= 16; p += 16)
   {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned nEnds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineEnd)));
      if (nEnds == 0)
      {
         AddLineMarks(block, 0xFFFF, marks);
         continue;
      }
      const unsigned nFirst = static_cast<unsigned>(__builtin_ctz(nEnds));
      AddLineMarks(block, (1u << nFirst) - 1, marks);
      return p + nFirst;
   }
#endif
   for (; p != pEnd && *p != chLineEnd; ++p)
   {
      marks.bQuote = marks.bQuote || *p == '"';
      marks.bNonAscii = marks.bNonAscii || *p >= 0x80;
   }
   return p;
}

// Whether some byte of [p, pEnd) is beyond ASCII.
inline bool HasNonAscii(const BYTE* p, const BYTE* pEnd)
{
#if defined(__SSE2__)
   for (; pEnd - p >= 16; p += 16)
      if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0)
         return true;
#endif
   for (; p != pEnd; ++p)
      if (*p >= 0x80)
         return true;
   return false;
}

// The first byte from p on that is beyond ASCII or NUL, or pEnd.
inline const BYTE* FindNonAsciiOrNul(const BYTE* p, const BYTE* pEnd)
{
#if defined(__SSE2__)
   for (; pEnd - p >= 16; p += 16)
   {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned nFound = static_cast<unsigned>(
         _mm_movemask_epi8(block) | _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
      if (nFound != 0)
         return p + __builtin_ctz(nFound);
   }
#endif
   for (; p != pEnd; ++p)
      if (*p >= 0x80 || *p == 0)
         return p;
   return pEnd;
}

// What kind of text a piece of bytes is, for the way its lines are read.
enum class EPlainText
{
   // Bytes beyond ASCII, a NUL or a CR that no LF follows.
   notPlain,
   // ASCII without NUL, where every CR is followed by an LF: its lines need nothing but the
   // search for line ends and the trimming of their ends.
   plain,
   // The same with a double quote somewhere, whose fields are to be looked at.
   plainWithQuotes,
};

inline EPlainText CheckPlainAsciiText(const BYTE* p, const BYTE* pEnd)
{
   bool bQuotes = false;
#if defined(__SSE2__)
   __m128i odd = _mm_setzero_si128();
   __m128i quotes = _mm_setzero_si128();
   for (; pEnd - p > 16; p += 16)
   {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const __m128i loneCarriageReturns = _mm_andnot_si128(
         _mm_cmpeq_epi8(next, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
      // Bytes from 0x80 on carry the sign bit that the mask below looks at.
      odd = _mm_or_si128(odd, _mm_or_si128(block, _mm_or_si128(loneCarriageReturns,
                                                    _mm_cmpeq_epi8(block, _mm_setzero_si128()))));
      quotes = _mm_or_si128(quotes, _mm_cmpeq_epi8(block, _mm_set1_epi8('"')));
   }
   if (_mm_movemask_epi8(odd) != 0)
      return EPlainText::notPlain;
   bQuotes = _mm_movemask_epi8(quotes) != 0;
#endif
   for (; p != pEnd; ++p)
   {
      if (*p >= 0x80 || *p == 0 || (*p == '\r' && (p + 1 == pEnd || p[1] != '\n')))
         return EPlainText::notPlain;
      bQuotes = bQuotes || *p == '"';
   }
   return bQuotes ? EPlainText::plainWithQuotes : EPlainText::plain;
}

// Hands out the places of one byte in [p, pEnd) in order, sixteen bytes at a time, where up
// to kReadAhead bytes past pEnd may be loaded.
class CByteFinder
{
public:
#if defined(__SSE2__)
   CByteFinder(const char* p, const char* pEnd, char ch) : m_wanted(_mm_set1_epi8(ch)), m_pBlock(p), m_pEnd(pEnd)
   {
      if (p < pEnd)
         Load();
   }
#else
   CByteFinder(const char* p, const char* pEnd, char ch) : m_ch(ch), m_pBlock(p), m_pEnd(pEnd) {}
#endif

   // The next place, or pEnd once there is none.
   const char* Next()
   {
#if defined(__SSE2__)
      while (m_nMask == 0)
      {
         if (m_pEnd - m_pBlock <= 16)
            return m_pEnd;
         m_pBlock += 16;
         Load();
      }
      const char* const pFound = m_pBlock + __builtin_ctz(m_nMask);
      m_nMask &= m_nMask - 1;
      return pFound;
#else
      const char* pFound = m_pBlock;
      while (pFound < m_pEnd && *pFound != m_ch)
         ++pFound;
      m_pBlock = pFound + 1;
      return pFound < m_pEnd ? pFound : m_pEnd;
#endif
   }

private:
#if defined(__SSE2__)
   void Load()
   {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_pBlock));
      m_nMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, m_wanted)));
      if (m_pEnd - m_pBlock < 16)
         m_nMask &= (1u << (m_pEnd - m_pBlock)) - 1;
   }

   const __m128i m_wanted;
   unsigned m_nMask = 0;
#else
   const char m_ch;
#endif
   const char* m_pBlock;
   const char* const m_pEnd;
};

// The same for UTF-16 units, one search at a time.
class CUnitFinder
{
public:
   CUnitFinder(LPCTSTR p, LPCTSTR pEnd, TCHAR ch) : m_pBegin(p), m_pNext(p), m_pEnd(pEnd), m_ch(ch) {}

   LPCTSTR Next()
   {
      const LPCTSTR pFound = m_pNext < m_pEnd ? FindUnit(m_pBegin, m_pNext, m_pEnd, m_ch) : m_pEnd;
      m_pNext = pFound + 1;
      return pFound;
   }

private:
   const LPCTSTR m_pBegin;
   LPCTSTR m_pNext;
   const LPCTSTR m_pEnd;
   const TCHAR m_ch;
};

// The finder for text of TChar.
inline CByteFinder MakeFinder(const char* p, const char* pEnd, char ch)
{
   return CByteFinder(p, pEnd, ch);
}

inline CUnitFinder MakeFinder(LPCTSTR p, LPCTSTR pEnd, TCHAR ch)
{
   return CUnitFinder(p, pEnd, ch);
}
}  // namespace TextScan
