// Colour shading: luminance bands, the amount table and the HSL arithmetic behind the shades.
#include "Shading.h"

namespace
{
// Correctly rounded doubles nearest to 1/255, 1/6, 1/3 and 2/3: the arithmetic below
// multiplies by them instead of dividing.
constexpr double k255 = 1.0 / 255.0;
constexpr double k6 = 1.0 / 6.0;
constexpr double k3 = 1.0 / 3.0;
constexpr double k23 = 2.0 / 3.0;

// One row per luminance band, light to dark. The entries are single-precision on purpose:
// their widened values decide channels that land next to a whole number.
const float kShadeAmounts[5][kShadeCount] = {
   {0.05f, 0.15f, 0.25f, 0.5f, 0.7f, 0.8f, -0.8f, 0.4f, -0.4f, 0.9f},
   {0.1f, 0.25f, -0.5f, 0.6f, -0.8f, -0.1f, -0.25f, 0.5f, -0.75f, 0.9f},
   {-0.8f, 0.6f, -0.4f, 0.25f, -0.4f, 0.8f, -0.6f, 0.4f, -0.25f, 0.5f},
   {-0.9f, 0.3f, -0.75f, -0.25f, 0.15f, -0.5f, 0.1f, 0.25f, 0.5f, 0.1f},
   {-0.5f, 0.35f, -0.7f, 0.15f, -0.4f, 0.5f, -0.15f, 0.4f, 0.7f, -0.25f},
};

// Hue is a fraction of a full turn, not degrees; saturation and lightness run from 0 to 1 as well.
struct CHsl
{
   double dHue;
   double dSaturation;
   double dLightness;
};

// Picks the row of kShadeAmounts. Each limit belongs to the lighter band: 190 gives row 1, 189 row
// 2.
int LuminanceBand(int nLuminance)
{
   if (nLuminance >= 231)
      return 0;
   if (nLuminance >= 190)
      return 1;
   if (nLuminance >= 102)
      return 2;
   if (nLuminance >= 51)
      return 3;
   return 4;
}

// Moves a channel toward nTarget, keeping dFactor of the distance and cutting off the fraction:
// 100 toward 255 at 0.5 is 177.5, stored as 177.
int BlendChannel(int nChannel, int nTarget, double dFactor)
{
   const double v = (nChannel - nTarget) * dFactor + nTarget;
   // Written as a negated test so that NaN also ends here and never reaches the cast.
   if (!(v > 0))
      return 0;
   if (!(v < 255))
      return 255;
   return static_cast<int>(v);
}

void LightenChannels(int& nRed, int& nGreen, int& nBlue, double dAmount)
{
   const double f = 1 - dAmount;
   nRed = BlendChannel(nRed, 255, f);
   nGreen = BlendChannel(nGreen, 255, f);
   nBlue = BlendChannel(nBlue, 255, f);
}

CHsl RgbToHsl(COLORREF clr)
{
   const double r = GetRValue(clr) * k255;
   const double g = GetGValue(clr) * k255;
   const double b = GetBValue(clr) * k255;
   const double m = g > b ? g : b;
   const double dMax = r > m ? r : m;
   const double n = g < b ? g : b;
   const double dMin = r < n ? r : n;
   const double l = (dMax + dMin) * 0.5;
   // Greys leave early, since both divisions below would be by zero.
   if (dMax == dMin)
      return CHsl{0, 0, l};

   const double d = dMax - dMin;
   const double s = l < 0.5 ? d / (dMax + dMin) : d / ((2 - dMax) - dMin);
   double h;
   if (r == dMax)
      h = (g - b) / d;
   else if (g == dMax)
      h = (b - r) / d + 2;
   else
      h = (r - g) / d + 4;
   h = h * k6;
   // Red as the maximum with more blue than green gives a negative hue, which wraps: -1/12 becomes
   // 11/12.
   if (h < 0)
      h = h + 1;
   return CHsl{h, s, l};
}

// The caller shifts the hue by a third of a turn for red and blue, so t can lie just outside 0 to
// 1 and is wrapped once.
double HueToChannel(double p, double q, double t)
{
   if (t < 0)
      t = t + 1;
   if (t > 1)
      t = t - 1;
   if (t * 6 < 1)
      return (q - p) * t * 6 + p;
   if (t + t < 1)
      return q;
   if (t * 3 < 2)
      return (q - p) * (k23 - t) * 6 + p;
   return p;
}

int ChannelFromFraction(double dFraction)
{
   return static_cast<int>(dFraction * 255);
}

// Lightness comes before saturation here, the reverse of CHsl; swapped arguments would still
// compile.
COLORREF HslToRgb(double dHue, double dLightness, double dSaturation)
{
   if (dSaturation == 0)
   {
      const int nGrey = ChannelFromFraction(dLightness);
      return RGB(nGrey, nGrey, nGrey);
   }
   const double q = dLightness <= 0.5 ? (dSaturation + 1) * dLightness
                                      : (dLightness + dSaturation) - dLightness * dSaturation;
   const double p = (dLightness + dLightness) - q;
   return RGB(ChannelFromFraction(HueToChannel(p, q, dHue + k3)),
              ChannelFromFraction(HueToChannel(p, q, dHue)),
              ChannelFromFraction(HueToChannel(p, q, dHue - k3)));
}

// Scales saturation and lightness together, keeping the hue. Pure red at 0.5 has both halved, to
// 0.5 and 0.25, and becomes RGB(95, 31, 31). Amounts of 1 or more give black.
COLORREF DarkenColor(COLORREF clr, double dAmount)
{
   double k = 1 - dAmount;
   if (k < 0)
      k = 0;
   const CHsl hsl = RgbToHsl(clr);
   double s = hsl.dSaturation * k;
   if (s > 1)
      s = 1;
   double l = hsl.dLightness * k;
   if (l > 1)
      l = 1;
   return HslToRgb(hsl.dHue, l, s);
}
}  // namespace

// The weights add up to 1000, so the result stays within 0 to 255.
int ColorLuminance(COLORREF clr)
{
   return (299 * GetRValue(clr) + 587 * GetGValue(clr) + 114 * GetBValue(clr)) / 1000;
}

// A positive amount darkens through HSL, a negative one blends the RGB channels toward white; zero
// returns the colour unchanged.
COLORREF ShadeColor(COLORREF clr, double dAmount)
{
   if (dAmount > 0)
      return DarkenColor(clr, dAmount);
   int nRed = GetRValue(clr);
   int nGreen = GetGValue(clr);
   int nBlue = GetBValue(clr);
   LightenChannels(nRed, nGreen, nBlue, -dAmount);
   return RGB(nRed, nGreen, nBlue);
}

// nSlice must be from 0 to kShadeCount - 1, as it is not checked. Pure red has luminance 76, hence
// row 3, and slice 0 yields -0.9, a strong lightening.
double GetShadeAmount(COLORREF clrBase, int nSlice)
{
   return kShadeAmounts[LuminanceBand(ColorLuminance(clrBase))][nSlice];
}
