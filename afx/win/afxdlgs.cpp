// The system's common dialogs: filling their structures and running them.
#include "afxdlgs.h"
#include "afxsyslib.h"

namespace
{
// The author's custom colours, kept for as long as the module is loaded.
COLORREF s_clrCustom[16] = {
   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

// The common dialogs open centred on their owners, as a dialog of ours does. The file dialog's
// own window is the parent of the hook's, laid out once the system says so.
UINT_PTR CALLBACK CenterFileDialogHook(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
   if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
      CWnd::FromHandle(::GetParent(hWnd))->CenterWindow();
   return 0;
}

// The colour dialog's hook runs in the dialog itself, after the system has laid it out (full
// open or not); TRUE lets the system give the focus as it would without a hook.
UINT_PTR CALLBACK CenterColorDialogHook(HWND hWnd, UINT message, WPARAM, LPARAM)
{
   if (message != WM_INITDIALOG)
      return 0;
   CWnd::FromHandle(hWnd)->CenterWindow();
   return TRUE;
}
}  // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_cc(), m_pParentWnd(pParentWnd)
{
   m_cc.lStructSize = sizeof(m_cc);
   m_cc.lpCustColors = s_clrCustom;
   m_cc.Flags = dwFlags | CC_ENABLEHOOK;
   m_cc.lpfnHook = &CenterColorDialogHook;
   m_cc.rgbResult = clrInit;
   if (clrInit != 0)
      m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
   // The system disables the dialog's owner while it runs, so the owner is the parent's
   // top-level window: a control or a window dropped from it would leave its dialog open to input.
   m_cc.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
   return AfxChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
   : m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd), m_szFileName()
{
   m_ofn.lStructSize = sizeof(m_ofn);
   m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
   m_ofn.lpfnHook = &CenterFileDialogHook;
   m_ofn.lpstrFile = m_szFileName;
   m_ofn.nMaxFile = MAX_PATH;
   if (lpszFileName != nullptr)
      ::lstrcpynW(m_szFileName, lpszFileName, MAX_PATH);
   if (lpszDefExt != nullptr)
   {
      m_strDefExt = lpszDefExt;
      m_ofn.lpstrDefExt = m_strDefExt;
   }
   if (lpszFilter != nullptr)
   {
      // The system wants the pairs separated by NULs and the list ended by two.
      m_strFilter = lpszFilter;
      m_strFilter.Replace(L'|', L'\0');
      m_ofn.lpstrFilter = m_strFilter;
   }
}

INT_PTR CFileDialog::DoModal()
{
   m_ofn.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
   const BOOL bChosen = m_bOpenFileDialog ? AfxGetOpenFileName(&m_ofn) : AfxGetSaveFileName(&m_ofn);
   return bChosen ? IDOK : IDCANCEL;
}
