// The list of the stand-in host's commands.
#include "HostCommand.h"

#include "ExitCodes.h"
#include "HostOutput.h"

#include <cwchar>

namespace
{
// Keeps the commands in a linked list whose nodes sit inside the registration objects, and prints
// usage and help from them. Each constructor puts its own entry at the head, so First starts at
// the one registered last and pNext leads back to the earliest. A registration must outlive every
// use of the list, since nothing takes an entry out again.
const CHostCommand*& Head()
{
   static const CHostCommand* s_pHead = nullptr;
   return s_pHead;
}
}

CHostCommandRegistration::CHostCommandRegistration(const wchar_t* pszName, const wchar_t* pszUsage,
   const wchar_t* pszAbout, PFN_HOSTCOMMAND pfnRun, PFN_PRINTFORMS pfnPrintForms)
   : m_command{pszName, pszUsage, pszAbout, pfnRun, pfnPrintForms, Head()}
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

void PrintCommandHelp(const CHostCommand& command, PFN_PRINTTEXT pfnPrint)
{
   if (command.pfnPrintForms == nullptr)
      pfnPrint(CString(_T("usage: ")) + command.pszUsage);
   else
   {
      pfnPrint(_T("usage:"));
      command.pfnPrintForms(pfnPrint);
   }
   // Indented under the usage, as the launcher's own commands print theirs.
   for (const wchar_t* pszLine = command.pszAbout; *pszLine != L'\0';)
   {
      // For "ab\ncd" pszEnd stands at offset 2, "ab" is printed and the next line starts at 3. At
      // the terminator pszLine stays on it, which ends the loop instead of stepping past the text.
      const wchar_t* pszEnd = pszLine + std::wcscspn(pszLine, L"\n");
      pfnPrint(_T("   ") + CString(pszLine, static_cast<int>(pszEnd - pszLine)));
      pszLine = *pszEnd == L'\0' ? pszEnd : pszEnd + 1;
   }
}
