// Helpers for the dialog tests: message boxes answered as they appear, Wine paths, list and combo input, screenshots.
#pragma once

#include "tests/afx/win/WindowTesting.h"

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"
#include "afx/core/afxconv.h"
#include "tests/support/TestStrings.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace dlgtest
{
// The title of AfxMessageBox's boxes: the program's file name without its extension.
inline std::wstring ProgramTitle()
{
   wchar_t szPath[MAX_PATH] = {};
   ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
   std::wstring strName = szPath;
   strName = strName.substr(strName.find_last_of(L"\\/") + 1);
   return strName.substr(0, strName.rfind(L'.'));
}

// Takes the text and icon of every message box of this thread as it comes up, then presses OK
// a moment later, once the box has settled as the active window, so that no test is ever left
// waiting on one.
class CMessageBoxWatch
{
public:
   struct CBox
   {
      std::wstring strText;
      bool bExclamation;
   };

   CMessageBoxWatch() : m_strTitle(ProgramTitle())
   {
      s_pWatch() = this;
      m_hHook = ::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
      m_nTimer = ::SetTimer(nullptr, 0, kAnswerDelay, &OnTimer);
   }
   ~CMessageBoxWatch()
   {
      ::KillTimer(nullptr, m_nTimer);
      ::UnhookWindowsHookEx(m_hHook);
      s_pWatch() = nullptr;
   }
   CMessageBoxWatch(const CMessageBoxWatch&) = delete;
   CMessageBoxWatch& operator=(const CMessageBoxWatch&) = delete;

   const std::vector<CBox>& Boxes() const { return m_boxes; }
   // True once a box was taken and is gone again, so that its caller runs on.
   bool Answered() const { return !m_boxes.empty() && wintest::FindThreadWindow(m_strTitle) == nullptr; }

private:
   static const UINT kAnswerDelay = 100;

   static CMessageBoxWatch*& s_pWatch()
   {
      static CMessageBoxWatch* s_p = nullptr;
      return s_p;
   }

   static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
   {
      if (nCode == HCBT_ACTIVATE && s_pWatch() != nullptr)
         s_pWatch()->Take(reinterpret_cast<HWND>(wParam));
      return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
   }

   static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
   {
      if (s_pWatch() == nullptr)
         return;
      HWND hWndBox = wintest::FindThreadWindow(s_pWatch()->m_strTitle);
      if (hWndBox != nullptr)
         ::PostMessageW(hWndBox, WM_COMMAND, IDOK, 0);
   }

   // A box can be activated more than once; it is taken the first time.
   void Take(HWND hWnd)
   {
      if (wintest::WindowText(hWnd) != m_strTitle || hWnd == m_hWndLast)
         return;
      m_hWndLast = hWnd;
      CBox box = { wintest::MessageBoxText(hWnd), false };
      for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
      {
         if ((::GetWindowLongW(hChild, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            continue;
         const HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, STM_GETICON, 0, 0));
         box.bExclamation = box.bExclamation || hIcon == ::LoadIconW(nullptr, IDI_EXCLAMATION);
      }
      m_boxes.push_back(box);
   }

   std::wstring m_strTitle;
   HHOOK m_hHook = nullptr;
   UINT_PTR m_nTimer = 0;
   HWND m_hWndLast = nullptr;
   std::vector<CBox> m_boxes;
};

// A file of the build tree as a Windows program names it under Wine.
inline CString WinPath(const char* pszUnixPath)
{
   CString strPath = _T("Z:") + AfxUtf8ToUtf16(pszUnixPath);
   strPath.Replace(_T('/'), _T('\\'));
   return strPath;
}

// Chooses a combo box entry as the author does: the selection, then its notification.
inline void ChooseComboEntry(HWND hWndDialog, int nID, int nIndex)
{
   HWND hWndCombo = ::GetDlgItem(hWndDialog, nID);
   ::SendMessageW(hWndCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
   ::PostMessageW(hWndDialog, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hWndCombo));
}

inline std::vector<std::wstring> ComboEntries(HWND hWndCombo)
{
   std::vector<std::wstring> entries;
   const int nCount = static_cast<int>(::SendMessageW(hWndCombo, CB_GETCOUNT, 0, 0));
   for (int i = 0; i < nCount; ++i)
   {
      wchar_t sz[256] = {};
      ::SendMessageW(hWndCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
      entries.push_back(sz);
   }
   return entries;
}

// The rows of a report list, each row's cells joined by "|".
inline std::vector<std::wstring> ListRows(HWND hWndList)
{
   std::vector<std::wstring> rows;
   HWND hWndHeader = reinterpret_cast<HWND>(::SendMessageW(hWndList, LVM_GETHEADER, 0, 0));
   const int nColumns = static_cast<int>(::SendMessageW(hWndHeader, HDM_GETITEMCOUNT, 0, 0));
   const int nRows = static_cast<int>(::SendMessageW(hWndList, LVM_GETITEMCOUNT, 0, 0));
   for (int nRow = 0; nRow < nRows; ++nRow)
   {
      std::wstring strRow;
      for (int nCol = 0; nCol < nColumns; ++nCol)
      {
         wchar_t sz[256] = {};
         LVITEMW item = {};
         item.iSubItem = nCol;
         item.pszText = sz;
         item.cchTextMax = 256;
         ::SendMessageW(hWndList, LVM_GETITEMTEXTW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
         strRow += (nCol > 0 ? L"|" : L"") + std::wstring(sz);
      }
      rows.push_back(strRow);
   }
   return rows;
}

inline int SelectedRow(HWND hWndList)
{
   return static_cast<int>(::SendMessageW(hWndList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

inline void SelectRow(HWND hWndList, int nRow)
{
   LVITEMW item = {};
   item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
   ::SendMessageW(hWndList, LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}

// Saves what the window shows as build/screens/<name>.png, for a person to look at.
inline bool SaveScreenshot(HWND hWnd, const char* pszName)
{
   ::CreateDirectoryW(WinPath(CHARTJS_BINARY_DIR "/screens"), nullptr);
   ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
   wintest::Pump(100);
   const std::string strPath = std::string(CHARTJS_BINARY_DIR "/screens/") + pszName + ".png";
   return wintest::CCapture(hWnd).SavePng(strPath.c_str());
}
}  // namespace dlgtest
