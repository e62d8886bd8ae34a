// The chart script at the end of the page body: defaults, data, chart creation and options.
#include "ChartScript.h"

#include "BreakpointFonts.h"
#include "ChartAccess.h"
#include "ChartOptions.h"
#include "ChartTypes.h"
#include "DataBlocks.h"
#include "Escape.h"
#include "Format.h"
#include "Shading.h"
#include "extension/ChartSettings.h"
#include "extension/NamedColors.h"

#include <climits>

namespace
{
// A pie or polar-area data set gets this many border colours when there is one data set.
const int kSingleSetBorders = 10;

// Reads one field of a stored data set line on every call, so nothing is cached between uses. nSet
// goes straight to the array: callers keep it from 0 to below the size of m_arrDataSets.
CString DataSetField(const CChartSettings& chart, int nSet, EDataSetField nField)
{
   return GetDataSetField(chart.m_arrDataSets[nSet], nField);
}

COLORREF FillColor(const CChartSettings& chart, int nSet)
{
   return HexToColor(DataSetField(chart, nSet, kDataSetFill));
}

// The opacity counts in 255ths, the scale ColorToRgba is also given for the grid lines, where 128
// is about half.
int FillAlpha(const CChartSettings& chart, int nSet)
{
   return ReadInt(DataSetField(chart, nSet, kDataSetAlpha));
}

CString RgbaFill(const CChartSettings& chart, int nSet)
{
   return ColorToRgba(FillColor(chart, nSet), FillAlpha(chart, nSet));
}

// A stroke stored by name is written as its #RRGGBB: not every name of the palette is one a
// browser knows, and the page should draw the colour the author saw. Any other text goes as stored.
CString StrokeText(const CChartSettings& chart, int nSet)
{
   const CString strStroke = DataSetField(chart, nSet, kDataSetStroke);
   // The lookup gives null for text that is no palette name, a stored #RRGGBB for example. That
   // text comes from the settings, so it is escaped before it goes between the script's quotes.
   const NAMEDCOLOR* pNamed = FindNamedColor(strStroke);
   return EscapeJsString(pNamed != nullptr ? ColorToHex(pNamed->clr) : strStroke);
}

// The list entries' tokens are the library's point style names; an unknown shape is a circle.
LPCTSTR PointStyleName(int nShape)
{
   return GetFieldEntry(&CChartSettings::m_nPointShape).GetIndexToken(nShape, 0);
}

// The holed name is taken only when IsDoughnut has found it to be non-null, so the result is never
// null. A pie with hole 50 gives "doughnut", with hole 0 "pie".
LPCTSTR TypeName(const CChartSettings& chart)
{
   const CChartType& type = GetChartType(chart.m_nChartType);
   return IsDoughnut(chart) ? type.pszHoledType : type.pszScriptType;
}

bool HasSliceColors(const CChartSettings& chart)
{
   const EDataSetColors nColors = GetChartType(chart.m_nChartType).nColors;
   return nColors == kColorsSlices || nColors == kColorsShadedSlices;
}

void AppendListItem(const CString& strItem, CString& str)
{
   str += _T(", '") + strItem + _T("'");
}

// Opens the script element, which BuildChartScript closes. These are library-wide defaults that a
// chart takes up when it is created, so they have to stand before the "new Chart" statement.
void AppendDefaults(const CChartSettings& chart, CString& str)
{
   str += _T("<script type=\"text/javascript\">\r\n")
          _T("   Chart.defaults.global.defaultFontFamily = '") + EscapeJsString(chart.m_strFontFamily) + _T("';\r\n")
          _T("   Chart.defaults.global.defaultFontSize = ") + PointsToPixels(chart.m_nFontSize) + _T(";\r\n")
          _T("   Chart.defaults.global.elements.point.pointStyle = '");
   str += PointStyleName(chart.m_nPointShape);
   str += _T("';\r\n")
          _T("   Chart.defaults.global.elements.point.radius = ") + IntToString(chart.m_nPointSize) + _T(";\r\n");
   if (IsDoughnut(chart))
      str += _T("   Chart.defaults.doughnut.cutoutPercentage = ") + IntToString(chart.m_nPieHole) + _T(";\r\n");
}

// The slices take one colour each. A single data set, and every type whose slices are always
// shaded, shades the first fill; otherwise each line gives one colour.
CString SliceColors(const CChartSettings& chart)
{
   const int nLines = chart.m_arrDataSets.GetSize();
   CString str = _T("            backgroundColor: ['") + RgbaFill(chart, 0) + _T("'");
   if (nLines == 1 || GetChartType(chart.m_nChartType).nColors == kColorsShadedSlices)
   {
      const COLORREF clrBase = FillColor(chart, 0);
      const int nAlpha = FillAlpha(chart, 0);
      // The unshaded fill is already in the list, so this gives kShadeCount + 1 colours, all with
      // the first line's opacity.
      for (int k = 0; k < kShadeCount; ++k)
         AppendListItem(ColorToRgba(ShadeColor(clrBase, GetShadeAmount(clrBase, k)), nAlpha), str);
   }
   else
   {
      for (int j = 1; j < nLines; ++j)
         AppendListItem(RgbaFill(chart, j), str);
   }
   str += _T("],\r\n")
          _T("            borderColor: ['") + StrokeText(chart, 0) + _T("'");
   // Unlike the backgrounds, the borders depend on the line count alone. A polar area with three
   // lines gets shaded backgrounds but three borders, one from each line; with one line, its
   // stroke is written ten times.
   if (nLines == 1)
   {
      for (int k = 1; k < kSingleSetBorders; ++k)
         AppendListItem(StrokeText(chart, 0), str);
   }
   else
   {
      for (int j = 1; j < nLines; ++j)
         AppendListItem(StrokeText(chart, j), str);
   }
   str += _T("],\r\n");
   return str;
}

CString DataSetColors(const CChartSettings& chart, int nSet)
{
   const bool bStroke = GetChartType(chart.m_nChartType).nColors == kColorsStroke;
   const CString strBackground = bStroke ? StrokeText(chart, nSet) : RgbaFill(chart, nSet);
   return _T("            backgroundColor: '") + strBackground + _T("',\r\n")
          _T("            borderColor: '") + StrokeText(chart, nSet) + _T("',\r\n");
}

// strColors holds whole properties, each with its closing comma, so it can be put between the
// label and the widths as it is.
void AppendDataSet(const CChartSettings& chart, int nSet, const CString& strColors, CString& str)
{
   // The comma goes before each entry but the first, so none is left after the last.
   if (nSet > 0)
      str += _T(",\r\n");
   str += _T("         {\r\n")
          _T("            label: '") + EscapeJsString(DataSetField(chart, nSet, kDataSetTitle)) + _T("',\r\n");
   str += strColors;
   if (chart.m_nLineWidth == 0)
      str += _T("            showLine: false,\r\n")
             _T("            borderWidth: 0,\r\n");
   else
      str += _T("            borderWidth: ") + IntToString(chart.m_nLineWidth) + _T(",\r\n");
   const LPCTSTR pszFill = GetChartType(chart.m_nChartType).pszFill;
   if (pszFill != nullptr)
      str += _T("            fill: ") + CString(pszFill) + _T(",\r\n");
   // Refers to a script variable by a number counted from 1: set 0 uses dataset1.
   str += _T("            data: dataset") + IntToString(nSet + 1) + _T("\r\n")
          _T("         }");
}

void AppendData(const CChartSettings& chart, int nDataSets, CString& str)
{
   str += _T("      data:\r\n")
          _T("      {\r\n")
          _T("         labels: labels,\r\n")
          _T("         datasets: [\r\n");
   const bool bSlices = HasSliceColors(chart) && nDataSets > 0;
   // The slice colours don't depend on the set, so they are built once. A polar area with three
   // sets repeats the same list in each.
   const CString strSliceColors = bSlices ? SliceColors(chart) : CString();
   for (int i = 0; i < nDataSets; ++i)
      AppendDataSet(chart, i, bSlices ? strSliceColors : DataSetColors(chart, i), str);
   str += _T("]\r\n")
          _T("      },\r\n");
}
}  // namespace

// The order of the parts matters: the defaults and the data variables come before the creation
// that uses them, and the access and font statements follow it because they work on the finished
// chart. $ID$ goes out as literal text in place of the canvas id.
CString BuildChartScript(const CChartSettings& chart, bool bBreakpointFonts)
{
   // One count serves both the data block and the datasets list, so the two agree on how many sets
   // there are.
   const int nDataSets = GetWrittenDataSetCount(chart);
   CString str;
   AppendDefaults(chart, str);
   AppendDataBlock(chart, nDataSets, str);
   str += _T("   var ctx = document.getElementById('$ID$').getContext('2d');\r\n")
          _T("   var chart = new Chart(ctx, \r\n")
          _T("   {\r\n")
          _T("      type: '");
   str += TypeName(chart);
   str += _T("',\r\n");
   AppendData(chart, nDataSets, str);
   AppendChartOptions(chart, str);
   str += _T("   });\r\n");
   AppendChartAccess(str);
   if (bBreakpointFonts)
      AppendBreakpointFonts(str);
   str += _T("</script>\r\n");
   return str;
}
