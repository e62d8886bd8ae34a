// chart-host site: projects of pages and charts, built and published as the website builder does.
#include "host/settings/ChartFields.h"
#include "host/commands/HostArguments.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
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
const int kDefaultPageWidth = 970;
const RECT kDefaultChartSize = {0, 0, 600, 400};
const TCHAR kBuildFolder[] = _T("build");
const TCHAR kRecordFolder[] = _T("charts/");
const TCHAR kRecordExtension[] = _T(".rec");

int Fail(const CString& strError, int nStatus = kExitFailure)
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

const int kMaxPixels = 100000;

bool ParseNumber(const wchar_t* psz, int& nValue)
{
   return ParseWholeNumber(psz, -kMaxPixels, kMaxPixels, nValue);
}

// What there is, for a name that is not there.
CString ListNames(const std::vector<CString>& arrNames)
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

}  // namespace

int RunSiteNew(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   CString strError;
   return site.Create(argv[0], strError) ? 0 : Fail(strError);
}

// A page's width or a breakpoint's, with the reason where it is refused.
static bool ParseWidth(const wchar_t* pszOption, const wchar_t* pszValue, int& nWidth, CString& strReason)
{
   if (ParseNumber(pszValue, nWidth) && nWidth > 0)
      return true;
   strReason.Format(_T("%s takes a width in whole pixels from 1 to %d, not \"%s\""), pszOption, kMaxPixels, pszValue);
   return false;
}

// PAGE [--title T] [--width W] [--breakpoint W]...; strReason says what is wrong.
static bool ParsePage(int argc, wchar_t** argv, CSitePage& page, CString& strReason)
{
   page.strName = argv[0];
   page.strTitle = argv[0];
   page.nWidth = kDefaultPageWidth;
   for (int i = 1; i < argc; i += 2)
   {
      const bool bKnown = std::wcscmp(argv[i], L"--title") == 0 || std::wcscmp(argv[i], L"--width") == 0
         || std::wcscmp(argv[i], L"--breakpoint") == 0;
      if (!bKnown)
      {
         strReason = CString(_T("unknown option ")) + argv[i] + _T(": site add takes --title, --width and --breakpoint");
         return false;
      }
      if (i + 1 == argc)
      {
         strReason = CString(argv[i]) + _T(" needs its value after it");
         return false;
      }
      int nWidth = 0;
      if (std::wcscmp(argv[i], L"--title") == 0)
         page.strTitle = argv[i + 1];
      else if (std::wcscmp(argv[i], L"--width") == 0)
      {
         if (!ParseWidth(argv[i], argv[i + 1], page.nWidth, strReason))
            return false;
      }
      else if (!ParseWidth(argv[i], argv[i + 1], nWidth, strReason))
         return false;
      else
         page.arrBreakpointWidths.push_back(nWidth);
   }
   return true;
}

int RunSiteAdd(CModuleHost& host, int argc, wchar_t** argv)
{
   CSitePage page;
   CString strError;
   if (!ParsePage(argc - 1, argv + 1, page, strError))
      return PrintUsageError(strError, GetCommandUsage(L"site", L"add"));
   if (!CheckPageName(page.strName, strError))
      return Fail(strError, kExitUsage);
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   if (site.GetProject().FindPage(page.strName) != nullptr)
      return Fail(_T("the project has a page ") + page.strName + _T(" already"), kExitUsage);
   site.GetProject().arrPages.push_back(page);
   return Save(site);
}

// Below the page's last chart unless a rectangle is given; strReason says what is wrong.
static bool ParseBounds(const CSitePage& page, int argc, wchar_t** argv, RECT& rc, CString& strReason)
{
   rc = kDefaultChartSize;
   for (const CSiteChart& chart : page.arrCharts)
      rc.top = std::max(rc.top, chart.rcBounds.bottom);
   rc.bottom = rc.top + kDefaultChartSize.bottom;
   if (argc == 0)
      return true;
   if (argc != 4)
   {
      strReason.Format(_T("site chart takes the whole rectangle, X Y WIDTH HEIGHT, or none of it, not %d number%s"), argc,
         argc == 1 ? _T("") : _T("s"));
      return false;
   }
   int x = 0, y = 0, cx = 0, cy = 0;
   if (!ParseNumber(argv[0], x) || !ParseNumber(argv[1], y))
   {
      strReason.Format(_T("X and Y are whole pixels from %d to %d, not \"%s\" and \"%s\""), -kMaxPixels, kMaxPixels,
         argv[0], argv[1]);
      return false;
   }
   if (!ParseNumber(argv[2], cx) || !ParseNumber(argv[3], cy) || cx <= 0 || cy <= 0)
   {
      strReason.Format(_T("WIDTH and HEIGHT are whole pixels from 1 to %d, not \"%s\" and \"%s\""), kMaxPixels, argv[2],
         argv[3]);
      return false;
   }
   rc = {x, y, x + cx, y + cy};
   return true;
}

int RunSiteChart(CModuleHost& host, int argc, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   CSitePage* pPage = site.GetProject().FindPage(argv[1]);
   if (pPage == nullptr)
      return Fail(NoPage(site.GetProject(), argv[1]), kExitUsage);
   CSiteChart chart;
   chart.strId = argv[2];
   chart.strRecord = kRecordFolder + chart.strId + kRecordExtension;
   CString strError;
   if (!ParseBounds(*pPage, argc - 3, argv + 3, chart.rcBounds, strError))
      return PrintUsageError(strError, GetCommandUsage(L"site", L"chart"));
   if (!CheckChartId(site.GetProject(), chart.strId, strError))
      return Fail(strError, kExitUsage);
   site.AddChart(*pPage, chart);
   return Save(site);
}

