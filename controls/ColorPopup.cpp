// CColorPopup: layout at the screen's resolution, drawing, hot tracking by mouse and keys, and the report.
#include "ColorPopup.h"

#include "extension/NamedColors.h"

#include "afx/win/afxdlgs.h"

#include <vector>

namespace
{
// Both markers are negative, so neither can be mistaken for an index into g_namedColors, which
// starts at 0. GetIndex, GetRow and GetColumn pass kMoreColors through unchanged, so that entry
// can be handled like a cell although it has no row or column.
const int kMoreColors = -2;
const int kNoEntry = -1;
const int kColumns = 14;

const COLORREF kHighlightFill = RGB(252, 241, 194);
const COLORREF kHighlightFrame = RGB(242, 149, 54);

// One cell is 18 pixels at 96 dpi. The scale is 1/96 as a single-precision number, a
// little more than 1/96, so that 120 dpi gives 22 and 144 dpi gives 27.
const float kPixelsPerDot = 0.010416667f;
const float kBoxSizeAt96 = 18.0f;

// The metrics structure as it was before iPaddedBorderWidth: every system accepts that size.
const UINT kNonClientMetricsSize = 500;

// The version number that Windows requires in every LOGPALETTE.
const WORD kPaletteVersion = 0x300;

// A DC for the null window covers the whole screen, so this works before the popup has a window.
// The horizontal resolution serves for both directions, as the cells are square.
int ScreenDpi()
{
   CClientDC dc(static_cast<HWND>(nullptr));
   return dc.GetDeviceCaps(LOGPIXELSX);
}

int Width(const RECT& rc)
{
   return rc.right - rc.left;
}

int Height(const RECT& rc)
{
   return rc.bottom - rc.top;
}
}  // namespace

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
   ON_WM_NCDESTROY()
   ON_WM_LBUTTONUP()
   ON_WM_PAINT()
   ON_WM_MOUSEMOVE()
   ON_WM_KEYDOWN()
   ON_WM_QUERYNEWPALETTE()
   ON_WM_PALETTECHANGED()
   ON_WM_KILLFOCUS()
   ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(POINT ptTopLeft, COLORREF clrStart, CWnd* pOwner, LPCTSTR pszMoreColorsText)
   : m_nColors(kNamedColorCount), m_nColumns(kColumns), m_nRows(0), m_nBoxSize(0), m_nMargin(0),
     m_nHot(kNoEntry), m_nStart(kNoEntry), m_strMoreColorsText(pszMoreColorsText), m_rcMoreColors(),
     m_rcWindow(), m_clrStart(clrStart), m_clrChosen(clrStart), m_pOwner(pOwner), m_bDialogOpen(FALSE)
{
   Initialise();
   CreatePopupWindow(ptTopLeft);
}

CColorPopup::~CColorPopup() = default;

// Needs no window, and must run before CreatePopupWindow, whose layout uses the row count, box
// size, margin and font set here.
void CColorPopup::Initialise()
{
   // Rounds up so that a partly filled last row counts: 30 colours in 14 columns would give 2 + 1
   // = 3 rows.
   m_nRows = m_nColors / m_nColumns + (m_nColors % m_nColumns != 0 ? 1 : 0);
   m_nBoxSize = static_cast<int>(static_cast<float>(ScreenDpi()) * kPixelsPerDot * kBoxSizeAt96);
   m_nMargin = ::GetSystemMetrics(SM_CXEDGE);
   // DrawColorEntry insets the swatch by the margin plus one pixel on each side. With a margin of
   // 2, an 18-pixel box leaves 18 - 4 - 2 = 12 pixels; a box that would leave fewer than 5 is
   // enlarged to leave exactly 5.
   if (m_nBoxSize - 2 * m_nMargin - 2 < 5)
      m_nBoxSize = 2 * m_nMargin + 7;

   NONCLIENTMETRICSW ncm = {};
   ncm.cbSize = kNonClientMetricsSize;
   if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &ncm, 0))
      m_font.CreateFontIndirect(&ncm.lfMessageFont);

   // LOGPALETTE already contains one entry, so only m_nColors - 1 more are added to its size.
   std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (m_nColors - 1) * sizeof(PALETTEENTRY));
   auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
   pLogPalette->palVersion = kPaletteVersion;
   pLogPalette->palNumEntries = static_cast<WORD>(m_nColors);
   for (int i = 0; i < m_nColors; ++i)
   {
      const COLORREF clr = g_namedColors[i].clr;
      pLogPalette->palPalEntry[i] = PALETTEENTRY{ GetRValue(clr), GetGValue(clr), GetBValue(clr), 0 };
   }
   m_palette.CreatePalette(pLogPalette);
}

