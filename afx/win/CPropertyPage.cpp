// CPropertyPage: the page's header and its answers to the sheet's notifications.
#include "CPropertyPage.h"

// Describes one page to the sheet and turns the sheet's notifications into virtual calls. The
// constructor stores the object's address in the header; AfxPageDlgProc reads it back at
// WM_INITDIALOG and hands object and window to CDialog::InitDialogWindow. OnNotify then translates
// the BOOL answers of the virtual methods into the codes the sheet expects.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

namespace
{
// The face and size of the font that property sheets use for their own controls.
const TCHAR kSheetFontFace[] = _T("MS Shell Dlg");
const WORD kSheetFontSize = 8;
}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate), m_psp()
{
   m_psp.dwSize = sizeof(m_psp);
   m_psp.dwFlags = PSP_DEFAULT;
   m_psp.pszTemplate = m_lpszTemplateName;
   m_psp.pfnDlgProc = &AfxPageDlgProc;
   m_psp.lParam = reinterpret_cast<LPARAM>(this);
}

BOOL CPropertyPage::OnSetActive()
{
   if (m_bFirstSetActive)
      m_bFirstSetActive = FALSE;
   else
      UpdateData(FALSE);
   return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
   return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
   // Nothing is saved here because the sheet sends PSN_KILLACTIVE to the active page before
   // PSN_APPLY, so OnKillActive has already stored its controls.
   OnOK();
   return TRUE;
}

void CPropertyPage::OnReset()
{
   OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
   return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
   return CWnd::PreTranslateMessage(pMsg);
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   switch (reinterpret_cast<const NMHDR*>(lParam)->code)
   {
   case PSN_SETACTIVE:
      *pResult = OnSetActive() ? 0 : -1;
      return TRUE;
   // A nonzero result holds the page, hence the negation: FALSE from OnKillActive becomes 1.
   case PSN_KILLACTIVE:
      *pResult = !OnKillActive();
      return TRUE;
   case PSN_APPLY:
      *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
      return TRUE;
   case PSN_RESET:
      OnReset();
      return TRUE;
   case PSN_QUERYCANCEL:
      *pResult = !OnQueryCancel();
      return TRUE;
   default:
      return CDialog::OnNotify(wParam, lParam, pResult);
   }
}

INT_PTR CALLBACK AfxPageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
   if (message != WM_INITDIALOG)
      return FALSE;
   const auto* pHeader = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
   return CDialog::InitDialogWindow(reinterpret_cast<CPropertyPage*>(pHeader->lParam), hWnd);
}

void CPropertyPage::UseSheetFont(PROPSHEETPAGEW& header)
{
   if ((header.dwFlags & PSP_DLGINDIRECT) != 0 || !m_template.Load(m_lpszTemplateName) ||
       !m_template.SetFont(kSheetFontFace, kSheetFontSize))
      return;
   // pResource shares a union with pszTemplate, so flag and pointer must change together, and
   // DoModal has to look up the module by pszTemplate before this call.
   header.dwFlags |= PSP_DLGINDIRECT;
   header.pResource = m_template.GetTemplate();
}
