// chart-host site apply: a file of site commands applied to a project at once, checked whole
// before the project changes and saved once.
#include "host/commands/CommandLineWords.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/commands/SiteCommandSupport.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"

#include "afx/core/afxexcept.h"

#include <vector>

namespace
{
// Runs a text of site commands against one open project. The text is read before the project
// opens, then split into lines; the words of a line that is not blank select a sub-command of
// site, whose pfnApply does the work. The lines share one COpenSite, so a later line works on what
// earlier ones left in it. The first line that fails ends the run before Save is reached.
const TCHAR kStandardInput[] = _T("-");

const CHostCommand& SiteCommand()
{
   int nCount = 0;
   const CHostCommand* pCommands = GetHostCommands(nCount);
   return *FindHostCommand(pCommands, nCount, L"site");
}

// The names of the sub-commands that a file of them may hold.
CString ActionNames()
{
   const CHostCommand& site = SiteCommand();
   CString strNames;
   for (int i = 0; i < site.nSubCommands; ++i)
   {
      if (site.pSubCommands[i].pfnApply != nullptr)
         strNames += (strNames.IsEmpty() ? CString() : CString(_T(", "))) + site.pSubCommands[i].pszName;
   }
   return strNames;
}

bool ReadActions(const CGivenPath& file, CString& strText)
{
   try
   {
      strText = FromUtf8(file.strGiven == kStandardInput ? ReadStandardInput() : ReadFileBytes(file.strPath));
      return true;
   }
   catch (CException* e)
   {
      PrintError(NameAsGiven(ExceptionText(e, file.strPath), file));
      return false;
   }
}

// One line's command on the open project; its messages name the line.
int ApplyLine(COpenSite& site, const CString& strHere, const CString& strLine)
{
   std::vector<CString> arrWords;
   CString strError;
   if (!SplitCommandLine(strLine, arrWords, strError))
      return Fail(strError, kExitUsage);
   if (arrWords.empty())
      return kExitSuccess;
   const CHostCommand& siteCommand = SiteCommand();
   const CHostCommand* pAction = FindHostCommand(siteCommand.pSubCommands, siteCommand.nSubCommands, arrWords[0]);
   // An entry without pfnApply is a real sub-command that cannot stand as a line, so it gets the
   // same answer as an unknown name.
   if (pAction == nullptr || pAction->pfnApply == nullptr)
      return Fail(_T("site apply takes ") + ActionNames() + _T(" lines, not ") + arrWords[0], kExitUsage);
   // The words after the command's name stand where its arguments after DIR stand.
   const int nArgs = static_cast<int>(arrWords.size()) - 1;
   // The count includes DIR, which a line leaves out: a line of three words has nArgs 2 and is
   // checked as 3 arguments.
   if (const int nStatus = CheckArgumentCount(*pAction, _T("site ") + arrWords[0], nArgs + 1))
      return nStatus;
   // The pointers borrow the buffers of arrWords, which must stay unchanged until pfnApply
   // returns.
   std::vector<wchar_t*> arrArgs;
   for (int i = 1; i <= nArgs; ++i)
      arrArgs.push_back(const_cast<wchar_t*>(static_cast<LPCTSTR>(arrWords[static_cast<size_t>(i)])));
   return pAction->pfnApply(site, strHere, nArgs, arrArgs.data());
}
}  // namespace

int RunSiteApply(CModuleHost& host, int, wchar_t** argv)
{
   // Both paths are taken before Open, which changes the current directory; relative names would
   // otherwise be looked up in the project's folder.
   const CString strHere = GetAbsoluteWindowsPath(_T("."));
   const CGivenPath file = GetGivenPath(argv[1]);
   CString strText;
   if (!ReadActions(file, strText))
      return kExitFailure;
   COpenSite site(host);
   if (const int nStatus = Open(site, argv[0]))
      return nStatus;
   ::SetCurrentDirectoryW(strHere);
   int nLine = 0;
   for (int nStart = 0; nStart < strText.GetLength();)
   {
      const int nFound = strText.Find('\n', nStart);
      const int nEnd = nFound < 0 ? strText.GetLength() : nFound;
      CString strLine = strText.Mid(nStart, nEnd - nStart);
      strLine.TrimRight(_T('\r'));
      nStart = nEnd + 1;
      CString strPlace;
      strPlace.Format(_T("%s:%d"), static_cast<LPCTSTR>(file.strGiven), ++nLine);
      SetMessagePlace(strPlace);
      const int nStatus = ApplyLine(site, strHere, strLine);
      SetMessagePlace(CString());
      if (nStatus != kExitSuccess)
         return nStatus;
   }
   return Save(site);
}