void CColorPopup::CreatePopupWindow(POINT ptTopLeft)
{
   // Windows takes a system colour index plus one in place of a background brush handle.
   LPCTSTR pszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
   // The 100 by 100 size is only a placeholder: LayOut measures the text with the window's own DC
   // and then sets the real size.
   if (pszClass == nullptr ||
       !CreateEx(0, pszClass, _T(""), WS_POPUP | WS_VISIBLE, ptTopLeft.x, ptTopLeft.y, 100, 100,
                 m_pOwner->GetSafeHwnd(), nullptr))
      return;
   LayOut();
   CreateToolTips();
   FindStartEntry(m_clrStart);
   ::SetCapture(m_hWnd);
}

// Turns a cell into an index: row 1, column 3 of 14 columns is 17. The last check catches the
// unfilled end of the last row; with 30 colours, row 2, column 5 would be 33 and gives kNoEntry.
int CColorPopup::GetIndex(int nRow, int nColumn) const
{
   if (nRow == kMoreColors || nColumn == kMoreColors)
      return kMoreColors;
   if (nRow < 0 || nColumn < 0 || nRow >= m_nRows || nColumn >= m_nColumns)
      return kNoEntry;
   const int nIndex = nColumn + nRow * m_nColumns;
   return nIndex < m_nColors ? nIndex : kNoEntry;
}

int CColorPopup::GetRow(int nIndex) const
{
   if (nIndex == kMoreColors)
      return kMoreColors;
   if (nIndex < 0 || nIndex >= m_nColors)
      return kNoEntry;
   return nIndex / m_nColumns;
}

int CColorPopup::GetColumn(int nIndex) const
{
   if (nIndex == kMoreColors)
      return kMoreColors;
   if (nIndex < 0 || nIndex >= m_nColors)
      return kNoEntry;
   return nIndex % m_nColumns;
}

// The rectangle is in client coordinates. With 18-pixel boxes and a margin of 2, index 17 (row 1,
// column 3) gets left 56, top 20, right 74, bottom 38. When FALSE comes back, *pRect is left
// untouched.
BOOL CColorPopup::GetEntryRect(int nIndex, RECT* pRect) const
{
   if (nIndex == kMoreColors)
   {
      *pRect = m_rcMoreColors;
      return TRUE;
   }
   if (nIndex < 0 || nIndex >= m_nColors)
      return FALSE;
   const int nLeft = GetColumn(nIndex) * m_nBoxSize + m_nMargin;
   const int nTop = GetRow(nIndex) * m_nBoxSize + m_nMargin;
   *pRect = RECT{ nLeft, nTop, nLeft + m_nBoxSize, nTop + m_nBoxSize };
   return TRUE;
}

// Keeps two coordinate systems apart: m_rcWindow is in screen coordinates, as OnLButtonUp expects,
// while m_rcMoreColors is relative to the client area, as the drawing code expects.
void CColorPopup::LayOut()
{
   const int m = m_nMargin;
   const int b = m_nBoxSize;
   SIZE sizeText = {};
   {
      CClientDC dc(this);
      HGDIOBJ hOldFont = dc.SelectObject(&m_font);
      sizeText = dc.GetTextExtent(m_strMoreColorsText, m_strMoreColorsText.GetLength());
      dc.SelectObject(hOldFont);
   }
   const int nTextWidth = sizeText.cx + 2 * m;
   const int nTextHeight = sizeText.cy + 4 * m + 2;

   RECT rc;
   GetWindowRect(&rc);
   // Fourteen 18-pixel boxes and two margins of 2 make the window 256 wide. A longer "More Colors"
   // text widens it, and the grid then stays at the left with an empty strip beside it.
   m_rcWindow = RECT{ rc.left, rc.top, rc.left + m_nColumns * b + 2 * m, rc.top + m_nRows * b + 2 * m };
   if (nTextWidth > Width(m_rcWindow))
      m_rcWindow.right = m_rcWindow.left + nTextWidth;
   const int nWidth = Width(m_rcWindow);
   const int nHeight = Height(m_rcWindow);
   m_rcMoreColors = RECT{ m, nHeight, nWidth - m, nHeight + m + nTextHeight };
   // The entry takes m + nTextHeight of this height, which leaves two margins free below it.
   m_rcWindow.bottom += 3 * m + nTextHeight;

   const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
   const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
   if (m_rcWindow.right > cxScreen)
      ::OffsetRect(&m_rcWindow, cxScreen - m_rcWindow.right, 0);
   // Checked after the right edge, so that on a screen narrower than the popup the left edge stays
   // visible.
   if (m_rcWindow.left < 0)
      ::OffsetRect(&m_rcWindow, -m_rcWindow.left, 0);
   if (m_rcWindow.bottom > cyScreen)
   {
      // Above the picker instead of below it.
      RECT rcOwner = {};
      m_pOwner->GetWindowRect(&rcOwner);
      ::OffsetRect(&m_rcWindow, 0, -(Height(m_rcWindow) + Height(rcOwner)));
   }
   MoveWindow(&m_rcWindow, TRUE);
}

