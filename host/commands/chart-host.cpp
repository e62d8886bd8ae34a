// chart-host: a stand-in for the website builder that loads the module and drives its charts.
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"
#include "host/module/MessageBoxes.h"

#include <cwchar>
#include <new>

namespace
{
// Help asked for goes to standard output with success, as a usage error's goes to standard error.
void PrintUsage(PFN_PRINTTEXT pfnPrint)
{
   pfnPrint(_T("usage: chart-host [--module PATH] COMMAND ARGS..., where COMMAND is one of:"));
   int nCount = 0;
   const CHostCommand* pCommands = GetHostCommands(nCount);
   for (int i = 0; i < nCount; ++i)
      pfnPrint(CString(_T("   ")) + pCommands[i].pszUsage);
   pfnPrint(_T("chart-host COMMAND --help shows one command's usage, what it does and what it writes."));
}

int PrintUsageError()
{
   PrintUsage(&PrintError);
   return kExitUsage;
}

bool IsHelpOption(const wchar_t* psz)
{
   return std::wcscmp(psz, L"--help") == 0 || std::wcscmp(psz, L"-h") == 0;
}

// --help among a command's arguments asks for its usage, wherever it stands, as in git.
bool AsksForHelp(int argc, wchar_t** argv)
{
   for (int i = 0; i < argc; ++i)
   {
      if (IsHelpOption(argv[i]))
         return true;
   }
   return false;
}

const CHostCommand* FindTopCommand(const wchar_t* pszName)
{
   int nCount = 0;
   const CHostCommand* pCommands = GetHostCommands(nCount);
   return FindHostCommand(pCommands, nCount, pszName);
}

// The sub-command that the word after a command names, where it has sub-commands.
const CHostCommand& NarrowToSubCommand(const CHostCommand& command, int argc, wchar_t** argv)
{
   const CHostCommand* pSub =
      argc > 0 ? FindHostCommand(command.pSubCommands, command.nSubCommands, argv[0]) : nullptr;
   return pSub != nullptr ? *pSub : command;
}

// chart-host --help, chart-host help [COMMAND [SUB-COMMAND]] and chart-host COMMAND ... --help;
// false for every other command line.
bool PrintHelp(int argc, wchar_t** argv, int& nStatus)
{
   const bool bHelpCommand = std::wcscmp(argv[0], L"help") == 0 || IsHelpOption(argv[0]);
   if (!bHelpCommand && !AsksForHelp(argc - 1, argv + 1))
      return false;
   nStatus = kExitSuccess;
   if (bHelpCommand)
   {
      --argc;
      ++argv;
   }
   if (argc == 0)
   {
      PrintUsage(&PrintLine);
      return true;
   }
   const CHostCommand* pCommand = FindTopCommand(argv[0]);
   if (pCommand == nullptr)
   {
      PrintError(CString(_T("no command ")) + argv[0]);
      nStatus = PrintUsageError();
      return true;
   }
   PrintCommandHelp(NarrowToSubCommand(*pCommand, argc - 1, argv + 1), &PrintLine);
   return true;
}
}

int wmain(int argc, wchar_t** argv)
{
   int nArg = 1;
   std::wstring strModule = CModuleHost::DefaultModulePath();
   if (argc > nArg + 1 && std::wcscmp(argv[nArg], L"--module") == 0)
   {
      strModule = argv[nArg + 1];
      nArg += 2;
   }
   if (nArg >= argc)
      return PrintUsageError();
   int nStatus = kExitSuccess;
   if (PrintHelp(argc - nArg, argv + nArg, nStatus))
      return nStatus;
   const CHostCommand* pCommand = FindTopCommand(argv[nArg]);
   if (pCommand == nullptr)
   {
      PrintError(CString(_T("no command ")) + argv[nArg]);
      return PrintUsageError();
   }

   CModuleHost host;
   if (!host.Load(strModule))
   {
      PrintError(host.GetError().c_str());
      return kExitNoModule;
   }
   // The module's data readers run in this program too (render's summary).
   PrintMessageBoxes(host.GetModule());
   PrintMessageBoxes(::GetModuleHandleW(nullptr));
   try
   {
      return RunHostCommand(*pCommand, host, argc - nArg - 1, argv + nArg + 1);
   }
   catch (const std::bad_alloc&)
   {
      PrintError(_T("out of memory"));
      return kExitOutOfMemory;
   }
}
