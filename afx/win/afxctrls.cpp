// The standard controls: creation, owner drawing, the combo box operations and its drop-down height.
#include "afxctrls.h"

#include <algorithm>

// Buttons are created from a rectangle and paint themselves when the parent reflects a draw
// request: OnChildNotify hands it to DrawItem, which derived classes override. The combo box
// methods send one message each, with CB_ERR as the failure answer where there is one.
// AfxFitComboDropHeight works on a bare handle and needs no object.
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
   // The edges become a size, and the id travels in the menu argument, which a child window takes
   // as its id.
   return CreateEx(0, L"BUTTON", lpszCaption, dwStyle, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   if (message != WM_DRAWITEM)
      return CWnd::OnChildNotify(message, wParam, lParam, pResult);
   DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
   *pResult = TRUE;
   return TRUE;
}

int CComboBox::GetCount() const
{
   return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const
{
   return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int nSelect)
{
   // An index of -1 clears the selection, and CB_ERR is then the normal answer.
   return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CComboBox::AddString(LPCTSTR lpszString)
{
   return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

void CComboBox::ResetContent()
{
   SendMessage(CB_RESETCONTENT);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
   return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                       reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
   return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                       reinterpret_cast<LPARAM>(lpszFind)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
   const int nLength = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
   if (nLength == CB_ERR)
   {
      rString.Empty();
      return;
   }
   // The length leaves out the terminating NUL, hence the extra place.
   SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(rString.GetBuffer(nLength + 1)));
   rString.ReleaseBuffer();
}

// The list drops down over the height that the combo box's window has beyond its closed
// part, so that height is set from the entries; the system keeps the closed part as it was.
void AfxFitComboDropHeight(HWND hWndCombo)
{
   // The type is a two-bit value, so both bits are compared: CBS_DROPDOWNLIST contains the
   // CBS_SIMPLE bit too. A simple combo box has no list to drop.
   if ((::GetWindowLongW(hWndCombo, GWL_STYLE) & 0x3) == CBS_SIMPLE)
      return;
   const int nCount = static_cast<int>(::SendMessageW(hWndCombo, CB_GETCOUNT, 0, 0));
   // An empty list gives 1 row, 12 entries give 12, and 50 give 30.
   const int nRows = std::max(1, std::min(nCount, kComboMaxVisibleRows));
   const int cyRow = static_cast<int>(::SendMessageW(hWndCombo, CB_GETITEMHEIGHT, 0, 0));
   RECT rcClosed;
   ::GetWindowRect(hWndCombo, &rcClosed);
   // Five rows of 16 pixels with 1-pixel borders make 82; a closed height of 23 then gives a
   // window height of 105.
   const int cyList = nRows * cyRow + 2 * ::GetSystemMetrics(SM_CYBORDER);
   ::SetWindowPos(hWndCombo, nullptr, 0, 0, rcClosed.right - rcClosed.left, rcClosed.bottom - rcClosed.top + cyList,
                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
