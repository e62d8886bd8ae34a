// Escaping of setting values and data for JavaScript strings, PHP strings and SQL identifiers.
#include "Escape.h"

namespace
{
const TCHAR kHexDigits[] = _T("0123456789ABCDEF");

// "\xHH" for a character below U+0100; both JavaScript and PHP double-quoted strings
// read it.
void AppendHexEscape(CString& str, TCHAR ch)
{
   str += _T("\\x");
   str += kHexDigits[(ch >> 4) & 0xF];
   str += kHexDigits[ch & 0xF];
}

bool IsControl(TCHAR ch)
{
   return ch < 0x20 || ch == 0x7F;
}

// A control character as an escape that JavaScript and PHP double-quoted strings share.
void AppendControlEscape(CString& str, TCHAR ch)
{
   if (ch == '\r')
      str += _T("\\r");
   else if (ch == '\n')
      str += _T("\\n");
   else
      AppendHexEscape(str, ch);
}

bool IsDigit(TCHAR ch)
{
   return ch >= '0' && ch <= '9';
}

// Skips a run of digits from p and answers how many there were.
int SkipDigits(LPCTSTR& p, LPCTSTR pEnd)
{
   const LPCTSTR pStart = p;
   while (p < pEnd && IsDigit(*p))
      ++p;
   return static_cast<int>(p - pStart);
}

bool IsSign(TCHAR ch)
{
   return ch == '-' || ch == '+';
}

// A decimal number a script reads as the same value: an optional sign, an integer part
// without leading zeros (those would make an old-style octal literal), an optional
// fraction and an optional exponent.
bool IsJsNumber(LPCTSTR p, LPCTSTR pEnd)
{
   if (p < pEnd && IsSign(*p))
      ++p;
   const LPCTSTR pInt = p;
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

// "<" is escaped so that neither "</script" nor "<!--" can appear in the script element,
// and U+2028/U+2029 because older script engines end a string literal at them.
bool NeedsJsEscape(TCHAR ch)
{
   if (ch < 0x80)
      return IsControl(ch) || ch == '\\' || ch == '\'' || ch == '"' || ch == '<';
   return ch == 0x2028 || ch == 0x2029;
}

void AppendJsEscape(CString& str, TCHAR ch)
{
   if (ch == '\\' || ch == '\'' || ch == '"')
   {
      str += '\\';
      str += ch;
   }
   else if (IsControl(ch))
      AppendControlEscape(str, ch);
   else if (ch == 0x2028)
      str += _T("\\u2028");
   else if (ch == 0x2029)
      str += _T("\\u2029");
   else
      AppendHexEscape(str, ch);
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
}  // namespace

CString EscapeJsString(const CString& str)
{
   CString strEscaped;
   strEscaped.Preallocate(str.GetLength());
   AppendJsString(str, str.GetLength(), strEscaped);
   return strEscaped;
}

// Plain runs go in whole, so that a text with nothing to escape is one append.
void AppendJsString(LPCTSTR pch, int nLength, CString& str)
{
   const LPCTSTR pEnd = pch + nLength;
   for (;;)
   {
      LPCTSTR pRunEnd = pch;
      while (pRunEnd < pEnd && !NeedsJsEscape(*pRunEnd))
         ++pRunEnd;
      str.Append(pch, static_cast<int>(pRunEnd - pch));
      if (pRunEnd == pEnd)
         return;
      AppendJsEscape(str, *pRunEnd);
      pch = pRunEnd + 1;
   }
}

CString JsValueLiteral(const CString& str)
{
   CString strLiteral;
   AppendJsValueLiteral(str, str.GetLength(), strLiteral);
   return strLiteral;
}

void AppendJsValueLiteral(LPCTSTR pch, int nLength, CString& str)
{
   if (nLength == 0)
      str += _T("null");
   else if (IsJsNumber(pch, pch + nLength))
      str.Append(pch, nLength);
   else
   {
      str += '\'';
      AppendJsString(pch, nLength, str);
      str += '\'';
   }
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
