// render --page (see RecordPage.h).
#include "host/site/RecordPage.h"

#include "host/output/HostOutput.h"
#include "host/module/RecordFile.h"

#include <algorithm>
#include <string>

namespace
{
// pszExtension includes the dot. The path must be longer than the extension, so .html alone does
// not count as a page file.
bool HasExtension(const CString& strPath, LPCTSTR pszExtension)
{
   const int nLength = static_cast<int>(std::char_traits<TCHAR>::length(pszExtension));
   return strPath.GetLength() > nLength && strPath.Right(nLength).CompareNoCase(pszExtension) == 0;
}

// The record's file name without its folder and extension.
CString RecordBaseName(const CString& strRecord)
{
   // Takes the later of the two separators. Without one both searches give -1, and Mid(0) keeps
   // the whole name.
   const int nSlash = std::max(strRecord.ReverseFind('\\'), strRecord.ReverseFind('/'));
   const CString strName = strRecord.Mid(nSlash + 1);
   const int nDot = strName.ReverseFind('.');
   // Only the last extension goes: a.b.rec becomes a.b. A dot in first place is kept, as cutting
   // there would leave an empty name.
   return nDot > 0 ? strName.Left(nDot) : strName;
}

CString PagePath(const CRecordPageOptions& options, const CString& strRecord, const CBuiltPage& page)
{
   if (IsPageFileName(options.out.strPath))
      return options.out.strPath;
   CString strFolder = options.out.strPath;
   strFolder.TrimRight(_T("\\/"));
   return strFolder + _T("\\") + RecordBaseName(strRecord) + PageExtension(page);
}

// Everything but PHP passes PHP code through to the visitor, who would see code, not data.
bool CheckPageName(const CString& strPage, const CGivenPath& out, const CBuiltPage& page)
{
   // Can fail only for a page file the user named, since PagePath picks the fitting extension
   // itself.
   if (!page.bServerPage || HasExtension(strPage, _T(".php")))
      return true;
   PrintError(NameAsGiven(strPage, out) + _T(": the chart reads online data through PHP, which only a .php page runs; ")
      _T("name the page .php"));
   return false;
}
}

bool IsPageFileName(const CString& strOut)
{
   return HasExtension(strOut, _T(".html")) || HasExtension(strOut, _T(".htm")) || HasExtension(strOut, _T(".php"));
}

bool WriteRecordPage(CModuleHost& host, const CRecordPageOptions& options, const CGivenPath& record, ULONGLONG& nPageBytes)
{
   const CString& strRecord = record.strPath;
   // The holder must live until BuildPage returns, because the placed chart carries only a pointer
   // to its object.
   CObjectHolder chart(host);
   if (!LoadRecordOrReport(*chart.Get(), record))
      return false;
   CPageLayout layout;
   layout.strTitle = RecordBaseName(strRecord);
   layout.nWidth = options.nWidth;
   layout.arrBreakpoints = options.arrBreakpoints;
   CPageChart placed;
   placed.strId = options.strId;
   placed.nNumber = 1;
   // The chart starts at the origin and is as wide as the page, so the page is exactly the chart's
   // size.
   placed.rcBounds = {0, 0, options.nWidth, options.nHeight};
   placed.pChart = chart.Get();
   CStringArray arrPublishFolders;
   const CBuiltPage page = BuildPage(layout, {placed}, arrPublishFolders);

   const CString strPage = PagePath(options, strRecord, page);
   if (!CheckPageName(strPage, options.out, page))
      return false;
   CString strError;
   if (WriteUtf8File(strPage, page.strText, strError, &nPageBytes))
      return true;
   PrintError(NameAsGiven(strError, options.out));
   return false;
}
