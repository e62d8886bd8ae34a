// CThemeHelper: the visual-styles functions, looked up at run time so the module also runs without them.
#pragma once

#include <windows.h>
#include <uxtheme.h>

typedef HTHEME(WINAPI* PFN_OPENTHEMEDATA)(HWND hWnd, LPCWSTR pszClassList);
typedef HRESULT(WINAPI* PFN_CLOSETHEMEDATA)(HTHEME hTheme);
typedef HRESULT(WINAPI* PFN_DRAWTHEMEBACKGROUND)(HTHEME hTheme, HDC hDC, int nPartId, int nStateId,
                                                  const RECT* pRect, const RECT* pClipRect);
typedef BOOL(WINAPI* PFN_ISAPPTHEMED)();

// Keeps the one theme handle opened last, for one window and class list, so that
// repeated paints reuse it.
class CThemeHelper
{
public:
   CThemeHelper();
   ~CThemeHelper();
   CThemeHelper(const CThemeHelper&) = delete;
   CThemeHelper& operator=(const CThemeHelper&) = delete;

   BOOL IsAppThemed();
   HTHEME OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
   // S_FALSE, drawing nothing, where the library has no such function.
   HRESULT DrawThemeBackground(HDC hDC, int nPartId, int nStateId, const RECT* pRect, const RECT* pClipRect);
   // With bKeep set the handle stays open and nothing happens.
   int CloseThemeData(BOOL bKeep);

   HTHEME m_hTheme;
   HMODULE m_hModule;
   BYTE m_bFreeModule : 1;
   WCHAR m_szClassList[MAX_PATH];
   HWND m_hWnd;
   PFN_OPENTHEMEDATA m_pfnOpenThemeData;
   PFN_CLOSETHEMEDATA m_pfnCloseThemeData;
   PFN_DRAWTHEMEBACKGROUND m_pfnDrawThemeBackground;
   PFN_ISAPPTHEMED m_pfnIsAppThemed;
};

// Calls pfnClose for the handle inside a structured-exception guard: the function's
// result, or 1 when it raised an exception, which is swallowed.
int CloseThemeGuarded(PFN_CLOSETHEMEDATA pfnClose, HTHEME hTheme);
