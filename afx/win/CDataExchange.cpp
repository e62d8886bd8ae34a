// Dialog data exchange: preparing controls, failing an exchange, and the DDX_ routines.
#include "CDataExchange.h"

#include "CWnd.h"

#include "afx/core/afxmsg.h"

#include <cwchar>
#include <stdexcept>

namespace
{
const TCHAR kParseIntPrompt[] = _T("Please enter an integer.");
const TCHAR kIntRangePrompt[] = _T("Please enter an integer between %d and %d.");

BOOL IsBlank(wchar_t ch)
{
   return ch == L' ' || ch == L'\t';
}

// A decimal integer with optional sign, surrounded by blanks at most.
BOOL ParseInt(LPCTSTR psz, int& value)
{
   while (IsBlank(*psz))
      ++psz;
   wchar_t* pszEnd = nullptr;
   const long lValue = std::wcstol(psz, &pszEnd, 10);
   // wcstol leaves pszEnd at the start when it finds no number, as in an empty text or "abc".
   if (pszEnd == psz)
      return FALSE;
   while (IsBlank(*pszEnd))
      ++pszEnd;
   // Anything but blanks after the digits refuses the text: " 12 " gives 12, while "12a" stops at
   // the a and leaves value untouched.
   if (*pszEnd != 0)
      return FALSE;
   // A long is 32 bits on Windows, so the cast loses nothing; wcstol has already held larger
   // numbers at the limit, and "3000000000" arrives as 2147483647.
   value = static_cast<int>(lValue);
   return TRUE;
}
}  // namespace

void AfxThrowUserException()
{
   throw new CUserException;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
   : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
   HWND hWndControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
   // A control missing from the template is a fault of the program, not of the author.
   if (hWndControl == nullptr)
      throw std::invalid_argument("dialog data exchange with a control the dialog lacks");
   m_hWndLastControl = hWndControl;
   // Cleared for each control, so that an edit prepared earlier does not cause EM_SETSEL to be
   // sent to a control of another kind.
   m_bEditLastControl = FALSE;
   return hWndControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
   HWND hWndControl = PrepareCtrl(nIDC);
   // Set after PrepareCtrl, which clears the flag.
   m_bEditLastControl = TRUE;
   return hWndControl;
}

void CDataExchange::Fail()
{
   FocusLastControl();
   AfxThrowUserException();
}

// The control has the focus while the author reads what is wrong with it.
void CDataExchange::Fail(LPCTSTR pszPrompt)
{
   // The focus moves before the box opens, so the author sees which field is meant; the handle
   // passed on keeps the box clear of it.
   FocusLastControl();
   AfxMessageBox(pszPrompt, MB_OK | MB_ICONEXCLAMATION, m_hWndLastControl);
   // Focuses the control again, since the box took the focus while it was open, and then throws.
   Fail();
}

void CDataExchange::FocusLastControl()
{
   // While loading, the focus stays where it is; Fail still throws.
   if (!m_bSaveAndValidate || m_hWndLastControl == nullptr)
      return;
   ::SetFocus(m_hWndLastControl);
   if (m_bEditLastControl)
      ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
   // The exchange runs for loading and again for saving, so an object that already has a window is
   // left alone.
   if (rControl.m_hWnd != nullptr)
      return;
   HWND hWndControl = pDX->PrepareCtrl(nIDC);
   if (!rControl.SubclassWindow(hWndControl))
      throw std::logic_error("control bound to a second object");
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
   HWND hWndControl = pDX->PrepareEditCtrl(nIDC);
   CWnd* pControl = CWnd::FromHandle(hWndControl);
   if (!pDX->m_bSaveAndValidate)
   {
      CString str;
      str.Format(_T("%d"), value);
      pControl->SetWindowText(str);
      return;
   }
   // On a refused text Fail throws, so the member keeps its former value and the exchange stops
   // here.
   if (!ParseInt(pControl->GetWindowText(), value))
      pDX->Fail(kParseIntPrompt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
   CWnd* pControl = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC));
   if (pDX->m_bSaveAndValidate)
      pControl->GetWindowText(value);
   else
      pControl->SetWindowText(value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
   // Both limits are allowed. Fail returns to the last prepared control, so this check must
   // directly follow the DDX_ call for the same value.
   if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
      return;
   CString strPrompt;
   strPrompt.Format(kIntRangePrompt, minVal, maxVal);
   pDX->Fail(strPrompt);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
   HWND hWndControl = pDX->PrepareCtrl(nIDC);
   // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected; loading -1 clears the
   // selection in turn.
   if (pDX->m_bSaveAndValidate)
      index = static_cast<int>(::SendMessageW(hWndControl, CB_GETCURSEL, 0, 0));
   else
      ::SendMessageW(hWndControl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
   HWND hWndControl = pDX->PrepareCtrl(nIDC);
   CWnd* pControl = CWnd::FromHandle(hWndControl);
   if (!pDX->m_bSaveAndValidate)
   {
      // A drop-down list ignores the text when no entry matches.
      if (::SendMessageW(hWndControl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR)
         pControl->SetWindowText(value);
      return;
   }
   if (pControl->GetWindowTextLength() > 0)
   {
      pControl->GetWindowText(value);
      return;
   }
   // A drop-down list without a text of its own: the selected entry, if any.
   const LRESULT nIndex = ::SendMessageW(hWndControl, CB_GETCURSEL, 0, 0);
   // Emptied before the checks below, so a list with no selection saves an empty text rather than
   // the former value.
   value.Empty();
   if (nIndex == CB_ERR)
      return;
   // The length leaves out the terminating null, hence the extra unit in the buffer; an entry of 5
   // characters needs 6.
   const LRESULT nLength = ::SendMessageW(hWndControl, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0);
   if (nLength == CB_ERR)
      return;
   ::SendMessageW(hWndControl, CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                  reinterpret_cast<LPARAM>(value.GetBuffer(static_cast<int>(nLength) + 1)));
   // Sets the string's length from the terminator that CB_GETLBTEXT wrote.
   value.ReleaseBuffer();
}
