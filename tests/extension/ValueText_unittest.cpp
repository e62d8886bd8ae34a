// Text forms of setting values: exact texts for numbers, colours and fields.
#include "extension/ValueText.h"

#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>

// Pins the conversions between setting texts and values with tables of inputs and exact results.
// Colours are checked in each direction alone and then in a round trip, since a COLORREF holds its
// bytes in the reverse order of the hex text. The two integer readers differ in strictness:
// ReadInt takes what leads the text, while ParseInteger refuses a text it cannot use whole.
TEST(ValueText, IntToString)
{
   EXPECT_EQ("-5", ToUtf8(IntToString(-5)));
   EXPECT_EQ("0", ToUtf8(IntToString(0)));
   EXPECT_EQ("2000", ToUtf8(IntToString(2000)));
   EXPECT_EQ("-2147483648", ToUtf8(IntToString(INT32_MIN)));
}

// The low byte is written first: 0x00336699 has red 0x99, green 0x66 and blue 0x33, giving
// #996633. The top byte is ignored, so 0xAB336699 gives the same text.
TEST(ValueText, ColorToHex)
{
   EXPECT_EQ("#996633", ToUtf8(ColorToHex(0x00336699)));
   EXPECT_EQ("#FEFEFE", ToUtf8(ColorToHex(0x00FEFEFE)));
   EXPECT_EQ("#996633", ToUtf8(ColorToHex(0xAB336699)));
   EXPECT_EQ("#000000", ToUtf8(ColorToHex(0)));
   EXPECT_EQ("#FFFFFF", ToUtf8(ColorToHex(0xFFFFFFFF)));
   EXPECT_EQ("#0A0B0C", ToUtf8(ColorToHex(0x000C0B0A)));
}

// An index below zero or past the last field gives the same empty text as a field that is empty.
TEST(ValueText, GetField)
{
   const struct
   {
      const TCHAR* pszRecord;
      int nIndex;
      TCHAR chSeparator;
      const char* pszField;
   } cases[] = {
      {_T("a||c"), 0, '|', "a"},
      {_T("a||c"), 1, '|', ""},
      {_T("a||c"), 2, '|', "c"},
      {_T("a||c"), 3, '|', ""},
      {_T("a||c"), -1, '|', ""},
      {_T("Sales|2"), 1, '|', "2"},
      {_T("Sales|2"), 4, '|', ""},
      {_T(""), 0, '|', ""},
      {_T("|"), 1, '|', ""},
      {_T("x;y, z"), 1, ';', "y, z"},
      {_T("no separator"), 0, ',', "no separator"},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.pszField, ToUtf8(GetField(c.pszRecord, c.nIndex, c.chSeparator)))
         << ToUtf8(c.pszRecord) << " #" << c.nIndex;
}

// The digits after the first # are read as one hexadecimal number, whose low three bytes are then
// swapped. Short forms are not widened: #FFF is 0x000FFF, so red is 0x00, green 0x0F and blue
// 0xFF, giving 0x00FF0F00. A negative wraps to 32 bits: -FF is 0xFFFFFF01, giving 0x0001FFFF.
// Without a # or a known name the result is 0xFFFFFFFF, whereas a # with no digits gives 0.
TEST(ValueText, HexToColor)
{
   const struct
   {
      const TCHAR* pszText;
      COLORREF clr;
   } cases[] = {
      {_T("#FF0000"), 0x000000FF},
      {_T("color #00ff00;"), 0x0000FF00},
      {_T("#0000FF"), 0x00FF0000},
      {_T("no hash"), 0xFFFFFFFF},
      {_T(""), 0xFFFFFFFF},
      {_T("#FFF"), 0x00FF0F00},
      {_T("#"), 0},
      {_T("#zz"), 0},
      {_T("# \t0x123456"), 0x00563412},
      {_T("#+ABCDEF"), 0x00EFCDAB},
      {_T("#-1"), 0x00FFFFFF},
      {_T("#-FF"), 0x0001FFFF},
      {_T("#0x"), 0},
      {_T("#12#34"), 0x00120000},
      {_T("#1A2B3C4D"), 0x004D3C2B},
      // Beyond 32 bits the number clamps to 0x7FFFFFFF or 0x80000000.
      {_T("#123456789"), 0x00FFFFFF},
      {_T("#-123456789"), 0x00000000},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.clr, HexToColor(c.pszText)) << ToUtf8(c.pszText);
}

