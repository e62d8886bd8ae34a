// CString: construction, editing, searching and printf-style formatting.
#include "CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Covers only A-Z and the Latin-1 capitals 0xC0 to 0xDE, where the small letter lies 32 higher:
// 0xC9 becomes 0xE9. 0xD7, the multiplication sign, sits inside that range but is no letter, so it
// is left out.
TCHAR FoldLower(TCHAR ch)
{
   if ((ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7))
      return static_cast<TCHAR>(ch + 32);
   return ch;
}

// The mirror of FoldLower, with the division sign 0xF7 left out. 0xDF and 0xFF lie outside the
// ranges and stay as they are, since Latin-1 has no capital for them.
TCHAR FoldUpper(TCHAR ch)
{
   if ((ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7))
      return static_cast<TCHAR>(ch - 32);
   return ch;
}

// The set must be a non-null, NUL-terminated text. The scan ends at its terminator, so a zero
// character is never found in it.
bool Contains(LPCTSTR pszSet, TCHAR ch)
{
   for (; *pszSet; ++pszSet)
      if (*pszSet == ch)
         return true;
   return false;
}
}  // namespace

CString::CString(LPCTSTR psz)
{
   if (psz)
      m_str.assign(psz);
}

// Takes exactly nLength units, zeros among them included, so pch needs no terminator. A null
// pointer or a length of 0 or less gives an empty text.
CString::CString(LPCTSTR pch, int nLength)
{
   if (pch && nLength > 0)
      m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat)
{
   if (nRepeat > 0)
      m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz)
{
   if (psz)
      m_str.assign(psz);
   else
      m_str.clear();
   return *this;
}

CString& CString::operator=(TCHAR ch)
{
   m_str.assign(1, ch);
   return *this;
}

// A null pointer counts as an empty text here, which also lets the operator+ overloads accept one.
CString& CString::operator+=(LPCTSTR psz)
{
   if (psz)
      m_str += psz;
   return *this;
}

void CString::Preallocate(int nLength)
{
   if (nLength > 0)
      m_str.reserve(static_cast<size_t>(nLength));
}

CString operator+(const CString& a, const CString& b)
{
   CString s(a);
   s += b;
   return s;
}

CString operator+(const CString& a, LPCTSTR b)
{
   CString s(a);
   s += b;
   return s;
}

CString operator+(LPCTSTR a, const CString& b)
{
   CString s(a);
   s += b;
   return s;
}

CString operator+(const CString& a, TCHAR b)
{
   CString s(a);
   s += b;
   return s;
}

CString operator+(TCHAR a, const CString& b)
{
   CString s(a);
   s += b;
   return s;
}

int CString::StringLength(LPCTSTR psz)
{
   int n = 0;
   if (psz)
      while (psz[n])
         ++n;
   return n;
}

// Needs no test for the end of q: its terminator differs from any non-zero *p and stops the loop.
// The result is the difference of the first unequal units, so "abc" against "ab" gives 99, the
// code of 'c'. A zero inside the text ends the comparison there.
int CString::Compare(LPCTSTR psz) const
{
   const TCHAR* p = m_str.c_str();
   const TCHAR* q = psz ? psz : _T("");
   while (*p && *p == *q)
      ++p, ++q;
   return static_cast<int>(*p) - static_cast<int>(*q);
}

// Folding to lower case also decides the order of signs lying between the two alphabets: "A"
// against "_" gives 97 - 95 = 2, while Compare gives 65 - 95 = -30.
int CString::CompareNoCase(LPCTSTR psz) const
{
   const TCHAR* p = m_str.c_str();
   const TCHAR* q = psz ? psz : _T("");
   while (*p && FoldLower(*p) == FoldLower(*q))
      ++p, ++q;
   return static_cast<int>(FoldLower(*p)) - static_cast<int>(FoldLower(*q));
}

CString CString::Mid(int nFirst) const
{
   return Mid(nFirst, GetLength() - nFirst);
}

