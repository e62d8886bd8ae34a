// The common controls: CListCtrl with its CHeaderCtrl, CSpinButtonCtrl and CToolTipCtrl.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CHeaderCtrl : public CWnd
{
public:
   int GetItemCount() const;
   // The width that shows an item's whole text: the text in the header's font inside the
   // raised edge and the margin that the header keeps on either side of it.
   int GetItemTextFitWidth(int nItem) const;
};

class CListCtrl : public CWnd
{
public:
   int GetItemCount() const;
   int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                    int nSubItem = -1);
   int GetColumnWidth(int nCol) const;
   BOOL SetColumnWidth(int nCol, int cx);
   // The list's header, valid while the list lives.
   CHeaderCtrl* GetHeaderCtrl();
   DWORD GetExtendedStyle() const;
   DWORD SetExtendedStyle(DWORD dwNewStyle);

   int InsertItem(int nItem, LPCTSTR lpszItem);
   BOOL DeleteItem(int nItem);
   CString GetItemText(int nItem, int nSubItem) const;
   BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
   BOOL SetItemState(int nItem, UINT nState, UINT nMask);
   // The next item after nItem (-1: from the start) with the LVNI_ flags, or -1.
   int GetNextItem(int nItem, int nFlags) const;
   // Scrolls the list until the item shows whole.
   BOOL EnsureVisible(int nItem, BOOL bPartialOK);

private:
   // Stands for the header without owning it.
   CHeaderCtrl m_header;
};

class CSpinButtonCtrl : public CWnd
{
public:
   void SetRange(short nLower, short nUpper);
};

class CToolTipCtrl : public CWnd
{
public:
   BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
   // A tool over a rectangle of the window, with its text and id.
   BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, const RECT* lpRectTool, UINT_PTR nIDTool);
   // Lets the tips see the mouse messages of the windows they cover.
   void RelayEvent(MSG* pMsg);
};