void CColorPopup::CreateToolTips()
{
   // Without a tool tip window the popup still works; PreTranslateMessage then relays nothing to
   // it.
   if (!m_toolTip.Create(this))
      return;
   // Each cell has a tool of its own, so that each shows its own name.
   for (int i = 0; i < m_nColors; ++i)
   {
      RECT rc;
      GetEntryRect(i, &rc);
      m_toolTip.AddTool(this, g_namedColors[i].pszName, &rc, static_cast<UINT_PTR>(i) + 1);
   }
}

// A colour that is not in the table marks "More Colors" as the start entry. If the table holds the
// same colour twice, the first cell is marked.
void CColorPopup::FindStartEntry(COLORREF clr)
{
   m_nStart = kMoreColors;
   for (int i = 0; i < m_nColors; ++i)
   {
      if (g_namedColors[i].clr == clr)
      {
         m_nStart = i;
         return;
      }
   }
}

BOOL CColorPopup::PreTranslateMessage(MSG* pMsg)
{
   if (m_toolTip.m_hWnd != nullptr)
      m_toolTip.RelayEvent(pMsg);
   // Buttons release the capture after reporting the click that opened the popup.
   if (::GetCapture() != m_hWnd)
      ::SetCapture(m_hWnd);
   return CWnd::PreTranslateMessage(pMsg);
}

// The start entry stays highlighted while another one is hot, so two entries can be lit at once.
BOOL CColorPopup::IsHighlighted(int nIndex) const
{
   return nIndex == m_nHot || nIndex == m_nStart;
}

void CColorPopup::DrawEntry(CDC* pDC, int nIndex)
{
   if (nIndex == kMoreColors)
      DrawMoreColorsEntry(pDC);
   else if (nIndex >= 0 && nIndex < m_nColors)
      DrawColorEntry(pDC, nIndex);
}

void CColorPopup::DrawColorEntry(CDC* pDC, int nIndex)
{
   RECT rc;
   GetEntryRect(nIndex, &rc);
   // Only palette devices need the logical palette; on others PALETTERGB below acts like a plain
   // RGB value.
   const BOOL bPalette = (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 && m_palette.GetSafeHandle() != nullptr;
   HPALETTE hOldPalette = nullptr;
   if (bPalette)
   {
      hOldPalette = pDC->SelectPalette(m_palette, FALSE);
      pDC->RealizePalette();
   }

   if (IsHighlighted(nIndex))
   {
      pDC->FillSolidRect(&rc, kHighlightFill);
      pDC->Draw3dRect(&rc, kHighlightFrame, kHighlightFrame);
   }
   else
   {
      pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
   }

   ::InflateRect(&rc, -(m_nMargin + 1), -(m_nMargin + 1));
   const COLORREF clr = g_namedColors[nIndex].clr;
   CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
   CBrush brush(PALETTERGB(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
   HPEN hOldPen = pDC->SelectObject(&pen);
   HBRUSH hOldBrush = pDC->SelectObject(&brush);
   pDC->Rectangle(&rc);
   // The pen and brush must leave the DC before their destructors run, as GDI objects must not be
   // deleted while selected.
   pDC->SelectObject(hOldPen);
   pDC->SelectObject(hOldBrush);

   if (bPalette)
      pDC->SelectPalette(hOldPalette, FALSE);
}

void CColorPopup::DrawMoreColorsEntry(CDC* pDC)
{
   const int m = m_nMargin;
   RECT rc = m_rcMoreColors;
   rc.top += 2 * m;
   pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));

   // A shadow line above a highlight line gives an etched separator, inset by two margins at each
   // end. It lies in the gap that the shift of rc.top kept out of the entry's own fill.
   const int nLineLeft = m_rcMoreColors.left + 2 * m;
   const int nLineWidth = Width(m_rcMoreColors) - 4 * m;
   pDC->FillSolidRect(nLineLeft, m_rcMoreColors.top, nLineWidth, 1, ::GetSysColor(COLOR_BTNSHADOW));
   pDC->FillSolidRect(nLineLeft, m_rcMoreColors.top + 1, nLineWidth, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));

   ::InflateRect(&rc, -1, -1);
   if (IsHighlighted(kMoreColors))
   {
      pDC->FillSolidRect(&rc, kHighlightFill);
      pDC->Draw3dRect(&rc, kHighlightFrame, kHighlightFrame);
   }
   else
   {
      pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
   }

   HGDIOBJ hOldFont = pDC->SelectObject(&m_font);
   const int nOldMode = pDC->SetBkMode(TRANSPARENT);
   pDC->DrawText(m_strMoreColorsText, m_strMoreColorsText.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
   pDC->SetBkMode(nOldMode);
   pDC->SelectObject(hOldFont);
}

void CColorPopup::OnPaint()
{
   CPaintDC dc(this);
   RECT rcClient;
   GetClientRect(&rcClient);

   // One off-screen picture and one copy, so that the swatches never flicker.
   CDC dcMemory;
   CBitmap bitmap;
   // On failure nothing is drawn, but CPaintDC still validates the window, so WM_PAINT does not
   // repeat endlessly.
   if (!dcMemory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, Width(rcClient), Height(rcClient)))
      return;
   HBITMAP hOldBitmap = dcMemory.SelectObject(&bitmap);
   dcMemory.FillSolidRect(&rcClient, ::GetSysColor(COLOR_WINDOW));
   for (int i = 0; i < m_nColors; ++i)
      DrawEntry(&dcMemory, i);
   DrawEntry(&dcMemory, kMoreColors);
   const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
   // Drawn last, so that no entry can paint over the frame.
   dcMemory.Draw3dRect(&rcClient, clrShadow, clrShadow);
   dc.BitBlt(0, 0, Width(rcClient), Height(rcClient), &dcMemory, 0, 0, SRCCOPY);
   dcMemory.SelectObject(hOldBitmap);
}

