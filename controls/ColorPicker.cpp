// CColorPicker: sizing to its arrow, drawing the swatch, opening the palette and taking its report.
#include "ColorPicker.h"

#include <algorithm>
#include <stdexcept>

namespace
{
const TCHAR kMoreColorsText[] = _T("More Colors...");
// Part and state numbers have a meaning only within a theme class, so the constants below belong
// to this name.
const WCHAR kArrowThemeClass[] = L"COMBOBOX";
// The combo box's drop-down button, normal and pressed.
const int kThemeDropDownPart = 1;
const int kThemeStateNormal = 1;
const int kThemeStatePressed = 3;
}  // namespace

IMPLEMENT_DYNCREATE(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
   ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
   ON_WM_CREATE()
   ON_MESSAGE(CLRN_OK, OnSelEndOK)
   ON_MESSAGE(CLRN_CANCEL, OnSelEndCancel)
   ON_MESSAGE(CLRN_HOVER, OnSelChange)
END_MESSAGE_MAP()

CColorPicker::CColorPicker()
   : m_bPopupOpen(FALSE), m_clrColor(::GetSysColor(COLOR_BTNFACE)), m_rcArrow(), m_strMoreColorsText(kMoreColorsText)
{
}

CColorPicker::~CColorPicker() = default;

COLORREF CColorPicker::GetColor() const
{
   return m_clrColor;
}

// A picker without a window only stores the colour, and DrawItem uses it at the first paint. With
// a window the repaint happens before the call returns, so all that DrawItem reads must be set
// beforehand.
void CColorPicker::SetColor(COLORREF clr)
{
   m_clrColor = clr;
   if (m_hWnd != nullptr)
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorPicker::PreSubclassWindow()
{
   // The owner-draw style makes Windows request the picture through WM_DRAWITEM, which ends in
   // DrawItem.
   ModifyStyle(0, BS_OWNERDRAW);
   CButton::PreSubclassWindow();
   SizeToArrow();
}

int CColorPicker::OnCreate(LPCREATESTRUCT)
{
   if (Default() == -1)
      return -1;
   SizeToArrow();
   return 0;
}

// As high as the arrow with an edge above and below, and at least wide enough for the
// arrow twice; the arrow stands at the right end.
void CColorPicker::SizeToArrow()
{
   // With edges of 2 and scroll thumbs of 17 pixels the arrow is 17 square, the button 21 high and
   // at least 38 wide. In a client area of 38 by 21 the arrow then covers x 19 to 36 and y 2 to
   // 19.
   const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
   const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
   const int nWidth = std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge);
   const int nHeight = std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * cyEdge);
   const int nArrow = std::max(nWidth, nHeight);

   RECT rc;
   GetWindowRect(&rc);
   ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
   MoveWindow(rc.left, rc.top, std::max(static_cast<int>(rc.right - rc.left), 2 * (nArrow + cxEdge)),
              nArrow + 2 * cyEdge, TRUE);

   // Read again because MoveWindow has changed the size; the arrow is kept in client coordinates,
   // as drawing needs them.
   GetWindowRect(&rc);
   ScreenToClient(&rc);
   m_rcArrow = RECT{ rc.right - nArrow - cxEdge, rc.top + cyEdge, rc.right - cxEdge, rc.bottom - cyEdge };
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
   CDC dc;
   dc.Attach(lpDrawItemStruct->hDC);
   // While the palette is open the arrow is drawn pressed, though the button itself has been
   // released.
   const UINT nState = lpDrawItemStruct->itemState | (m_bPopupOpen ? ODS_SELECTED : 0);
   const BOOL bDisabled = (nState & ODS_DISABLED) != 0;
   RECT rc = lpDrawItemStruct->rcItem;

   DrawArrow(&dc, (nState & ODS_SELECTED) != 0, bDisabled);

   const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
   dc.Draw3dRect(&rc, clrShadow, clrShadow);

   ::InflateRect(&rc, -3, -3);
   rc.right -= m_rcArrow.right - m_rcArrow.left;
   // With the null pen, Rectangle fills one pixel less at the right and bottom; this makes up for
   // the lost bottom row.
   rc.bottom += 1;
   const COLORREF clrSwatch = bDisabled || m_clrColor == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNFACE) : m_clrColor;
   CBrush brush(clrSwatch);
   HBRUSH hOldBrush = dc.SelectObject(&brush);
   HGDIOBJ hOldPen = dc.SelectStockObject(NULL_PEN);
   dc.Rectangle(&rc);
   // The old objects go back before the brush is destroyed, since GDI must not delete a selected
   // object.
   dc.SelectObject(hOldPen);
   dc.SelectObject(hOldBrush);

   if (nState & ODS_FOCUS)
   {
      ::InflateRect(&rc, -1, -1);
      dc.DrawFocusRect(&rc);
   }
   // The device context belongs to the system; without Detach the destructor of CDC would delete
   // it.
   dc.Detach();
}

