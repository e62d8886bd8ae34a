// The Help button's manual: path from the module file, opening through the shell.
#include "HelpManual.h"

#include "afx/win/afxsyslib.h"
#include "extension/win32/ExtensionModule.h"

#include <windows.h>

namespace
{
// In this order: ".zqx" first would leave ".pdf64" of ".zqx64"; ".uzqx" keeps its
// name through the ".zqx" step because its dot is followed by "u".
const LPCTSTR kModuleExtensions[] = {_T(".zqx64"), _T(".zqx"), _T(".uzqx")};
const TCHAR kManualExtension[] = _T(".pdf");

void ShellOpen(LPCTSTR pszPath)
{
   AfxShellExecute(nullptr, L"open", pszPath, nullptr, nullptr, SW_SHOWNORMAL);
}

PFN_SHELLOPEN g_pfnShellOpen = &ShellOpen;
}

CString GetHelpFilePath(const CString& strModulePath)
{
   CString strPath = strModulePath;
   for (LPCTSTR pszExtension : kModuleExtensions)
      strPath.Replace(pszExtension, kManualExtension);
   return strPath;
}

void OpenHelpFile()
{
   WCHAR szModulePath[MAX_PATH] = L"";
   ::GetModuleFileNameW(GetModuleInstance(), szModulePath, MAX_PATH);
   g_pfnShellOpen(GetHelpFilePath(szModulePath));
}

PFN_SHELLOPEN SetShellOpen(PFN_SHELLOPEN pfnShellOpen)
{
   PFN_SHELLOPEN pfnOld = g_pfnShellOpen;
   g_pfnShellOpen = pfnShellOpen != nullptr ? pfnShellOpen : &ShellOpen;
   return pfnOld;
}
