// Tests of the data source table for indexes outside the list.
#include "extension/DataSources.h"

#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

TEST(DataSourcesTest, SourcesOutsideTheListShowNothingAndBrowseForCsv)
{
   for (int nSource : {int(kDataSourceCount), -1})
   {
      EXPECT_EQ(FindDataSource(nSource), nullptr) << nSource;
      EXPECT_EQ(GetDataInputs(nSource), 0u) << nSource;
      EXPECT_EQ(AfxUtf16ToUtf8(GetBrowseFilter(nSource).pszExtension), "csv") << nSource;
   }
}
