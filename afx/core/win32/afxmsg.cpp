// AfxMessageBox on Windows: a message box owned by the active window, titled like the program, clear of the focused field.
#include "afx/core/afxmsg.h"

#include <windows.h>

#include <algorithm>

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

// Where a box goes that would cover the field: beside the field's window, level with the field,
// to the right or else to the left; where the screen has no room for either, below or above
// the field. Anywhere else the box stays where the system put it.
void PlaceBesideField(HWND hWndBox, HWND hWndField)
{
   RECT rcBox;
   RECT rcField;
   RECT rcCovered;
   GetWindowRect(hWndBox, &rcBox);
   GetWindowRect(hWndField, &rcField);
   HWND hWndSheet = GetAncestor(hWndField, GA_ROOT);
   if (hWndSheet == hWndField || !IsWindowVisible(hWndField) || !IntersectRect(&rcCovered, &rcBox, &rcField))
      return;
   RECT rcSheet;
   GetWindowRect(hWndSheet, &rcSheet);
   MONITORINFO monitor = {};
   monitor.cbSize = sizeof(monitor);
   GetMonitorInfoW(MonitorFromWindow(hWndField, MONITOR_DEFAULTTONEAREST), &monitor);
   const RECT& rcArea = monitor.rcWork;
   const LONG cx = rcBox.right - rcBox.left;
   const LONG cy = rcBox.bottom - rcBox.top;

   LONG x = rcSheet.right;
   LONG y = (rcField.top + rcField.bottom) / 2 - cy / 2;
   if (x + cx > rcArea.right)
      x = rcSheet.left - cx;
   if (x < rcArea.left)
   {
      x = (rcSheet.left + rcSheet.right) / 2 - cx / 2;
      y = rcField.bottom + cy <= rcArea.bottom ? rcField.bottom : rcField.top - cy;
   }
   x = std::max(rcArea.left, std::min(x, rcArea.right - cx));
   y = std::max(rcArea.top, std::min(y, rcArea.bottom - cy));
   SetWindowPos(hWndBox, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box of the AfxMessageBox call running now, placed when the system first activates it; a
// box inside another's modal loop has a placement of its own. Boxes come only from the user
// interface's thread.
struct CBoxPlacement
{
   HWND hWndField;
   HWND hWndOwner;
   HHOOK hHook;
   CBoxPlacement* pOuter;
   bool bPlaced;
};

CBoxPlacement* s_pPlacement = nullptr;

bool IsDialogWindow(HWND hWnd)
{
   wchar_t szClass[16] = {};
   GetClassNameW(hWnd, szClass, 16);
   return lstrcmpW(szClass, L"#32770") == 0;
}

LRESULT CALLBACK PlaceBoxProc(int nCode, WPARAM wParam, LPARAM lParam)
{
   CBoxPlacement* pPlacement = s_pPlacement;
   HWND hWnd = reinterpret_cast<HWND>(wParam);
   if (nCode == HCBT_ACTIVATE && pPlacement != nullptr && !pPlacement->bPlaced && hWnd != pPlacement->hWndOwner &&
       IsDialogWindow(hWnd))
   {
      pPlacement->bPlaced = true;
      if (pPlacement->hWndField != nullptr)
         PlaceBesideField(hWnd, pPlacement->hWndField);
   }
   return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
}  // namespace

// Unless told otherwise, the box speaks of the field the author is on, the one with the focus.
int AfxMessageBox(LPCTSTR pszText, UINT nType, HWND hWndField)
{
   wchar_t szTitle[MAX_PATH] = {};
   GetProgramTitle(szTitle, MAX_PATH);
   HWND hWndOwner = GetActiveWindow();
   CBoxPlacement placement = {hWndField != nullptr ? hWndField : GetFocus(), hWndOwner, nullptr, s_pPlacement, false};
   placement.hHook = SetWindowsHookExW(WH_CBT, &PlaceBoxProc, nullptr, GetCurrentThreadId());
   s_pPlacement = &placement;
   const int nResult = MessageBoxW(hWndOwner, pszText, szTitle, nType);
   s_pPlacement = placement.pOuter;
   if (placement.hHook != nullptr)
      UnhookWindowsHookEx(placement.hHook);
   return nResult;
}
