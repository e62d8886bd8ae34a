// The names an author gives in a site project, held to what every file system the site goes to
// can write: page names, chart identifiers and record paths.
#pragma once

#include "afx/core/CString.h"

// Longer names, in a folder a few levels down, pass the 260 characters that a Windows path
// may hold.
constexpr int kMaxSiteNameLength = 100;

// False, with the reason, when Windows takes the file name for a device (CON, NUL, COM1,
// LPT1 ...), in any case and with any extension: writing to such a name never makes a file.
// pszWhat names what the name is for ("record file").
bool CheckDeviceFileName(const CString& strName, LPCTSTR pszWhat, CString& strError);

// False, with the reason and what is allowed, for a page name that is no plain file name.
bool CheckPageName(const CString& strName, CString& strError);
// False, with the reason, for an identifier that is no CSS name or no file name of a record.
bool CheckChartId(const CString& strId, CString& strError);
// The language a page's text is in when the project names none.
constexpr TCHAR kDefaultPageLanguage[] = _T("en");
// False, with the reason and an example, for a page language that is no language tag: subtags
// of letters and digits joined by "-", the first of two to eight letters (en, de-CH, zh-Hant).
// It is written into the page's html element as it stands.
bool CheckLanguageTag(const CString& strTag, CString& strError);
// False, with the reason, for a record path that leads out of the project folder or holds a
// name Windows cannot write; the path is relative, with "/" or "\" between folders.
bool CheckRecordPath(const CString& strRecord, CString& strError);
