// Building a site project's pages, and publishing them with the charts' files.
#pragma once

#include "host/site/OpenSite.h"

#include <vector>

// The size of each page written, in the order of the project's pages.
typedef std::vector<ULONGLONG> CPageSizes;

// Both write into a folder beside strOut and move what they wrote in only once all of it is
// written, so that on a failure strOut stays as it was; what the last run wrote into strOut
// and this one did not is removed, and arrRemoved learns it (see PublishStage.h). Each
// page's size goes into arrPageBytes.

// Writes every page into strOut, as .php where it holds PHP; false, with the reason.
bool WriteSitePages(COpenSite& site, const CString& strOut, CStringArray& arrRemoved, CPageSizes& arrPageBytes,
   CString& strError);
// Writes the whole site into strOut: each chart's folders and files (CopyFiles), the pages,
// each chart's asset files and the project's own files. An entry that would lead out of
// strOut is refused before anything is written.
bool PublishSite(COpenSite& site, const CString& strOut, CStringArray& arrRemoved, CPageSizes& arrPageBytes,
   CString& strError);