void CColorPopup::OnMouseMove(UINT, POINT point)
{
   // The popup holds the mouse capture, so moves outside the window arrive too and the coordinates
   // may be negative.
   point.x -= m_nMargin;
   point.y -= m_nMargin;
   int nIndex = kMoreColors;
   if (!::PtInRect(&m_rcMoreColors, point))
   {
      // Integer division rounds toward zero: with 18-pixel boxes, -5 still gives 0, while -18
      // gives -1 and thus no entry.
      nIndex = GetIndex(point.y / m_nBoxSize, point.x / m_nBoxSize);
      // Far left of or above the grid the division gives -2, no entry of the grid.
      if (nIndex == kMoreColors)
         nIndex = kNoEntry;
   }
   // The strip right of the grid and the gap above "More Colors..." keep the hot entry.
   if (nIndex != kNoEntry && nIndex != m_nHot)
      SetHot(nIndex);
   Default();
}

// Moves the highlight by redrawing only the two entries concerned, straight to the window, and
// tells the owner about the colour so that it can follow before anything is chosen.
void CColorPopup::SetHot(int nIndex)
{
   CClientDC dc(this);
   if (m_nHot != kNoEntry)
   {
      const int nOld = m_nHot;
      // Cleared before the redraw because DrawEntry asks IsHighlighted; otherwise the old entry
      // would be painted as still hot.
      m_nHot = kNoEntry;
      DrawEntry(&dc, nOld);
   }
   m_nHot = nIndex;
   DrawEntry(&dc, nIndex);

   if (nIndex == kMoreColors)
   {
      // This entry has no colour of its own, so the owner is given the start colour. m_clrChosen
      // may keep the last cell's colour, since EndPick replaces it with the dialog's result or the
      // start colour.
      m_pOwner->SendMessage(CLRN_HOVER, m_clrStart, 0);
      return;
   }
   if (nIndex < 0 || nIndex >= m_nColors)
      return;
   m_clrChosen = g_namedColors[nIndex].clr;
   m_pOwner->SendMessage(CLRN_HOVER, m_clrChosen, 0);
}

// Where an arrow key moves the hot entry; with nothing hot, every arrow reaches "More Colors...".
int CColorPopup::GetKeyTarget(UINT nChar) const
{
   const int nLast = m_nColors - 1;
   const int r = GetRow(m_nHot);
   const int c = GetColumn(m_nHot);
   const BOOL bMoreColors = m_nHot == kMoreColors;
   int nTarget = kNoEntry;
   switch (nChar)
   {
   case VK_DOWN:
      nTarget = bMoreColors ? 0 : GetIndex(r + 1, c);
      break;
   case VK_UP:
      nTarget = bMoreColors ? nLast : (r > 0 ? GetIndex(r - 1, c) : kMoreColors);
      break;
   case VK_RIGHT:
      if (bMoreColors)
         nTarget = 0;
      else
         nTarget = c < m_nColumns - 1 ? GetIndex(r, c + 1) : GetIndex(r + 1, 0);
      break;
   case VK_LEFT:
      if (bMoreColors)
         nTarget = nLast;
      else if (c > 0)
         nTarget = GetIndex(r, c - 1);
      else
         nTarget = r > 0 ? GetIndex(r - 1, m_nColumns - 1) : kMoreColors;
      break;
   default:
      break;
   }
   // Leaving the grid, for instance downwards from the last row, ends on "More Colors", which
   // closes the cycle: Down from there goes to the first cell and Up to the last.
   return nTarget == kNoEntry ? kMoreColors : nTarget;
}

