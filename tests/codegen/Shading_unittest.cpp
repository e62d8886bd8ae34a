// Tests of the slice colour shading: luminance, band choice and the shaded colours.
#include "codegen/Shading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
COLORREF Rgb(int r, int g, int b)
{
   return static_cast<COLORREF>(r | g << 8 | b << 16);
}

COLORREF Grey(int n)
{
   return Rgb(n, n, n);
}

std::string Hex(COLORREF clr)
{
   char sz[16];
   std::snprintf(sz, sizeof sz, "#%02X%02X%02X", static_cast<unsigned>(clr & 0xFF), static_cast<unsigned>((clr >> 8) & 0xFF),
                 static_cast<unsigned>((clr >> 16) & 0xFF));
   return sz;
}

std::string Shades(COLORREF clrBase)
{
   std::string str;
   for (int k = 0; k < kShadeCount; ++k)
      str += (k ? " " : "") + Hex(ShadeColor(clrBase, GetShadeAmount(clrBase, k)));
   return str;
}
}  // namespace

TEST(ShadingTest, LuminanceWeighsTheChannels)
{
   const struct
   {
      COLORREF clr;
      int nLuminance;
   } cases[] = {
      {Grey(255), 255}, {Grey(0), 0},       {Rgb(255, 0, 0), 76},  {Rgb(0, 255, 0), 149},
      {Rgb(0, 0, 255), 29}, {Grey(192), 192}, {Grey(128), 128}, {Rgb(0x33, 0x66, 0xCC), 98},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.nLuminance, ColorLuminance(c.clr)) << Hex(c.clr);
}

// A grey's luminance is its channel value, so greys probe every band border; the
// first amount of each row tells the rows apart.
TEST(ShadingTest, BandBordersSelectTheRow)
{
   const struct
   {
      int nGrey;
      float fFirstAmount;
   } cases[] = {
      {50, -0.5f}, {51, -0.9f}, {101, -0.9f}, {102, -0.8f}, {189, -0.8f},
      {190, 0.1f}, {230, 0.1f}, {231, 0.05f}, {255, 0.05f}, {0, -0.5f},
   };
   for (const auto& c : cases)
      EXPECT_EQ(static_cast<double>(c.fFirstAmount), GetShadeAmount(Grey(c.nGrey), 0)) << c.nGrey;
   EXPECT_EQ(-0.800000011920929, GetShadeAmount(Grey(128), 0));
   EXPECT_EQ(static_cast<double>(0.9f), GetShadeAmount(Grey(255), 9));
}

TEST(ShadingTest, AmountLimits)
{
   const COLORREF clr = Rgb(0x33, 0x66, 0xCC);
   EXPECT_EQ(clr, ShadeColor(clr, 0));
   EXPECT_EQ(Grey(255), ShadeColor(clr, -1));
   EXPECT_EQ(Grey(255), ShadeColor(clr, -3.5));
   EXPECT_EQ(Grey(0), ShadeColor(clr, 1));
   EXPECT_EQ(Grey(0), ShadeColor(clr, 2));
}

TEST(ShadingTest, GreysStayGrey)
{
   EXPECT_EQ("#333333", Hex(ShadeColor(Grey(128), 0.6f)));
   EXPECT_EQ("#E5E5E5", Hex(ShadeColor(Grey(128), -0.8f)));
}

TEST(ShadingTest, TenShadesOfABaseColour)
{
   EXPECT_EQ("#FFE5E5 #971A1A #FFBFBF #FF3F3F #C81010 #FF7F7F #DA0B0B #A71717 #5F1F1F #DA0B0B",
             Shades(Rgb(255, 0, 0)));
   EXPECT_EQ("#EAEFF9 #334C7E #CCD8F2 #668CD8 #3559A3 #99B2E5 #345EB0 #34518A #2C3952 #345EB0",
             Shades(Rgb(0x33, 0x66, 0xCC)));
}

// Channels that land next to a whole number come out right only when every step rounds
// to a double; wider intermediates give one less.
TEST(ShadingTest, ChannelsNextToWholeNumbers)
{
   const struct
   {
      COLORREF clrBase;
      int nSlice;
      const char* pszShade;
   } cases[] = {
      {Rgb(0, 0, 0x18), 5, "#030309"},
      {Rgb(0xC9, 0xFF, 0xC9), 2, "#6CE96C"},
      {Rgb(0, 0x2A, 0xF0), 8, "#1E2859"},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.pszShade, Hex(ShadeColor(c.clrBase, GetShadeAmount(c.clrBase, c.nSlice)))) << Hex(c.clrBase);
}
