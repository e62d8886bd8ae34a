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

// Skips a run of digits from nPos and answers how many there were.
int SkipDigits(const CString& str, int& nPos)
{
   const int nStart = nPos;
   while (nPos < str.GetLength() && IsDigit(str[nPos]))
      ++nPos;
   return nPos - nStart;
}

// A decimal number a script reads as the same value: an optional sign, an integer part
// without leading zeros (those would make an old-style octal literal), an optional
// fraction and an optional exponent.
bool IsJsNumber(const CString& str)
{
   int nPos = 0;
   if (nPos < str.GetLength() && (str[nPos] == '-' || str[nPos] == '+'))
      ++nPos;
   const int nIntStart = nPos;
   const int nIntDigits = SkipDigits(str, nPos);
   if (nIntDigits > 1 && str[nIntStart] == '0')
      return false;
   int nFractionDigits = 0;
   if (nPos < str.GetLength() && str[nPos] == '.')
   {
      ++nPos;
      nFractionDigits = SkipDigits(str, nPos);
   }
   if (nIntDigits == 0 && nFractionDigits == 0)
      return false;
   if (nPos < str.GetLength() && (str[nPos] == 'e' || str[nPos] == 'E'))
   {
      ++nPos;
      if (nPos < str.GetLength() && (str[nPos] == '-' || str[nPos] == '+'))
         ++nPos;
      if (SkipDigits(str, nPos) == 0)
         return false;
   }
   return nPos == str.GetLength();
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

// "<" is escaped so that neither "</script" nor "<!--" can appear in the script element,
// and U+2028/U+2029 because older script engines end a string literal at them.
CString EscapeJsString(const CString& str)
{
   CString strEscaped;
   strEscaped.Preallocate(str.GetLength());
   for (int i = 0; i < str.GetLength(); ++i)
   {
      const TCHAR ch = str[i];
      if (ch == '\\' || ch == '\'' || ch == '"')
      {
         strEscaped += '\\';
         strEscaped += ch;
      }
      else if (IsControl(ch))
         AppendControlEscape(strEscaped, ch);
      else if (ch == 0x2028)
         strEscaped += _T("\\u2028");
      else if (ch == 0x2029)
         strEscaped += _T("\\u2029");
      else if (ch == '<')
         AppendHexEscape(strEscaped, ch);
      else
         strEscaped += ch;
   }
   return strEscaped;
}

CString JsValueLiteral(const CString& str)
{
   if (str.IsEmpty())
      return CString(_T("null"));
   if (IsJsNumber(str))
      return str;
   return _T("'") + EscapeJsString(str) + _T("'");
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
