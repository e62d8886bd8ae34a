// Dialog data exchange: CDataExchange and the DDX_ routines that move values between controls and members.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/afxexcept.h"

#include <windows.h>

class CWnd;

// Thrown by CDataExchange::Fail once the author has been told what is wrong.
class CUserException : public CException
{
};

[[noreturn]] void AfxThrowUserException();

class CDataExchange
{
public:
   CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

   // The control with this id, remembered as the one to return to on Fail.
   HWND PrepareCtrl(int nIDC);
   HWND PrepareEditCtrl(int nIDC);
   // Puts the focus back on the last prepared control and ends the exchange.
   [[noreturn]] void Fail();
   // Tells the author what is wrong with the last prepared control, in a box that leaves the
   // control in sight with the focus on it, then ends the exchange.
   [[noreturn]] void Fail(LPCTSTR pszPrompt);

   BOOL m_bSaveAndValidate;
   CWnd* m_pDlgWnd;
   HWND m_hWndLastControl = nullptr;
   BOOL m_bEditLastControl = FALSE;

private:
   void FocusLastControl();
};

// Binds a control object to the dialog's control, once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// An edit's text as a decimal integer; a text that is not one is refused with the standard prompt.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// On saving, refuses a value outside minVal..maxVal with the standard prompt that names the range.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// A combo box's selection index, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// A combo box's text; loading selects the first entry that begins with it.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
