// Test tool: writes a chart's PHP data block, inside a script element as a page carries it,
// to standard output in UTF-8. Settings come as name=value arguments.
#include "afx/core/afxconv.h"
#include "codegen/DataBlocks.h"
#include "extension/CQuillonExtension.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const struct
{
   const char* pszName;
   CString CQuillonExtension::*pText;
} kTextSettings[] = {
   {"url", &CQuillonExtension::m_strUrl},
   {"separator", &CQuillonExtension::m_strSeparator},
   {"x", &CQuillonExtension::m_strXColumn},
   {"server", &CQuillonExtension::m_strMySqlServer},
   {"user", &CQuillonExtension::m_strMySqlUser},
   {"password", &CQuillonExtension::m_strMySqlPassword},
   {"database", &CQuillonExtension::m_strMySqlDatabase},
   {"table", &CQuillonExtension::m_strMySqlTable},
   {"filter", &CQuillonExtension::m_strMySqlFilter},
};

bool ApplySetting(CQuillonExtension& chart, const std::string& strName, const char* pszValue, int& nDataSets)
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
}  // namespace

// The written data set count defaults to the number of data sets.
int main(int argc, char** argv)
{
   CQuillonExtension* pChart = new CQuillonExtension;
   int nDataSets = -1;
   for (int i = 1; i < argc; ++i)
   {
      const char* pszEquals = std::strchr(argv[i], '=');
      if (!pszEquals || !ApplySetting(*pChart, std::string(argv[i], static_cast<size_t>(pszEquals - argv[i])), pszEquals + 1, nDataSets))
      {
         std::fprintf(stderr, "unknown setting: %s\n", argv[i]);
         pChart->Destroy(1);
         return 2;
      }
   }
   if (nDataSets < 0)
      nDataSets = pChart->m_arrDataSets.GetSize();

   CString strPage(_T("<script type=\"text/javascript\">\r\n"));
   AppendDataBlock(*pChart, nDataSets, strPage);
   strPage += _T("   var complete = true;\r\n");
   strPage += _T("</script>\r\n");
   pChart->Destroy(1);

   const std::string strUtf8 = AfxUtf16ToUtf8(strPage);
   return std::fwrite(strUtf8.data(), 1, strUtf8.size(), stdout) == strUtf8.size() ? 0 : 1;
}
