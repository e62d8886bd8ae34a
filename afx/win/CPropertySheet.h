// CPropertySheet: a modal property sheet of CPropertyPage objects.
#pragma once

#include "CPropertyPage.h"

#include <vector>

class CPropertySheet : public CWnd
{
public:
   explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

   // The sheet shows the pages in the order they were added; it does not own them.
   void AddPage(CPropertyPage* pPage);

   // Runs the sheet in its own modal loop: IDOK when it was closed with OK, else IDCANCEL;
   // -1 when it could not be made.
   virtual INT_PTR DoModal();
   BOOL PreTranslateMessage(MSG* pMsg) override;

   // The sheet's header; callers may add flags such as PSH_NOAPPLYNOW.
   PROPSHEETHEADERW m_psh;

protected:
   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
   // The sheet ends itself on OK and Cancel; the loop ends with it.
   BOOL ContinueModal() override;

   friend int CALLBACK AfxPropSheetCallback(HWND hWnd, UINT message, LPARAM lParam);

private:
   CString m_strCaption;
   CWnd* m_pParentWnd;
   std::vector<CPropertyPage*> m_pages;
};

int CALLBACK AfxPropSheetCallback(HWND hWnd, UINT message, LPARAM lParam);
