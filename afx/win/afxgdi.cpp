// GDI wrappers: object ownership, device context life and the drawing calls.
#include "afxgdi.h"

// Ties GDI handles to objects so that they are released when the object goes. The create calls of
// pens, brushes, fonts, bitmaps and palettes all end in Attach, which takes ownership, and
// DeleteObject gives it up. A CDC may instead hold a borrowed handle, and m_bOwned tells whether
// DeleteDC really deletes it. The window DC classes borrow theirs from the system and hand it back
// in their own destructors, before the base destructor runs.
CGdiObject::~CGdiObject()
{
   DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
   // A failed create call arrives here as a null handle and becomes FALSE, so callers return this
   // result directly. An object already holding a handle must be emptied with DeleteObject before
   // it is created again.
   if (m_hObject != nullptr || hObject == nullptr)
      return FALSE;
   m_hObject = hObject;
   return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
   HGDIOBJ hObject = m_hObject;
   m_hObject = nullptr;
   return hObject;
}

BOOL CGdiObject::DeleteObject()
{
   if (m_hObject == nullptr)
      return FALSE;
   // Detach empties the member first, so the destructor cannot delete the same handle twice. The
   // object must no longer be selected into a device context at this point.
   return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
   CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
   return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CBrush::CBrush(COLORREF crColor)
{
   CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
   return Attach(::CreateSolidBrush(crColor));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont)
{
   return Attach(::CreateFontIndirect(pLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR pszFacename)
{
   return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                              cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                              pszFacename));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
   // The bitmap takes the colour format of what pDC has selected; a fresh memory DC holds a
   // monochrome bitmap, so pass the window's or screen's DC for colour.
   return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

BOOL CBitmap::CreateDIBSection32(int nWidth, int nHeight, DWORD** ppBits)
{
   BITMAPINFO bmi = {};
   bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
   bmi.bmiHeader.biWidth = nWidth;
   // A negative height puts the top row first in memory. With 32 bits a pixel the rows need no
   // padding, so in a bitmap 10 wide the pixel at x 3, y 2 is element 23.
   bmi.bmiHeader.biHeight = -nHeight;
   bmi.bmiHeader.biPlanes = 1;
   bmi.bmiHeader.biBitCount = 32;
   bmi.bmiHeader.biCompression = BI_RGB;
   void* pBits = nullptr;
   if (!Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0)))
      return FALSE;
   // The pixels belong to the bitmap, so the pointer is valid only until it is deleted. On failure
   // the caller's pointer is left untouched.
   if (ppBits != nullptr)
      *ppBits = static_cast<DWORD*>(pBits);
   return TRUE;
}

BOOL CPalette::CreatePalette(const LOGPALETTE* pLogPalette)
{
   return Attach(::CreatePalette(pLogPalette));
}

CDC::~CDC()
{
   DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
   if (m_hDC != nullptr || hDC == nullptr)
      return FALSE;
   m_hDC = hDC;
   // An attached handle is borrowed: DeleteDC will only let go of it.
   m_bOwned = FALSE;
   return TRUE;
}

HDC CDC::Detach()
{
   HDC hDC = m_hDC;
   m_hDC = nullptr;
   m_bOwned = FALSE;
   return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
   if (m_hDC != nullptr)
      return FALSE;
   // Without pDC the new DC matches the screen. It starts with a bitmap of one pixel, so a real
   // one must be selected before drawing.
   m_hDC = ::CreateCompatibleDC(pDC != nullptr ? pDC->GetSafeHdc() : nullptr);
   m_bOwned = m_hDC != nullptr;
   return m_bOwned;
}

