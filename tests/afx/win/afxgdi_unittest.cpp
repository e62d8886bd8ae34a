// GDI wrappers: who deletes which handle, the exact pixels of the solid and 3-D rectangles, window DCs.
#include "afx/win/afxgdi.h"

#include <gtest/gtest.h>

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kTopLeft = RGB(10, 200, 30);
const COLORREF kBottomRight = RGB(220, 40, 50);

// A memory DC with a 32-bit bitmap selected and painted white, so that a test can read back what a
// drawing call changed. The destructor puts the old bitmap back first: members die in reverse
// order, so m_bitmap goes before m_dc, and GDI does not delete a bitmap that is still selected.
class CMemoryCanvas
{
public:
   CMemoryCanvas(int nWidth, int nHeight)
   {
      m_dc.CreateCompatibleDC(nullptr);
      m_bitmap.CreateDIBSection32(nWidth, nHeight, &m_pBits);
      m_hOld = m_dc.SelectObject(&m_bitmap);
      m_dc.FillSolidRect(0, 0, nWidth, nHeight, kWhite);
   }
   ~CMemoryCanvas() { m_dc.SelectObject(m_hOld); }

   CDC m_dc;
   CBitmap m_bitmap;
   // Points into the bitmap's own memory and is valid only as long as m_bitmap holds it.
   DWORD* m_pBits = nullptr;

private:
   HGDIOBJ m_hOld;
};

// What a 3-D rectangle leaves at a pixel: top and left edges in the first colour, except
// the far corners, which belong to the bottom and right edges in the second.
COLORREF Expected3dPixel(const RECT& rc, int x, int y)
{
   const bool bInside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
   if (!bInside)
      return kWhite;
   // Tested before the top and left edges, so that shared corners take the second colour. For {2,
   // 3, 12, 9} the pixels (11, 3) and (2, 8) are kBottomRight, while (2, 3) is kTopLeft.
   if (x == rc.right - 1 || y == rc.bottom - 1)
      return kBottomRight;
   if (x == rc.left || y == rc.top)
      return kTopLeft;
   return kWhite;
}

LRESULT CALLBACK PaintingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
   if (nMsg != WM_PAINT)
      return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
   // The DC lives until the handler returns, so painting ends only after the window has been
   // marked as painted.
   CPaintDC dc(hWnd);
   dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(1, 2, 3));
   ::SetPropW(hWnd, L"painted", reinterpret_cast<HANDLE>(1));
   return 0;
}

// Both window tests call this. Registering the class a second time fails, which does no harm as
// the first registration still stands; the creation result is what callers check.
HWND CreatePaintingWindow()
{
   WNDCLASSW wc = {};
   wc.lpfnWndProc = &PaintingProc;
   wc.hInstance = ::GetModuleHandleW(nullptr);
   wc.lpszClassName = L"afxgdiTestPainting";
   ::RegisterClassW(&wc);
   return ::CreateWindowW(wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                          wc.hInstance, nullptr);
}

// Any window object of the framework answers GetSafeHwnd.
struct CWindowLike
{
   HWND GetSafeHwnd() const { return m_hWnd; }
   HWND m_hWnd;
};
}

TEST(CDCDrawing, Draw3dRectLeavesTheCornerPixelsToTheBottomRightColour)
{
   // An ordinary rectangle, a single pixel and one just two rows high. The single pixel is also
   // its own last column and row, so it must come out as kBottomRight.
   const RECT arrRects[] = {{2, 3, 12, 9}, {5, 5, 6, 6}, {0, 0, 16, 2}};
   for (const RECT& rc : arrRects)
   {
      CMemoryCanvas canvas(16, 12);
      canvas.m_dc.Draw3dRect(&rc, kTopLeft, kBottomRight);
      for (int y = 0; y < 12; ++y)
         for (int x = 0; x < 16; ++x)
            ASSERT_EQ(Expected3dPixel(rc, x, y), canvas.m_dc.GetPixel(x, y))
               << "x=" << x << " y=" << y << " in rect " << rc.left << "," << rc.top << "," << rc.right << ","
               << rc.bottom;
   }
}

TEST(CDCDrawing, FillSolidRectFillsExactlyAndKeepsTheBackgroundColour)
{
   CMemoryCanvas canvas(8, 8);
   // Set before the fill, so that the check below shows whether FillSolidRect put the colour back.
   canvas.m_dc.SetBkColor(RGB(7, 8, 9));
   canvas.m_dc.FillSolidRect(2, 1, 3, 4, RGB(100, 0, 0));
   EXPECT_EQ(RGB(7, 8, 9), canvas.m_dc.GetBkColor());
   ::GdiFlush();
   // GDI may batch its drawing, so the GdiFlush has to come before the section's memory is read
   // directly.
   int nFilled = 0;
   for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
      {
         // Position and size become half-open ranges: x runs from 2 to 4 and y from 1 to 4, which
         // makes 3 * 4 = 12 pixels. Red 100 is 0x64, hence 0x640000 in the section.
         const bool bInside = x >= 2 && x < 5 && y >= 1 && y < 5;
         nFilled += bInside;
         // The section's own pixels, 0x00RRGGBB, say the same as GetPixel.
         EXPECT_EQ(bInside ? 0x640000u : 0xFFFFFFu, canvas.m_pBits[y * 8 + x]) << "x=" << x << " y=" << y;
      }
   EXPECT_EQ(12, nFilled);
}

