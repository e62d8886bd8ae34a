// Page text forms: exact texts for font sizes and colours with an opacity.
#include "codegen/Format.h"

#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>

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
         EXPECT_EQ(row.pszText, ToUtf8(PointsToPixels(n))) << n << " points";
      // The offered sizes themselves are points * 4/3 rounded, 7 points excepted.
      if (row.nUpTo != 7)
      {
         EXPECT_EQ(std::lround(row.nUpTo * 4.0 / 3.0), std::atol(row.pszText)) << row.nUpTo;
      }
      nFrom = row.nUpTo + 1;
   }
   for (int n : {161, 200, 1000, INT32_MAX})
      EXPECT_EQ("12", ToUtf8(PointsToPixels(n))) << n;
   EXPECT_EQ("8", ToUtf8(PointsToPixels(INT32_MIN)));
}

TEST(Format, ColorToRgba)
{
   EXPECT_EQ("rgba(204,204,204,0.50)", ToUtf8(ColorToRgba(0x00CCCCCC, 128)));
   EXPECT_EQ("rgba(153,102,51,0.00)", ToUtf8(ColorToRgba(0xFF336699, 0)));
   EXPECT_EQ("rgba(255,255,255,1.00)", ToUtf8(ColorToRgba(0xFFFFFFFF, 255)));
   EXPECT_EQ("rgba(1,2,3,1.18)", ToUtf8(ColorToRgba(0x00030201, 300)));
   EXPECT_EQ("rgba(1,2,3,-0.04)", ToUtf8(ColorToRgba(0x00030201, -10)));
}

TEST(Format, ColorToRgbaOpacityIsAlphaOver255RoundedForEveryAlpha)
{
   for (int nAlpha = 0; nAlpha <= 255; ++nAlpha)
   {
      // Exact decimal rounding of nAlpha/255 to hundredths; no alpha lies on a tie.
      const int nHundredths = (nAlpha * 200 + 255) / 510;
      char szExpected[32];
      std::snprintf(szExpected, sizeof szExpected, "rgba(0,0,0,%d.%02d)", nHundredths / 100, nHundredths % 100);
      EXPECT_EQ(szExpected, ToUtf8(ColorToRgba(0, nAlpha))) << nAlpha;
   }
}
