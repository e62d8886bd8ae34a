// Lines of command arguments split into words (see CommandLineWords.h).
#include "host/commands/CommandLineWords.h"

namespace
{
bool IsBlank(TCHAR ch)
{
   return ch == ' ' || ch == '\t';
}

// Appends the quoted text that starts after the quote at nAt to strWord; answers the index
// after the closing quote, or -1 when the line ends first.
int ReadQuoted(const CString& strLine, int nAt, CString& strWord)
{
   const TCHAR chQuote = strLine[nAt - 1];
   for (int i = nAt; i < strLine.GetLength(); ++i)
   {
      const TCHAR ch = strLine[i];
      if (ch == chQuote)
         return i + 1;
      const bool bEscape = chQuote == '"' && ch == '\\' && i + 1 < strLine.GetLength()
         && (strLine[i + 1] == '"' || strLine[i + 1] == '\\');
      if (bEscape)
         ++i;
      strWord += strLine[i];
   }
   return -1;
}
}  // namespace

bool SplitCommandLine(const CString& strLine, std::vector<CString>& arrWords, CString& strError)
{
   arrWords.clear();
   int i = 0;
   const int nLength = strLine.GetLength();
   while (i < nLength)
   {
      while (i < nLength && IsBlank(strLine[i]))
         ++i;
      if (i == nLength || strLine[i] == '#')
         return true;
      CString strWord;
      while (i < nLength && !IsBlank(strLine[i]))
      {
         if (strLine[i] != '"' && strLine[i] != '\'')
         {
            strWord += strLine[i++];
            continue;
         }
         const int nQuote = i;
         i = ReadQuoted(strLine, i + 1, strWord);
         if (i < 0)
         {
            strError.Format(_T("the quote at column %d is not closed"), nQuote + 1);
            return false;
         }
      }
      arrWords.push_back(strWord);
   }
   return true;
}
