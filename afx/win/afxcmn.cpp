// The common controls: the list, header, spin and tool tip operations.
#include "afxcmn.h"

#include "afxgdi.h"

#include <iterator>

int CHeaderCtrl::GetItemCount() const
{
   return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}

// Reads the item's text back from the header, measures it and adds the space on both sides: a text
// 60 wide with a margin of 6 and an edge of 2 gives 60 + 2 * (6 + 2) = 76. An item that cannot be
// read gives 0.
int CHeaderCtrl::GetItemTextFitWidth(int nItem) const
{
   wchar_t szText[256] = L"";
   HDITEMW item = {};
   item.mask = HDI_TEXT;
   item.pszText = szText;
   // The size counts the terminator, so at most 255 characters are measured.
   item.cchTextMax = static_cast<int>(std::size(szText));
   if (!SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)))
      return 0;
   CClientDC dc(m_hWnd);
   // A new device context does not carry the control's font, so measuring without this would give
   // the wrong width. The old font goes back in before dc is destroyed.
   const HGDIOBJ hOldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
   const int nText = dc.GetTextExtent(szText, lstrlenW(szText)).cx;
   dc.SelectObject(hOldFont);
   const int nMargin = static_cast<int>(SendMessage(HDM_GETBITMAPMARGIN));
   return nText + 2 * (nMargin + ::GetSystemMetrics(SM_CXEDGE));
}

int CListCtrl::GetItemCount() const
{
   return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
   LVCOLUMNW column = {};
   column.mask = LVCF_FMT | LVCF_TEXT;
   column.fmt = nFormat;
   column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
   // -1 stands for "not given": the list reads only fields named in the mask, so the column then
   // keeps the control's default.
   if (nWidth != -1)
   {
      column.mask |= LVCF_WIDTH;
      column.cx = nWidth;
   }
   if (nSubItem != -1)
   {
      column.mask |= LVCF_SUBITEM;
      column.iSubItem = nSubItem;
   }
   return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::GetColumnWidth(int nCol) const
{
   return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
   return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
   // The handle is asked for anew on each call and stored without Attach or SubclassWindow, so the
   // header's messages do not pass through m_header.
   m_header.m_hWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
   return m_header.m_hWnd != nullptr ? &m_header : nullptr;
}

DWORD CListCtrl::GetExtendedStyle() const
{
   return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
   // The zero mask makes the list replace all its extended styles; to add one, combine it with
   // GetExtendedStyle first. The answer is the previous set.
   return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
   LVITEMW item = {};
   item.mask = LVIF_TEXT;
   item.iItem = nItem;
   item.pszText = const_cast<LPTSTR>(lpszItem);
   return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::DeleteItem(int nItem)
{
   // Later items move down by one, so a loop that deletes several should run from the highest
   // index.
   return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
   // The list answers the length it copied; a full buffer may mean a longer text.
   CString str;
   for (int nSize = 256;; nSize *= 2)
   {
      LVITEMW item = {};
      item.iSubItem = nSubItem;
      item.pszText = str.GetBuffer(nSize);
      item.cchTextMax = nSize;
      const int nLength = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem),
                                                       reinterpret_cast<LPARAM>(&item)));
      // At most nSize - 1 characters fit beside the terminator. A text of 300 fills the first
      // buffer with 255, which is not below 255, so the second pass with 512 returns it whole.
      if (nLength < nSize - 1)
      {
         str.ReleaseBuffer(nLength);
         return str;
      }
   }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
   LVITEMW item = {};
   item.iSubItem = nSubItem;
   item.pszText = const_cast<LPTSTR>(lpszText);
   return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
   LVITEMW item = {};
   // Only the bits in nMask change: a zero nState with LVIS_SELECTED as the mask deselects the
   // item.
   item.state = nState;
   item.stateMask = nMask;
   return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
   return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
   return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
   // The message wants the upper limit in the low word, hence the swapped order: SetRange(1, 10)
   // sends 10 low and 1 high.
   SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
   return CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                   CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, const RECT* lpRectTool, UINT_PTR nIDTool)
{
   TTTOOLINFOW info = {};
   info.cbSize = sizeof(info);
   info.hwnd = pWnd->GetSafeHwnd();
   // With uFlags left at zero this is a plain id, not a window handle, and the tip does not
   // subclass the window; it learns of the mouse only through RelayEvent.
   info.uId = nIDTool;
   info.lpszText = const_cast<LPTSTR>(lpszText);
   if (lpRectTool != nullptr)
      info.rect = *lpRectTool;
   return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::RelayEvent(MSG* pMsg)
{
   SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
}
