// Text forms of setting values: decimal numbers, #RRGGBB colours and the fields of a "|"-separated value.
#include "ValueText.h"

#include <climits>
#include <cstdint>

namespace
{
bool IsCSpace(TCHAR ch)
{
   return ch == ' ' || (ch >= 0x09 && ch <= 0x0D);
}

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
   if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0)
      p += 2;
   uint64_t nMagnitude = 0;
   for (int nDigit; (nDigit = HexDigit(*p)) >= 0; ++p)
   {
      nMagnitude = nMagnitude * 16 + static_cast<uint64_t>(nDigit);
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
      return 0xFFFFFFFF;
   const uint32_t v = static_cast<uint32_t>(ParseHexLong(p + 1));
   return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

int ReadInt(const CString& str)
{
   int i = 0;
   while (i < str.GetLength() && CString::IsSpace(str[i]))
      ++i;
   const bool bNegative = i < str.GetLength() && str[i] == '-';
   if (i < str.GetLength() && (str[i] == '-' || str[i] == '+'))
      ++i;
   const long long nLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
   long long nValue = 0;
   for (; i < str.GetLength() && str[i] >= '0' && str[i] <= '9'; ++i)
   {
      nValue = nValue * 10 + (str[i] - '0');
      if (nValue >= nLimit)
         return bNegative ? INT_MIN : INT_MAX;
   }
   return static_cast<int>(bNegative ? -nValue : nValue);
}