TEST(CGdiObjectOwnership, WrapperDeletesWhatItHoldsAndNothingItLetGo)
{
   HGDIOBJ hKept = nullptr;
   HGDIOBJ hDeleted = nullptr;
   {
      CBrush kept(RGB(1, 1, 1));
      CPen deleted(PS_SOLID, 1, RGB(2, 2, 2));
      ASSERT_NE(nullptr, kept.GetSafeHandle());
      ASSERT_NE(nullptr, deleted.GetSafeHandle());
      // The refused Attach must leave the pen's own handle in place, as the handle read below is
      // expected to be that pen's.
      EXPECT_FALSE(deleted.Attach(::GetStockObject(BLACK_PEN))) << "one handle at a time";
      hKept = kept.Detach();
      // Reading the handle does not release it, unlike Detach on the brush, so the pen is still
      // deleted at the end of the block.
      hDeleted = deleted.GetSafeHandle();
   }
   EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(hKept));
   // GetObjectType answers 0 for a handle that no longer names an object.
   EXPECT_EQ(0u, ::GetObjectType(hDeleted));
   ::DeleteObject(hKept);
}

TEST(CGdiObjectOwnership, MadeDeviceContextsAreDeletedAttachedOnesAreNot)
{
   HDC hMade = nullptr;
   // Made outside any wrapper, so the test itself has to delete it at the end.
   HDC hForeign = ::CreateCompatibleDC(nullptr);
   {
      CDC made;
      ASSERT_TRUE(made.CreateCompatibleDC(nullptr));
      hMade = made.GetSafeHdc();
      CDC attached;
      ASSERT_TRUE(attached.Attach(hForeign));
   }
   EXPECT_EQ(0u, ::GetObjectType(hMade));
   EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(hForeign));
   ::DeleteDC(hForeign);
}

TEST(CGdiObjectOwnership, SelectionAnswersThePreviousObject)
{
   CMemoryCanvas canvas(4, 4);
   CFont font;
   font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
   const HGDIOBJ hBefore = ::GetCurrentObject(canvas.m_dc, OBJ_FONT);
   EXPECT_EQ(hBefore, canvas.m_dc.SelectObject(&font));
   EXPECT_EQ(font.GetSafeHandle(), ::GetCurrentObject(canvas.m_dc, OBJ_FONT));
   // Also takes the font out of the DC before it is destroyed; font is declared after canvas and
   // therefore dies first.
   EXPECT_EQ(font.GetSafeHandle(), canvas.m_dc.SelectObject(hBefore));

   // LOGPALETTE already contains one entry, so room for two more gives the three that
   // palNumEntries announces.
   char buffer[sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)] = {};
   auto pLog = reinterpret_cast<LOGPALETTE*>(buffer);
   pLog->palVersion = 0x300;
   pLog->palNumEntries = 3;
   pLog->palPalEntry[2] = {9, 8, 7, 0};
   CPalette palette;
   ASSERT_TRUE(palette.CreatePalette(pLog));
   EXPECT_EQ(::GetStockObject(DEFAULT_PALETTE), canvas.m_dc.SelectPalette(palette, FALSE));
   EXPECT_EQ(palette.GetSafeHandle(), ::GetCurrentObject(canvas.m_dc, OBJ_PAL));
   PALETTEENTRY entry = {};
   // Reads one entry starting at index 2, the last one, which shows that the entries beyond the
   // structure's own were taken over too.
   EXPECT_EQ(1u, ::GetPaletteEntries(palette, 2, 1, &entry));
   EXPECT_EQ(9, entry.peRed);
   EXPECT_EQ(7, entry.peBlue);
   const HPALETTE hDefault = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
   // As with the font, the palette is selected out before its wrapper goes away.
   EXPECT_EQ(static_cast<HPALETTE>(palette), canvas.m_dc.SelectPalette(hDefault, FALSE));
}

TEST(WindowDC, ClientDCBelongsToTheWindowObject)
{
   HWND hWnd = CreatePaintingWindow();
   ASSERT_NE(nullptr, hWnd) << "cannot create a window: is there a display (Xvfb)?";
   // Shows that CClientDC accepts an object that is no CWnd, as long as it has GetSafeHwnd.
   CWindowLike wnd = {hWnd};
   {
      CClientDC dc(&wnd);
      ASSERT_NE(nullptr, dc.GetSafeHdc());
      EXPECT_EQ(hWnd, ::WindowFromDC(dc));
      CWindowDC whole(hWnd);
      EXPECT_EQ(hWnd, ::WindowFromDC(whole));
   }
   ::DestroyWindow(hWnd);
}

TEST(WindowDC, PaintDCValidatesWhatItPainted)
{
   HWND hWnd = CreatePaintingWindow();
   ASSERT_NE(nullptr, hWnd) << "cannot create a window: is there a display (Xvfb)?";
   ::InvalidateRect(hWnd, nullptr, FALSE);
   ::UpdateWindow(hWnd);
   // UpdateWindow sends WM_PAINT straight to the window procedure, so the mark is already there
   // without a message loop.
   EXPECT_NE(nullptr, ::GetPropW(hWnd, L"painted"));
   EXPECT_FALSE(::GetUpdateRect(hWnd, nullptr, FALSE)) << "EndPaint validates the painted area";
   ::RemovePropW(hWnd, L"painted");
   ::DestroyWindow(hWnd);
}
