// Escaping of setting values and data for HTML, JavaScript strings, PHP strings and SQL identifiers.
#include "Escape.h"

#include "Format.h"
#include "TextScan.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
const TCHAR kHexDigits[] = _T("0123456789ABCDEF");
const TCHAR kJsQuote = '\'';
const TCHAR kBackslash = '\\';
// Room for the longest escape of one character.
typedef TCHAR EscapeBuffer[kJsEscapeMaxLength];

template <size_t N>
LPTSTR WriteLiteral(const TCHAR (&szText)[N], LPTSTR pOut)
{
   for (size_t i = 0; i + 1 < N; ++i)
      *pOut++ = szText[i];
   return pOut;
}

// "\xHH" for a character below U+0100; both JavaScript and PHP double-quoted strings
// read it.
LPTSTR WriteHexEscape(TCHAR ch, LPTSTR pOut)
{
   *pOut++ = kBackslash;
   *pOut++ = 'x';
   *pOut++ = kHexDigits[(ch >> 4) & 0xF];
   *pOut++ = kHexDigits[ch & 0xF];
   return pOut;
}

bool IsControl(TCHAR ch)
{
   return ch < 0x20 || ch == 0x7F;
}

// A control character as an escape that JavaScript and PHP double-quoted strings share.
LPTSTR WriteControlEscape(TCHAR ch, LPTSTR pOut)
{
   if (ch == '\r')
      return WriteLiteral(_T("\\r"), pOut);
   if (ch == '\n')
      return WriteLiteral(_T("\\n"), pOut);
   return WriteHexEscape(ch, pOut);
}

void AppendControlEscape(CString& str, TCHAR ch)
{
   EscapeBuffer szEscape;
   str.Append(szEscape, static_cast<int>(WriteControlEscape(ch, szEscape) - szEscape));
}

// The printable ASCII characters a JavaScript string escapes. "<" is escaped so that neither
// "</script" nor "<!--" can appear in the script element.
const TCHAR kEscapedPrintable[] = {kBackslash, kJsQuote, '"', '<'};

// Control characters are escaped too, and U+2028/U+2029 because older script engines end a
// string literal at them. A table decides for ASCII, so that text mixing letters and digits
// runs without branching.
class CJsEscapeTable
{
public:
   CJsEscapeTable()
   {
      for (int ch = 0; ch < 0x80; ++ch)
         m_bEscaped[ch] = IsControl(static_cast<TCHAR>(ch));
      for (const TCHAR ch : kEscapedPrintable)
         m_bEscaped[ch] = true;
   }

   bool NeedsEscape(TCHAR ch) const
   {
      if (ch < 0x80)
         return m_bEscaped[ch];
      return ch == 0x2028 || ch == 0x2029;
   }

private:
   bool m_bEscaped[0x80];
};

const CJsEscapeTable kJsEscapes;

LPTSTR WriteJsEscape(TCHAR ch, LPTSTR pOut)
{
   if (ch == kBackslash || ch == kJsQuote || ch == '"')
   {
      *pOut++ = kBackslash;
      *pOut++ = ch;
      return pOut;
   }
   if (IsControl(ch))
      return WriteControlEscape(ch, pOut);
   if (ch == 0x2028)
      return WriteLiteral(_T("\\u2028"), pOut);
   if (ch == 0x2029)
      return WriteLiteral(_T("\\u2029"), pOut);
   return WriteHexEscape(ch, pOut);
}

// Plain runs go in whole, so that a text with nothing to escape is one append.
void AppendJsString(LPCTSTR pch, int nLength, CString& str)
{
   const LPCTSTR pEnd = pch + nLength;
   for (;;)
   {
      LPCTSTR pRunEnd = pch;
      while (pRunEnd < pEnd && !kJsEscapes.NeedsEscape(*pRunEnd))
         ++pRunEnd;
      str.Append(pch, static_cast<int>(pRunEnd - pch));
      if (pRunEnd == pEnd)
         return;
      EscapeBuffer szEscape;
      str.Append(szEscape, static_cast<int>(WriteJsEscape(*pRunEnd, szEscape) - szEscape));
      pch = pRunEnd + 1;
   }
}

template <typename TChar>
bool IsDigit(TChar ch)
{
   return ch >= '0' && ch <= '9';
}

