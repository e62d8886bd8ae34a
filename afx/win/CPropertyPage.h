// CPropertyPage: one page of a property sheet, a dialog on its own template.
#pragma once

#include "CDialog.h"
#include "CDialogTemplate.h"

#include <commctrl.h>

class CPropertyPage : public CDialog
{
   DECLARE_DYNAMIC(CPropertyPage)

public:
   explicit CPropertyPage(UINT nIDTemplate);

   // Activation loads the members into the controls again (the first time OnInitDialog did).
   virtual BOOL OnSetActive();
   // Leaving the page saves the controls into the members; FALSE keeps the page.
   virtual BOOL OnKillActive();
   // The sheet's OK: runs OnOK.
   virtual BOOL OnApply();
   // The sheet's Cancel: runs OnCancel.
   virtual void OnReset();
   virtual BOOL OnQueryCancel();

   // The sheet handles the dialog keys for all its pages.
   BOOL PreTranslateMessage(MSG* pMsg) override;

   // The page's header for the sheet; callers may add flags such as PSP_HASHELP.
   PROPSHEETPAGEW m_psp;

protected:
   // Unlike a dialog, a page neither saves nor ends anything on OK and Cancel: the sheet does.
   void OnOK() override;
   void OnCancel() override;
   BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

   friend INT_PTR CALLBACK AfxPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
   friend class CPropertySheet;

private:
   // Points the sheet's copy of the header at a copy of the page's template in the sheet's
   // dialog font. The sheet measures every page in its own font, so a page drawn in any
   // other would be cut off or leave a gap. A page whose template is not found, or is
   // already in memory, keeps its header as it is.
   void UseSheetFont(PROPSHEETPAGEW& header);

   BOOL m_bFirstSetActive = TRUE;
   // The copy in the sheet's font; it lives as long as the page's window may.
   CDialogTemplate m_template;
};

INT_PTR CALLBACK AfxPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
