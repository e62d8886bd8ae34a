// chart-host render: the page texts of stored charts, written beside each record.
#include "AtomicFile.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "RecordFile.h"

#include "afx/core/afxexcept.h"
#include "extension/CQuillonExtension.h"

#include <cwchar>
#include <vector>

namespace
{
struct CRenderOptions
{
   CString strId;
   bool bReplaceId = false;
   std::vector<int> arrBreakpoints;
   std::vector<CString> arrRecords;
};

bool ParseOptions(int argc, wchar_t** argv, CRenderOptions& options)
{
   for (int i = 0; i < argc; ++i)
   {
      const bool bHasValue = i + 1 < argc;
      if (std::wcscmp(argv[i], L"--id") == 0 && bHasValue)
      {
         options.strId = argv[++i];
         options.bReplaceId = true;
      }
      else if (std::wcscmp(argv[i], L"--breakpoint") == 0 && bHasValue)
         options.arrBreakpoints.push_back(static_cast<int>(std::wcstol(argv[++i], nullptr, 10)));
      else
         options.arrRecords.push_back(argv[i]);
   }
   return !options.arrRecords.empty();
}

// Replaces the identifier placeholder as the host does, when an identifier was given.
void WritePiece(const CRenderOptions& options, CAtomicFileSet& files, const CString& strPath, CString strText)
{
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
   for (int nBreakpoint : options.arrBreakpoints)
   {
      chart.LoadBreakpointData(nBreakpoint, 0);
      CString strPath;
      strPath.Format(_T("%s.bp%d.css"), static_cast<LPCTSTR>(strRecord), nBreakpoint);
      WritePiece(options, files, strPath, chart.GetBreakPointCSS(0, 0, nBreakpoint, 0));
   }
   files.CommitAll();
}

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
      PrintError(_T("usage: render [--id N] [--breakpoint B]... RECORD..."));
      return 2;
   }
   int nFailed = 0;
   for (const CString& strRecord : options.arrRecords)
   {
      if (!RenderRecord(host, options, strRecord))
         ++nFailed;
   }
   return nFailed == 0 ? 0 : 1;
}

CHostCommandRegistration s_render(L"render", L"render [--id N] [--breakpoint B]... RECORD...", &RunRender);
}