void CColorPopup::OnKeyDown(UINT nChar, UINT, UINT)
{
   switch (nChar)
   {
   case VK_RETURN:
   case VK_SPACE:
      // With nothing hot, m_clrChosen still holds the start colour, so Enter confirms it
      // unchanged. The return matters: EndPick may have deleted this object, and Default() would
      // then use it.
      EndPick(CLRN_OK);
      return;
   case VK_ESCAPE:
      m_clrChosen = m_clrStart;
      EndPick(CLRN_CANCEL);
      return;
   case VK_DOWN:
   case VK_UP:
   case VK_RIGHT:
   case VK_LEFT:
      SetHot(GetKeyTarget(nChar));
      break;
   default:
      break;
   }
   Default();
}

void CColorPopup::OnLButtonUp(UINT, POINT)
{
   // Must come before EndPick, after which the object may be gone.
   Default();
   const DWORD dwPos = ::GetMessagePos();
   // The halves are read as signed because screen coordinates are negative on a monitor to the
   // left of or above the primary one.
   const POINT ptScreen = { static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)) };
   EndPick(::PtInRect(&m_rcWindow, ptScreen) ? CLRN_OK : CLRN_CANCEL);
}

// Reports the choice to the owner and destroys the window, which deletes the object: no
// member may be touched after the last step. While the colour dialog is open, a second,
// re-entrant call reports a cancellation but leaves the window to the first call.
void CColorPopup::EndPick(UINT nMessage)
{
   ::ReleaseCapture();
   // Hovering has overwritten m_clrChosen, so a cancelled pick has to report the original colour
   // again.
   if (nMessage == CLRN_CANCEL)
      m_clrChosen = m_clrStart;
   if (nMessage == CLRN_OK && m_nHot == kMoreColors)
   {
      // Set before the window is hidden and the dialog runs, as messages handled meanwhile, such
      // as OnActivateApp, can call EndPick again.
      m_bDialogOpen = TRUE;
      // The palette gives way to the colour dialog, which is modal for the picker's dialog:
      // neither takes input until the choice is made.
      ShowWindow(SW_HIDE);
      CColorDialog dlg(m_clrStart, CC_FULLOPEN | CC_ANYCOLOR, m_pOwner);
      if (dlg.DoModal() == IDOK)
      {
         m_clrChosen = dlg.GetColor();
      }
      else
      {
         nMessage = CLRN_CANCEL;
         m_clrChosen = m_clrStart;
      }
      // Cleared before the test below, so that this outer call does destroy the window.
      m_bDialogOpen = FALSE;
   }
   // SendMessage returns only after the owner has handled the report, so the popup still exists
   // during that time.
   m_pOwner->SendMessage(nMessage, m_clrChosen, 0);
   if (!m_bDialogOpen)
      DestroyWindow();
}

BOOL CColorPopup::OnQueryNewPalette()
{
   Invalidate(TRUE);
   return static_cast<BOOL>(Default());
}

void CColorPopup::OnPaletteChanged(CWnd* pFocusWnd)
{
   Default();
   // Skips a change that this window caused itself, since repainting for it would realise the
   // palette once more.
   if (pFocusWnd == nullptr || pFocusWnd->m_hWnd != m_hWnd)
      Invalidate(TRUE);
}

// Gives up the capture but does not end the pick; only a key, a button release or the deactivation
// of the application does that.
void CColorPopup::OnKillFocus(CWnd*)
{
   Default();
   ::ReleaseCapture();
}

void CColorPopup::OnActivateApp(BOOL bActive, DWORD)
{
   Default();
   if (!bActive)
      EndPick(CLRN_CANCEL);
}

void CColorPopup::OnNcDestroy()
{
   CWnd::OnNcDestroy();
   // The popup owns itself, so it must be allocated with new, and its creator must not use the
   // pointer once the window is destroyed. The base class handler runs first because it still
   // needs the object.
   delete this;
}
