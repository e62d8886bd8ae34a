// The options object of the chart script: animation, legend, title, lines and axes.
#include "ChartOptions.h"

#include "ChartTypes.h"
#include "Escape.h"
#include "Format.h"
#include "extension/ChartSettings.h"

namespace
{
// This near-white is the Chart page's "no grid" colour.
const COLORREF kHiddenGrid = 0x00FEFEFE;
const int kGridAlpha = 128;

// An index the Chart page cannot produce animates linearly rather than writing an
// easing the library does not know. The list entries' tokens are the library's names.
LPCTSTR EasingName(int nEasing)
{
   return GetFieldEntry(&CChartSettings::m_nEasing).GetIndexToken(nEasing, 0);
}

// Anything but bold is normal.
LPCTSTR FontStyleName(int nStyle)
{
   return GetFieldEntry(&CChartSettings::m_nTitleFontStyle).GetIndexToken(nStyle, 0);
}

// Anything but bottom, left or right is top.
LPCTSTR TitlePositionName(int nPosition)
{
   return GetFieldEntry(&CChartSettings::m_nTitlePosition).GetIndexToken(nPosition, 3);
}

void AppendFontColorAndSize(COLORREF clr, int nPoints, CString& str)
{
   str += _T("fontColor: '") + ColorToHex(clr) + _T("', fontSize: ") + PointsToPixels(nPoints);
}

void AppendAnimation(const CChartSettings& chart, CString& str)
{
   str += _T("         animation:\r\n")
          _T("         {\r\n")
          _T("            duration: ");
   str += chart.m_bAnimation ? IntToString(chart.m_nAnimationDuration) : CString(_T("0"));
   str += _T(",\r\n            easing: '");
   str += EasingName(chart.m_nEasing);
   str += _T("'\r\n")
          _T("         },\r\n");
   if (chart.m_bAnimation)
      return;
   str += _T("         hover:\r\n")
          _T("         {\r\n")
          _T("            animationDuration: 0\r\n")
          _T("         },\r\n");
}

void AppendLegend(const CChartSettings& chart, CString& str)
{
   str += _T("         legend:\r\n")
          _T("         {\r\n")
          _T("            display: ");
   if (chart.m_strLegendPosition == _T("none"))
      str += _T("false\r\n");
   else
   {
      str += _T("true,\r\n            position: '") + EscapeJsString(chart.m_strLegendPosition) +
             _T("',\r\n            labels: {");
      AppendFontColorAndSize(chart.m_clrLegendText, chart.m_nLegendFontSize, str);
      str += _T(", fontStyle: '");
      str += FontStyleName(chart.m_nLegendFontStyle);
      str += _T("'}\r\n");
   }
   str += _T("         },\r\n");
}

void AppendTitle(const CChartSettings& chart, CString& str)
{
   str += _T("         title: \r\n")
          _T("         {\r\n")
          _T("            display: ");
   if (chart.m_strTitle.IsEmpty())
      str += _T("false");
   else
   {
      str += _T("true, \r\n            text: '") + EscapeJsString(chart.m_strTitle) + _T("', ");
      AppendFontColorAndSize(chart.m_clrTitle, chart.m_nTitleFontSize, str);
      str += _T(", fontStyle: '");
      str += FontStyleName(chart.m_nTitleFontStyle);
      str += _T("', position: '");
      str += TitlePositionName(chart.m_nTitlePosition);
      str += _T("'");
   }
   str += _T("\r\n")
          _T("         },\r\n");
}

void AppendStraightLines(const CChartSettings& chart, CString& str)
{
   if (!GetChartType(chart.m_nChartType).bLineTension || chart.m_nCurveType != 0)
      return;
   str += _T("         elements: \r\n")
          _T("         {\r\n")
          _T("            line: \r\n")
          _T("            {\r\n")
          _T("               tension: 0\r\n")
          _T("            }\r\n")
          _T("         },\r\n");
}

// The grid lines' visibility and colour, at the indent of the block that holds them.
void AppendGridLines(COLORREF clrGrid, LPCTSTR pszIndent, CString& str)
{
   str += pszIndent;
   if (clrGrid == kHiddenGrid)
   {
      str += _T("display: false\r\n");
      return;
   }
   str += _T("display: true,\r\n");
   str += pszIndent;
   str += _T("color: '") + ColorToRgba(clrGrid, kGridAlpha) + _T("'\r\n");
}

// The library lets zero join the value axis's range rather than cut it, so negative values
// still show.
bool StartsAtZero(const CChartSettings& chart, EValueAxis nAxis)
{
   const CChartType& type = GetChartType(chart.m_nChartType);
   return type.bValueFromZero && type.nValueAxis == nAxis;
}

// A scale's ticks and the start of its grid lines, keys at pszIndent; the caller closes
// the grid lines, since the scales go on differently after them.
void AppendTicksAndGridLines(const CChartSettings& chart, bool bFromZero, COLORREF clrGrid, LPCTSTR pszIndent, CString& str)
{
   const CString strIndent(pszIndent);
   str += strIndent + _T("ticks: \r\n") + strIndent + _T("{\r\n") + strIndent + _T("    ");
   AppendFontColorAndSize(chart.m_clrValues, chart.m_nFontSize, str);
   if (bFromZero)
      str += _T(", beginAtZero: true");
   str += _T("\r\n") + strIndent + _T("},\r\n") + strIndent + _T("gridLines: \r\n") + strIndent + _T("{\r\n");
   AppendGridLines(clrGrid, strIndent + _T("   "), str);
}

void AppendAxisBody(const CChartSettings& chart, EValueAxis nAxis, const CString& strTitle, COLORREF clrGrid, CString& str)
{
   if (!strTitle.IsEmpty())
   {
      str += _T("               scaleLabel: \r\n")
             _T("               {\r\n")
             _T("                  display: true,\r\n")
             _T("                  labelString: '") + EscapeJsString(strTitle) + _T("', ");
      AppendFontColorAndSize(chart.m_clrTitle, chart.m_nFontSize, str);
      str += _T("\r\n")
             _T("               },\r\n");
   }
   if (chart.m_bStacked == 1)
      str += _T("               stacked: true,\r\n");
   AppendTicksAndGridLines(chart, StartsAtZero(chart, nAxis), clrGrid, _T("               "), str);
   str += _T("               }\r\n");
}

void AppendCartesianScales(const CChartSettings& chart, CString& str)
{
   str += _T("         scales:  \r\n")
          _T("         { \r\n")
          _T("            xAxes: [\r\n")
          _T("            {\r\n");
   AppendAxisBody(chart, kValueAxisX, chart.m_strXAxisTitle, chart.m_clrGridHorizontal, str);
   str += _T("            }],\r\n")
          _T("            yAxes: [\r\n")
          _T("            {\r\n");
   AppendAxisBody(chart, kValueAxisY, chart.m_strYAxisTitle, chart.m_clrGridVertical, str);
   str += _T("            }]\r\n")
          _T("         }\r\n");
}

void AppendRadialScale(const CChartSettings& chart, CString& str)
{
   str += _T("         scale:  \r\n")
          _T("         { \r\n");
   AppendTicksAndGridLines(chart, GetChartType(chart.m_nChartType).bValueFromZero, chart.m_clrGridHorizontal, _T("            "), str);
   str += _T("            },\r\n")
          _T("            angleLines: \r\n")
          _T("            {\r\n");
   AppendGridLines(chart.m_clrGridVertical, _T("               "), str);
   str += _T("            }\r\n")
          _T("         }\r\n");
}

void AppendAxes(const CChartSettings& chart, CString& str)
{
   switch (GetChartType(chart.m_nChartType).nScale)
   {
   case kScaleNone:
      break;
   case kScaleRadial:
      AppendRadialScale(chart, str);
      break;
   case kScaleCartesian:
      AppendCartesianScales(chart, str);
      break;
   }
}
}  // namespace

// The host gives the object a width and a height and the canvas fills both: a chart that
// kept its own aspect ratio would be drawn shorter or taller than that and then stretched.
void AppendChartOptions(const CChartSettings& chart, CString& strScript)
{
   strScript += _T("      options:\r\n")
                _T("      {\r\n")
                _T("         maintainAspectRatio: false,\r\n");
   AppendAnimation(chart, strScript);
   AppendLegend(chart, strScript);
   AppendTitle(chart, strScript);
   AppendStraightLines(chart, strScript);
   AppendAxes(chart, strScript);
   strScript += _T("      }\r\n");
}
