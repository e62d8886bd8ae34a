// Tests of the chart type table against the Chart page's list in the resource script.
#include "codegen/ChartTypes.h"

#include "afx/core/afxconv.h"
#include "tests/support/ResourceLists.h"

#include <gtest/gtest.h>

TEST(ChartTypesTest, ListTextsAreTheChartPagesEntriesInIndexOrder)
{
   std::vector<std::string> texts;
   for (int nType = 0; nType < kChartTypeCount; ++nType)
      texts.push_back(AfxUtf16ToUtf8(GetChartType(nType).pszListText));
   EXPECT_EQ(ReadListEntries("StylePage.rc", "IDC_CHART_TYPE"), texts);
}