// Skips a run of digits from p and answers how many there were.
template <typename TChar>
int SkipDigits(const TChar*& p, const TChar* pEnd)
{
   const TChar* const pStart = p;
   while (p < pEnd && IsDigit(*p))
      ++p;
   return static_cast<int>(p - pStart);
}

template <typename TChar>
bool IsSign(TChar ch)
{
   return ch == '-' || ch == '+';
}

// A decimal number a script reads as the same value: an optional sign, an integer part
// without leading zeros (those would make an old-style octal literal), an optional
// fraction and an optional exponent.
template <typename TChar>
bool IsJsNumber(const TChar* p, const TChar* pEnd)
{
   if (p < pEnd && IsSign(*p))
      ++p;
   const TChar* const pInt = p;
   const int nIntDigits = SkipDigits(p, pEnd);
   if (nIntDigits > 1 && *pInt == '0')
      return false;
   int nFractionDigits = 0;
   if (p < pEnd && *p == '.')
   {
      ++p;
      nFractionDigits = SkipDigits(p, pEnd);
   }
   if (nIntDigits == 0 && nFractionDigits == 0)
      return false;
   if (p < pEnd && (*p == 'e' || *p == 'E'))
   {
      ++p;
      if (p < pEnd && IsSign(*p))
         ++p;
      if (SkipDigits(p, pEnd) == 0)
         return false;
   }
   return p == pEnd;
}

// A value literal goes either into a buffer with room for all of it or onto a text.
class CBufferOut
{
public:
   explicit CBufferOut(LPTSTR pOut) : m_pOut(pOut) {}
   void Null() { m_pOut = WriteLiteral(kJsNull, m_pOut); }
   template <typename TChar>
   void Plain(const TChar* pch, int nLength) { m_pOut = TextScan::CopyUnits(pch, nLength, m_pOut); }
   void Quote() { *m_pOut++ = kJsQuote; }
   template <typename TChar>
   void Escaped(const TChar* pch, int nLength) { m_pOut = WriteJsString(pch, nLength, m_pOut); }
   LPTSTR End() const { return m_pOut; }

private:
   LPTSTR m_pOut;
};

class CTextOut
{
public:
   explicit CTextOut(CString& str) : m_str(str) {}
   void Null() { m_str += kJsNull; }
   void Plain(LPCTSTR pch, int nLength) { m_str.Append(pch, nLength); }
   void Quote() { m_str += kJsQuote; }
   void Escaped(LPCTSTR pch, int nLength) { AppendJsString(pch, nLength, m_str); }

private:
   CString& m_str;
};

template <typename TChar, typename TOut>
void PutJsValueLiteral(const TChar* pch, int nLength, TOut& out)
{
   if (nLength == 0)
      return out.Null();
   if (IsJsNumber(pch, pch + nLength))
      return out.Plain(pch, nLength);
   out.Quote();
   out.Escaped(pch, nLength);
   out.Quote();
}

// The text with every occurrence of chQuote doubled, between chOpen and chClose.
CString QuoteIdentifier(const CString& str, TCHAR chOpen, TCHAR chClose, TCHAR chQuote)
{
   CString strQuoted(chOpen);
   for (int i = 0; i < str.GetLength(); ++i)
   {
      if (str[i] == chQuote)
         strQuoted += chQuote;
      strQuoted += str[i];
   }
   strQuoted += chClose;
   return strQuoted;
}

#if defined(__SSE2__)
// Whether none of the eight units needs an escape: all printable ASCII, none a quote, the
// backslash or "<". Units from U+8000 on compare as negative and so count as below the
// space.
bool IsPlainBlock(__m128i units)
{
   __m128i bad =
      _mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7E)));
   for (const TCHAR ch : kEscapedPrintable)
      bad = _mm_or_si128(bad, _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(ch))));
   return _mm_movemask_epi8(bad) == 0;
}

// Copies plain text eight units at a time and stops at the block that needs a closer look.
void CopyPlainBlocks(LPCTSTR& pch, LPCTSTR pEnd, LPTSTR& pOut)
{
   for (; pEnd - pch >= 8; pch += 8, pOut += 8)
   {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
      if (!IsPlainBlock(units))
         return;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), units);
   }
}

