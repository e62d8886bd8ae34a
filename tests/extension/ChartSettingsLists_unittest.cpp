// Tests that the list entries of every index field, chart type and data source among them,
// and the texts the legend position takes, are the entries its dialog list starts with in the
// resource script.
#include "extension/ChartSettings.h"

#include "afx/core/afxconv.h"
#include "tests/support/ResourceLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace
{
// Each row ties a field of the settings table to the script and control that hold its list. A
// field that gains entries needs a row here too, or the second test below fails.
const struct
{
   const char* pszField;
   const char* pszScript;
   const char* pszControl;
} kLists[] = {
   {"m_nDataSource", "DataDialogs.rc", "IDC_DATA_SOURCE"},
   {"m_nChartType", "StylePage.rc", "IDC_CHART_TYPE"},
   {"m_nDisplayMode", "StylePage.rc", "IDC_FULL_WIDTH"},
   {"m_nPointShape", "StylePage.rc", "IDC_POINT_SHAPE"},
   {"m_bStacked", "StylePage.rc", "IDC_STACKED"},
   {"m_nCurveType", "StylePage.rc", "IDC_CURVE_TYPE"},
   {"m_bAnimation", "StylePage.rc", "IDC_ANIMATION"},
   {"m_nEasing", "StylePage.rc", "IDC_EASING"},
   {"m_nTitlePosition", "StylePage.rc", "IDC_TITLE_POSITION"},
   {"m_nTitleFontStyle", "StylePage.rc", "IDC_TITLE_FONT_STYLE"},
   {"m_nLegendFontStyle", "StylePage.rc", "IDC_LEGEND_FONT_STYLE"},
   {"m_strLegendPosition", "StylePage.rc", "IDC_LEGEND_POSITION"},
};
}  // namespace

// Order counts as well as content, since an entry's position in the table is the value an index
// field stores. A reordered dialog list would give the same number another meaning.
TEST(ChartSettingsListsTest, EveryIndexFieldsEntriesAreItsDialogListInIndexOrder)
{
   for (const auto& list : kLists)
   {
      const CFieldEntry* pField = FindFieldEntry(AfxUtf8ToUtf16(list.pszField));
      // Stops the test at an unknown name, because the loop below reads through the pointer.
      ASSERT_NE(pField, nullptr) << list.pszField;
      std::vector<std::string> meanings;
      // The displayed meanings are compared with the dialog, not the tokens used for lookup.
      for (int i = 0; i < pField->nEntryCount; ++i)
         meanings.push_back(AfxUtf16ToUtf8(pField->pEntries[i].pszMeaning));
      EXPECT_EQ(ReadListEntries(list.pszScript, list.pszControl), meanings) << list.pszField;
   }
}

// The reverse check: the test above covers just the rows of kLists, so a field with entries but no
// row would go unnoticed there.
TEST(ChartSettingsListsTest, EveryFieldWithEntriesHasItsDialogList)
{
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (field.nEntryCount == 0)
         continue;
      const std::string strName = AfxUtf16ToUtf8(field.pszName);
      // The left side is a std::string, so the names are compared by content and not by address.
      const bool bListed = std::any_of(std::begin(kLists), std::end(kLists),
                                       [&](const auto& list) { return strName == list.pszField; });
      EXPECT_TRUE(bListed) << strName << " has no dialog list in this test";
   }
}