// Out-of-range arguments are clamped, not refused. A negative start moves to 0 without shortening
// the count, so Mid(-2, 3) of "abcde" is "abc", and Mid(3, 10) is "de".
CString CString::Mid(int nFirst, int nCount) const
{
   if (nFirst < 0)
      nFirst = 0;
   if (nCount < 0)
      nCount = 0;
   // Leaving here keeps the remaining length below positive and the pointer inside the text.
   if (nFirst >= GetLength())
      return CString();
   nCount = std::min(nCount, GetLength() - nFirst);
   return CString(m_str.c_str() + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
   return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
   nCount = std::max(0, std::min(nCount, GetLength()));
   return Mid(GetLength() - nCount, nCount);
}

CString& CString::MakeUpper()
{
   for (TCHAR& ch : m_str)
      ch = FoldUpper(ch);
   return *this;
}

CString& CString::MakeLower()
{
   for (TCHAR& ch : m_str)
      ch = FoldLower(ch);
   return *this;
}

// IsSpace sends only characters from 0x85 up to this test. The zero-width space 0x200B lies just
// past the last range and does not count as white space.
bool CString::IsSpaceBeyondAscii(TCHAR ch)
{
   switch (ch)
   {
   case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
   case 0x202F: case 0x205F: case 0x3000:
      return true;
   default:
      return ch >= 0x2000 && ch <= 0x200A;
   }
}

// Trimming the right end first leaves fewer characters for TrimLeft to move down when it erases
// the front.
CString& CString::Trim()
{
   return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
   size_t n = 0;
   while (n < m_str.size() && IsSpace(m_str[n]))
      ++n;
   m_str.erase(0, n);
   return *this;
}

CString& CString::TrimRight()
{
   size_t n = m_str.size();
   while (n > 0 && IsSpace(m_str[n - 1]))
      --n;
   m_str.resize(n);
   return *this;
}

CString& CString::Trim(LPCTSTR pszTargets)
{
   return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft(LPCTSTR pszTargets)
{
   size_t n = 0;
   while (n < m_str.size() && Contains(pszTargets, m_str[n]))
      ++n;
   m_str.erase(0, n);
   return *this;
}

CString& CString::TrimRight(LPCTSTR pszTargets)
{
   size_t n = m_str.size();
   while (n > 0 && Contains(pszTargets, m_str[n - 1]))
      --n;
   m_str.resize(n);
   return *this;
}

// The character becomes a one-element set with its terminator. A chTarget of 0 makes that set
// empty, and nothing is trimmed.
CString& CString::TrimRight(TCHAR chTarget)
{
   const TCHAR set[2] = {chTarget, 0};
   return TrimRight(set);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
   int n = 0;
   for (TCHAR& ch : m_str)
      if (ch == chOld)
         ch = chNew, ++n;
   return n;
}

// Builds the result in a second buffer and looks only at the old text, so replacements are not
// searched again: "aa" to "a" turns "aaaa" into "aa" and answers 2. Without a match the text is
// left untouched.
int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
   const int nOld = StringLength(pszOld);
   // An empty search text would match at every position without moving pos forward, and the loop
   // below would not end.
   if (nOld == 0)
      return 0;
   const Storage strNew(pszNew ? pszNew : _T(""));
   Storage out;
   int n = 0;
   size_t pos = 0;
   for (size_t hit; (hit = m_str.find(pszOld, pos, static_cast<size_t>(nOld))) != Storage::npos; ++n)
   {
      out.append(m_str, pos, hit - pos);
      out += strNew;
      pos = hit + static_cast<size_t>(nOld);
   }
   if (n == 0)
      return 0;
   out.append(m_str, pos, Storage::npos);
   m_str.swap(out);
   return n;
}

int CString::Remove(TCHAR ch)
{
   const size_t before = m_str.size();
   m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
   return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
   nIndex = std::max(0, std::min(nIndex, GetLength()));
   if (psz)
      m_str.insert(static_cast<size_t>(nIndex), psz);
   return GetLength();
}

// A count reaching past the end deletes up to the end. The index test is needed because erase
// throws when the start lies beyond the text.
int CString::Delete(int nIndex, int nCount)
{
   if (nIndex < 0)
      nIndex = 0;
   if (nCount > 0 && nIndex < GetLength())
      m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
   return GetLength();
}

int CString::Find(TCHAR ch, int nStart) const
{
   if (nStart < 0 || nStart >= GetLength())
      return -1;
   const size_t hit = m_str.find(ch, static_cast<size_t>(nStart));
   return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

// Unlike the search for a character, this accepts a start equal to the length, where an empty text
// is still found: Find(_T(""), 5) in five characters answers 5.
int CString::Find(LPCTSTR psz, int nStart) const
{
   if (nStart < 0 || nStart > GetLength() || !psz)
      return -1;
   const size_t hit = m_str.find(psz, static_cast<size_t>(nStart));
   return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(TCHAR ch) const
{
   const size_t hit = m_str.rfind(ch);
   return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const
{
   const size_t hit = m_str.find_first_of(pszCharSet ? pszCharSet : _T(""));
   return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

// Growing the buffer really changes the length, with zeros filling the new part, so ReleaseBuffer
// must follow to cut the text back to what was written. The pointer holds only until the next
// operation that resizes the text.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
   if (nMinBufLength > GetLength())
      m_str.resize(static_cast<size_t>(nMinBufLength));
   return &m_str[0];
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
   m_str.resize(static_cast<size_t>(std::max(0, nNewLength)));
   return &m_str[0];
}

// A negative length means "up to the first NUL": after GetBuffer(260) and five characters written,
// the length becomes 5. The minimum makes this call only shorten the text, never extend it.
void CString::ReleaseBuffer(int nNewLength)
{
   if (nNewLength < 0)
      nNewLength = StringLength(m_str.c_str());
   m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

namespace
{
// One conversion of a format text, as parsed from "%[flags][width][.precision][length]type".
struct CFormatDirective
{
   // ParseDirective stores at most six flags, so the zero-filled array stays NUL-terminated for
   // strchr and NarrowPattern.
   char szFlags[8] = {};
   // -1 stands for "not given", here and in the precision, where 0 has a meaning of its own.
   int nWidth = -1;
   int nPrecision = -1;
   int nLong = 0;  // 0 none, 1 'l', 2 'll' or 'I64'
   TCHAR chType = 0;
};

// Expects p just after the '%' and answers the position after the type character, or the
// terminator itself when the format ends early, so that the caller's loop stops there. args is a
// reference because each '*' takes an int that must be gone before the value itself is fetched.
LPCTSTR ParseDirective(LPCTSTR p, CFormatDirective& directive, va_list& args)
{
   int nFlags = 0;
   while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
   {
      if (nFlags < 6)
         directive.szFlags[nFlags++] = static_cast<char>(*p);
      ++p;
   }
   // The maximum turns the initial -1 into 0 before the first digit counts: "12" goes from -1 to 1
   // to 12.
   if (*p == '*')
      directive.nWidth = va_arg(args, int), ++p;
   else
      for (; *p >= '0' && *p <= '9'; ++p)
         directive.nWidth = std::max(directive.nWidth, 0) * 10 + (*p - '0');
   if (*p == '.')
   {
      ++p;
      // A point without digits means precision 0, which cuts a text argument to nothing.
      directive.nPrecision = 0;
      if (*p == '*')
         directive.nPrecision = va_arg(args, int), ++p;
      else
         for (; *p >= '0' && *p <= '9'; ++p)
            directive.nPrecision = directive.nPrecision * 10 + (*p - '0');
   }
   for (;; ++p)
   {
      if (*p == 'h')
         continue;
      if (*p == 'l')
      {
         ++directive.nLong;
         continue;
      }
      // Two characters are skipped here and the third by the loop's own step.
      if (p[0] == 'I' && p[1] == '6' && p[2] == '4')
      {
         directive.nLong = 2;
         p += 2;
         continue;
      }
      break;
   }
   directive.chType = *p;
   return *p ? p + 1 : p;
}

// Builds the narrow printf pattern for one numeric conversion.
std::string NarrowPattern(const CFormatDirective& directive, const char* pszLength, char chType)
{
   std::string pattern = "%";
   pattern += directive.szFlags;
   if (directive.nWidth >= 0)
      pattern += std::to_string(directive.nWidth);
   if (directive.nPrecision >= 0)
      pattern += "." + std::to_string(directive.nPrecision);
   pattern += pszLength;
   pattern += chType;
   return pattern;
}

// Going through unsigned char keeps bytes from 0x80 up from being sign-extended into units such as
// 0xFFE9.
void AppendNarrow(CString::Storage& out, const char* psz, int n)
{
   for (int i = 0; i < n; ++i)
      out += static_cast<TCHAR>(static_cast<unsigned char>(psz[i]));
}

// T must be the type that pszLength and the conversion character announce, since snprintf relies
// on them to read the value.
template <typename T>
void AppendNumber(CString::Storage& out, const CFormatDirective& directive, const char* pszLength, T value)
{
   const std::string pattern = NarrowPattern(directive, pszLength, static_cast<char>(directive.chType));
   char buf[512];
   const int n = std::snprintf(buf, sizeof buf, pattern.c_str(), value);
   // snprintf answers the full length even when it had to cut the output, so the copy is limited
   // to the 511 characters present. A negative answer copies nothing.
   AppendNarrow(out, buf, std::min(n, static_cast<int>(sizeof buf) - 1));
}

void AppendPadded(CString::Storage& out, const CFormatDirective& directive, const CString::Storage& text)
{
   const bool bLeft = std::strchr(directive.szFlags, '-') != nullptr;
   // The size is cast to int so that a width of -1 compares as a negative number and not as a huge
   // unsigned one.
   const size_t nPad = directive.nWidth > static_cast<int>(text.size()) ? directive.nWidth - text.size() : 0;
   if (!bLeft)
      out.append(nPad, ' ');
   out += text;
   if (bLeft)
      out.append(nPad, ' ');
}

// The precision cuts the text before the width pads it: "%6.2s" with "abcd" gives four spaces and
// "ab". The argument is copied whole first, so it must be NUL-terminated even when a precision is
// given.
void AppendText(CString::Storage& out, const CFormatDirective& directive, va_list& args)
{
   CString::Storage text;
   if (directive.chType == 's')
   {
      const TCHAR* psz = va_arg(args, const TCHAR*);
      text = psz ? psz : _T("(null)");
   }
   else
   {
      const char* psz = va_arg(args, const char*);
      psz = psz ? psz : "(null)";
      AppendNarrow(text, psz, static_cast<int>(std::strlen(psz)));
   }
   if (directive.nPrecision >= 0 && static_cast<size_t>(directive.nPrecision) < text.size())
      text.resize(static_cast<size_t>(directive.nPrecision));
   AppendPadded(out, directive, text);
}

// Takes the directive's argument from args, if it has one, and appends it in the form the
// directive asks for; an unknown conversion takes nothing and writes nothing.
void AppendFormattedArgument(CString::Storage& out, const CFormatDirective& directive, va_list& args)
{
   switch (directive.chType)
   {
   case 'd': case 'i':
      // An argument marked 'l' has to be fetched as a long, which is 64 bits wide on some systems,
      // and is then narrowed to the 32 bits that are printed.
      if (directive.nLong == 2)
         AppendNumber(out, directive, "ll", va_arg(args, long long));
      else
         AppendNumber(out, directive, "", directive.nLong ? static_cast<int>(va_arg(args, long)) : va_arg(args, int));
      break;
   case 'u': case 'x': case 'X': case 'o':
      if (directive.nLong == 2)
         AppendNumber(out, directive, "ll", va_arg(args, unsigned long long));
      else
         AppendNumber(out, directive, "", directive.nLong ? static_cast<unsigned>(va_arg(args, unsigned long)) : va_arg(args, unsigned));
      break;
   case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
      AppendNumber(out, directive, "", va_arg(args, double));
      break;
   // A character reaches a variadic function promoted to int, hence the type fetched here.
   case 'c':
      AppendPadded(out, directive, CString::Storage(1, static_cast<TCHAR>(va_arg(args, int))));
      break;
   case 's': case 'S':
      AppendText(out, directive, args);
      break;
   case '%':
      out += '%';
      break;
   default:
      break;
   }
}
}  // namespace

// The result grows in a separate buffer and is swapped in last, so arguments may point into this
// string's own text, as in s.Format(_T("%s!"), s.GetString()). A null format gives an empty text.
void CString::FormatV(LPCTSTR pszFormat, va_list argList)
{
   va_list args;
   // The copy leaves the caller's list where it was. It also gives the helpers a true va_list to
   // refer to: where that type is an array, the parameter has decayed to a pointer and could not
   // bind to va_list&.
   va_copy(args, argList);
   Storage out;
   for (LPCTSTR p = pszFormat; p && *p;)
   {
      if (*p != '%')
      {
         out += *p++;
         continue;
      }
      CFormatDirective directive;
      p = ParseDirective(p + 1, directive, args);
      AppendFormattedArgument(out, directive, args);
   }
   va_end(args);
   m_str.swap(out);
}

void CString::Format(LPCTSTR pszFormat, ...)
{
   va_list args;
   va_start(args, pszFormat);
   FormatV(pszFormat, args);
   va_end(args);
}

// Formatting into a temporary first keeps this text unchanged while arguments that point into it
// are read.
void CString::AppendFormat(LPCTSTR pszFormat, ...)
{
   va_list args;
   va_start(args, pszFormat);
   CString s;
   s.FormatV(pszFormat, args);
   va_end(args);
   *this += s;
}
