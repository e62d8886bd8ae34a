// GDI wrappers: CGdiObject with its pens, brushes, fonts, bitmaps and palettes, and CDC with its window and paint forms.
#pragma once

#include <windows.h>

// Owns one GDI object handle, deleted with the wrapper unless it was detached first.
class CGdiObject
{
public:
   CGdiObject() = default;
   CGdiObject(const CGdiObject&) = delete;
   CGdiObject& operator=(const CGdiObject&) = delete;
   virtual ~CGdiObject();

   HGDIOBJ GetSafeHandle() const { return m_hObject; }
   operator HGDIOBJ() const { return m_hObject; }

   BOOL Attach(HGDIOBJ hObject);
   HGDIOBJ Detach();
   BOOL DeleteObject();

   HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject
{
public:
   CPen() = default;
   CPen(int nPenStyle, int nWidth, COLORREF crColor);

   operator HPEN() const { return static_cast<HPEN>(m_hObject); }
   BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

class CBrush : public CGdiObject
{
public:
   CBrush() = default;
   explicit CBrush(COLORREF crColor);

   operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
   BOOL CreateSolidBrush(COLORREF crColor);
};

class CFont : public CGdiObject
{
public:
   operator HFONT() const { return static_cast<HFONT>(m_hObject); }
   BOOL CreateFontIndirect(const LOGFONT* pLogFont);
   BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                   BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                   BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR pszFacename);
};

class CDC;

class CBitmap : public CGdiObject
{
public:
   operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
   BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
   // A top-down 32-bit section whose pixels the caller can read and write through *ppBits.
   BOOL CreateDIBSection32(int nWidth, int nHeight, DWORD** ppBits);
};

class CPalette : public CGdiObject
{
public:
   operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
   BOOL CreatePalette(const LOGPALETTE* pLogPalette);
};

// A device context. A DC that the wrapper made (CreateCompatibleDC) is deleted with it;
// one that was attached belongs to its owner, and the wrapper only lets go of it.
class CDC
{
public:
   CDC() = default;
   CDC(const CDC&) = delete;
   CDC& operator=(const CDC&) = delete;
   virtual ~CDC();

   HDC GetSafeHdc() const { return m_hDC; }
   operator HDC() const { return m_hDC; }

   BOOL Attach(HDC hDC);
   HDC Detach();
   BOOL CreateCompatibleDC(CDC* pDC);
   BOOL DeleteDC();
   int GetDeviceCaps(int nIndex) const;

   // Selection answers the handle that was selected before, for putting it back later.
   HGDIOBJ SelectObject(HGDIOBJ hObject);
   HPEN SelectObject(CPen* pPen);
   HBRUSH SelectObject(CBrush* pBrush);
   HFONT SelectObject(CFont* pFont);
   HBITMAP SelectObject(CBitmap* pBitmap);
   HGDIOBJ SelectStockObject(int nIndex);
   HPALETTE SelectPalette(HPALETTE hPalette, BOOL bForceBackground);
   UINT RealizePalette();

   COLORREF GetTextColor() const;
   COLORREF SetTextColor(COLORREF crColor);
   COLORREF GetBkColor() const;
   COLORREF SetBkColor(COLORREF crColor);
   int GetBkMode() const;
   int SetBkMode(int nBkMode);

   COLORREF GetPixel(int x, int y) const;
   BOOL Rectangle(const RECT* pRect);

   void FillSolidRect(const RECT* pRect, COLORREF crColor);
   void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
   // Top and left edges in the first colour, bottom and right in the second, one pixel
   // wide along the inside of the rectangle.
   void Draw3dRect(const RECT* pRect, COLORREF crTopLeft, COLORREF crBottomRight);
   void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
   BOOL DrawFrameControl(RECT* pRect, UINT nType, UINT nState);
   void DrawFocusRect(const RECT* pRect);

   int DrawText(LPCTSTR pszText, int nCount, RECT* pRect, UINT nFormat);
   SIZE GetTextExtent(LPCTSTR pszText, int nCount) const;

   BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

   HDC m_hDC = nullptr;

protected:
   BOOL m_bOwned = FALSE;
};

// The client area DC of a window, released with the wrapper. Takes a window handle, or
// any window object that answers GetSafeHwnd().
class CClientDC : public CDC
{
public:
   explicit CClientDC(HWND hWnd);
   template <class TWnd>
   explicit CClientDC(TWnd* pWnd) : CClientDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
   ~CClientDC() override;

protected:
   HWND m_hWnd;
};

// The whole-window DC, non-client area included, released with the wrapper.
class CWindowDC : public CDC
{
public:
   explicit CWindowDC(HWND hWnd);
   template <class TWnd>
   explicit CWindowDC(TWnd* pWnd) : CWindowDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
   ~CWindowDC() override;

protected:
   HWND m_hWnd;
};

// BeginPaint in the constructor, EndPaint in the destructor; only inside WM_PAINT.
class CPaintDC : public CDC
{
public:
   explicit CPaintDC(HWND hWnd);
   template <class TWnd>
   explicit CPaintDC(TWnd* pWnd) : CPaintDC(pWnd->GetSafeHwnd()) {}
   ~CPaintDC() override;

   PAINTSTRUCT m_ps;

protected:
   HWND m_hWnd;
};
