// chart-host render: the page texts of stored charts, written beside each record.
#include "host/output/AtomicFile.h"
#include "host/site/CssIdentifier.h"
#include "host/commands/HostArguments.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/module/RecordFile.h"
#include "host/site/RecordPage.h"
#include "host/report/RenderReport.h"

#include "afx/core/afxexcept.h"
#include "codegen/DataReport.h"
#include "extension/CQuillonExtension.h"

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
struct CRenderOptions
{
   CString strId;
   bool bReplaceId = false;
   bool bPage = false;
   // Warnings fail the command.
   bool bStrict = false;
   CRecordPageOptions page;
   std::vector<CPageBreakpoint> arrBreakpoints;
   std::vector<CGivenPath> arrRecords;
};

// "B" or, for a page's media query, "B:WIDTH"; false when either is not a whole number
// in its range. One breakpoint asked for twice is one output.
bool ParseBreakpoint(const wchar_t* pszValue, std::vector<CPageBreakpoint>& arrBreakpoints)
{
   const wchar_t* pszColon = std::wcschr(pszValue, L':');
   const std::wstring strNumber = pszColon == nullptr ? pszValue : std::wstring(pszValue, pszColon);
   CPageBreakpoint breakpoint{0, 0};
   if (!ParseWholeNumber(strNumber.c_str(), INT_MIN, INT_MAX, breakpoint.nNumber))
      return false;
   if (pszColon != nullptr && !ParseWholeNumber(pszColon + 1, 1, INT_MAX, breakpoint.nWidth))
      return false;
   for (const CPageBreakpoint& known : arrBreakpoints)
   {
      if (known.nNumber == breakpoint.nNumber)
         return true;
   }
   arrBreakpoints.push_back(breakpoint);
   return true;
}

bool ParseSize(const wchar_t* pszValue, CRecordPageOptions& page)
{
   const wchar_t* pszX = std::wcspbrk(pszValue, L"xX");
   const int nMax = GetMaxPictureSide();
   return pszX != nullptr && ParseWholeNumber(std::wstring(pszValue, pszX).c_str(), 1, nMax, page.nWidth)
      && ParseWholeNumber(pszX + 1, 1, nMax, page.nHeight);
}

