// Common controls, common dialogs and the shell, looked up at their first use.
#include "afxsyslib.h"

namespace
{
// The library stays loaded for the rest of the process, as an import would.
FARPROC LookUp(LPCWSTR pszLibrary, const char* pszName)
{
   // A library that is already in the process is used as it is; only a missing one is loaded, and
   // that reference is never released, so the pointers cached below stay valid.
   HMODULE hLibrary = ::GetModuleHandleW(pszLibrary);
   if (hLibrary == nullptr)
      hLibrary = ::LoadLibraryW(pszLibrary);
   return hLibrary != nullptr ? ::GetProcAddress(hLibrary, pszName) : nullptr;
}

template <typename TFn>
TFn Function(LPCWSTR pszLibrary, const char* pszName)
{
   // Nothing checks TFn against the export, so it must match its parameters and WINAPI convention
   // exactly. A null look-up stays null through both casts.
   return reinterpret_cast<TFn>(reinterpret_cast<void*>(LookUp(pszLibrary, pszName)));
}

const wchar_t kCommonControls[] = L"comctl32.dll";
const wchar_t kCommonDialogs[] = L"comdlg32.dll";
const wchar_t kShell[] = L"shell32.dll";

typedef BOOL(WINAPI* PFN_FILENAME)(LPOPENFILENAMEW);
}  // namespace

void AfxInitCommonControls()
{
   // The static's initialiser runs once, even with several threads calling; a failure is
   // remembered too, and later calls do nothing.
   static const bool s_bDone = [] {
      typedef BOOL(WINAPI * PFN_INIT)(const INITCOMMONCONTROLSEX*);
      const auto pfnInit = Function<PFN_INIT>(kCommonControls, "InitCommonControlsEx");
      const INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
      return pfnInit != nullptr && pfnInit(&init);
   }();
   (void)s_bDone;
}

INT_PTR AfxPropertySheet(LPCPROPSHEETHEADERW pHeader)
{
   AfxInitCommonControls();
   typedef INT_PTR(WINAPI * PFN_SHEET)(LPCPROPSHEETHEADERW);
   // A null result is cached like a good one, so a failed look-up is not tried again.
   static const auto s_pfnSheet = Function<PFN_SHEET>(kCommonControls, "PropertySheetW");
   // The failure value is -1 because 0 is a valid answer from PropertySheetW.
   return s_pfnSheet != nullptr ? s_pfnSheet(pHeader) : -1;
}

BOOL AfxChooseColor(LPCHOOSECOLORW pChooseColor)
{
   typedef BOOL(WINAPI * PFN_COLOR)(LPCHOOSECOLORW);
   static const auto s_pfnColor = Function<PFN_COLOR>(kCommonDialogs, "ChooseColorW");
   // FALSE is also the answer when the user cancels, so callers see both cases alike.
   return s_pfnColor != nullptr && s_pfnColor(pChooseColor);
}

BOOL AfxGetOpenFileName(LPOPENFILENAMEW pOpenFileName)
{
   static const auto s_pfnOpen = Function<PFN_FILENAME>(kCommonDialogs, "GetOpenFileNameW");
   return s_pfnOpen != nullptr && s_pfnOpen(pOpenFileName);
}

BOOL AfxGetSaveFileName(LPOPENFILENAMEW pOpenFileName)
{
   static const auto s_pfnSave = Function<PFN_FILENAME>(kCommonDialogs, "GetSaveFileNameW");
   return s_pfnSave != nullptr && s_pfnSave(pOpenFileName);
}

HINSTANCE AfxShellExecute(HWND hWnd, LPCWSTR pszVerb, LPCWSTR pszFile, LPCWSTR pszParameters, LPCWSTR pszDirectory,
   int nShowCmd)
{
   typedef HINSTANCE(WINAPI * PFN_EXECUTE)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
   static const auto s_pfnExecute = Function<PFN_EXECUTE>(kShell, "ShellExecuteW");
   // ShellExecuteW reports success with values above 32, so null reads as failure to callers that
   // test for that.
   return s_pfnExecute != nullptr ? s_pfnExecute(hWnd, pszVerb, pszFile, pszParameters, pszDirectory, nShowCmd)
                                  : nullptr;
}
