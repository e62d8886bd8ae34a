// Text conversions: UTF-8 both ways with invalid input, and the ANSI code page.
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

// Converts literals between UTF-8, the ANSI code page and UTF-16 and compares the results.
// Malformed text does not stop a conversion: the bad parts turn into U+FFFD and the rest comes
// through. The double-byte test switches a mode that later ANSI conversions share, so it has to
// switch it back before it ends.
TEST(afxconv, Utf8RoundTripsEveryPlane)
{
   // A, e acute, euro sign, and U+1F600 as a surrogate pair.
   const TCHAR text[] = {0x41, 0xE9, 0x20AC, 0xD83D, 0xDE00, 0};
   const std::string utf8 = AfxUtf16ToUtf8(text);
   EXPECT_EQ("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", utf8);
   EXPECT_TRUE(AfxUtf8ToUtf16(utf8.c_str()) == text);
   // The explicit length carries the text past the embedded null; both sides hold five characters.
   EXPECT_TRUE(AfxUtf8ToUtf16("ab\0cd", 5) == CString(_T("ab\0cd"), 5));
}

TEST(afxconv, InvalidSequencesBecomeReplacementCharacters)
{
   // A rejected sequence yields one U+FFFD for each of its bytes, so the three-byte surrogate
   // gives three.
   const struct
   {
      const char* pszUtf8;
      const TCHAR* pszExpected;
   } cases[] = {
      {"\xC3", _T("\uFFFD")},                        // cut short
      {"\xC3(", _T("\uFFFD(")},                      // no continuation
      {"\xC0\xAF", _T("\uFFFD\uFFFD")},              // overlong
      {"\xED\xA0\x80", _T("\uFFFD\uFFFD\uFFFD")},    // a surrogate
      {"\xF4\x90\x80\x80", _T("\uFFFD\uFFFD\uFFFD\uFFFD")},  // above U+10FFFF
      {"\x80x", _T("\uFFFDx")},                      // stray continuation
   };
   for (const auto& c : cases)
      EXPECT_TRUE(AfxUtf8ToUtf16(c.pszUtf8) == c.pszExpected) << c.pszUtf8;
   // A trail surrogate with no lead before it, and a lead with only the terminator after it.
   const TCHAR lone[] = {0xDC00, 0x41, 0xD800, 0};
   // The literal is split because a hex escape takes in all hex digits that follow, and "A" is
   // one.
   EXPECT_EQ("\xEF\xBF\xBD" "A" "\xEF\xBF\xBD", AfxUtf16ToUtf8(lone));
}

TEST(afxconv, Cp1252MapsItsWholeRange)
{
   // 0x81 and 0x8D have no character in this code page and keep their own value, while 0x80
   // becomes 0x20AC.
   const struct
   {
      BYTE b;
      unsigned nExpected;
   } cases[] = {
      {0x41, 0x41}, {0x7F, 0x7F}, {0x80, 0x20AC}, {0x81, 0x81}, {0x8A, 0x160}, {0x8D, 0x8D},
      {0x92, 0x2019}, {0x99, 0x2122}, {0x9F, 0x178}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.nExpected, static_cast<unsigned>(AfxCp1252ToUtf16(c.b))) << int(c.b);
}

TEST(afxconv, AnsiTextConverts)
{
   EXPECT_TRUE(AfxAnsiToUtf16("caf\xE9") == _T("caf\u00E9"));
   EXPECT_TRUE(AfxAnsiToUtf16("ab\0c", 4) == CString(_T("ab\0c"), 4));
   EXPECT_TRUE(AfxAnsiToUtf16("").IsEmpty());
#ifndef _WIN32
   EXPECT_TRUE(AfxAnsiToUtf16("\x80\x93") == _T("\u20AC\u201C"));
#endif
}

#ifndef _WIN32
TEST(afxconv, TheDoubleByteStandInPairsLeadAndTrailBytes)
{
   struct Case
   {
      const char* pch;
      LPCTSTR pszExpected;
   };
   // A lead byte that the next byte cannot complete becomes U+30FB, and that next byte is then
   // converted by itself.
   const Case cases[] = {
      {"a\x81\x40z", _T("a\u4E00z")},
      {"\xFE\xFE", _T("\uAC01")},
      {"\x81\n\x81", _T("\u30FB\n\u30FB")},  // a line feed is never a trail byte
      {"\x81\x7F", _T("\u30FB\x7F")},
      {"\x80" "A\xA0", _T("\u20ACA\u30FB")},
   };
   AfxSetAnsiDoubleByte(TRUE);
   for (const Case& c : cases)
      EXPECT_TRUE(AfxAnsiToUtf16(c.pch) == c.pszExpected) << c.pch;
   AfxSetAnsiDoubleByte(FALSE);
   // The same two bytes that made one U+4E00 above are two characters again.
   EXPECT_TRUE(AfxAnsiToUtf16("\x81\x40") == _T("\u0081\u0040"));
}
#endif
