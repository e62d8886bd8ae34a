// Text conversions: UTF-8 both ways, and Windows-1252 as the ANSI code page natively.
#include "afxconv.h"

#include "afxwiden.h"

#include <cstring>

namespace
{
// Converts text between UTF-16 and byte encodings, decoding UTF-8 one code point at a time and
// looking up Windows-1252 bytes in a table. The forms that return a CString open a buffer of one
// unit per byte, have the pointer forms fill it, and cut it to the count these return. Outside
// Windows a flag shared by the whole file switches the ANSI conversion to a two-byte decoding, so
// it has to be set before the conversions it should affect.
const TCHAR kReplacement = 0xFFFD;

int NarrowLength(const char* pch, int nLength)
{
   if (!pch)
      return 0;
   return nLength < 0 ? static_cast<int>(std::strlen(pch)) : nLength;
}

// The lead byte carries the length and the top bits, and each following byte carries six more; the
// last line is shared by all the longer forms. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp)
{
   if (cp < 0x80)
   {
      out += static_cast<char>(cp);
      return;
   }
   if (cp < 0x800)
   {
      out += static_cast<char>(0xC0 | (cp >> 6));
   }
   else if (cp < 0x10000)
   {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
   }
   else
   {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
   }
   out += static_cast<char>(0x80 | (cp & 0x3F));
}

LPTSTR WriteUtf16(LPTSTR pOut, uint32_t cp)
{
   if (cp < 0x10000)
   {
      *pOut++ = static_cast<TCHAR>(cp);
      return pOut;
   }
   // The 20 bits left after the subtraction are split into two halves of ten: U+1F600 leaves
   // 0xF600, which gives D83D and DE00.
   cp -= 0x10000;
   *pOut++ = static_cast<TCHAR>(0xD800 + (cp >> 10));
   *pOut++ = static_cast<TCHAR>(0xDC00 + (cp & 0x3FF));
   return pOut;
}

// Decodes one UTF-8 sequence at p (n bytes left), returning its length; overlong
// forms, surrogates and values above U+10FFFF count as one invalid byte.
int DecodeUtf8(const unsigned char* p, int n, uint32_t& cp)
{
   static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
   // Length 0 marks bytes that cannot lead: continuation bytes, C0 and C1, which could only start
   // overlong forms, and F5 upwards, which would exceed U+10FFFF.
   int nLen = p[0] < 0x80 ? 1 : p[0] < 0xC2 ? 0 : p[0] < 0xE0 ? 2 : p[0] < 0xF0 ? 3 : p[0] < 0xF5 ? 4 : 0;
   if (nLen == 0 || nLen > n)
   {
      cp = kReplacement;
      return 1;
   }
   // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
   // 0x07 for four.
   cp = nLen == 1 ? p[0] : p[0] & (0x7F >> nLen);
   for (int i = 1; i < nLen; ++i)
   {
      // Failing here consumes only the lead byte, so the byte that broke the sequence is decoded
      // afresh and a valid character after a cut one survives.
      if ((p[i] & 0xC0) != 0x80)
      {
         cp = kReplacement;
         return 1;
      }
      cp = cp << 6 | (p[i] & 0x3F);
   }
   // Lead E0 passes the first test, yet E0 80 80 decodes to 0, below the 0x800 that three bytes
   // must reach.
   if (cp < kMin[nLen] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
   {
      cp = kReplacement;
      return 1;
   }
   return nLen;
}
}  // namespace

std::string AfxUtf16ToUtf8(LPCTSTR pch, int nLength)
{
   if (nLength < 0)
      nLength = CString::StringLength(pch);
   std::string out;
   out.reserve(static_cast<size_t>(nLength));
   for (int i = 0; i < nLength; ++i)
   {
      uint32_t cp = static_cast<uint16_t>(pch[i]);
      const bool bHigh = cp >= 0xD800 && cp <= 0xDBFF;
      // The bound on i + 1 keeps a high surrogate at the end of the text from reading past it;
      // unpaired halves become U+FFFD.
      const bool bPaired = bHigh && i + 1 < nLength && pch[i + 1] >= 0xDC00 && pch[i + 1] <= 0xDFFF;
      if (bPaired)
         cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint16_t>(pch[++i]) - 0xDC00);
      else if (cp >= 0xD800 && cp <= 0xDFFF)
         cp = kReplacement;
      AppendUtf8(out, cp);
   }
   return out;
}

