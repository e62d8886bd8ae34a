// Colours a visitor may not tell from the chart's background: text below 4.5:1 and data sets
// whose fill and stroke are both below 3:1, told to the author with a colour that would pass.
#include "ContrastReport.h"

#include "ChartTypes.h"
#include "extension/ChartSettings.h"
#include "extension/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
// WCAG 2's minimum for text of ordinary size, and for the parts of a graphic that must be
// seen (1.4.3 and 1.4.11).
const double kTextRatio = 4.5;
const double kShapeRatio = 3.0;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

double LinearChannel(int nValue)
{
   const double d = nValue / 255.0;
   return d <= 0.04045 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(COLORREF clr)
{
   return 0.2126 * LinearChannel(GetRValue(clr)) + 0.7152 * LinearChannel(GetGValue(clr))
      + 0.0722 * LinearChannel(GetBValue(clr));
}

int Mix(int nFrom, int nTo, double dShare)
{
   return static_cast<int>(std::lround(nFrom + (nTo - nFrom) * dShare));
}

COLORREF MixColors(COLORREF clrFrom, COLORREF clrTo, double dShare)
{
   return RGB(Mix(GetRValue(clrFrom), GetRValue(clrTo), dShare), Mix(GetGValue(clrFrom), GetGValue(clrTo), dShare),
      Mix(GetBValue(clrFrom), GetBValue(clrTo), dShare));
}

// A fill is drawn with its opacity over the background.
COLORREF DrawnFill(COLORREF clrFill, int nAlpha, COLORREF clrBackground)
{
   return MixColors(clrBackground, clrFill, std::clamp(nAlpha, 0, 255) / 255.0);
}

// The ratio shown to the author, cut rather than rounded, so that a colour just below the
// minimum never reads as reaching it.
CString RatioText(double dRatio)
{
   CString str;
   str.Format(_T("%.1f:1"), std::floor(dRatio * 10) / 10);
   return str;
}

// The first colour on the way from clr to black or white, whichever stands further from the
// background, that reaches the ratio; as darker or lighter, for the author to read.
CString PassingColorText(COLORREF clr, COLORREF clrBackground, double dRatio)
{
   const bool bDarker = GetContrastRatio(kBlack, clrBackground) >= GetContrastRatio(kWhite, clrBackground);
   const COLORREF clrEnd = bDarker ? kBlack : kWhite;
   COLORREF clrPassing = clrEnd;
   for (int nStep = 1; nStep <= 255; ++nStep)
   {
      const COLORREF clrTry = MixColors(clr, clrEnd, nStep / 255.0);
      if (GetContrastRatio(clrTry, clrBackground) >= dRatio)
      {
         clrPassing = clrTry;
         break;
      }
   }
   return CString(bDarker ? _T("a darker ") : _T("a lighter ")) + ColorToHex(clrPassing);
}

CString AgainstBackground(const CChartSettings& chart)
{
   return _T(" against the background ") + ColorToHex(chart.m_clrBackground);
}

// A text the chart draws, by the setting of its colour.
struct CTextColor
{
   LPCTSTR pszField;
   LPCTSTR pszWhat;
   COLORREF CChartSettings::*pColor;
   bool (*IsDrawn)(const CChartSettings& chart);
};

bool HasScales(const CChartSettings& chart)
{
   return GetChartType(chart.m_nChartType).nScale != kScaleNone;
}

// The axis titles take the title's colour.
bool DrawsTitle(const CChartSettings& chart)
{
   const bool bAxisTitles = GetChartType(chart.m_nChartType).nScale == kScaleCartesian
      && (!chart.m_strXAxisTitle.IsEmpty() || !chart.m_strYAxisTitle.IsEmpty());
   return !chart.m_strTitle.IsEmpty() || bAxisTitles;
}

bool DrawsLegend(const CChartSettings& chart)
{
   return chart.m_strLegendPosition != _T("none");
}

const CTextColor kTextColors[] = {
   {_T("m_clrTitle"), _T("the title's and axis titles' colour"), &CChartSettings::m_clrTitle, DrawsTitle},
   {_T("m_clrLegendText"), _T("the legend's colour"), &CChartSettings::m_clrLegendText, DrawsLegend},
   {_T("m_clrValues"), _T("the axis values' colour"), &CChartSettings::m_clrValues, HasScales},
};

void WarnOfText(const CChartSettings& chart, const CTextColor& text, std::vector<CString>& arrWarnings)
{
   const COLORREF clr = chart.*text.pColor;
   const double dRatio = GetContrastRatio(clr, chart.m_clrBackground);
   if (!text.IsDrawn(chart) || dRatio >= kTextRatio)
      return;
   arrWarnings.push_back(CString(text.pszField) + _T(" ") + ColorToHex(clr) + _T(", ") + text.pszWhat + _T(", has ")
      + RatioText(dRatio) + AgainstBackground(chart) + _T(", below the ") + RatioText(kTextRatio)
      + _T(" that text needs to be read; ") + PassingColorText(clr, chart.m_clrBackground, kTextRatio)
      + _T(" would pass"));
}

// A line chart draws no fill; the slices of a polar area are shades of the first fill.
COLORREF DataSetFill(const CChartSettings& chart, int nSet)
{
   const EDataSetColors nColors = GetChartType(chart.m_nChartType).nColors;
   if (nColors == kColorsStroke)
      return HexToColor(GetDataSetField(chart.m_arrDataSets[nSet], kDataSetStroke));
   const CString& strLine = chart.m_arrDataSets[nColors == kColorsShadedSlices ? 0 : nSet];
   return DrawnFill(HexToColor(GetDataSetField(strLine, kDataSetFill)),
      ReadInt(GetDataSetField(strLine, kDataSetAlpha)), chart.m_clrBackground);
}

// Every line of the list lends its colours to what is drawn, a slice of a pie too.
void WarnOfDataSet(const CChartSettings& chart, int nSet, std::vector<CString>& arrWarnings)
{
   const CString& strLine = chart.m_arrDataSets[nSet];
   const COLORREF clrStroke = HexToColor(GetDataSetField(strLine, kDataSetStroke));
   const COLORREF clrFill = DataSetFill(chart, nSet);
   const double dStroke = GetContrastRatio(clrStroke, chart.m_clrBackground);
   const double dFill = GetContrastRatio(clrFill, chart.m_clrBackground);
   if (dStroke >= kShapeRatio || dFill >= kShapeRatio)
      return;
   CString strColors = _T("stroke ") + ColorToHex(clrStroke) + _T(" (") + RatioText(dStroke) + _T(")");
   if (GetChartType(chart.m_nChartType).nColors != kColorsStroke)
      strColors = _T("fill ") + ColorToHex(clrFill) + _T(" as drawn (") + RatioText(dFill) + _T(") and ") + strColors;
   arrWarnings.push_back(_T("the data set '") + GetDataSetField(strLine, kDataSetTitle) + _T("' has ") + strColors
      + AgainstBackground(chart) + _T(", below the ") + RatioText(kShapeRatio)
      + _T(" that a shape needs to be seen; ") + PassingColorText(clrStroke, chart.m_clrBackground, kShapeRatio)
      + _T(" stroke would pass"));
}
}  // namespace

double GetContrastRatio(COLORREF clrA, COLORREF clrB)
{
   const double dA = RelativeLuminance(clrA);
   const double dB = RelativeLuminance(clrB);
   return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

std::vector<CString> GetContrastWarnings(const CChartSettings& chart)
{
   std::vector<CString> arrWarnings;
   for (const CTextColor& text : kTextColors)
      WarnOfText(chart, text, arrWarnings);
   for (int i = 0; i < chart.m_arrDataSets.GetSize(); ++i)
      WarnOfDataSet(chart, i, arrWarnings);
   return arrWarnings;
}
