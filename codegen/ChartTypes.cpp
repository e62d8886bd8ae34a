// The chart type table, in the order of the Chart page's list.
#include "ChartTypes.h"
#include "extension/IndexTable.h"

#include <iterator>

namespace
{
constexpr CChartType kChartTypes[] = {
   // type, script type, with a hole, one set, colours, fill, tension, curve, stack, points, scale,
   // value axis, values from zero
   {kChartArea, _T("line"), nullptr, false, kColorsFill, _T("true"), true, false, true, true, kScaleCartesian, kValueAxisY, true},
   {kChartBars, _T("horizontalBar"), nullptr, false, kColorsFill, nullptr, false, false, true, true, kScaleCartesian, kValueAxisX, true},
   {kChartColumns, _T("bar"), nullptr, false, kColorsFill, nullptr, false, false, true, true, kScaleCartesian, kValueAxisY, true},
   {kChartLine, _T("line"), nullptr, false, kColorsStroke, _T("false"), true, true, false, true, kScaleCartesian, kValueAxisY, false},
   {kChartPie, _T("pie"), _T("doughnut"), true, kColorsSlices, nullptr, false, false, false, false, kScaleNone, kValueAxisY, false},
   {kChartPolarArea, _T("polarArea"), nullptr, false, kColorsShadedSlices, nullptr, false, false, false, true, kScaleRadial, kValueAxisY, true},
   {kChartRadar, _T("radar"), nullptr, false, kColorsFill, nullptr, false, false, false, true, kScaleRadial, kValueAxisY, true},
};
static_assert(std::size(kChartTypes) == kChartTypeCount, "one row per chart type");

static_assert(RowsInIndexOrder(kChartTypes, &CChartType::nType), "row i describes chart type i");

constexpr CChartType kUnknownChartType = {
   -1, _T(""), nullptr, false, kColorsFill, nullptr, false, false, false, true, kScaleCartesian, kValueAxisY, false,
};
}  // namespace

const CChartType& GetChartType(int nType)
{
   if (nType < 0 || nType >= kChartTypeCount)
      return kUnknownChartType;
   return kChartTypes[nType];
}
