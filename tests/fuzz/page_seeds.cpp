// Writes the seed records for the page fuzzer into the folder named on the command line:
// one chart of each type for each data source, with texts that try to break out of every literal they reach.
#include "PageSources.h"

#include "tests/persist/RecordBytes.h"
#include "tests/support/SeedFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
   if (argc != 2)
   {
      std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
      return 2;
   }
   bool bOk = true;
   for (int nType = 0; nType < kChartTypeCount; ++nType)
   {
      CTestChart chart;
      chart.m_nChartType = nType;
      chart.m_strTitle = _T("it's \"</script>\" <?php $x ?>");
      chart.m_strXAxisTitle = _T("a\\'b\r\nc");
      chart.m_strYAxisTitle = _T("`${x}`\u2028");
      chart.m_strFontFamily = _T("Arial'; }</style>");
      chart.m_strSeparator = _T("'");
      chart.m_strUrl = _T("http://example.com/d.csv?a='b'&c=\"$d\"");
      chart.m_strMySqlServer = _T("db'\"$x");
      chart.m_strMySqlUser = _T("u\\");
      chart.m_strMySqlPassword = _T("p'?>");
      chart.m_strMySqlDatabase = _T("site`");
      chart.m_strMySqlTable = _T("sa`les\"");
      chart.m_strMySqlFilter = _T("WHERE name = \"{$x}\" # ?>");
      chart.m_strXColumn = _T("0");
      chart.m_strLegendPosition = nType % 2 ? _T("none") : _T("le'ft");
      chart.m_arrDataSets.Add(_T("No'rth|1|#2265A8|200|#2265A8"));
      chart.m_arrDataSets.Add(_T("So\"uth</script>|2|#EAB362|128|#CA4830"));
      chart.m_mapBreakpoints.SetAt(_T("2"), _T("14"));
      // The first byte picks the data source.
      const std::vector<int> sources = GetFuzzedSources();
      for (size_t i = 0; i < sources.size(); ++i)
      {
         const std::string strName = "type" + std::to_string(nType) + "-source" + std::to_string(sources[i]);
         bOk = WriteSeed(argv[1], strName, Concat(Bytes{static_cast<BYTE>(i)}, StoreRecord(chart))) && bOk;
      }
   }
   if (!bOk)
      std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
   return bOk ? 0 : 1;
}
