// What the site commands share: opening and saving a project, its numbers, and the words for
// a page or chart that is not there.
#pragma once

#include "host/commands/ExitCodes.h"
#include "host/site/OpenSite.h"

#include "afx/core/CString.h"

// Pixels on a page, each way, that the site commands take.
const int kMaxPixels = kMaxSitePixels;

// Prints the error and answers the status.
int Fail(const CString& strError, int nStatus = kExitFailure);
// 0 when the project opens or is saved, else the error printed and its status.
int Open(COpenSite& site, const CString& strFolder);
int Save(COpenSite& site);
// A whole number of pixels from -kMaxPixels to kMaxPixels.
bool ParseSiteNumber(const wchar_t* psz, int& nValue);
// "the project has no page P (its pages: ...); add one with site add", and the same of a chart.
CString NoPage(const CSiteProject& project, const CString& strName);
CString NoChart(const CSiteProject& project, const CString& strId);
// True when the option stands among the arguments, which it then leaves.
bool TakeOption(const wchar_t* pszOption, int& argc, wchar_t** argv);
// What a command that builds pages answers once they are written: with --strict, a warning
// fails it.
int BuildStatus(bool bStrict);
