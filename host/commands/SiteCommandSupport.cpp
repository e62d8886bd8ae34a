// What the site commands share (see SiteCommandSupport.h).
#include "host/commands/SiteCommandSupport.h"

#include "host/commands/HostArguments.h"
#include "host/output/HostOutput.h"

#include <algorithm>
#include <cwchar>
#include <vector>

// Turns failures into printed messages and exit statuses, so that a command can report and return
// in one expression. Open and Save answer 0 or the status from Fail, which callers test directly
// as a condition. The rest parse arguments, word the messages for missing names and settle a
// build's final status.
int Fail(const CString& strError, int nStatus)
{
   PrintError(strError);
   return nStatus;
}

int Open(COpenSite& site, const CString& strFolder)
{
   CString strError;
   return site.Open(strFolder, strError) ? 0 : Fail(strError);
}

int Save(COpenSite& site)
{
   CString strError;
   return site.Save(strError) ? 0 : Fail(strError);
}


bool ParseSiteNumber(const wchar_t* psz, int& nValue)
{
   return ParseWholeNumber(psz, -kMaxPixels, kMaxPixels, nValue);
}

// What there is, for a name that is not there.
static CString ListNames(const std::vector<CString>& arrNames)
{
   if (arrNames.empty())
      return _T("none yet");
   CString strList;
   for (const CString& strName : arrNames)
      strList += (strList.IsEmpty() ? CString() : CString(_T(", "))) + strName;
   return strList;
}

CString NoPage(const CSiteProject& project, const CString& strName)
{
   std::vector<CString> arrNames;
   for (const CSitePage& page : project.arrPages)
      arrNames.push_back(page.strName);
   return _T("the project has no page ") + strName + _T(" (its pages: ") + ListNames(arrNames)
      + _T("); add one with site add");
}

CString NoChart(const CSiteProject& project, const CString& strId)
{
   std::vector<CString> arrIds;
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
         arrIds.push_back(chart.strId);
   }
   return _T("the project has no chart ") + strId + _T(" (its charts: ") + ListNames(arrIds)
      + _T("); add one with site chart");
}

// Compacts argv in place and lowers argc to match, dropping every occurrence. DIR --strict OUT
// with argc 3 becomes DIR OUT with argc 2, so callers count their arguments afterwards and must
// not read past the new argc.
bool TakeOption(const wchar_t* pszOption, int& argc, wchar_t** argv)
{
   wchar_t** ppEnd = std::remove_if(argv, argv + argc, [&](const wchar_t* psz) { return std::wcscmp(psz, pszOption) == 0; });
   const int nLeft = static_cast<int>(ppEnd - argv);
   const bool bFound = nLeft < argc;
   argc = nLeft;
   return bFound;
}

// Reads the count at the moment of the call, so it belongs after the last step that can warn.
int BuildStatus(bool bStrict)
{
   return bStrict && GetWarningCount() > 0 ? kExitFailure : kExitSuccess;
}
