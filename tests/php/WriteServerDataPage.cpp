// Test tool: writes a chart's data block (PHP for an online source, the arrays for a local
// file), inside a script element as a page carries it, to standard output in UTF-8.
// Settings come as name=value arguments; --sources lists the data sources instead.
#include "afx/core/afxconv.h"
#include "codegen/DataBlocks.h"
#include "extension/ChartSettings.h"
#include "extension/DataSources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const struct
{
   const char* pszName;
   CString CChartSettings::*pText;
} kTextSettings[] = {
   {"url", &CChartSettings::m_strUrl},
   {"file", &CChartSettings::m_strFileName},
   {"separator", &CChartSettings::m_strSeparator},
   {"x", &CChartSettings::m_strXColumn},
   {"server", &CChartSettings::m_strMySqlServer},
   {"user", &CChartSettings::m_strMySqlUser},
   {"password", &CChartSettings::m_strMySqlPassword},
   {"database", &CChartSettings::m_strMySqlDatabase},
   {"table", &CChartSettings::m_strMySqlTable},
   {"filter", &CChartSettings::m_strMySqlFilter},
};

bool ApplySetting(CChartSettings& chart, const std::string& strName, const char* pszValue, int& nDataSets)
{
   for (const auto& setting : kTextSettings)
   {
      if (strName == setting.pszName)
      {
         chart.*setting.pText = AfxUtf8ToUtf16(pszValue);
         return true;
      }
   }
   if (strName == "source")
      chart.m_nDataSource = std::atoi(pszValue);
   else if (strName == "set")
      chart.m_arrDataSets.Add(AfxUtf8ToUtf16(pszValue));
   else if (strName == "count")
      nDataSets = std::atoi(pszValue);
   else
      return false;
   return true;
}

// One line per data source in index order, "INDEX NAME server" or "INDEX NAME local", from the
// module's tables, so that the tests follow the list.
void PrintSources()
{
   const CFieldEntry& field = GetFieldEntry(&CChartSettings::m_nDataSource);
   for (int nSource = 0; nSource < field.nEntryCount; ++nSource)
   {
      const CDataSource* pSource = FindDataSource(nSource);
      std::printf("%d %s %s\n", nSource, AfxUtf16ToUtf8(field.pEntries[nSource].pszToken).c_str(),
                  pSource != nullptr && pSource->bServer ? "server" : "local");
   }
}
}  // namespace

// The written data set count defaults to the number of data sets.
int main(int argc, char** argv)
{
   if (argc == 2 && std::strcmp(argv[1], "--sources") == 0)
   {
      PrintSources();
      return 0;
   }
   CChartSettings settings;
   int nDataSets = -1;
   for (int i = 1; i < argc; ++i)
   {
      const char* pszEquals = std::strchr(argv[i], '=');
      if (!pszEquals || !ApplySetting(settings, std::string(argv[i], static_cast<size_t>(pszEquals - argv[i])), pszEquals + 1, nDataSets))
      {
         std::fprintf(stderr, "unknown setting: %s\n", argv[i]);
         return 2;
      }
   }
   if (nDataSets < 0)
      nDataSets = settings.m_arrDataSets.GetSize();

   CString strPage(_T("<script type=\"text/javascript\">\r\n"));
   AppendDataBlock(settings, nDataSets, strPage);
   strPage += _T("   var complete = true;\r\n");
   strPage += _T("</script>\r\n");

   const std::string strUtf8 = AfxUtf16ToUtf8(strPage);
   return std::fwrite(strUtf8.data(), 1, strUtf8.size(), stdout) == strUtf8.size() ? 0 : 1;
}