// Where the sixteen bytes need an escape or are no printable ASCII, as a bit mask. Bytes
// from 0x80 on compare as negative and so count as below the space.
unsigned EscapeMask(__m128i bytes)
{
   __m128i bad =
      _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x7E)));
   for (const TCHAR ch : kEscapedPrintable)
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(ch))));
   return static_cast<unsigned>(_mm_movemask_epi8(bad));
}

// The bits of the first nCount of sixteen places.
unsigned FirstBits(ptrdiff_t nCount)
{
   return nCount >= 16 ? 0xFFFF : (1u << nCount) - 1;
}

void StoreWidened(__m128i bytes, LPTSTR pOut)
{
   const __m128i zero = _mm_setzero_si128();
   _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), _mm_unpacklo_epi8(bytes, zero));
   _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + 8), _mm_unpackhi_epi8(bytes, zero));
}

// Bytes go sixteen at a time, short texts too: each block is stored widened whole, and
// what follows the plain part is written over.
LPTSTR WriteEscaped(const char* pch, int nLength, LPTSTR pOut)
{
   for (const char* const pEnd = pch + nLength; pch < pEnd;)
   {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
      StoreWidened(bytes, pOut);
      const unsigned nBad = EscapeMask(bytes) & FirstBits(pEnd - pch);
      const ptrdiff_t nPlain = nBad == 0 ? std::min<ptrdiff_t>(16, pEnd - pch) : __builtin_ctz(nBad);
      pch += nPlain;
      pOut += nPlain;
      if (nBad != 0)
         pOut = WriteJsEscape(TextScan::Unit(*pch++), pOut);
   }
   return pOut;
}

// Whether the nLength bytes of at most sixteen are a plain decimal as WriteValueLiteral below
// copies it: digits with at most one point, at least one digit, no leading zero.
bool IsPlainDecimal(__m128i bytes, const char* pch, int nLength)
{
   const unsigned nLanes = FirstBits(nLength);
   const unsigned nDigits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
      _mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1))))) & nLanes;
   const unsigned nPoints = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')))) & nLanes;
   const bool bLeadingZero = pch[0] == '0' && (nDigits & 2) != 0;
   return (nDigits | nPoints) == nLanes && (nPoints & (nPoints - 1)) == 0 && nDigits != 0 && !bLeadingZero;
}
#else
template <typename TChar>
void CopyPlainBlocks(const TChar*&, const TChar*, LPTSTR&)
{
}
#endif

template <typename TChar>
LPTSTR WriteEscaped(const TChar* pch, int nLength, LPTSTR pOut)
{
   const TChar* const pEnd = pch + nLength;
   CopyPlainBlocks(pch, pEnd, pOut);
   for (; pch < pEnd; ++pch)
   {
      const TCHAR ch = TextScan::Unit(*pch);
      if (kJsEscapes.NeedsEscape(ch))
         pOut = WriteJsEscape(ch, pOut);
      else
         *pOut++ = ch;
   }
   return pOut;
}
#if defined(__SSE2__)

// A value of bytes that is a plain decimal is copied sixteen bytes at a time.
LPTSTR WritePlainDecimal(const char* pch, int nLength, LPTSTR pOut)
{
   if (nLength == 0 || nLength > 16)
      return nullptr;
   const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
   if (!IsPlainDecimal(bytes, pch, nLength))
      return nullptr;
   StoreWidened(bytes, pOut);
   return pOut + nLength;
}
#endif

// Most values are plain decimals, digits with perhaps one point: those are copied while
// they are checked. Anything else, a whole number with a leading zero too, takes the
// full path.
template <typename TChar>
LPTSTR WriteValueLiteral(const TChar* pch, int nLength, LPTSTR pOut)
{
   int i = 0;
   for (; i < nLength && IsDigit(pch[i]); ++i)
      pOut[i] = TextScan::Unit(pch[i]);
   const int nIntDigits = i;
   if (i < nLength && pch[i] == '.')
      for (pOut[i++] = '.'; i < nLength && IsDigit(pch[i]); ++i)
         pOut[i] = TextScan::Unit(pch[i]);
   const bool bHasDigit = nIntDigits > 0 || i > nIntDigits + 1;
   const bool bLeadingZero = nIntDigits > 1 && pch[0] == '0';
   if (i == nLength && bHasDigit && !bLeadingZero)
      return pOut + nLength;
   CBufferOut out(pOut);
   PutJsValueLiteral(pch, nLength, out);
   return out.End();
}
}  // namespace

