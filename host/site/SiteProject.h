// A site project: the folder, and its project file listing the pages and the charts on them.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

#include <windows.h>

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

   CSitePage* FindPage(const CString& strName);
   CSiteChart* FindChart(const CString& strId);
   // A path of the project ("a/b.rec") as a file name the system opens.
   CString GetPath(const CString& strRelative) const;
   CString GetProjectFile() const;
};

// The project file of a new project: no pages, and the publish folders a site usually has.
CSiteProject NewProject(const CString& strFolder);

// False, with the file and the place in it (line and column, or the entry), when the project
// file cannot be read or does not hold a project.
bool ReadProject(const CString& strFolder, CSiteProject& project, CString& strError);
// The project file's text: indented JSON, one entry per line, in a fixed order.
std::string ProjectText(const CSiteProject& project);
