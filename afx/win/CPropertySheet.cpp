// CPropertySheet: building the sheet's header, running it modelessly in a modal loop, and its result.
#include "CPropertySheet.h"

#include "afxdll.h"
#include "afxsyslib.h"

namespace
{
// The sheet being created; its callback has no other way to find its object.
CPropertySheet* s_pSheetInit = nullptr;
}  // namespace

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
   : m_psh(), m_strCaption(pszCaption), m_pParentWnd(pParentWnd)
{
   m_psh.dwSize = sizeof(m_psh);
   m_psh.dwFlags = PSH_PROPSHEETPAGE;
   m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
   m_pages.push_back(pPage);
}

INT_PTR CPropertySheet::DoModal()
{
   std::vector<PROPSHEETPAGEW> headers;
   for (CPropertyPage* pPage : m_pages)
   {
      // Works on a copy, so that the template UseSheetFont puts in does not change the page's own
      // m_psp.
      PROPSHEETPAGEW header = pPage->m_psp;
      header.hInstance = AfxFindResourceHandle(header.pszTemplate, RT_DIALOG);
      pPage->UseSheetFont(header);
      headers.push_back(header);
   }

   HWND hWndOwner = AfxGetSafeOwner(m_pParentWnd);
   PROPSHEETHEADERW psh = m_psh;
   // A modeless sheet returns its window handle at once, which leaves the message loop to
   // RunModalLoop.
   psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
   psh.pfnCallback = &AfxPropSheetCallback;
   psh.hwndParent = hWndOwner;
   psh.hInstance = AfxGetResourceHandle();
   psh.pszCaption = m_strCaption;
   psh.nPages = static_cast<UINT>(headers.size());
   psh.ppsp = headers.data();

   // A modeless sheet does not disable its owner, so that is done here. An owner that was already
   // disabled is left so at the end.
   const BOOL bEnableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
   if (bEnableOwner)
      ::EnableWindow(hWndOwner, FALSE);

   m_nModalResult = IDCANCEL;
   m_bContinueModal = TRUE;
   // The old pointer is put back after creation, in case this sheet is made while another one is
   // still waiting for its window.
   CPropertySheet* pSheetInitOld = s_pSheetInit;
   s_pSheetInit = this;
   const INT_PTR nCreated = AfxPropertySheet(&psh);
   s_pSheetInit = pSheetInitOld;
   // An error comes back as -1, which a bare cast would turn into a non-null handle.
   HWND hWnd = nCreated > 0 ? reinterpret_cast<HWND>(nCreated) : nullptr;
   // Binds the window here if the callback did not manage to.
   if (hWnd != nullptr && m_hWnd == nullptr)
      SubclassWindow(hWnd);
   if (m_hWnd != nullptr)
      RunModalLoop();
   else
      m_nModalResult = -1;
   EndModalWindow(hWndOwner, bEnableOwner);
   return m_nModalResult;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
   const BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                       (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
   return bInput && SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg));
}

// Only notes the result and passes the message on, so the sheet still acts on it. The system uses
// the low four bits of a WM_SYSCOMMAND code: 0xF063 & 0xFFF0 gives 0xF060, SC_CLOSE.
LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   // The last way of closing that the author chose decides the result, should the sheet
   // end because of it.
   if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
      m_nModalResult = LOWORD(wParam);
   else if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
      m_nModalResult = IDCANCEL;
   return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::ContinueModal()
{
   // A modeless sheet reports a null current page once it is finished, though its window still
   // exists until EndModalWindow destroys it.
   return CWnd::ContinueModal() && ::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

int CALLBACK AfxPropSheetCallback(HWND hWnd, UINT message, LPARAM)
{
   if (message != PSCB_INITIALIZED || s_pSheetInit == nullptr)
      return 0;
   CPropertySheet* pSheet = s_pSheetInit;
   s_pSheetInit = nullptr;
   try
   {
      pSheet->SubclassWindow(hWnd);
   }
   catch (...)
   {
      pSheet->Detach();
   }
   // The system opens a sheet at the screen's corner; laid out by now and not yet shown, it
   // opens centred on its owner, or on the screen when the host gave none, as a dialog does.
   pSheet->CenterWindow();
   return 0;
}