CString AfxUtf8ToUtf16(const char* pch, int nLength)
{
   nLength = NarrowLength(pch, nLength);
   CString str;
   // GetBufferSetLength runs first, as an argument of the inner call, and ReleaseBuffer then drops
   // the units that multi-byte sequences left unused.
   str.ReleaseBuffer(AfxUtf8ToUtf16(pch, nLength, str.GetBufferSetLength(nLength)));
   return str;
}

int AfxUtf8ToUtf16(const char* pch, int nLength, LPTSTR pszOut)
{
   const unsigned char* p = reinterpret_cast<const unsigned char*>(pch);
   LPTSTR pOut = pszOut;
   for (int i = 0; i < nLength;)
   {
      uint32_t cp = 0;
      i += DecodeUtf8(p + i, nLength - i, cp);
      pOut = WriteUtf16(pOut, cp);
   }
   return static_cast<int>(pOut - pszOut);
}

TCHAR AfxCp1252ToUtf16(BYTE b)
{
   static const uint16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
   };
   if (b >= 0x80 && b < 0xA0)
      return static_cast<TCHAR>(kHigh[b - 0x80]);
   return static_cast<TCHAR>(b);
}

#ifndef _WIN32
namespace
{
bool s_bDoubleByte = false;

bool IsLeadByte(BYTE b)
{
   return b >= 0x81 && b <= 0xFE;
}

bool IsTrailByte(BYTE b)
{
   return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

int DoubleByteToUtf16(const BYTE* p, int nLength, LPTSTR pszOut)
{
   const TCHAR kNoTrail = 0x30FB;
   int nOut = 0;
   for (int i = 0; i < nLength; ++i)
   {
      if (!IsLeadByte(p[i]))
         pszOut[nOut++] = AfxCp1252ToUtf16(p[i]);
      else if (i + 1 < nLength && IsTrailByte(p[i + 1]))
      {
         // Each lead byte spans 191 trail values, 0x40 to 0xFE: 82 41 gives 0x4E00 + 191 + 1 =
         // 0x4EC0. The highest result is 0xAC01, so one unit is enough.
         pszOut[nOut++] = static_cast<TCHAR>(0x4E00 + (p[i] - 0x81) * 191 + (p[i + 1] - 0x40));
         ++i;
      }
      else
         pszOut[nOut++] = kNoTrail;
   }
   return nOut;
}
}  // namespace

void AfxSetAnsiDoubleByte(BOOL bDoubleByte)
{
   s_bDoubleByte = bDoubleByte != FALSE;
}

CString AfxAnsiToUtf16(const char* pch, int nLength)
{
   nLength = NarrowLength(pch, nLength);
   CString str;
   str.ReleaseBuffer(AfxAnsiToUtf16(pch, nLength, str.GetBufferSetLength(nLength)));
   return str;
}

int AfxAnsiToUtf16(const char* pch, int nLength, LPTSTR pszOut)
{
   if (s_bDoubleByte)
      return DoubleByteToUtf16(reinterpret_cast<const BYTE*>(pch), nLength, pszOut);
   // Built once, on the first single-byte conversion, and reused by later calls.
   static const struct CTable
   {
      CTable()
      {
         for (int b = 0; b < 256; ++b)
            chUnits[b] = AfxCp1252ToUtf16(static_cast<BYTE>(b));
      }
      TCHAR chUnits[256];
   } s_table;
   return AfxWidenBytes(pch, nLength, pszOut, s_table.chUnits);
}
#endif
