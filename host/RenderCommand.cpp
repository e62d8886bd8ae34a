// chart-host render: the page texts of stored charts, written beside each record.
#include "AtomicFile.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "RecordFile.h"
#include "RecordPage.h"

#include "afx/core/afxexcept.h"
#include "extension/CQuillonExtension.h"

#include <cwchar>
#include <vector>

namespace
{
const TCHAR kUsage[] = _T("render [--id N] [--breakpoint B]... RECORD... | ")
                       _T("render --page OUT [--id N] [--size WxH] [--breakpoint B:WIDTH]... RECORD...");

// What the command line asks for. ParseOptions fills it for both forms of the command, and
// CheckPageOptions then completes the page member when --page was given.
struct CRenderOptions
{
   CString strId;
   // Kept apart from strId, so that an identifier given as empty text still counts as given.
   bool bReplaceId = false;
   bool bPage = false;
   CRecordPageOptions page;
   // As typed, in order, for both forms; with --page, CheckPageOptions copies those that need a
   // media query into page.
   std::vector<CPageBreakpoint> arrBreakpoints;
   std::vector<CString> arrRecords;
};

// "B" or, for a page's media query, "B:WIDTH".
CPageBreakpoint ParseBreakpoint(const wchar_t* pszValue)
{
   wchar_t* pszEnd = nullptr;
   // "2:480" gives number 2 and width 480, while "2" leaves the width 0, which CheckPageOptions
   // refuses for a page. Text without leading digits reads as number 0.
   CPageBreakpoint breakpoint{static_cast<int>(std::wcstol(pszValue, &pszEnd, 10)), 0};
   if (*pszEnd == L':')
      breakpoint.nWidth = static_cast<int>(std::wcstol(pszEnd + 1, nullptr, 10));
   return breakpoint;
}

// Reads "800x600" in two steps: the width stops at the x, and the height starts just after it. The
// page may hold half-read values when this answers false, so the caller must give up then.
bool ParseSize(const wchar_t* pszValue, CRecordPageOptions& page)
{
   wchar_t* pszEnd = nullptr;
   page.nWidth = static_cast<int>(std::wcstol(pszValue, &pszEnd, 10));
   if (*pszEnd != L'x' && *pszEnd != L'X')
      return false;
   page.nHeight = static_cast<int>(std::wcstol(pszEnd + 1, &pszEnd, 10));
   // The height has to end the text, so "800x600px" is refused; "800x" gives height 0 and is
   // refused as well.
   return *pszEnd == L'\0' && page.nWidth > 0 && page.nHeight > 0;
}

// The page itself is the layout without a breakpoint; every other layout needs the width
// of its media query.
bool CheckPageOptions(CRenderOptions& options)
{
   // Each record makes a page of its own, so several of them cannot share one file name.
   if (options.arrRecords.size() > 1 && IsPageFileName(options.page.strOut))
   {
      PrintError(_T("render --page: ") + options.page.strOut + _T(" is one page; name a folder for several records"));
      return false;
   }
   for (const CPageBreakpoint& breakpoint : options.arrBreakpoints)
   {
      // Passed over before the width check, so naming this breakpoint with --page is no error even
      // without a width.
      if (breakpoint.nNumber == kDefaultBreakpoint)
         continue;
      if (breakpoint.nWidth <= 0)
      {
         CString strMessage;
         strMessage.Format(_T("render --page: breakpoint %d needs the width of its media query, as %d:480"),
            breakpoint.nNumber, breakpoint.nNumber);
         PrintError(strMessage);
         return false;
      }
      options.page.arrBreakpoints.push_back(breakpoint);
   }
   // A page gets an identifier in either case: the one from --id, or Chart1. The pieces written
   // without --page keep their placeholder instead.
   options.page.strId = options.bReplaceId ? options.strId : CString(_T("Chart1"));
   return true;
}

bool ParseOptions(int argc, wchar_t** argv, CRenderOptions& options)
{
   for (int i = 0; i < argc; ++i)
   {
      // Keeps each argv[++i] below inside the arguments; i then rests on the value, and the loop
      // steps past it.
      const bool bHasValue = i + 1 < argc;
      if (std::wcscmp(argv[i], L"--id") == 0 && bHasValue)
      {
         options.strId = argv[++i];
         options.bReplaceId = true;
      }
      else if (std::wcscmp(argv[i], L"--breakpoint") == 0 && bHasValue)
         options.arrBreakpoints.push_back(ParseBreakpoint(argv[++i]));
      else if (std::wcscmp(argv[i], L"--page") == 0 && bHasValue)
      {
         options.bPage = true;
         options.page.strOut = argv[++i];
      }
      else if (std::wcscmp(argv[i], L"--size") == 0 && bHasValue)
      {
         if (!ParseSize(argv[++i], options.page))
            return false;
      }
      else
         options.arrRecords.push_back(argv[i]);
   }
   return !options.arrRecords.empty();
}

// Replaces the identifier placeholder as the host does, when an identifier was given.
void WritePiece(const CRenderOptions& options, CAtomicFileSet& files, const CString& strPath, CString strText)
{
   // strText is this function's own copy, so the replacement does not reach the caller's text.
   if (options.bReplaceId)
      strText.Replace(_T("$ID$"), options.strId);
   WriteUtf8(files.Add(strPath), strText);
}

// The pieces of one record replace the old ones together, or leave them all as they were.
void WritePieces(CQuillonExtension& chart, const CRenderOptions& options, const CString& strRecord)
{
   CAtomicFileSet files;
   WritePiece(options, files, strRecord + _T(".html"), chart.GetHtml(_T("")));
   WritePiece(options, files, strRecord + _T(".css"), chart.GetCSS());
   WritePiece(options, files, strRecord + _T(".head"), chart.GetHeaderHtml());
   WritePiece(options, files, strRecord + _T(".js"), chart.GetEndOfBodyHTML());
   for (const CPageBreakpoint& breakpoint : options.arrBreakpoints)
   {
      const int nBreakpoint = breakpoint.nNumber;
      // The breakpoint's data has to be loaded before its CSS is asked for. The four pieces above
      // are taken first, ahead of any such load.
      chart.LoadBreakpointData(nBreakpoint, 0);
      CString strPath;
      // The number goes into the name to keep the layouts apart: record a.dat with breakpoint 2
      // gives a.dat.bp2.css.
      strPath.Format(_T("%s.bp%d.css"), static_cast<LPCTSTR>(strRecord), nBreakpoint);
      WritePiece(options, files, strPath, chart.GetBreakPointCSS(0, 0, nBreakpoint, 0));
   }
   // Comes after the last piece is written: an exception from any getter or write above leaves
   // this function before anything is committed.
   files.CommitAll();
}

// Makes a new chart object for each record, so that settings and breakpoint data of one do not
// carry over to the next. A failed load is reported by LoadRecord's result, a failed write by an
// exception; both end as a printed message and false.
bool RenderRecord(CModuleHost& host, const CRenderOptions& options, const CString& strRecord)
{
   CObjectHolder chart(host);
   CString strError;
   if (!LoadRecord(*chart.Get(), strRecord, strError))
   {
      PrintError(strError);
      return false;
   }
   try
   {
      WritePieces(*chart.Get(), options, strRecord);
      return true;
   }
   catch (CException* e)
   {
      PrintError(ExceptionText(e, strRecord));
      return false;
   }
}

int RunRender(CModuleHost& host, int argc, wchar_t** argv)
{
   CRenderOptions options;
   if (!ParseOptions(argc, argv, options))
   {
      PrintError(CString(_T("usage: ")) + kUsage);
      return 2;
   }
   if (options.bPage && !CheckPageOptions(options))
      return 2;
   // A failed record does not stop the run: the rest are still rendered, and the exit status is 1
   // if at least one failed. Status 2 is kept for arguments that are refused before any record is
   // opened.
   int nFailed = 0;
   for (const CString& strRecord : options.arrRecords)
   {
      const bool bDone = options.bPage ? WriteRecordPage(host, options.page, strRecord)
                                       : RenderRecord(host, options, strRecord);
      if (!bDone)
         ++nFailed;
   }
   return nFailed == 0 ? 0 : 1;
}

// Constructed before wmain runs, which is how the command comes to be found there by its name.
CHostCommandRegistration s_render(L"render", kUsage, &RunRender);
}
