// chart-host site add, chart, set and file: the changes to a project, each applied to the open
// project so that a command, or a file of them, saves once.
#include "host/commands/SiteActions.h"

#include "host/commands/HostArguments.h"
#include "host/commands/HostCommand.h"
#include "host/commands/SiteCommandSupport.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/settings/ChartFields.h"
#include "host/site/SiteNames.h"

#include "extension/CQuillonExtension.h"
#include "extension/ValueText.h"

#include "afx/core/CMapStringToString.h"

#include <algorithm>
#include <cassert>
#include <cwchar>

namespace
{
const int kDefaultPageWidth = 970;
const RECT kDefaultChartSize = {0, 0, 600, 400};
const TCHAR kRecordFolder[] = _T("charts/");
const TCHAR kRecordExtension[] = _T(".rec");
}  // namespace

// A page's width or a breakpoint's, with the reason where it is refused.
static bool ParseWidth(const wchar_t* pszOption, const wchar_t* pszValue, int& nWidth, CString& strReason)
{
   if (ParseSiteNumber(pszValue, nWidth) && nWidth > 0)
      return true;
   strReason.Format(_T("%s takes a width in whole pixels from 1 to %d, not \"%s\""), pszOption, kMaxPixels, pszValue);
   return false;
}

// PAGE [--title T] [--lang L] [--width W] [--breakpoint W]...; strReason says what is wrong.
static bool ParsePage(int argc, wchar_t** argv, CSitePage& page, CString& strReason)
{
   page.strName = argv[0];
   page.strTitle = argv[0];
   page.nWidth = kDefaultPageWidth;
   for (int i = 1; i < argc; i += 2)
   {
      const bool bKnown = std::wcscmp(argv[i], L"--title") == 0 || std::wcscmp(argv[i], L"--lang") == 0
         || std::wcscmp(argv[i], L"--width") == 0 || std::wcscmp(argv[i], L"--breakpoint") == 0;
      if (!bKnown)
      {
         strReason = CString(_T("unknown option ")) + argv[i]
            + _T(": site add takes --title, --lang, --width and --breakpoint");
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
      else if (std::wcscmp(argv[i], L"--lang") == 0)
      {
         page.strLanguage = argv[i + 1];
         if (!CheckLanguageTag(page.strLanguage, strReason))
            return false;
      }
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

int ApplySiteAdd(COpenSite& site, const CString&, int argc, wchar_t** argv)
{
   CSitePage page;
   CString strError;
   if (!ParsePage(argc, argv, page, strError))
      return PrintUsageError(strError, GetCommandUsage(L"site", L"add"));
   if (!CheckPageName(page.strName, strError))
      return Fail(strError, kExitUsage);
   if (!CheckNewPage(site.GetProject(), page.strName, strError))
      return Fail(strError, kExitUsage);
   site.GetProject().arrPages.push_back(page);
   return kExitSuccess;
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
   if (!ParseSiteNumber(argv[0], x) || !ParseSiteNumber(argv[1], y))
   {
      strReason.Format(_T("X and Y are whole pixels from %d to %d, not \"%s\" and \"%s\""), -kMaxPixels, kMaxPixels,
         argv[0], argv[1]);
      return false;
   }
   if (!ParseSiteNumber(argv[2], cx) || !ParseSiteNumber(argv[3], cy) || cx <= 0 || cy <= 0)
   {
      strReason.Format(_T("WIDTH and HEIGHT are whole pixels from 1 to %d, not \"%s\" and \"%s\""), kMaxPixels, argv[2],
         argv[3]);
      return false;
   }
   rc = {x, y, x + cx, y + cy};
   return true;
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

// Sets the fields of chart strId from the assignments, as record set does, with the checks
// that only the project can make.
static int SetChartFields(COpenSite& site, const CString& strHere, const CString& strId, int argc, wchar_t** argv)
{
   CQuillonExtension* pChart = site.GetChart(strId);
   if (pChart == nullptr)
      return Fail(NoChart(site.GetProject(), strId), kExitUsage);
   CMapStringToString before;
   for (POSITION pos = pChart->m_mapBreakpoints.GetStartPosition(); pos != nullptr;)
   {
      CString strKey, strValue;
      pChart->m_mapBreakpoints.GetNextAssoc(pos, strKey, strValue);
      before.SetAt(strKey, strValue);
   }
   CString strError;
   if (!ApplyFieldAssignments(*pChart, argc, argv, strError)
      || !CheckBreakpointSizes(PageOfChart(site.GetProject(), strId), before, *pChart, strError))
      return Fail(strError, kExitUsage);
   FindFileNameInProject(site, strHere, *pChart, argc, argv);
   site.KeepFileNamesRelative(*pChart);
   return kExitSuccess;
}

int ApplySiteSet(COpenSite& site, const CString& strHere, int argc, wchar_t** argv)
{
   return SetChartFields(site, strHere, argv[0], argc - 1, argv + 1);
}

// ID [X Y WIDTH HEIGHT] [FIELD=VALUE...]: the rectangle is the numbers before the first assignment.
int ApplySiteChart(COpenSite& site, const CString& strHere, int argc, wchar_t** argv)
{
   CSitePage* pPage = site.GetProject().FindPage(argv[0]);
   if (pPage == nullptr)
      return Fail(NoPage(site.GetProject(), argv[0]), kExitUsage);
   CSiteChart chart;
   chart.strId = argv[1];
   chart.strRecord = kRecordFolder + chart.strId + kRecordExtension;
   int nBounds = 0;
   while (2 + nBounds < argc && std::wcschr(argv[2 + nBounds], L'=') == nullptr)
      ++nBounds;
   CString strError;
   if (!ParseBounds(*pPage, nBounds, argv + 2, chart.rcBounds, strError))
      return PrintUsageError(strError, GetCommandUsage(L"site", L"chart"));
   if (!CheckNewChart(site.GetProject(), chart, strError))
      return Fail(strError, kExitUsage);
   site.AddChart(*pPage, chart);
   const int nFields = argc - 2 - nBounds;
   return nFields == 0 ? kExitSuccess : SetChartFields(site, strHere, chart.strId, nFields, argv + 2 + nBounds);
}

int ApplySiteFile(COpenSite& site, const CString&, int, wchar_t** argv)
{
   CString strFile = argv[0];
   strFile.Replace('\\', '/');
   if (::GetFileAttributesW(site.GetProject().GetPath(strFile)) == INVALID_FILE_ATTRIBUTES)
      return Fail(NameAsGiven(site.GetProject().GetPath(strFile), site.GetFolder()) + _T(": no such file in the project folder"),
         kExitUsage);
   site.GetProject().arrFiles.Add(strFile);
   return kExitSuccess;
}

int RunSiteAction(CModuleHost& host, PFN_SITEACTION pfnAction, int argc, wchar_t** argv)
{
   // Opening the project moves into its folder; a file name typed here, a data file or a
   // file of settings, is named from where the command runs, as everywhere else.
   const CString strHere = GetAbsoluteWindowsPath(_T("."));
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   ::SetCurrentDirectoryW(strHere);
   if (const int nStatus = pfnAction(site, strHere, argc - 1, argv + 1))
      return nStatus;
   return Save(site);
}