// The page itself is the layout without a breakpoint; every other layout needs the width
// of its media query.
bool CheckPageOptions(CRenderOptions& options)
{
   const CString& strOut = options.page.out.strPath;
   const CString& strGiven = options.page.out.strGiven;
   if (options.arrRecords.size() > 1 && IsPageFileName(strOut))
   {
      PrintError(_T("render --page: ") + strGiven + _T(" is one page; name a folder for several records"));
      return false;
   }
   const DWORD nAttributes = ::GetFileAttributesW(strOut);
   if (!IsPageFileName(strOut) && (nAttributes == INVALID_FILE_ATTRIBUTES || (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0))
   {
      PrintError(_T("render --page: ") + strGiven
         + _T(" is no folder: make the folder first, or name one page ending in .html or .php"));
      return false;
   }
   for (const CPageBreakpoint& breakpoint : options.arrBreakpoints)
   {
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
   options.page.strId = options.bReplaceId ? options.strId : CString(_T("Chart1"));
   return true;
}

// The value after option i, or null when it is missing: an option in its place means
// the value was left out.
const wchar_t* OptionValue(int argc, wchar_t** argv, int i)
{
   if (i + 1 >= argc || argv[i + 1][0] == L'\0' || std::wcsncmp(argv[i + 1], L"--", 2) == 0)
      return nullptr;
   return argv[i + 1];
}

// False, with what is wrong and what is allowed, when the option or its value cannot be used.
bool ParseOption(const wchar_t* pszOption, const wchar_t* pszValue, CRenderOptions& options, CString& strError)
{
   const wchar_t* pszShown = pszValue == nullptr ? L"" : pszValue;
   if (std::wcscmp(pszOption, L"--id") == 0)
   {
      if (pszValue == nullptr)
      {
         strError = _T("--id takes the object's identifier, the text that stands for $ID$");
         return false;
      }
      options.strId = pszValue;
      options.bReplaceId = true;
      return true;
   }
   if (std::wcscmp(pszOption, L"--breakpoint") == 0)
   {
      if (pszValue != nullptr && ParseBreakpoint(pszValue, options.arrBreakpoints))
         return true;
      strError.Format(_T("--breakpoint takes a whole number from %d to %d, or B:WIDTH with a width of at least 1 ")
                      _T("for a page, not \"%s\""), INT_MIN, INT_MAX, pszShown);
      return false;
   }
   if (std::wcscmp(pszOption, L"--page") == 0)
   {
      if (pszValue == nullptr)
      {
         strError = _T("--page takes the page file or folder to write");
         return false;
      }
      options.bPage = true;
      options.page.out = GetGivenPath(pszValue);
      return true;
   }
   if (std::wcscmp(pszOption, L"--size") == 0)
   {
      if (pszValue != nullptr && ParseSize(pszValue, options.page))
         return true;
      strError.Format(_T("--size takes WIDTHxHEIGHT in pixels, as 600x400, not \"%s\""), pszShown);
      return false;
   }
   strError.Format(_T("unknown option %s: render takes --strict, --id, --breakpoint, --page and --size"), pszOption);
   return false;
}

bool ParseOptions(int argc, wchar_t** argv, CRenderOptions& options, CString& strError)
{
   for (int i = 0; i < argc; ++i)
   {
      if (std::wcsncmp(argv[i], L"--", 2) != 0)
         options.arrRecords.push_back(GetGivenPath(argv[i]));
      else if (std::wcscmp(argv[i], L"--strict") == 0)
         options.bStrict = true;
      else if (!ParseOption(argv[i], OptionValue(argc, argv, i), options, strError))
         return false;
      else
         ++i;
   }
   if (!options.arrRecords.empty())
      return true;
   strError = _T("render needs at least one record");
   return false;
}

// Replaces the identifier placeholder as the host does, when an identifier was given,
// while the text is written.
void WritePiece(const CRenderOptions& options, CAtomicFileSet& files, const CString& strPath, const CString& strText,
   const std::function<void(LPCTSTR)>& onWritten = nullptr)
{
   WriteUtf8(files.Add(strPath), strText, options.bReplaceId ? &options.strId : nullptr, onWritten);
}

// The summary is told from the chart script, so that its data is not read a second time;
// its arrays are counted block by block as the script is written, while each block is fresh.
CDataReport WriteScript(CQuillonExtension& chart, const CRenderOptions& options, CAtomicFileSet& files, const CGivenPath& record)
{
   const CString strScript = chart.GetEndOfBodyHTML();
   CScriptArrayCounter scriptArrays(strScript, chart.m_arrDataSets.GetSize());
   WritePiece(options, files, record.strPath + _T(".js"), strScript,
      [&scriptArrays](LPCTSTR pWritten) { scriptArrays.ReadUpTo(pWritten); });
   return ReportChart(chart, record.strGiven, &scriptArrays);
}

// The pieces of one record replace the old ones together, or leave them all as they were.
void WritePieces(CQuillonExtension& chart, const CRenderOptions& options, const CGivenPath& record)
{
   const CString& strRecord = record.strPath;
   CAtomicFileSet files(CAtomicFile::durableRegenerable);
   WritePiece(options, files, strRecord + _T(".html"), chart.GetHtml(_T("")));
   WritePiece(options, files, strRecord + _T(".css"), chart.GetCSS());
   WritePiece(options, files, strRecord + _T(".head"), chart.GetHeaderHtml());
   const CDataReport report = WriteScript(chart, options, files, record);
   for (const CPageBreakpoint& breakpoint : options.arrBreakpoints)
   {
      const int nBreakpoint = breakpoint.nNumber;
      chart.LoadBreakpointData(nBreakpoint, 0);
      CString strPath;
      strPath.Format(_T("%s.bp%d.css"), static_cast<LPCTSTR>(strRecord), nBreakpoint);
      WritePiece(options, files, strPath, chart.GetBreakPointCSS(0, 0, nBreakpoint, 0));
   }
   // The texts a page takes of the chart.
   WarnOfPageWeight(report, record.strGiven, files.GetLength());
   files.CommitAll();
}

bool RenderRecord(CModuleHost& host, const CRenderOptions& options, const CGivenPath& record)
{
   CObjectHolder chart(host);
   if (!LoadRecordOrReport(*chart.Get(), record))
      return false;
   try
   {
      WritePieces(*chart.Get(), options, record);
      return true;
   }
   catch (CException* e)
   {
      PrintError(NameAsGiven(ExceptionText(e, record.strPath), record));
      return false;
   }
}

// The page of one record: its data told first, its weight once its size is known.
bool RenderPage(CModuleHost& host, const CRenderOptions& options, const CGivenPath& record)
{
   const CDataReport report = ReportRecord(host, record);
   ULONGLONG nPageBytes = 0;
   if (!WriteRecordPage(host, options.page, record, nPageBytes))
      return false;
   WarnOfPageWeight(report, record.strGiven, nPageBytes);
   return true;
}

// The identifier ends up in selectors and element ids, where the host's placeholder or a
// name that is no CSS identifier leaves the chart unstyled or not found.
void WarnAboutId(const CRenderOptions& options)
{
   if (!options.bPage && !options.bReplaceId)
      PrintWarning(_T("no --id given: the texts keep the placeholder $ID$ that a host replaces; ")
                   _T("give --id NAME for texts ready for a page"));
   const CString& strId = options.bPage ? options.page.strId : options.strId;
   if (options.bReplaceId && !IsCssIdentifier(strId))
      PrintWarning(_T("--id ") + strId + _T(" is not a CSS name, so the style rules miss the chart: use ") + kCssIdentifierRule);
}

}  // namespace

int RunRender(CModuleHost& host, int argc, wchar_t** argv)
{
   CRenderOptions options;
   CString strError;
   if (!ParseOptions(argc, argv, options, strError))
   {
      PrintError(strError);
      return PrintUsageError(GetCommandUsage(L"render"));
   }
   if (options.bPage && !CheckPageOptions(options))
      return kExitUsage;
   WarnAboutId(options);
   int nFailed = 0;
   for (const CGivenPath& record : options.arrRecords)
   {
      ForgetWarnings();
      const bool bDone = options.bPage ? RenderPage(host, options, record) : RenderRecord(host, options, record);
      if (!bDone)
         ++nFailed;
   }
   if (nFailed > 0)
      return kExitFailure;
   return options.bStrict && GetWarningCount() > 0 ? 1 : 0;
}