// Themed when the application uses visual styles and the theme opens; the classic scroll
// arrow otherwise, so that a picker never lacks its arrow.
void CColorPicker::DrawArrow(CDC* pDC, BOOL bSelected, BOOL bDisabled)
{
   if (m_theme.IsAppThemed())
   {
      CWnd* pMainWnd = AfxGetMainWnd();
      if (m_theme.OpenThemeData(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, kArrowThemeClass) != nullptr)
      {
         m_theme.DrawThemeBackground(*pDC, kThemeDropDownPart, bSelected ? kThemeStatePressed : kThemeStateNormal,
                                     &m_rcArrow, &m_rcArrow);
         m_theme.CloseThemeData(TRUE);
         return;
      }
   }
   RECT rc = m_rcArrow;
   pDC->DrawFrameControl(&rc, DFC_SCROLL,
                         DFCS_SCROLLDOWN | (bSelected ? DFCS_PUSHED : 0) | (bDisabled ? DFCS_INACTIVE : 0));
}

BOOL CColorPicker::OnClicked()
{
   m_bPopupOpen = TRUE;
   RECT rc;
   GetWindowRect(&rc);
   // The palette owns itself and goes away with its window; nothing keeps a pointer to it.
   // One whose window could not be made has nothing to go away with.
   auto* pPopup = new CColorPopup(POINT{ rc.left, rc.bottom }, GetColor(), this, m_strMoreColorsText);
   if (pPopup->GetSafeHwnd() == nullptr)
      delete pPopup;
   NotifyParent(CLRN_DROPDOWN, GetColor());
   // TRUE ends the reflected notification here, so the parent gets no BN_CLICKED, only the CLRN_
   // messages.
   return TRUE;
}

// The parent gets the colour in wParam and the control's id in lParam, and has handled the message
// when this returns.
void CColorPicker::NotifyParent(UINT nMessage, COLORREF clr)
{
   HWND hWndParent = ::GetParent(m_hWnd);
   if (hWndParent != nullptr)
      ::SendMessageW(hWndParent, nMessage, clr, static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColorPicker::EndPopup(UINT nMessage, COLORREF clr)
{
   // Cleared before SetColor, whose immediate repaint reads it and would otherwise still show the
   // arrow pressed. The parent hears of the closing first and of the result second.
   m_bPopupOpen = FALSE;
   SetColor(clr);
   NotifyParent(CLRN_CLOSEUP, clr);
   NotifyParent(nMessage, clr);
}

LRESULT CColorPicker::OnSelEndOK(WPARAM wParam, LPARAM)
{
   EndPopup(CLRN_OK, static_cast<COLORREF>(wParam));
   return 1;
}

LRESULT CColorPicker::OnSelEndCancel(WPARAM wParam, LPARAM)
{
   // On a cancellation the palette sends the colour it was opened with, so storing it undoes
   // nothing the user chose earlier.
   EndPopup(CLRN_CANCEL, static_cast<COLORREF>(wParam));
   return 1;
}

LRESULT CColorPicker::OnSelChange(WPARAM wParam, LPARAM)
{
   // Hovering is only passed on; the picker's own colour stays until the palette ends.
   NotifyParent(CLRN_HOVER, static_cast<COLORREF>(wParam));
   return 1;
}

void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& value)
{
   // The permanent map holds only windows with an attached C++ object, so a control without one
   // gives null here and not a temporary wrapper.
   CWnd* pControl = CWnd::FromHandlePermanent(pDX->PrepareCtrl(nIDC));
   if (pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CColorPicker)))
      throw std::logic_error("colour exchange with a control that is not an attached colour picker");
   auto* pPicker = static_cast<CColorPicker*>(pControl);
   if (pDX->m_bSaveAndValidate)
      value = pPicker->GetColor();
   else
      pPicker->SetColor(value);
}
