// A site project: the folder, and its project file listing the pages and the charts on them.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"
#include "afx/core/afxtypes.h"
#include "host/site/SiteNames.h"

#include <string>
#include <vector>

struct CSiteChart
{
   CString strId;
   RECT rcBounds = {0, 0, 0, 0};
   CString strRecord;  // relative to the project folder, with "/" between folders
};

struct CSitePage
{
   CString strName;  // the page's file name without its extension
   CString strTitle;
   CString strLanguage = kDefaultPageLanguage;  // the language tag of the page's text
   int nWidth = 0;
   // The widest browser width of each responsive layout; its index is its breakpoint number.
   std::vector<int> arrBreakpointWidths;
   std::vector<CSiteChart> arrCharts;
};

struct CSiteProject
{
   CString strFolder;  // absolute, without a trailing separator
   CStringArray arrPublishFolders;
   // The site's own files, relative to the project folder, published as they are.
   CStringArray arrFiles;
   std::vector<CSitePage> arrPages;

   // Names are compared without case, as Windows compares the file names made of them.
   CSitePage* FindPage(const CString& strName);
   CSiteChart* FindChart(const CString& strId);
   const CSitePage* FindPage(const CString& strName) const;
   const CSiteChart* FindChart(const CString& strId) const;
   // A path of the project ("a/b.rec") as a file name the system opens.
   CString GetPath(const CString& strRelative) const;
   CString GetProjectFile() const;
};

// The project file of a new project: no pages, and the publish folders a site usually has.
CSiteProject NewProject(const CString& strFolder);

// False, with the reason, for a page name that is no plain file name or one that the project
// has already, in any case.
bool CheckNewPage(const CSiteProject& project, const CString& strName, CString& strError);
// False, with the reason, for a chart whose identifier or record file the project cannot take:
// no CSS name, a name Windows cannot write, a record outside the project, or an identifier or
// record that the project has already, in any case.
bool CheckNewChart(const CSiteProject& project, const CSiteChart& chart, CString& strError);

// The largest page, breakpoint and chart size, and the farthest a chart may be placed, in
// pixels: any page of them adds up without overflow.
constexpr int kMaxSitePixels = 100000;

// The pages and charts of the project file's text; false, with the place in it (line and
// column, or the entry) and what is wrong, when it holds no project: damaged JSON, an entry
// missing or of the wrong kind, a number out of its range, a name Windows cannot write, two
// names that differ only in case, a record outside the project or shared by two charts.
bool ParseProject(const std::string& strText, CSiteProject& project, std::string& strError);
// The project file's text: indented JSON, one entry per line, in a fixed order.
std::string ProjectText(const CSiteProject& project);
