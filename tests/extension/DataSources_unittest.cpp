// Tests of the data source table against the Data page's list in the resource script.
#include "extension/DataSources.h"

#include "afx/core/afxconv.h"
#include "tests/support/ResourceLists.h"

#include <gtest/gtest.h>

TEST(DataSourcesTest, ListTextsAreTheDataPagesEntriesInIndexOrder)
{
   std::vector<std::string> texts;
   for (int nSource = 0; nSource < kDataSourceCount; ++nSource)
      texts.push_back(AfxUtf16ToUtf8(FindDataSource(nSource)->pszListText));
   EXPECT_EQ(ReadListEntries("DataDialogs.rc", "IDC_DATA_SOURCE"), texts);
}

TEST(DataSourcesTest, SourcesOutsideTheListShowNothingAndBrowseForCsv)
{
   for (int nSource : {int(kDataSourceCount), -1})
   {
      EXPECT_EQ(FindDataSource(nSource), nullptr) << nSource;
      EXPECT_EQ(GetDataInputs(nSource), 0u) << nSource;
      EXPECT_EQ(AfxUtf16ToUtf8(GetBrowseFilter(nSource).pszExtension), "csv") << nSource;
   }
}
