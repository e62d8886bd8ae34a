// Building a site project's pages, and publishing them with the charts' files.
#pragma once

#include "host/site/OpenSite.h"

// Writes every page into strOut, as .php where it holds PHP; false, with the reason.
bool WriteSitePages(COpenSite& site, const CString& strOut, CString& strError);
// Writes the whole site into strOut: each chart's folders and files (CopyFiles), the pages,
// each chart's asset files and the project's own files. An entry that would lead out of
// strOut is refused before anything is written.
bool PublishSite(COpenSite& site, const CString& strOut, CString& strError);
