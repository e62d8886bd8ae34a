// Text forms of setting values: decimal numbers, #RRGGBB and named colours and the fields of a "|"-separated value.
#include "ValueText.h"

#include "NamedColors.h"

#include <climits>
#include <cstdint>

namespace
{
bool IsCSpace(TCHAR ch)
{
   return ch == ' ' || (ch >= 0x09 && ch <= 0x0D);
}

// Answers -1 for anything that is no hexadecimal digit, which ends the loop in ParseHexLong;
// ParseInteger shares it for every base and checks the digit against the base itself.
int HexDigit(TCHAR ch)
{
   if (ch >= '0' && ch <= '9')
      return ch - '0';
   if (ch >= 'a' && ch <= 'f')
      return ch - 'a' + 10;
   if (ch >= 'A' && ch <= 'F')
      return ch - 'A' + 10;
   return -1;
}

// The C library's wcstol in base 16 for a 32-bit long: white space, a sign and a
// "0x" prefix first, then hexadecimal digits; out-of-range values clamp.
int32_t ParseHexLong(LPCTSTR p)
{
   while (IsCSpace(*p))
      ++p;
   const bool bNegative = *p == '-';
   if (*p == '-' || *p == '+')
      ++p;
   // The prefix counts only with a digit behind it: "0xg" reads as the 0 before the x.
   if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0)
      p += 2;
   uint64_t nMagnitude = 0;
   for (int nDigit; (nDigit = HexDigit(*p)) >= 0; ++p)
   {
      nMagnitude = nMagnitude * 16 + static_cast<uint64_t>(nDigit);
      // Checked after each digit, so the 64-bit magnitude cannot wrap however long the text is.
      // 0x80000000 itself passes, since it is a valid magnitude for a negative number.
      if (nMagnitude > 0x80000000u)
         return bNegative ? INT32_MIN : INT32_MAX;
   }
   if (bNegative)
      return static_cast<int32_t>(0 - static_cast<uint32_t>(nMagnitude));
   return nMagnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nMagnitude);
}
}  // namespace

CString IntToString(int nValue)
{
   CString str;
   str.Format(_T("%d"), nValue);
   return str;
}

// A COLORREF holds red in its lowest byte, so the bytes come out in reverse: 0x000080FF gives
// "#FF8000".
CString ColorToHex(COLORREF clr)
{
   CString str;
   str.Format(_T("#%02X%02X%02X"), clr & 0xFF, (clr >> 8) & 0xFF, (clr >> 16) & 0xFF);
   return str;
}

// Works on the text up to its first NUL, as a C string would be read.
CString GetField(const CString& strRecord, int nIndex, TCHAR chSeparator)
{
   if (nIndex < 0)
      return CString();
   LPCTSTR p = strRecord;
   const LPCTSTR pEnd = p + CString::StringLength(p);
   for (; nIndex > 0; --nIndex)
   {
      while (p < pEnd && *p != chSeparator)
         ++p;
      // Too few separators give an empty text, just as an empty field does: index 3 of "a|b|c" and
      // index 1 of "a||c" look the same to the caller.
      if (p == pEnd)
         return CString();
      ++p;
   }
   LPCTSTR pFieldEnd = p;
   while (pFieldEnd < pEnd && *pFieldEnd != chSeparator)
      ++pFieldEnd;
   return CString(p, static_cast<int>(pFieldEnd - p));
}

COLORREF HexToColor(const CString& strText)
{
   LPCTSTR p = strText;
   while (*p && *p != '#')
      ++p;
   if (!*p)
   {
      const NAMEDCOLOR* pNamed = FindNamedColor(strText);
      return pNamed != nullptr ? pNamed->clr : 0xFFFFFFFF;
   }
   const uint32_t v = static_cast<uint32_t>(ParseHexLong(p + 1));
   // Swaps red and blue into COLORREF order: "#FF8000" parses as 0xFF8000 and becomes 0x0080FF.
   // Bits above the low 24 are dropped, so a colour read here never equals the all-ones answer for
   // no colour.
   return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

bool ParseInteger(const CString& strValue, long long& nValue)
{
   int i = 0;
   const int nLength = strValue.GetLength();
   while (i < nLength && IsCSpace(strValue[i]))
      ++i;
   const bool bNegative = i < nLength && strValue[i] == '-';
   if (i < nLength && (strValue[i] == '-' || strValue[i] == '+'))
      ++i;
   int nBase = 10;
   if (i + 2 < nLength && strValue[i] == '0' && (strValue[i + 1] == 'x' || strValue[i + 1] == 'X') &&
       HexDigit(strValue[i + 2]) >= 0)
   {
      nBase = 16;
      // A lone "0" takes the octal branch without being skipped, so it still counts as a digit and
      // reads as 0.
      i += 2;
   }
   else if (i < nLength && strValue[i] == '0')
      nBase = 8;
   if (i == nLength)
      return false;
   unsigned long long nMagnitude = 0;
   for (; i < nLength; ++i)
   {
      const int nDigit = HexDigit(strValue[i]);
      if (nDigit < 0 || nDigit >= nBase)
         return false;
      // Tested before multiplying, because an unsigned product would wrap unnoticed. In base 10
      // with digit 6 the bound is 1844674407370955160; one more would pass 64 bits.
      if (nMagnitude > (ULLONG_MAX - static_cast<unsigned>(nDigit)) / static_cast<unsigned>(nBase))
         return false;
      nMagnitude = nMagnitude * static_cast<unsigned>(nBase) + static_cast<unsigned>(nDigit);
   }
   if (nMagnitude > (bNegative ? 0x8000000000000000ULL : static_cast<unsigned long long>(LLONG_MAX)))
      return false;
   // Negated while unsigned, since the magnitude of the lowest value has no positive signed
   // counterpart.
   nValue = bNegative ? static_cast<long long>(0 - nMagnitude) : static_cast<long long>(nMagnitude);
   return true;
}

int ReadInt(const CString& str)
{
   int i = 0;
   while (i < str.GetLength() && CString::IsSpace(str[i]))
      ++i;
   const bool bNegative = i < str.GetLength() && str[i] == '-';
   if (i < str.GetLength() && (str[i] == '-' || str[i] == '+'))
      ++i;
   // Widened before the negation, as -INT_MIN does not fit an int.
   const long long nLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
   long long nValue = 0;
   for (; i < str.GetLength() && str[i] >= '0' && str[i] <= '9'; ++i)
   {
      nValue = nValue * 10 + (str[i] - '0');
      // Leaving at the limit keeps nValue small enough for the next multiplication; a number
      // exactly at the limit gets the same answer either way.
      if (nValue >= nLimit)
         return bNegative ? INT_MIN : INT_MAX;
   }
   return static_cast<int>(bNegative ? -nValue : nValue);
}
