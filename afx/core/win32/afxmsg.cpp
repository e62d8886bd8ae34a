// AfxMessageBox on Windows: a message box owned by the active window, titled like the program.
#include "afx/core/afxmsg.h"

#include <windows.h>

namespace
{
// The program's file name without folder and extension, as an application without
// a title of its own is called.
void GetProgramTitle(wchar_t* pszTitle, DWORD nSize)
{
   wchar_t szPath[MAX_PATH] = {};
   GetModuleFileNameW(nullptr, szPath, MAX_PATH);
   const wchar_t* pszName = szPath;
   for (const wchar_t* p = szPath; *p; ++p)
      if (*p == L'\\' || *p == L'/')
         pszName = p + 1;
   lstrcpynW(pszTitle, pszName, static_cast<int>(nSize));
   wchar_t* pszDot = nullptr;
   for (wchar_t* p = pszTitle; *p; ++p)
      if (*p == L'.')
         pszDot = p;
   if (pszDot)
      *pszDot = 0;
}
}  // namespace

int AfxMessageBox(LPCTSTR pszText, UINT nType)
{
   wchar_t szTitle[MAX_PATH] = {};
   GetProgramTitle(szTitle, MAX_PATH);
   return MessageBoxW(GetActiveWindow(), pszText, szTitle, nType);
}