CString EscapeJsString(const CString& str)
{
   CString strEscaped;
   strEscaped.Preallocate(str.GetLength());
   AppendJsString(str, str.GetLength(), strEscaped);
   return strEscaped;
}

LPTSTR WriteJsString(LPCTSTR pch, int nLength, LPTSTR pOut)
{
   return WriteEscaped(pch, nLength, pOut);
}

LPTSTR WriteJsString(const char* pch, int nLength, LPTSTR pOut)
{
   return WriteEscaped(pch, nLength, pOut);
}

CString JsValueLiteral(const CString& str)
{
   CString strLiteral;
   const LPTSTR pOut = strLiteral.GetBufferSetLength(kJsEscapeMaxLength * str.GetLength() + kJsValueLiteralFrame);
   strLiteral.ReleaseBuffer(static_cast<int>(WriteJsValueLiteral(str, str.GetLength(), pOut) - pOut));
   return strLiteral;
}

LPTSTR WriteJsValueLiteral(LPCTSTR pch, int nLength, LPTSTR pOut)
{
   return WriteValueLiteral(pch, nLength, pOut);
}

LPTSTR WriteJsValueLiteral(const char* pch, int nLength, LPTSTR pOut)
{
#if defined(__SSE2__)
   if (const LPTSTR pEnd = WritePlainDecimal(pch, nLength, pOut))
      return pEnd;
#endif
   return WriteValueLiteral(pch, nLength, pOut);
}

void AppendJsValueLiteral(LPCTSTR pch, int nLength, CString& str)
{
   CTextOut out(str);
   PutJsValueLiteral(pch, nLength, out);
}

void AppendJsValueLiteral(const char* pch, int nLength, CString& str)
{
   CString strValue;
   TextScan::CopyUnits(pch, nLength, strValue.GetBufferSetLength(nLength));
   AppendJsValueLiteral(strValue, nLength, str);
}

// Control characters go as numeric references, so that a line break arrives as it is
// instead of being joined or dropped by the parser.
CString EscapeHtml(const CString& str)
{
   CString strEscaped;
   strEscaped.Preallocate(str.GetLength());
   for (int i = 0; i < str.GetLength(); ++i)
   {
      const TCHAR ch = str[i];
      if (ch == '&')
         strEscaped += _T("&amp;");
      else if (ch == '<')
         strEscaped += _T("&lt;");
      else if (ch == '>')
         strEscaped += _T("&gt;");
      else if (ch == '"')
         strEscaped += _T("&quot;");
      else if (ch == '\'')
         strEscaped += _T("&#39;");
      else if (IsControl(ch))
         strEscaped += _T("&#") + IntToString(ch) + _T(";");
      else
         strEscaped += ch;
   }
   return strEscaped;
}

CString EscapePhpSingleQuoted(const CString& str)
{
   CString strEscaped;
   strEscaped.Preallocate(str.GetLength());
   for (int i = 0; i < str.GetLength(); ++i)
   {
      if (str[i] == '\\' || str[i] == '\'')
         strEscaped += '\\';
      strEscaped += str[i];
   }
   return strEscaped;
}

// Line breaks and other control characters become escapes too, so that every generated
// statement stays on its line; PHP turns them back into the same characters.
CString EscapePhpDoubleQuoted(const CString& str)
{
   CString strEscaped;
   strEscaped.Preallocate(str.GetLength());
   for (int i = 0; i < str.GetLength(); ++i)
   {
      const TCHAR ch = str[i];
      if (ch == '\\' || ch == '"' || ch == '$')
      {
         strEscaped += '\\';
         strEscaped += ch;
      }
      else if (IsControl(ch))
         AppendControlEscape(strEscaped, ch);
      else
         strEscaped += ch;
   }
   return strEscaped;
}

CString QuoteMySqlIdentifier(const CString& str)
{
   return QuoteIdentifier(str, '`', '`', '`');
}

CString QuoteAccessIdentifier(const CString& str)
{
   return QuoteIdentifier(str, '[', ']', ']');
}
