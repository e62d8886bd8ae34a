// render --page: one complete page around one stored chart.
#pragma once

#include "host/output/HostPath.h"
#include "host/module/ModuleHost.h"
#include "host/site/PageBuilder.h"

struct CRecordPageOptions
{
   CGivenPath out;  // a page file (.html, .htm or .php), or a folder for one page per record
   CString strId;
   int nWidth = 600;
   int nHeight = 400;
   std::vector<CPageBreakpoint> arrBreakpoints;  // kDefaultBreakpoint is the page itself
};

// Whether strOut names one page file rather than a folder of pages.
bool IsPageFileName(const CString& strOut);

// Writes the page of the record, nPageBytes long; false, with the reason printed, when the
// record cannot be read, the page cannot be written, or its name does not suit its content.
bool WriteRecordPage(CModuleHost& host, const CRecordPageOptions& options, const CGivenPath& record, ULONGLONG& nPageBytes);
