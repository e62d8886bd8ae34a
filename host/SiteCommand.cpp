// chart-host site: projects of pages and charts, built and published as the website builder does.
#include "ChartFields.h"
#include "HostArguments.h"
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "OpenSite.h"
#include "RecordEdit.h"
#include "RenderReport.h"
#include "SitePublish.h"

#include "extension/CQuillonExtension.h"
#include "extension/ChartSettings.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace
{
// Runs the site actions. RunSite looks up the first word in kActions, checks the argument count
// against that entry and hands the rest to its handler, where argv[0] is the project folder. A
// handler that changes the project opens it, checks the request, changes the project in memory and
// calls Save last, so a refused request returns before saving. Each handler returns the exit
// status, having printed its own error. Opening a project changes the current folder, so names
// typed relative to the caller's folder need care around that call.
const int kDefaultPageWidth = 970;
// Placed at the origin, so right and bottom serve as width and height; ParseBounds moves it down
// the page.
const RECT kDefaultChartSize = {0, 0, 600, 400};
const TCHAR kBuildFolder[] = _T("build");
// Written with a forward slash, the form the project file keeps; GetPath turns it into a backslash
// when a path is needed.
const TCHAR kRecordFolder[] = _T("charts/");
const TCHAR kRecordExtension[] = _T(".rec");

// Prints and hands back the status, so a handler can report and leave in one return statement.
int Fail(const CString& strError, int nStatus = kExitFailure)
{
   PrintError(strError);
   return nStatus;
}

// Zero means opened. Callers test the status inside an if and return it as it is, which works only
// while the failure status is not zero.
int Open(COpenSite& site, const CString& strFolder)
{
   CString strError;
   return site.Open(strFolder, strError) ? 0 : Fail(strError);
}

// The last call of a handler that changes the project; its result is the handler's exit status.
int Save(COpenSite& site)
{
   CString strError;
   return site.Save(strError) ? 0 : Fail(strError);
}

// Holding each number to this size keeps the sums in ParseBounds small: x + cx is at most 200000,
// far from overflowing a LONG.
const int kMaxPixels = 100000;

// Lets negative numbers through, since a chart's X and Y may be negative. Callers that need a
// width or height check for more than zero themselves.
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
   // The separator goes in front of a name once the list holds something, so a and b give "a, b"
   // with nothing trailing.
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

// Gathers the ids of all pages, because a chart is looked up by its id alone, without naming its
// page.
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

// Calls Create where the other handlers call Open, as there is no project to read yet. The
// argument count goes unnamed because kActions fixes it at one.
int RunNew(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   CString strError;
   return site.Create(argv[0], strError) ? 0 : Fail(strError);
}

// PAGE [--title T] [--width W] [--breakpoint W]...
bool ParsePage(int argc, wchar_t** argv, CSitePage& page)
{
   // The name doubles as the title until --title replaces it.
   page.strName = argv[0];
   page.strTitle = argv[0];
   page.nWidth = kDefaultPageWidth;
   // Options come in pairs of name and value after PAGE; the loop stops short of a last word that
   // has no partner.
   for (int i = 1; i + 1 < argc; i += 2)
   {
      // A breakpoint is parsed into this local and joins the list only when positive. --width
      // parses straight into the page, so its branch has nothing left to do. A bad value fails its
      // branch's condition and ends at the final else: --width 0 is refused there like an unknown
      // option.
      int nWidth = 0;
      if (std::wcscmp(argv[i], L"--title") == 0)
         page.strTitle = argv[i + 1];
      else if (std::wcscmp(argv[i], L"--width") == 0 && ParseNumber(argv[i + 1], page.nWidth) && page.nWidth > 0)
         continue;
      else if (std::wcscmp(argv[i], L"--breakpoint") == 0 && ParseNumber(argv[i + 1], nWidth) && nWidth > 0)
         page.arrBreakpointWidths.push_back(nWidth);
      else
         return false;
   }
   // PAGE plus whole pairs makes an odd count. For "PAGE --title" argc is 2, the loop never runs,
   // and this refuses the lone option.
   return argc % 2 == 1;
}

// Written once for the list of actions and for the action's own check of its arguments.
const wchar_t kAddUsage[] = L"site add DIR PAGE [--title TEXT] [--width PIXELS] [--breakpoint PIXELS]...";
const wchar_t kChartUsage[] = L"site chart DIR PAGE ID [X Y WIDTH HEIGHT]";

// Checks the options and the page name before opening the project, as neither check needs it.
int RunAdd(CModuleHost& host, int argc, wchar_t** argv)
{
   CSitePage page;
   if (!ParsePage(argc - 1, argv + 1, page))
      return PrintUsageError(kAddUsage);
   CString strError;
   if (!CheckPageName(page.strName, strError))
      return Fail(strError, kExitUsage);
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   // FindPage returns the first match, so a second page of the same name could not be reached by
   // it.
   if (site.GetProject().FindPage(page.strName) != nullptr)
      return Fail(_T("the project has a page ") + page.strName + _T(" already"), kExitUsage);
   site.GetProject().arrPages.push_back(page);
   return Save(site);
}

// Below the page's last chart unless a rectangle is given.
bool ParseBounds(const CSitePage& page, int argc, wchar_t** argv, RECT& rc)
{
   rc = kDefaultChartSize;
   // Takes the lowest bottom edge of the page's charts. With charts ending at 400 and 700, the new
   // one gets top 700 and bottom 1100; on an empty page it stays at 0.
   for (const CSiteChart& chart : page.arrCharts)
      rc.top = std::max(rc.top, chart.rcBounds.bottom);
   rc.bottom = rc.top + kDefaultChartSize.bottom;
   if (argc == 0)
      return true;
   // RunSite admits three to seven arguments, so one to three of the four numbers can get this far
   // and are refused here.
   int x = 0, y = 0, cx = 0, cy = 0;
   if (argc != 4 || !ParseNumber(argv[0], x) || !ParseNumber(argv[1], y) || !ParseNumber(argv[2], cx)
      || !ParseNumber(argv[3], cy) || cx <= 0 || cy <= 0)
      return false;
   rc = {x, y, x + cx, y + cy};
   return true;
}

int RunChart(CModuleHost& host, int argc, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   // Points into the project's list of pages, so no page may be added before AddChart has used it.
   CSitePage* pPage = site.GetProject().FindPage(argv[1]);
   if (pPage == nullptr)
      return Fail(NoPage(site.GetProject(), argv[1]), kExitUsage);
   CSiteChart chart;
   chart.strId = argv[2];
   // The id sales gives charts/sales.rec. CheckChartId passes the id further down, before AddChart
   // receives the chart.
   chart.strRecord = kRecordFolder + chart.strId + kRecordExtension;
   if (!ParseBounds(*pPage, argc - 3, argv + 3, chart.rcBounds))
      return PrintUsageError(kChartUsage);
   CString strError;
   if (!CheckChartId(site.GetProject(), chart.strId, strError))
      return Fail(strError, kExitUsage);
   site.AddChart(*pPage, chart);
   return Save(site);
}

int RunSet(CModuleHost& host, int argc, wchar_t** argv)
{
   // Opening the project moves into its folder; a file name typed here, a data file or a
   // file of settings, is named from where the command runs, as everywhere else.
   const CString strHere = GetAbsoluteWindowsPath(_T("."));
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   // The module's chart object with all its fields, not the project's entry, which knows only the
   // id, the rectangle and the record.
   CQuillonExtension* pChart = site.GetChart(argv[1]);
   if (pChart == nullptr)
      return Fail(NoChart(site.GetProject(), argv[1]), kExitUsage);
   ::SetCurrentDirectoryW(strHere);
   CString strError;
   // The arguments after DIR and ID are the assignments. If one is refused, the command ends
   // without Save.
   if (!ApplyFieldAssignments(*pChart, argc - 2, argv + 2, strError))
      return Fail(strError, kExitUsage);
   // Has to precede Save, so that the saved record holds the file names in this form.
   site.KeepFileNamesRelative(*pChart);
   return Save(site);
}

// The chart's record in the module's Properties sheet; the project around it stays as it is.
int RunEdit(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   const CSiteChart* pChart = site.GetProject().FindChart(argv[1]);
   if (pChart == nullptr)
      return Fail(NoChart(site.GetProject(), argv[1]), kExitUsage);
   const CString strRecord = site.GetProject().GetPath(pChart->strRecord);
   // A path as it should be named to the person, paired with the full path, as RunPublish does for
   // OUT.
   return EditRecord(host, {NameAsGiven(strRecord, site.GetFolder()), strRecord});
}

// The data source as the Data page's list shows it.
LPCTSTR DataSourceText(const CQuillonExtension& chart)
{
   // The result is used unchecked, so the field table must keep an entry of this name.
   const CFieldEntry* pField = FindFieldEntry(_T("m_nDataSource"));
   const int nSource = chart.m_nDataSource;
   // The field's value is the index into its entries, so their order matters. A value outside
   // them, such as -1, falls back to the fixed text.
   return nSource >= 0 && nSource < pField->nEntryCount ? pField->pEntries[nSource].pszMeaning : _T("no data source");
}

int RunFile(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   CString strFile = argv[1];
   // The project file keeps forward slashes: data\a.csv is stored as data/a.csv.
   strFile.Replace('\\', '/');
   // Looks in the project folder, not where the command was typed, because the stored name is
   // relative to the project.
   if (::GetFileAttributesW(site.GetProject().GetPath(strFile)) == INVALID_FILE_ATTRIBUTES)
      return Fail(NameAsGiven(site.GetProject().GetPath(strFile), site.GetFolder()) + _T(": no such file in the project folder"),
         kExitUsage);
   site.GetProject().arrFiles.Add(strFile);
   return Save(site);
}

int RunList(CModuleHost& host, int, wchar_t** argv)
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
         // The bounds hold edges, so the size printed below is a difference: left 40 and right 640
         // give a width of 600.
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
void WarnOfCharts(COpenSite& site)
{
   for (const CSitePage& page : site.GetProject().arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
         WarnOfChart(*site.GetChart(chart.strId), _T("chart ") + chart.strId + _T(" on page ") + page.strName);
   }
}

int RunBuild(CModuleHost& host, int, wchar_t** argv)
{
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   // Warnings come before the writing and leave the exit status alone: a build with an empty chart
   // still succeeds.
   WarnOfCharts(site);
   const CString strOut = site.GetProject().GetPath(kBuildFolder);
   CString strError;
   if (!WriteSitePages(site, strOut, strError))
      return Fail(NameAsGiven(strError, site.GetFolder()));
   PrintLine(_T("pages in ") + NameAsGiven(strOut, site.GetFolder()));
   return kExitSuccess;
}

int RunPublish(CModuleHost& host, int, wchar_t** argv)
{
   // The output is named from where the command runs; opening the project moves there.
   const CGivenPath out = {argv[1], FullPath(argv[1])};
   const CString& strOut = out.strPath;
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   // The project's own files would be copied onto themselves.
   if (strOut.CompareNoCase(site.GetProject().strFolder) == 0)
      return Fail(CString(argv[1]) + _T(" is the project's own folder: publish into another one"), kExitUsage);
   WarnOfCharts(site);
   CString strError;
   // The error may name a path under OUT or under the project, so both are turned back into the
   // form the person knows.
   if (!PublishSite(site, strOut, strError))
      return Fail(NameAsGiven(NameAsGiven(strError, out), site.GetFolder()));
   PrintLine(_T("site in ") + NameAsGiven(strOut, out));
   return kExitSuccess;
}

// Serving and drawing a site need a web server and Chromium on the Linux side (bin/chart-host,
// host/preview), which this Windows program cannot start.
int RunOnLinuxSide(CModuleHost&, int, wchar_t**)
{
   // These actions still have entries in kActions, so they are listed with the others and their
   // argument counts are checked first.
   return Fail(_T("site serve and site pictures run outside Wine: run them with bin/chart-host"), kExitUsage);
}

struct CSiteAction
{
   const wchar_t* pszName;
   const wchar_t* pszUsage;
   // Both limits count what follows the action's name, DIR included.
   int nMinArgs;
   int nMaxArgs;
   PFN_HOSTCOMMAND pfnRun;
};

// Handlers read argv up to the minimum without checking, so lowering a minimum means changing its
// handler too. For chart, 3 is DIR PAGE ID and 7 adds the four numbers. The usage list prints in
// this order.
const CSiteAction kActions[] = {
   {L"new", L"site new DIR", 1, 1, &RunNew},
   {L"add", kAddUsage, 2, 1000, &RunAdd},
   {L"chart", kChartUsage, 3, 7, &RunChart},
   {L"set", L"site set DIR ID FIELD=VALUE...", 3, 100000, &RunSet},
   {L"edit", L"site edit DIR ID   (the chart's Properties sheet)", 2, 2, &RunEdit},
   {L"file", L"site file DIR PATH   (a file of the project folder, published as it is)", 2, 2, &RunFile},
   {L"list", L"site list DIR", 1, 1, &RunList},
   {L"build", L"site build DIR", 1, 1, &RunBuild},
   {L"publish", L"site publish DIR OUT", 2, 2, &RunPublish},
   {L"serve", L"site serve DIR [--port N]   (Linux side: until Ctrl+C)", 1, 3, &RunOnLinuxSide},
   {L"pictures", L"site pictures DIR OUT   (Linux side: OUT/PAGE.png, OUT/index.html)", 2, 2, &RunOnLinuxSide},
};

// Takes the printing function as an argument, so one list serves both the usage error and the
// command's registration below.
void PrintSiteForms(PFN_PRINTTEXT pfnPrint)
{
   for (const CSiteAction& action : kActions)
      pfnPrint(CString(_T("   ")) + action.pszUsage);
}

int PrintSiteUsage()
{
   PrintError(_T("usage:"));
   PrintSiteForms(&PrintError);
   return kExitUsage;
}

int RunSite(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc == 0)
      return PrintSiteUsage();
   for (const CSiteAction& action : kActions)
   {
      if (std::wcscmp(argv[0], action.pszName) != 0)
         continue;
      // argc still counts the action's name: "chart DIR PAGE ID" has argc 4, and the 3 left meets
      // the minimum.
      if (argc - 1 < action.nMinArgs || argc - 1 > action.nMaxArgs)
         return PrintUsageError(action.pszUsage);
      return action.pfnRun(host, argc - 1, argv + 1);
   }
   PrintError(CString(_T("unknown site command ")) + argv[0]);
   return PrintSiteUsage();
}

const wchar_t kAbout[] =
   L"DIR holds a site project: site.json, the pages and their charts, and the charts' records in\n"
   L"DIR/charts. new makes one; add adds a page; chart puts a new chart with the default settings\n"
   L"on a page, at X Y in WIDTH x HEIGHT pixels; set changes a chart's fields as record set does and\n"
   L"edit opens its Properties sheet; file adds a file of the project that is published as it is;\n"
   L"list shows the pages and charts; build writes the pages into DIR/build and publish the whole\n"
   L"site into OUT, warning of every chart that will come out empty or wrong; serve and pictures\n"
   L"(bin/chart-host, outside Wine) serve the published site and draw each page.";

// A global object, so RunSite is handed to the host during static initialization and nothing here
// calls it by name.
CHostCommandRegistration s_site(L"site", L"site new|add|chart|set|edit|file|list|build|publish|serve|pictures DIR ... (site --help lists them)",
   kAbout, &RunSite, &PrintSiteForms);
}
