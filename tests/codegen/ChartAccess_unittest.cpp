// Tests of the chart script's part for assistive technology and the keyboard: where it goes
// and that no setting reaches it.
#include "codegen/ChartAccess.h"
#include "codegen/ChartScript.h"
#include "TestText.h"

#include <gtest/gtest.h>

namespace
{
// The statements between the chart's creation and the end of the script element.
std::string AccessPart(const CQuillonExtension& chart)
{
   const std::string str = ToUtf8(BuildChartScript(chart, false));
   const std::string strCreated = "   });\r\n";
   const std::string strEnd = "</script>\r\n";
   const size_t nStart = str.find(strCreated);
   if (nStart == std::string::npos || str.size() < strEnd.size() || str.compare(str.size() - strEnd.size(), strEnd.size(), strEnd) != 0)
      return "(no chart creation or script end)";
   return str.substr(nStart + strCreated.size(), str.size() - strEnd.size() - nStart - strCreated.size());
}
}  // namespace

// The part reads the chart's own data, so it is the same text for every chart type, every
// data source and any text in the settings: nothing the author or the data holds gets in.
TEST(ChartAccessTest, SameStatementsForEveryChart)
{
   CTestChart plain;
   plain.m_nDataSource = kDataSourceCount;
   CString strPart;
   AppendChartAccess(strPart);
   const std::string strExpected = ToUtf8(strPart);
   ASSERT_EQ(strExpected, AccessPart(plain));
   EXPECT_EQ(1, CountOf(strExpected, "var kRowLimit = " + std::to_string(kAccessTableRowLimit) + ";\r\n"));
   EXPECT_EQ(0, CountOf(strExpected, "$ID$"));

   for (int nType = 0; nType <= kChartTypeCount; ++nType)
   {
      for (int nSource = 0; nSource <= kDataSourceCount; ++nSource)
      {
         CTestChart chart;
         chart.m_nChartType = nType;
         chart.m_nDataSource = nSource;
         chart.m_strFileName = _T("no such file.csv");
         chart.m_strTitle = _T("</script><img src=x onerror=alert(1)> '\" \u2028");
         chart.m_arrDataSets.Add(_T("</script>\u2028'\"|1|#000000|255|#000000"));
         chart.m_arrDataSets.Add(_T("B|2"));
         EXPECT_EQ(strExpected, AccessPart(chart)) << "type " << nType << ", source " << nSource;
      }
   }
}
