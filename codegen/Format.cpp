// Page text forms of font sizes and colours with an opacity.
#include "Format.h"

namespace
{
struct CPixelSize
{
   int nPoints;     // the largest size this row serves
   LPCTSTR pszText; // CSS pixels: points * 4/3, rounded
};

// Every size the Chart page offers, in ascending order; a size between two of them
// takes the next larger one.
const CPixelSize kPixelSizes[] = {
   {6, _T("8")},     {7, _T("9.3")},   {8, _T("11")},    {9, _T("12")},    {10, _T("13")},
   {11, _T("15")},   {12, _T("16")},   {13, _T("17")},   {14, _T("19")},   {15, _T("20")},
   {16, _T("21")},   {18, _T("24")},   {20, _T("27")},   {22, _T("29")},   {24, _T("32")},
   {26, _T("35")},   {28, _T("37")},   {32, _T("43")},   {36, _T("48")},   {40, _T("53")},
   {48, _T("64")},   {56, _T("75")},   {64, _T("85")},   {72, _T("96")},   {80, _T("107")},
   {88, _T("117")},  {96, _T("128")},  {104, _T("139")}, {112, _T("149")}, {120, _T("160")},
   {128, _T("171")}, {136, _T("181")}, {144, _T("192")}, {152, _T("203")}, {160, _T("213")},
};
LPCTSTR const kPixelSizeAboveTable = _T("12");

// The opacity fraction is alpha times this single-precision constant, as the page
// text has always been written.
const float kOneOver255 = 1.0f / 255.0f;
}  // namespace

CString PointsToPixels(int nPoints)
{
   for (const CPixelSize& size : kPixelSizes)
      if (nPoints <= size.nPoints)
         return size.pszText;
   return kPixelSizeAboveTable;
}

CString ColorToRgba(COLORREF clr, int nAlpha)
{
   const float fOpacity = static_cast<float>(nAlpha) * kOneOver255;
   CString str;
   str.Format(_T("rgba(%d,%d,%d,%0.2f)"), static_cast<int>(clr & 0xFF), static_cast<int>((clr >> 8) & 0xFF),
              static_cast<int>((clr >> 16) & 0xFF), static_cast<double>(fOpacity));
   return str;
}
