// chart-host: a stand-in for the website builder that loads the module and drives its charts.
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "MessageBoxes.h"

#include <cwchar>
#include <new>

namespace
{
int PrintUsage()
{
   PrintError(_T("usage: chart-host [--module PATH] COMMAND ARGS..., where COMMAND is one of:"));
   for (const CHostCommand* p = CHostCommandRegistration::First(); p != nullptr; p = p->pNext)
      PrintError(CString(_T("   ")) + p->pszUsage);
   return kExitUsage;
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
      return PrintUsage();
   const CHostCommand* pCommand = CHostCommandRegistration::Find(argv[nArg]);
   if (pCommand == nullptr)
      return PrintUsage();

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
      return pCommand->pfnRun(host, argc - nArg - 1, argv + nArg + 1);
   }
   catch (const std::bad_alloc&)
   {
      PrintError(_T("out of memory"));
      return kExitOutOfMemory;
   }
}
