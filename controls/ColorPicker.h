// CColorPicker: a push button turned into a colour swatch with a drop-down palette, and DDX_ColorPicker.
#pragma once

#include "ColorPopup.h"
#include "ThemeHelper.h"

#include "afx/win/CDataExchange.h"
#include "afx/win/afxctrls.h"

class CColorPicker : public CButton
{
   DECLARE_DYNCREATE(CColorPicker)

public:
   CColorPicker();
   ~CColorPicker() override;

   COLORREF GetColor() const;
   // Shows the colour at once when the button exists.
   void SetColor(COLORREF clr);

   void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
   void PreSubclassWindow() override;
   int OnCreate(LPCREATESTRUCT lpCreateStruct);
   BOOL OnClicked();
   LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
   LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
   LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);

   DECLARE_MESSAGE_MAP()

private:
   void SizeToArrow();
   void DrawArrow(CDC* pDC, BOOL bSelected, BOOL bDisabled);
   void NotifyParent(UINT nMessage, COLORREF clr);
   void EndPopup(UINT nMessage, COLORREF clr);

   CThemeHelper m_theme;
   BOOL m_bPopupOpen;
   COLORREF m_clrColor;
   RECT m_rcArrow;
   CString m_strMoreColorsText;
};

// Moves a colour between a member and the picker that DDX_Control attached to nIDC
// earlier in the same exchange.
void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& value);
