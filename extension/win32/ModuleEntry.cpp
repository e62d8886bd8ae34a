// The module's entry point and its five exports.
#include "ExtensionModule.h"
#include "afx/win/afxunwind.h"
#include "extension/HostInterface.h"
#include "extension/SlotGuard.h"

#include <new>

namespace
{
const TCHAR kToolbarText[] = _T("chart.js");
const TCHAR kDescription[] = _T("Easily add chart.js to your web pages");

CDynLinkLibrary* g_pLibrary = nullptr;

int CopyText(LPTSTR pszBuffer, int nMaxLength, LPCTSTR pszText)
{
   ::lstrcpynW(pszBuffer, pszText, nMaxLength);
   const unsigned nLength = static_cast<unsigned>(::lstrlenW(pszText));
   const unsigned nMax = static_cast<unsigned>(nMaxLength);
   return static_cast<int>(nLength < nMax ? nLength : nMax);
}
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
   switch (dwReason)
   {
   case DLL_PROCESS_ATTACH:
      if (!AfxInitExtensionModule(GetExtensionModule(), hInstance))
         return FALSE;
      g_pLibrary = new (std::nothrow) CDynLinkLibrary(GetExtensionModule());
      if (g_pLibrary == nullptr)
         return FALSE;
      AfxShareUnwindTables(::GetModuleHandleW(nullptr));
      return TRUE;
   case DLL_PROCESS_DETACH:
      delete g_pLibrary;
      g_pLibrary = nullptr;
      AfxTermExtensionModule(GetExtensionModule());
      return TRUE;
   default:
      return TRUE;
   }
}

CHARTJS_EXPORT CQuillonExtension* CreateExtensionObject()
{
   // The defaults' own texts need memory too, and nothing may leave an export.
   return AnswerSafely([] { return new CQuillonExtension(); });
}

CHARTJS_EXPORT void DeleteExtensionObject(CQuillonExtension* pObject)
{
   if (pObject != nullptr)
      pObject->Destroy(1);
}

CHARTJS_EXPORT HBITMAP GetToolbarBitmap()
{
   LPCTSTR pszName = MAKEINTRESOURCEW(IDB_TOOLBAR);
   return ::LoadBitmapW(AfxFindResourceHandle(pszName, RT_BITMAP), pszName);
}

CHARTJS_EXPORT int GetToolbarText(LPTSTR pszBuffer, int nMaxLength)
{
   return CopyText(pszBuffer, nMaxLength, kToolbarText);
}

CHARTJS_EXPORT int GetDescription(LPTSTR pszBuffer, int nMaxLength)
{
   return CopyText(pszBuffer, nMaxLength, kDescription);
}
