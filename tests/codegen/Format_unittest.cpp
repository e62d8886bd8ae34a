// Value formatting helpers: exact texts for numbers, font sizes, colours and fields.
#include "codegen/Format.h"

#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace
{
std::string U8(const CString& str)
{
   return AfxUtf16ToUtf8(str);
}
}  // namespace

TEST(Format, IntToString)
{
   EXPECT_EQ("-5", U8(IntToString(-5)));
   EXPECT_EQ("0", U8(IntToString(0)));
   EXPECT_EQ("2000", U8(IntToString(2000)));
   EXPECT_EQ("-2147483648", U8(IntToString(INT32_MIN)));
}

TEST(Format, PointsToPixelsForEverySize)
{
   // Each row: the sizes up to and including nUpTo that have not matched an earlier row.
   const struct
   {
      int nUpTo;
      const char* pszText;
   } table[] = {
      {6, "8"},     {7, "9.3"},   {8, "11"},    {9, "12"},    {10, "13"},   {11, "15"},   {12, "16"},
      {13, "17"},   {14, "19"},   {15, "20"},   {16, "21"},   {18, "24"},   {20, "27"},   {22, "29"},
      {24, "32"},   {26, "35"},   {28, "37"},   {32, "43"},   {36, "48"},   {40, "53"},   {48, "64"},
      {56, "75"},   {64, "85"},   {72, "96"},   {80, "107"},  {88, "117"},  {96, "128"},  {104, "139"},
      {112, "149"}, {120, "160"}, {128, "171"}, {136, "181"}, {144, "192"}, {152, "203"}, {160, "213"},
   };
   int nFrom = -3;
   for (const auto& row : table)
   {
      for (int n = nFrom; n <= row.nUpTo; ++n)
         EXPECT_EQ(row.pszText, U8(PointsToPixels(n))) << n << " points";
      // The offered sizes themselves are points * 4/3 rounded, 7 points excepted.
      if (row.nUpTo != 7)
      {
         EXPECT_EQ(std::lround(row.nUpTo * 4.0 / 3.0), std::atol(row.pszText)) << row.nUpTo;
      }
      nFrom = row.nUpTo + 1;
   }
   for (int n : {161, 200, 1000, INT32_MAX})
      EXPECT_EQ("12", U8(PointsToPixels(n))) << n;
   EXPECT_EQ("8", U8(PointsToPixels(INT32_MIN)));
}

TEST(Format, ColorToHex)
{
   EXPECT_EQ("#996633", U8(ColorToHex(0x00336699)));
   EXPECT_EQ("#FEFEFE", U8(ColorToHex(0x00FEFEFE)));
   EXPECT_EQ("#996633", U8(ColorToHex(0xAB336699)));
   EXPECT_EQ("#000000", U8(ColorToHex(0)));
   EXPECT_EQ("#FFFFFF", U8(ColorToHex(0xFFFFFFFF)));
   EXPECT_EQ("#0A0B0C", U8(ColorToHex(0x000C0B0A)));
}

TEST(Format, ColorToRgba)
{
   EXPECT_EQ("rgba(204,204,204,0.50)", U8(ColorToRgba(0x00CCCCCC, 128)));
   EXPECT_EQ("rgba(153,102,51,0.00)", U8(ColorToRgba(0xFF336699, 0)));
   EXPECT_EQ("rgba(255,255,255,1.00)", U8(ColorToRgba(0xFFFFFFFF, 255)));
   EXPECT_EQ("rgba(1,2,3,1.18)", U8(ColorToRgba(0x00030201, 300)));
   EXPECT_EQ("rgba(1,2,3,-0.04)", U8(ColorToRgba(0x00030201, -10)));
}

TEST(Format, ColorToRgbaOpacityIsAlphaOver255RoundedForEveryAlpha)
{
   for (int nAlpha = 0; nAlpha <= 255; ++nAlpha)
   {
      // Exact decimal rounding of nAlpha/255 to hundredths; no alpha lies on a tie.
      const int nHundredths = (nAlpha * 200 + 255) / 510;
      char szExpected[32];
      std::snprintf(szExpected, sizeof szExpected, "rgba(0,0,0,%d.%02d)", nHundredths / 100, nHundredths % 100);
      EXPECT_EQ(szExpected, U8(ColorToRgba(0, nAlpha))) << nAlpha;
   }
}

TEST(Format, GetField)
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
      EXPECT_EQ(c.pszField, U8(GetField(c.pszRecord, c.nIndex, c.chSeparator)))
         << U8(c.pszRecord) << " #" << c.nIndex;
}

TEST(Format, HexToColor)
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
      EXPECT_EQ(c.clr, HexToColor(c.pszText)) << U8(c.pszText);
}

TEST(Format, HexToColorReadsBackColorToHex)
{
   for (COLORREF clr : {0x00000000u, 0x00FFFFFFu, 0x00336699u, 0x00010203u, 0x00808080u, 0x00FEFEFEu, 0x00C0C0C0u})
      EXPECT_EQ(clr, HexToColor(ColorToHex(clr))) << std::hex << clr;
   for (COLORREF clr = 0; clr <= 0x00FFFFFF; clr += 0x010305)
      ASSERT_EQ(clr, HexToColor(ColorToHex(clr))) << std::hex << clr;
}

TEST(Format, ReadIntReadsLikeAtoi)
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
      EXPECT_EQ(ReadInt(c.pszText), c.nValue) << U8(c.pszText);
}

#ifdef _WIN32
TEST(Format, HexToColorAgreesWithTheRunTimesWcstol)
{
   for (const wchar_t* pszDigits : {L"FF0000", L"  -0x7f", L"+12zz", L"80000000", L"-80000001", L"7fffffff", L"0x", L"\t\nABC"})
   {
      const unsigned long v = static_cast<unsigned long>(std::wcstol(pszDigits, nullptr, 16));
      const COLORREF clr = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
      EXPECT_EQ(clr, HexToColor(CString(L"#") + pszDigits)) << U8(pszDigits);
   }
}
#endif
