// Tests of the data block chosen by the chart's data source: a source read on the web server
// writes PHP, a local one the arrays themselves, a source outside the list nothing.
#include "codegen/DataBlocks.h"

#include "TestText.h"
#include "afx/core/afxconv.h"
#include "extension/DataSources.h"

#include <gtest/gtest.h>

namespace
{
const char kSample[] = CHARTJS_MDB_DIR "/sample.mdb";

std::string Block(const CQuillonExtension& chart)
{
   CString strScript;
   AppendDataBlock(chart, chart.m_arrDataSets.GetSize(), strScript);
   return ToUtf8(strScript);
}
}  // namespace

TEST(DataBlocksTest, EverySourceWritesThePlaceItIsReadIn)
{
   for (int nSource = 0; nSource < kDataSourceCount; ++nSource)
   {
      CTestChart chart;
      chart.m_nDataSource = nSource;
      chart.m_strFileName = nSource == kSourceAccess ? AfxUtf8ToUtf16(kSample) : CString(_T("no such file.csv"));
      chart.m_strAccessTable = _T("Order Details");
      chart.m_strXColumn = _T("0");
      chart.m_arrDataSets.Add(_T("Quantity|1|#C0C0C0|255|#808080"));
      const std::string str = Block(chart);
      const bool bPhp = str.rfind("<?php\r\n", 0) == 0 && CountOf(str, "?>\r\n") == 1;
      EXPECT_EQ(FindDataSource(nSource)->bServer, bPhp) << "source " << nSource << ":\n" << str;
      EXPECT_EQ(1, CountOf(str, "var labels = [")) << "source " << nSource;
      EXPECT_EQ(1, CountOf(str, "var dataset1 = [")) << "source " << nSource;
   }
}

TEST(DataBlocksTest, SourcesOutsideTheListAppendNothing)
{
   for (int nSource : {int(kDataSourceCount), -1})
   {
      CTestChart chart;
      chart.m_nDataSource = nSource;
      chart.m_arrDataSets.Add(_T("A|1"));
      CString strScript(_T("before\r\n"));
      AppendDataBlock(chart, 1, strScript);
      EXPECT_EQ("before\r\n", ToUtf8(strScript)) << nSource;
   }
}
