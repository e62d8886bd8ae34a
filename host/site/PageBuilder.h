// Pages as the host builds them: the pieces of every chart object on a page in one document.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"
#include "host/site/SiteNames.h"

#include <windows.h>

#include <vector>

class CQuillonExtension;

// A responsive layout of the page: the module's breakpoint number and the widest browser
// width, in pixels, at which the layout applies.
struct CPageBreakpoint
{
   int nNumber;
   int nWidth;
};

struct CPageLayout
{
   CString strTitle;
   CString strLanguage = kDefaultPageLanguage;  // a language tag, as SiteNames checks it
   int nWidth = 0;
   std::vector<CPageBreakpoint> arrBreakpoints;
};

// One chart object placed on the page. strId replaces "$ID$" in its texts; nNumber is what
// the object is told through SetID.
struct CPageChart
{
   CString strId;
   int nNumber = 0;
   RECT rcBounds = {0, 0, 0, 0};
   CQuillonExtension* pChart = nullptr;
};

struct CBuiltPage
{
   CString strText;
   // The page holds PHP that the web server must run, so it is published as .php.
   bool bServerPage = false;
};

// The breakpoint number of the page's own layout, the one the editor starts in.
constexpr int kDefaultBreakpoint = -1;

// Tells each chart its rectangle, identifier and the publish folders, asks it for its texts
// at the page's own layout and at every breakpoint, and leaves it at the page's own layout.
CBuiltPage BuildPage(const CPageLayout& layout, const std::vector<CPageChart>& arrCharts,
   CStringArray& arrPublishFolders);

// The file name extension a page is written with.
LPCTSTR PageExtension(const CBuiltPage& page);