static bool FileExists(const CString& strPath)
{
   const DWORD nAttributes = ::GetFileAttributesW(strPath);
   return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A relative data file is named from where the command runs; one that is not there but is
// inside the project is what the author meant, and taken from there with a word of it.
static void FindFileNameInProject(COpenSite& site, const CString& strHere, CQuillonExtension& chart, int argc, wchar_t** argv)
{
   const CString strAssign = _T("m_strFileName=");
   for (int i = 0; i < argc; ++i)
   {
      const CString strArg = argv[i];
      if (strArg.Left(strAssign.GetLength()) != strAssign)
         continue;
      const CString strName = strArg.Mid(strAssign.GetLength());
      const bool bRelative = !strName.IsEmpty() && strName[0] != '/' && strName[0] != '\\' && strName.Find(':') < 0;
      const CString strInProject = site.GetProject().GetPath(strName);
      if (!bRelative || FileExists(chart.m_strFileName) || !FileExists(strInProject))
         continue;
      PrintWarning(strArg + _T(": there is no ") + strName + _T(" in ") + GetShownPath(strHere)
         + _T(", where the command runs, but the project has one: the chart reads ") + GetShownPath(strInProject)
         + _T("; name a file from where the command runs"));
      chart.m_strFileName = strInProject;
   }
}

// The page a chart stands on.
static const CSitePage& PageOfChart(const CSiteProject& project, const CString& strId)
{
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
      {
         if (chart.strId == strId)
            return page;
      }
   }
   assert(false && "every chart stands on a page");
   return project.arrPages.front();
}

// A font size is kept for a breakpoint of the chart's page, -1 being the page's own layout;
// one for a number the page does not have would never be used. Sizes kept before stay.
static bool CheckBreakpointSizes(const CSitePage& page, const CMapStringToString& before, const CQuillonExtension& chart,
   CString& strError)
{
   const int nCount = static_cast<int>(page.arrBreakpointWidths.size());
   for (POSITION pos = chart.m_mapBreakpoints.GetStartPosition(); pos != nullptr;)
   {
      CString strKey, strValue, strBefore;
      chart.m_mapBreakpoints.GetNextAssoc(pos, strKey, strValue);
      const int nBreakpoint = ReadInt(strKey);
      if ((nBreakpoint >= -1 && nBreakpoint < nCount) || before.Lookup(strKey, strBefore))
         continue;
      CString strHas = _T("-1 (the page's own layout)");
      for (int i = 0; i < nCount; ++i)
         strHas.AppendFormat(_T(", %d (up to %d px)"), i, page.arrBreakpointWidths[static_cast<size_t>(i)]);
      strError = _T("m_mapBreakpoints[") + strKey + _T("]: the page ") + page.strName + _T(" has no breakpoint ") + strKey
         + _T("; its breakpoints: ") + strHas;
      return false;
   }
   return true;
}

int RunSiteSet(CModuleHost& host, int argc, wchar_t** argv)
{
   // Opening the project moves into its folder; a file name typed here, a data file or a
   // file of settings, is named from where the command runs, as everywhere else.
   const CString strHere = GetAbsoluteWindowsPath(_T("."));
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   CQuillonExtension* pChart = site.GetChart(argv[1]);
   if (pChart == nullptr)
      return Fail(NoChart(site.GetProject(), argv[1]), kExitUsage);
   ::SetCurrentDirectoryW(strHere);
   CMapStringToString before;
   for (POSITION pos = pChart->m_mapBreakpoints.GetStartPosition(); pos != nullptr;)
   {
      CString strKey, strValue;
      pChart->m_mapBreakpoints.GetNextAssoc(pos, strKey, strValue);
      before.SetAt(strKey, strValue);
   }
   CString strError;
   if (!ApplyFieldAssignments(*pChart, argc - 2, argv + 2, strError)
      || !CheckBreakpointSizes(PageOfChart(site.GetProject(), argv[1]), before, *pChart, strError))
      return Fail(strError, kExitUsage);
   FindFileNameInProject(site, strHere, *pChart, argc - 2, argv + 2);
   site.KeepFileNamesRelative(*pChart);
   return Save(site);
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

int RunSiteFile(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   CString strFile = argv[1];
   strFile.Replace('\\', '/');
   if (::GetFileAttributesW(site.GetProject().GetPath(strFile)) == INVALID_FILE_ATTRIBUTES)
      return Fail(NameAsGiven(site.GetProject().GetPath(strFile), site.GetFolder()) + _T(": no such file in the project folder"),
         kExitUsage);
   site.GetProject().arrFiles.Add(strFile);
   return Save(site);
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

// As render does for a record: where a chart will come out empty or wrong.
static void WarnOfCharts(COpenSite& site)
{
   for (const CSitePage& page : site.GetProject().arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
         WarnOfChart(*site.GetChart(chart.strId), _T("chart ") + chart.strId + _T(" on page ") + page.strName);
   }
}

int RunSiteBuild(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   WarnOfCharts(site);
   const CString strOut = site.GetProject().GetPath(kBuildFolder);
   CString strError;
   if (!WriteSitePages(site, strOut, strError))
      return Fail(NameAsGiven(strError, site.GetFolder()));
   PrintLine(_T("pages in ") + NameAsGiven(strOut, site.GetFolder()));
   return kExitSuccess;
}

int RunSitePublish(CModuleHost& host, int, wchar_t** argv)
{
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
   WarnOfCharts(site);
   CString strError;
   if (!PublishSite(site, strOut, strError))
      return Fail(NameAsGiven(NameAsGiven(strError, out), site.GetFolder()));
   PrintLine(_T("site in ") + NameAsGiven(strOut, out));
   return kExitSuccess;
}
