// The table of the stand-in host's commands, its help and its dispatch (see HostCommand.h).
#include "host/commands/HostCommand.h"

#include "host/commands/ExitCodes.h"
#include "host/commands/SiteActions.h"
#include "host/output/HostOutput.h"

#include <cassert>
#include <cwchar>
#include <iterator>

#include "CommandTable.inc"

namespace
{
// Serving, drawing and previewing need a web server and Chromium on the Linux side
// (bin/chart-host, host/browser), which this Windows program cannot start.
int RunOnLinuxSide(CModuleHost&, int, wchar_t**)
{
   PrintError(_T("this command runs outside Wine: run it with bin/chart-host"));
   return kExitUsage;
}

CString ArgumentCount(int n)
{
   CString str;
   str.Format(n == 1 ? _T("%d argument") : _T("%d arguments"), n);
   return str;
}

// "takes 2 arguments", "takes 2 to 4 arguments", "takes 1 or more arguments".
CString AllowedCount(const CHostCommand& command)
{
   // A negative maximum means no upper limit; a minimum of 1 then reads "1 argument or more".
   if (command.nMaxArgs < 0)
      return ArgumentCount(command.nMinArgs) + _T(" or more");
   if (command.nMaxArgs == command.nMinArgs)
      return ArgumentCount(command.nMinArgs);
   CString str;
   // Only the maximum carries the noun, so 2 and 4 give "2 to 4 arguments".
   str.Format(_T("%d to "), command.nMinArgs);
   return str + ArgumentCount(command.nMaxArgs);
}

// The printer is passed in, because the same forms go to the error output after a mistake and to
// the caller's choice of output for help.
void PrintSubCommandForms(const CHostCommand& command, PFN_PRINTTEXT pfnPrint)
{
   for (int i = 0; i < command.nSubCommands; ++i)
      pfnPrint(CString(_T("   ")) + command.pSubCommands[i].pszUsage);
}

int PrintSubCommandUsage(const CString& strReason, const CHostCommand& command)
{
   PrintError(strReason);
   PrintError(_T("usage:"));
   PrintSubCommandForms(command, &PrintError);
   return kExitUsage;
}
}  // namespace

const CHostCommand* GetHostCommands(int& nCount)
{
   nCount = static_cast<int>(std::size(kTopCommands));
   return kTopCommands;
}

// Serves the top table and the sub-command tables alike. The name must match exactly, case
// included; null means no match, which is also the answer for a count of 0.
const CHostCommand* FindHostCommand(const CHostCommand* pCommands, int nCount, const wchar_t* pszName)
{
   for (int i = 0; i < nCount; ++i)
   {
      if (std::wcscmp(pCommands[i].pszName, pszName) == 0)
         return &pCommands[i];
   }
   return nullptr;
}

const wchar_t* GetCommandUsage(const wchar_t* pszCommand, const wchar_t* pszSubCommand)
{
   const CHostCommand* pCommand = FindHostCommand(kTopCommands, static_cast<int>(std::size(kTopCommands)), pszCommand);
   // A precondition for callers: the names must be in the tables. The assert is gone in builds
   // with NDEBUG, and the pointer is used right after, so renaming a command means changing the
   // name its code passes here too.
   assert(pCommand != nullptr && "a command asks for its own usage");
   if (pszSubCommand != nullptr)
      pCommand = FindHostCommand(pCommand->pSubCommands, pCommand->nSubCommands, pszSubCommand);
   assert(pCommand != nullptr && "a sub-command asks for its own usage");
   return pCommand->pszUsage;
}

// The draw command uses this as the upper bound for both WIDTH and HEIGHT.
int GetMaxPictureSide()
{
   return kMaxPictureSide;
}

int PrintUsageError(const wchar_t* pszUsage)
{
   PrintError(CString(_T("usage: ")) + pszUsage);
   return kExitUsage;
}

int PrintUsageError(const CString& strReason, const wchar_t* pszUsage)
{
   PrintError(strReason);
   return PrintUsageError(pszUsage);
}

void PrintCommandHelp(const CHostCommand& command, PFN_PRINTTEXT pfnPrint)
{
   if (command.nSubCommands == 0)
      pfnPrint(CString(_T("usage: ")) + command.pszUsage);
   else
   {
      pfnPrint(_T("usage:"));
      PrintSubCommandForms(command, pfnPrint);
   }
   // Indented under the usage, as the launcher's own commands print theirs.
   for (const wchar_t* pszLine = command.pszAbout; *pszLine != L'\0';)
   {
      // wcscspn stops at the line break or, on the last line, at the terminator, so both cases
      // give a valid end.
      const wchar_t* pszEnd = pszLine + std::wcscspn(pszLine, L"\n");
      pfnPrint(_T("   ") + CString(pszLine, static_cast<int>(pszEnd - pszLine)));
      // Steps over the line break but stays on the terminator, which ends the loop. A line break
      // at the very end therefore adds no empty line.
      pszLine = *pszEnd == L'\0' ? pszEnd : pszEnd + 1;
   }
}

namespace
{
// Walks down the command tables by calling itself, dropping one word from argv and adding it to
// strName at each level. For "record set FILE A=1" the first call sees three arguments; the second
// has the name "record set" and two arguments, FILE and A=1.
int RunNamedCommand(const CHostCommand& command, const CString& strName, CModuleHost& host, int argc, wchar_t** argv)
{
   if (command.nSubCommands > 0)
   {
      // Has to come before the lookup, which reads argv[0].
      if (argc == 0)
         return PrintSubCommandUsage(strName + _T(" needs one of its commands"), command);
      const CHostCommand* pSub = FindHostCommand(command.pSubCommands, command.nSubCommands, argv[0]);
      if (pSub == nullptr)
         return PrintSubCommandUsage(_T("unknown ") + strName + _T(" command ") + argv[0], command);
      return RunNamedCommand(*pSub, strName + _T(" ") + pSub->pszName, host, argc - 1, argv + 1);
   }
   // kExitSuccess is 0, so any other status is a refusal, already printed. Handlers such as
   // RunEdit read argv without looking at argc and rely on the table's minimum being checked here.
   if (const int nStatus = CheckArgumentCount(command, strName, argc))
      return nStatus;
   // pfnApply wins when it is set; a table entry without sub-commands and without pfnApply must
   // therefore have pfnRun.
   return command.pfnApply != nullptr ? RunSiteAction(host, command.pfnApply, argc, argv) : command.pfnRun(host, argc, argv);
}
}  // namespace

// Both bounds are inclusive. With a minimum of 2 and a maximum of 4, five arguments to draw would
// give "draw takes 2 to 4 arguments, not 5", followed by the usage.
int CheckArgumentCount(const CHostCommand& command, const CString& strName, int argc)
{
   if (argc >= command.nMinArgs && (command.nMaxArgs < 0 || argc <= command.nMaxArgs))
      return kExitSuccess;
   CString strGiven;
   strGiven.Format(_T(", not %d"), argc);
   return PrintUsageError(strName + _T(" takes ") + AllowedCount(command) + strGiven, command.pszUsage);
}

int RunHostCommand(const CHostCommand& command, CModuleHost& host, int argc, wchar_t** argv)
{
   return RunNamedCommand(command, command.pszName, host, argc, argv);
}
