// The chart type table, in the order of the Chart page's list.
#include "ChartTypes.h"
#include "extension/IndexTable.h"

#include <iterator>

namespace
{
// The values are positional, so a new member of CChartType needs its value at the same place in
// each row and in kUnknownChartType. Only the pie row has a holed type and draws a single set.
constexpr CChartType kChartTypes[] = {
   // type, script type, with a hole, one set, colours, fill, tension, curve, stack, points, scale,
   // value axis, values from zero, in words, in words with a hole
   {kChartArea, _T("line"), nullptr, false, kColorsFill, _T("true"), true, false, true, true, kScaleCartesian, kValueAxisY, true, _T("Area chart"), nullptr},
   {kChartBars, _T("horizontalBar"), nullptr, false, kColorsFill, nullptr, false, false, true, true, kScaleCartesian, kValueAxisX, true, _T("Bar chart"), nullptr},
   {kChartColumns, _T("bar"), nullptr, false, kColorsFill, nullptr, false, false, true, true, kScaleCartesian, kValueAxisY, true, _T("Column chart"), nullptr},
   {kChartLine, _T("line"), nullptr, false, kColorsStroke, _T("false"), true, true, false, true, kScaleCartesian, kValueAxisY, false, _T("Line chart"), nullptr},
   {kChartPie, _T("pie"), _T("doughnut"), true, kColorsSlices, nullptr, false, false, false, false, kScaleNone, kValueAxisY, false, _T("Pie chart"), _T("Doughnut chart")},
   {kChartPolarArea, _T("polarArea"), nullptr, false, kColorsShadedSlices, nullptr, false, false, false, true, kScaleRadial, kValueAxisY, true, _T("Polar area chart"), nullptr},
   {kChartRadar, _T("radar"), nullptr, false, kColorsFill, nullptr, false, false, false, true, kScaleRadial, kValueAxisY, true, _T("Radar chart"), nullptr},
};
// The array takes its size from its rows, so a type added to the list without a row here stops the
// build.
static_assert(std::size(kChartTypes) == kChartTypeCount, "one row per chart type");

// GetChartType indexes by position, so a swapped pair of rows would describe the wrong types
// without any error at run time.
static_assert(RowsInIndexOrder(kChartTypes, &CChartType::nType), "row i describes chart type i");

// The type names are empty rather than null, since the script writer appends the name without a
// test.
constexpr CChartType kUnknownChartType = {
   -1, _T(""), nullptr, false, kColorsFill, nullptr, false, false, false, true, kScaleCartesian, kValueAxisY, false, _T("Chart"), nullptr,
};
}  // namespace

const CChartType& GetChartType(int nType)
{
   if (nType < 0 || nType >= kChartTypeCount)
      return kUnknownChartType;
   return kChartTypes[nType];
}

bool IsDoughnut(const CChartSettings& chart)
{
   return GetChartType(chart.m_nChartType).pszHoledType != nullptr && chart.m_nPieHole != 0;
}

// A pie with four lines gives 1, with none 0; columns with four lines give 4. Code that needs the
// colours of the undrawn lines must use the array's size instead.
int GetWrittenDataSetCount(const CChartSettings& chart)
{
   const int nLines = chart.m_arrDataSets.GetSize();
   return GetChartType(chart.m_nChartType).bOneDataSet && nLines >= 1 ? 1 : nLines;
}