BOOL CDC::DeleteDC()
{
   if (m_hDC == nullptr)
      return FALSE;
   // Read before Detach, which resets the flag.
   BOOL bOwned = m_bOwned;
   HDC hDC = Detach();
   return bOwned ? ::DeleteDC(hDC) : TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const
{
   return ::GetDeviceCaps(m_hDC, nIndex);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
   // Answers the object selected before. Callers keep it and select it back before deleting their
   // own; the typed overloads below only cast this result.
   return ::SelectObject(m_hDC, hObject);
}

HPEN CDC::SelectObject(CPen* pPen)
{
   return static_cast<HPEN>(SelectObject(pPen->GetSafeHandle()));
}

HBRUSH CDC::SelectObject(CBrush* pBrush)
{
   return static_cast<HBRUSH>(SelectObject(pBrush->GetSafeHandle()));
}

HFONT CDC::SelectObject(CFont* pFont)
{
   return static_cast<HFONT>(SelectObject(pFont->GetSafeHandle()));
}

HBITMAP CDC::SelectObject(CBitmap* pBitmap)
{
   return static_cast<HBITMAP>(SelectObject(pBitmap->GetSafeHandle()));
}

HGDIOBJ CDC::SelectStockObject(int nIndex)
{
   return SelectObject(::GetStockObject(nIndex));
}

HPALETTE CDC::SelectPalette(HPALETTE hPalette, BOOL bForceBackground)
{
   return ::SelectPalette(m_hDC, hPalette, bForceBackground);
}

UINT CDC::RealizePalette()
{
   // Takes effect for the palette chosen with SelectPalette, so that call comes first.
   return ::RealizePalette(m_hDC);
}

COLORREF CDC::GetTextColor() const
{
   return ::GetTextColor(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
   return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::GetBkColor() const
{
   return ::GetBkColor(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
   return ::SetBkColor(m_hDC, crColor);
}

int CDC::GetBkMode() const
{
   return ::GetBkMode(m_hDC);
}

int CDC::SetBkMode(int nBkMode)
{
   return ::SetBkMode(m_hDC, nBkMode);
}

COLORREF CDC::GetPixel(int x, int y) const
{
   return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::Rectangle(const RECT* pRect)
{
   // Outlines with the selected pen and fills with the selected brush; the right and bottom edges
   // are excluded.
   return ::Rectangle(m_hDC, pRect->left, pRect->top, pRect->right, pRect->bottom);
}

void CDC::FillSolidRect(const RECT* pRect, COLORREF crColor)
{
   // An opaque empty text is the cheapest solid fill: no brush to make and delete.
   // The background colour it needs is put back, so callers see no change.
   COLORREF crOld = ::SetBkColor(m_hDC, crColor);
   ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
   ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
   // Size becomes edges: 10, 20, 30, 5 fills from (10, 20) up to but not including (40, 25).
   RECT rc = {x, y, x + cx, y + cy};
   FillSolidRect(&rc, crColor);
}

void CDC::Draw3dRect(const RECT* pRect, COLORREF crTopLeft, COLORREF crBottomRight)
{
   Draw3dRect(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, crTopLeft,
              crBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight)
{
   // The top-left colour stops one pixel short of each far corner, which the
   // bottom-right colour takes.
   FillSolidRect(x, y, cx - 1, 1, crTopLeft);
   FillSolidRect(x, y, 1, cy - 1, crTopLeft);
   // For a rectangle at 0, 0 of 10 by 5, the top line covers x 0 to 8 and the left one y 0 to 3;
   // this column at x 9 and the row at y 4 run their full length.
   FillSolidRect(x + cx - 1, y, 1, cy, crBottomRight);
   FillSolidRect(x, y + cy - 1, cx, 1, crBottomRight);
}

BOOL CDC::DrawFrameControl(RECT* pRect, UINT nType, UINT nState)
{
   return ::DrawFrameControl(m_hDC, pRect, nType, nState);
}

void CDC::DrawFocusRect(const RECT* pRect)
{
   ::DrawFocusRect(m_hDC, pRect);
}

int CDC::DrawText(LPCTSTR pszText, int nCount, RECT* pRect, UINT nFormat)
{
   // A count of -1 means the text ends at its NUL. With DT_CALCRECT nothing is drawn and the
   // rectangle is changed to fit the text.
   return ::DrawText(m_hDC, pszText, nCount, pRect, nFormat);
}

SIZE CDC::GetTextExtent(LPCTSTR pszText, int nCount) const
{
   // Starts at zero so that a failed measurement gives an empty size. The selected font decides
   // the result.
   SIZE size = {0, 0};
   ::GetTextExtentPoint32(m_hDC, pszText, nCount, &size);
   return size;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
   // A null source suits raster operations that use none, such as PATBLT.
   return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->GetSafeHdc() : nullptr, xSrc, ySrc,
                   dwRop);
}

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd)
{
   // If no DC is to be had, Attach refuses the null handle and the destructor has nothing to
   // release.
   Attach(::GetDC(hWnd));
}

CClientDC::~CClientDC()
{
   // A DC from GetDC must go back through ReleaseDC, with the same window. Detaching it also
   // leaves nothing for the base destructor.
   HDC hDC = Detach();
   if (hDC != nullptr)
      ::ReleaseDC(m_hWnd, hDC);
}

CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd)
{
   // Unlike the client DC, this one covers the whole window with its title bar and borders, and
   // its origin is the window's corner.
   Attach(::GetWindowDC(hWnd));
}

CWindowDC::~CWindowDC()
{
   HDC hDC = Detach();
   if (hDC != nullptr)
      ::ReleaseDC(m_hWnd, hDC);
}

CPaintDC::CPaintDC(HWND hWnd) : m_ps(), m_hWnd(hWnd)
{
   // BeginPaint also validates the update region, so this object belongs in the handling of
   // WM_PAINT.
   Attach(::BeginPaint(hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
   // EndPaint releases the DC itself, using the structure BeginPaint filled, so the handle is only
   // dropped here.
   Detach();
   ::EndPaint(m_hWnd, &m_ps);
}
