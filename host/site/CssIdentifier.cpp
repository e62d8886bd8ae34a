// Chart identifiers that are CSS names (see CssIdentifier.h).
#include "host/site/CssIdentifier.h"

// Tests the first character against letters and underscore and the later ones against a set that
// adds digits and the hyphen, so a-1 passes while 1a and -a do not.
const TCHAR kCssIdentifierRule[] =
   _T("a letter or _ followed by letters, digits, _ or -");

namespace
{
bool IsLetter(TCHAR ch)
{
   return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
}

bool IsNameCharacter(TCHAR ch)
{
   return IsLetter(ch) || (ch >= '0' && ch <= '9') || ch == '-';
}
}

bool IsCssIdentifier(const CString& strId)
{
   // The empty test comes first because strId[0] needs a character to read.
   if (strId.IsEmpty() || !IsLetter(strId[0]))
      return false;
   for (int i = 1; i < strId.GetLength(); ++i)
   {
      if (!IsNameCharacter(strId[i]))
         return false;
   }
   return true;
}
