// chart-host site new, edit, list, build and publish: projects of pages and charts, built and
// published as the website builder does.
#include "host/settings/ChartFields.h"
#include "host/commands/HostArguments.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/commands/SiteCommandSupport.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/site/OpenSite.h"
#include "host/module/RecordEdit.h"
#include "host/report/RenderReport.h"
#include "host/site/SitePublish.h"

#include "extension/CQuillonExtension.h"
#include "extension/ChartSettings.h"
#include "extension/ValueText.h"

#include "afx/core/CMapStringToString.h"

#include <algorithm>
#include <cassert>
#include <cwchar>
#include <vector>

namespace
{
const TCHAR kBuildFolder[] = _T("build");
}  // namespace

int RunSiteNew(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   CString strError;
   return site.Create(argv[0], strError) ? 0 : Fail(strError);
}

// The chart's record in the module's Properties sheet; the project around it stays as it is.
int RunSiteEdit(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   const CSiteChart* pChart = site.GetProject().FindChart(argv[1]);
   if (pChart == nullptr)
      return Fail(NoChart(site.GetProject(), argv[1]), kExitUsage);
   const CString strRecord = site.GetProject().GetPath(pChart->strRecord);
   return EditRecord(host, {NameAsGiven(strRecord, site.GetFolder()), strRecord});
}

// The data source as the Data page's list shows it.
static LPCTSTR DataSourceText(const CQuillonExtension& chart)
{
   const CFieldEntry* pField = FindFieldEntry(_T("m_nDataSource"));
   const int nSource = chart.m_nDataSource;
   return nSource >= 0 && nSource < pField->nEntryCount ? pField->pEntries[nSource].pszMeaning : _T("no data source");
}

int RunSiteList(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   for (const CSitePage& page : site.GetProject().arrPages)
   {
      CString strLine;
      strLine.Format(_T("%s: \"%s\", %d px"), static_cast<LPCTSTR>(page.strName),
         static_cast<LPCTSTR>(page.strTitle), page.nWidth);
      for (size_t i = 0; i < page.arrBreakpointWidths.size(); ++i)
         strLine.AppendFormat(_T(", breakpoint %d up to %d px"), static_cast<int>(i), page.arrBreakpointWidths[i]);
      PrintLine(strLine);
      for (const CSiteChart& chart : page.arrCharts)
      {
         const RECT& rc = chart.rcBounds;
         strLine.Format(_T("   %s at %ld,%ld size %ldx%ld, %s, record %s"), static_cast<LPCTSTR>(chart.strId),
            static_cast<long>(rc.left), static_cast<long>(rc.top), static_cast<long>(rc.right - rc.left),
            static_cast<long>(rc.bottom - rc.top), DataSourceText(*site.GetChart(chart.strId)),
            static_cast<LPCTSTR>(chart.strRecord));
         PrintLine(strLine);
      }
   }
   return kExitSuccess;
}

// The report of every chart, page by page in the project's order.
typedef std::vector<std::vector<CDataReport>> CSiteReports;

static CString ChartName(const CSitePage& page, const CSiteChart& chart)
{
   return _T("chart ") + chart.strId + _T(" on page ") + page.strName;
}

// As render does for a record: where a chart will come out empty or wrong.
static CSiteReports WarnOfCharts(COpenSite& site)
{
   CSiteReports reports;
   for (const CSitePage& page : site.GetProject().arrPages)
   {
      reports.emplace_back();
      for (const CSiteChart& chart : page.arrCharts)
         reports.back().push_back(WarnOfChart(*site.GetChart(chart.strId), ChartName(page, chart)));
   }
   return reports;
}

// Once the pages are written: the charts whose pages are slow to show.
static void WarnOfPageWeights(COpenSite& site, const CSiteReports& reports, const CPageSizes& arrPageBytes)
{
   const std::vector<CSitePage>& arrPages = site.GetProject().arrPages;
   for (size_t i = 0; i < arrPages.size(); ++i)
   {
      for (size_t j = 0; j < arrPages[i].arrCharts.size(); ++j)
         WarnOfPageWeight(reports[i][j], ChartName(arrPages[i], arrPages[i].arrCharts[j]), arrPageBytes[i]);
   }
}

// What a build or publish removed, for its one line: pages and files that the last run wrote
// and the site no longer has, which a web server would go on serving.
static CString RemovedText(const CStringArray& arrRemoved)
{
   if (arrRemoved.GetSize() == 0)
      return CString();
   CString strText = _T("; removed what the site no longer has:");
   for (int i = 0; i < arrRemoved.GetSize(); ++i)
   {
      CString strFile = arrRemoved[i];
      strFile.Replace('\\', '/');
      strText += (i == 0 ? _T(" ") : _T(", ")) + strFile;
   }
   return strText;
}

int RunSiteBuild(CModuleHost& host, int argc, wchar_t** argv)
{
   const bool bStrict = TakeOption(L"--strict", argc, argv);
   if (argc != 1)
      return PrintUsageError(_T("site build takes DIR and --strict"), GetCommandUsage(L"site", L"build"));
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   const CSiteReports reports = WarnOfCharts(site);
   const CString strOut = site.GetProject().GetPath(kBuildFolder);
   CString strError;
   CStringArray arrRemoved;
   CPageSizes arrPageBytes;
   if (!WriteSitePages(site, strOut, arrRemoved, arrPageBytes, strError))
      return Fail(NameAsGiven(strError, site.GetFolder()));
   WarnOfPageWeights(site, reports, arrPageBytes);
   PrintLine(_T("pages in ") + NameAsGiven(strOut, site.GetFolder()) + RemovedText(arrRemoved));
   return BuildStatus(bStrict);
}

int RunSitePublish(CModuleHost& host, int argc, wchar_t** argv)
{
   const bool bStrict = TakeOption(L"--strict", argc, argv);
   if (argc != 2)
      return PrintUsageError(_T("site publish takes DIR, OUT and --strict"), GetCommandUsage(L"site", L"publish"));
   // The output is named from where the command runs; opening the project moves there.
   const CGivenPath out = {argv[1], FullPath(argv[1])};
   const CString& strOut = out.strPath;
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   const DWORD nAttributes = ::GetFileAttributesW(strOut);
   if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      return Fail(CString(argv[1]) + _T(" is a file, not a folder: name a folder to publish the site into"), kExitUsage);
   // The project's own files would be copied onto themselves.
   if (strOut.CompareNoCase(site.GetProject().strFolder) == 0)
      return Fail(CString(argv[1]) + _T(" is the project's own folder: publish into another one"), kExitUsage);
   const CSiteReports reports = WarnOfCharts(site);
   CString strError;
   CStringArray arrRemoved;
   CPageSizes arrPageBytes;
   if (!PublishSite(site, strOut, arrRemoved, arrPageBytes, strError))
      return Fail(NameAsGiven(NameAsGiven(strError, out), site.GetFolder()));
   WarnOfPageWeights(site, reports, arrPageBytes);
   PrintLine(_T("site in ") + NameAsGiven(strOut, out) + RemovedText(arrRemoved));
   return BuildStatus(bStrict);
}
