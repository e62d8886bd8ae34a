// CDialog: a modal dialog on a template of the module's resources, with its data exchange.
#pragma once

#include "CWnd.h"

class CDialog : public CWnd
{
   DECLARE_DYNAMIC(CDialog)

public:
   explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

   // Runs the dialog in its own modal loop; IDOK, IDCANCEL or the EndDialog value, -1
   // when the template is missing or the window cannot be made.
   virtual INT_PTR DoModal();
   void EndDialog(int nResult);

   // Fills the lists from the template's initial entries, then loads the members into the controls.
   virtual BOOL OnInitDialog();
   BOOL PreTranslateMessage(MSG* pMsg) override;

   LPCTSTR m_lpszTemplateName;
   CWnd* m_pParentWnd;

protected:
   virtual void OnOK();
   virtual void OnCancel();
   // Fits a list's drop-down height to its entries as it opens.
   BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

   // Sends the initial list entries stored for the template to its controls; FALSE if a
   // control refused one.
   BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);

   // Binds the object to its new dialog window and runs OnInitDialog; no exception gets out.
   static INT_PTR InitDialogWindow(CDialog* pDialog, HWND hWnd);

   DECLARE_MESSAGE_MAP()

   friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// The dialog procedure of every CDialog: it only starts the object; the rest of the
// messages reach it through its window procedure.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
