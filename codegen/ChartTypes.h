// The chart types of the Chart page's list, one row each: what the script writes for a type
// and which of the page's options it offers. The list texts are the settings layer's entries
// of m_nChartType.
#pragma once

#include "extension/ChartSettings.h"

// How the colours of a data set entry are written.
enum EDataSetColors
{
   kColorsFill,          // background the entry's rgba fill, border its stroke
   kColorsStroke,        // background the stroke as well: a line has nothing to fill
   kColorsSlices,        // one colour per slice, one line each; a single line is shaded
   kColorsShadedSlices,  // one colour per slice, always shaded from the first line's fill
};

// The scales of the options object.
enum EChartScale
{
   kScaleNone,
   kScaleRadial,
   kScaleCartesian,
};

// The cartesian axis that measures the values; a radial scale is its own value scale.
enum EValueAxis
{
   kValueAxisX,
   kValueAxisY,
};

struct CChartType
{
   int nType;                  // the row's index value of m_nChartType
   LPCTSTR pszScriptType;      // the library's type name
   LPCTSTR pszHoledType;       // the type name when the pie hole is not 0; null: no pie hole option
   bool bOneDataSet;           // only the first data set is drawn; the others lend their colours
   EDataSetColors nColors;
   LPCTSTR pszFill;            // the value of the entries' fill property; null writes none
   bool bLineTension;          // a flat curve type writes straight lines
   bool bCurveOption;          // the page offers the curve type
   bool bStackable;            // the page offers stacking
   bool bPoints;               // the page offers point shape and size
   EChartScale nScale;
   EValueAxis nValueAxis;
   bool bValueFromZero;        // a bar's length, an area's height or a slice's radius is its value
   LPCTSTR pszSpokenType;      // the type in words, for the chart's name
   LPCTSTR pszSpokenHoledType; // the same with a pie hole
};

// The row of an index value. An index outside the list writes an empty type name with
// cartesian scales and offers points, but no pie hole, stacking or curve type.
const CChartType& GetChartType(int nType);
// A pie with a hole is a doughnut, with its own type and cut-out default.
bool IsDoughnut(const CChartSettings& chart);
// How many of the data sets the chart draws: a type that draws one data set draws the first.
int GetWrittenDataSetCount(const CChartSettings& chart);
