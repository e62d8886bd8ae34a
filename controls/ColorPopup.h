// CColorPopup: the palette window a colour picker drops down, with the picker messages they exchange.
#pragma once

#include "afx/win/CWnd.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxgdi.h"

// Messages between the popup, its picker and the picker's parent; wParam is always a
// COLORREF. The popup sends lParam 0; the picker sends its parent its control id.
#define CLRN_HOVER (WM_USER + 1001)
#define CLRN_DROPDOWN (WM_USER + 1002)
#define CLRN_CLOSEUP (WM_USER + 1003)
#define CLRN_OK (WM_USER + 1004)
#define CLRN_CANCEL (WM_USER + 1005)

// Lives on the heap from the picker's click until its window is destroyed, then deletes
// itself; it reports the author's choice to its owner and holds the mouse capture meanwhile.
class CColorPopup : public CWnd
{
public:
   CColorPopup(POINT ptTopLeft, COLORREF clrStart, CWnd* pOwner, LPCTSTR pszMoreColorsText);
   ~CColorPopup() override;

   BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
   void OnNcDestroy();
   void OnLButtonUp(UINT nFlags, POINT point);
   void OnPaint();
   void OnMouseMove(UINT nFlags, POINT point);
   void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
   BOOL OnQueryNewPalette();
   void OnPaletteChanged(CWnd* pFocusWnd);
   void OnKillFocus(CWnd* pNewWnd);
   void OnActivateApp(BOOL bActive, DWORD dwThreadID);

   DECLARE_MESSAGE_MAP()

private:
   void Initialise();
   void CreatePopupWindow(POINT ptTopLeft);
   int GetIndex(int nRow, int nColumn) const;
   int GetRow(int nIndex) const;
   int GetColumn(int nIndex) const;
   BOOL GetEntryRect(int nIndex, RECT* pRect) const;
   void LayOut();
   void CreateToolTips();
   void FindStartEntry(COLORREF clr);
   void DrawEntry(CDC* pDC, int nIndex);
   void DrawColorEntry(CDC* pDC, int nIndex);
   void DrawMoreColorsEntry(CDC* pDC);
   BOOL IsHighlighted(int nIndex) const;
   void SetHot(int nIndex);
   int GetKeyTarget(UINT nChar) const;
   void EndPick(UINT nMessage);

   int m_nColors;
   int m_nColumns;
   int m_nRows;
   int m_nBoxSize;
   int m_nMargin;
   int m_nHot;
   int m_nStart;
   CString m_strMoreColorsText;
   RECT m_rcMoreColors;
   RECT m_rcWindow;
   CFont m_font;
   CPalette m_palette;
   COLORREF m_clrStart;
   COLORREF m_clrChosen;
   CToolTipCtrl m_toolTip;
   CWnd* m_pOwner;
   BOOL m_bDialogOpen;
};
