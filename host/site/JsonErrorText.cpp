// Damaged project files in an author's words (see JsonErrorText.h).
#include "host/site/JsonErrorText.h"

#include <algorithm>
#include <iterator>

namespace
{
struct CWording
{
   const char* pszLibrary;
   const char* pszAuthor;
};

// What the library expected, as "; expected X" ends its message.
const CWording kExpected[] = {
   {"string literal", "a name in double quotes"},
   {"':'", "a colon (:) after the name"},
   {"']'", "a comma or the ] that ends the list"},
   {"'}'", "a comma or the } that ends the entry"},
   {"end of input", "nothing after the last }"},
   {"'[', '{', or a literal", "a value"},
};

// What it met instead, as " - X; " or " - X" tells it after the place.
const CWording kFound[] = {
   {"invalid literal", "a word that is no value (texts need double quotes; true, false and null are lower case)"},
   {"unexpected end of input", "the end of the file"},
   {"invalid string: missing closing quote", "a text without its closing quote"},
   {"invalid string", "a text that JSON cannot hold (control characters and lone backslashes need an escape)"},
   {"unexpected number literal", "a number"},
   {"unexpected string literal", "a text"},
   {"number overflow parsing", "a number too large to hold"},
};

// Characters of the text shown around the fault, before and after it.
const std::size_t kShownBefore = 30;
const std::size_t kShownAfter = 20;

// The part of strMessage after strMark up to the next "; " (or the end), empty without it.
std::string PartAfter(const std::string& strMessage, const std::string& strMark)
{
   const std::size_t nStart = strMessage.find(strMark);
   if (nStart == std::string::npos)
      return std::string();
   const std::size_t nFrom = nStart + strMark.size();
   return strMessage.substr(nFrom, strMessage.find("; ", nFrom) - nFrom);
}

// The author's words for a part of the library's message; the part itself where none fit.
std::string Reword(const std::string& strPart, const CWording* pFirst, const CWording* pLast)
{
   const auto it = std::find_if(pFirst, pLast, [&](const CWording& w) { return strPart.rfind(w.pszLibrary, 0) == 0; });
   if (it != pLast)
      return it->pszAuthor;
   // "unexpected '}'" says what it met as it is.
   return strPart.rfind("unexpected ", 0) == 0 ? strPart.substr(11) : strPart;
}

// The line of the fault around it, line breaks and tabs shown as spaces.
std::string TextAround(const std::string& strText, std::size_t nAt)
{
   const std::size_t nLineStart = strText.rfind('\n', nAt == 0 ? 0 : nAt - 1);
   const std::size_t nFirst = std::max(nLineStart == std::string::npos ? 0 : nLineStart + 1,
      nAt > kShownBefore ? nAt - kShownBefore : 0);
   std::string strShown = strText.substr(nFirst, std::min(strText.find('\n', nAt), nAt + kShownAfter) - nFirst);
   std::replace_if(strShown.begin(), strShown.end(), [](char ch) { return ch == '\r' || ch == '\t'; }, ' ');
   return strShown;
}
}  // namespace

std::string DescribeJsonError(const std::string& strText, std::size_t nByte, const std::string& strMessage)
{
   // A parse error tells what it found after " - "; the library's other errors after its name.
   std::string strDetail = PartAfter(strMessage, " - ");
   if (strDetail.empty())
      strDetail = PartAfter(strMessage, "] ");
   const std::string strExpected = PartAfter(strMessage, "; expected ");
   std::string strWhat;
   if (!strExpected.empty())
      strWhat = "expected " + Reword(strExpected, std::begin(kExpected), std::end(kExpected)) + ", found ";
   strWhat += Reword(strDetail, std::begin(kFound), std::end(kFound));
   return DescribeJsonPlace(strText, nByte == 0 ? 0 : nByte - 1, strWhat);
}

std::string DescribeJsonPlace(const std::string& strText, std::size_t nAt, const std::string& strWhat)
{
   nAt = std::min(nAt, strText.size());
   const std::size_t nLine = 1 + static_cast<std::size_t>(std::count(strText.begin(), strText.begin() + nAt, '\n'));
   const std::size_t nLineStart = nAt == 0 ? std::string::npos : strText.rfind('\n', nAt - 1);
   const std::size_t nColumn = nAt + 1 - (nLineStart == std::string::npos ? 0 : nLineStart + 1);
   std::string strSaid = "line " + std::to_string(nLine) + ", column " + std::to_string(nColumn) + ": " + strWhat;
   const std::string strAround = TextAround(strText, nAt);
   if (!strAround.empty())
      strSaid += "; the text there: \"" + strAround + "\"";
   return strSaid;
}