// A colour written by name, as another tool may store it, is the named colour's.
TEST(ValueText, HexToColorReadsTheNamesOfTheNamedColours)
{
   const struct
   {
      const TCHAR* pszText;
      COLORREF clr;
   } cases[] = {
      {_T("red"), 0x000000FF},
      {_T("Blue"), 0x00FF0000},
      {_T(" GREEN "), 0x00008000},
      {_T("Midnight Blue"), 0x00701919},
      {_T("midnightblue"), 0x00701919},
      {_T("Aqua"), 0x00FEFE00},
      // A "#" comes first, as it always did.
      {_T("red #00FF00"), 0x0000FF00},
      {_T("reddish"), 0xFFFFFFFF},
      {_T("rgb(255,0,0)"), 0xFFFFFFFF},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.clr, HexToColor(c.pszText)) << ToUtf8(c.pszText);
}

TEST(ValueText, HexToColorReadsBackColorToHex)
{
   for (COLORREF clr : {0x00000000u, 0x00FFFFFFu, 0x00336699u, 0x00010203u, 0x00808080u, 0x00FEFEFEu, 0x00C0C0C0u})
      EXPECT_EQ(clr, HexToColor(ColorToHex(clr))) << std::hex << clr;
   // The step changes all three bytes at once, so 254 values sample the whole range. The top byte
   // stays zero because the hex text cannot carry it back.
   for (COLORREF clr = 0; clr <= 0x00FFFFFF; clr += 0x010305)
      ASSERT_EQ(clr, HexToColor(ColorToHex(clr))) << std::hex << clr;
}

// Reading stops at the first character that does not fit, and numbers out of range clamp to
// INT_MIN or INT_MAX.
TEST(ValueText, ReadIntReadsLikeAtoi)
{
   const struct
   {
      LPCTSTR pszText;
      int nValue;
   } kCases[] = {
      {_T("12"), 12},          {_T("  -7px"), -7},       {_T("+3|x"), 3},
      {_T("Month"), 0},        {_T(""), 0},              {_T("- 4"), 0},
      {_T("\t42"), 42},        {_T("2147483647"), INT_MAX}, {_T("2147483648"), INT_MAX},
      {_T("-2147483648"), INT_MIN}, {_T("-99999999999"), INT_MIN}, {_T("0012"), 12},
   };
   for (const auto& c : kCases)
      EXPECT_EQ(ReadInt(c.pszText), c.nValue) << ToUtf8(c.pszText);
}

// The prefix picks the base: 017 is octal 15, and 08 fails because 8 is no octal digit. Leading
// blanks are accepted, trailing ones are not.
TEST(ValueText, ParseIntegerTakesAWholeNumberInAnyBaseStrtollKnows)
{
   const struct
   {
      LPCTSTR pszText;
      bool bAccepted;
      long long nValue;
   } kCases[] = {
      {_T("12"), true, 12},
      {_T(" \t-7"), true, -7},
      {_T("+0x1f"), true, 31},
      {_T("017"), true, 15},
      {_T("0"), true, 0},
      {_T("9223372036854775807"), true, LLONG_MAX},
      {_T("-9223372036854775808"), true, LLONG_MIN},
      {_T("9223372036854775808"), false, 0},
      {_T("08"), false, 0},
      {_T("0x"), false, 0},
      {_T("0xG"), false, 0},
      {_T("12 "), false, 0},
      {_T("12px"), false, 0},
      {_T(""), false, 0},
      {_T("-"), false, 0},
   };
   for (const auto& c : kCases)
   {
      // The 99 shows that a refused text leaves the caller's value untouched.
      long long nValue = 99;
      EXPECT_EQ(ParseInteger(c.pszText, nValue), c.bAccepted) << ToUtf8(c.pszText);
      EXPECT_EQ(nValue, c.bAccepted ? c.nValue : 99) << ToUtf8(c.pszText);
   }
}

#ifdef _WIN32
// Windows only, because long has 32 bits there and wcstol clamps at the same limits HexToColor
// must keep.
TEST(ValueText, HexToColorAgreesWithTheRunTimesWcstol)
{
   for (const wchar_t* pszDigits : {L"FF0000", L"  -0x7f", L"+12zz", L"80000000", L"-80000001", L"7fffffff", L"0x", L"\t\nABC"})
   {
      const unsigned long v = static_cast<unsigned long>(std::wcstol(pszDigits, nullptr, 16));
      const COLORREF clr = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
      EXPECT_EQ(clr, HexToColor(CString(L"#") + pszDigits)) << ToUtf8(pszDigits);
   }
}
#endif
