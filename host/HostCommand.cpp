// The list of the stand-in host's commands.
#include "HostCommand.h"

#include "ExitCodes.h"
#include "HostOutput.h"

#include <cwchar>

namespace
{
const CHostCommand*& Head()
{
   static const CHostCommand* s_pHead = nullptr;
   return s_pHead;
}
}

CHostCommandRegistration::CHostCommandRegistration(const wchar_t* pszName, const wchar_t* pszUsage,
   PFN_HOSTCOMMAND pfnRun, PFN_PRINTFORMS pfnPrintForms)
   : m_command{pszName, pszUsage, pfnRun, pfnPrintForms, Head()}
{
   Head() = &m_command;
}

const CHostCommand* CHostCommandRegistration::Find(const wchar_t* pszName)
{
   for (const CHostCommand* p = Head(); p != nullptr; p = p->pNext)
   {
      if (std::wcscmp(p->pszName, pszName) == 0)
         return p;
   }
   return nullptr;
}

const CHostCommand* CHostCommandRegistration::First()
{
   return Head();
}

int PrintUsageError(const wchar_t* pszUsage)
{
   PrintError(CString(_T("usage: ")) + pszUsage);
   return kExitUsage;
}

void PrintCommandUsage(const CHostCommand& command, PFN_PRINTTEXT pfnPrint)
{
   if (command.pfnPrintForms == nullptr)
   {
      pfnPrint(CString(_T("usage: ")) + command.pszUsage);
      return;
   }
   pfnPrint(_T("usage:"));
   command.pfnPrintForms(pfnPrint);
}
