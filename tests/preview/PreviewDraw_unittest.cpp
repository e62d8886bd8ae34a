// The editor placeholder drawn into a memory bitmap and read back pixel by pixel.
#include "afx/win/afxgdi.h"
#include "tests/support/TestChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// Checks what a chart's Draw paints by comparing pixels, both against fixed expectations and
// against a second canvas painted by DrawReference. Each test draws into a fresh white CCanvas, so
// any pixel that is not white was painted by the drawing under test. ExpectFrame checks the border
// and its surroundings, InkBounds finds the text, and SameAs decides whether two canvases match
// exactly. The last test checks the state of the device context instead of the picture.
const COLORREF kWhite = RGB(255, 255, 255);

// A white memory bitmap with a DC selected into it.
class CCanvas
{
public:
   CCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
   {
      m_dc.CreateCompatibleDC(nullptr);
      m_bitmap.CreateDIBSection32(nWidth, nHeight, nullptr);
      // A new memory DC holds only a one-pixel monochrome bitmap, so this must be selected before
      // anything is drawn. The old one is kept for the destructor.
      m_hOld = m_dc.SelectObject(&m_bitmap);
      m_dc.FillSolidRect(0, 0, nWidth, nHeight, kWhite);
   }
   // Members are destroyed in reverse order, m_bitmap before m_dc, so the bitmap has to leave the
   // DC here; GDI does not delete a bitmap that is still selected.
   ~CCanvas() { m_dc.SelectObject(m_hOld); }

   // GetPixel gives CLR_INVALID outside the bitmap, which equals no real colour, not even white.
   COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

   // The smallest rectangle holding every pixel inside rc that is not white.
   RECT InkBounds(const RECT& rc) const
   {
      // Starts inside out, so an area without ink returns left greater than right, which callers
      // can test. A single inked pixel at (50, 40) gives {50, 40, 51, 41}, as right and bottom are
      // exclusive.
      RECT rcInk = {rc.right, rc.bottom, rc.left, rc.top};
      for (int y = rc.top; y < rc.bottom; ++y)
         for (int x = rc.left; x < rc.right; ++x)
            if (At(x, y) != kWhite)
            {
               rcInk.left = std::min<LONG>(rcInk.left, x);
               rcInk.top = std::min<LONG>(rcInk.top, y);
               rcInk.right = std::max<LONG>(rcInk.right, x + 1);
               rcInk.bottom = std::max<LONG>(rcInk.bottom, y + 1);
            }
      return rcInk;
   }

   // Loops over this canvas's size, so both canvases must be equally large.
   bool SameAs(const CCanvas& other) const
   {
      for (int y = 0; y < m_nHeight; ++y)
         for (int x = 0; x < m_nWidth; ++x)
            if (At(x, y) != other.At(x, y))
               return false;
      return true;
   }

   // Counts exact matches only; pixels blended at the edges of smoothed text are left out.
   int CountColour(COLORREF cr) const
   {
      int nCount = 0;
      for (int y = 0; y < m_nHeight; ++y)
         for (int x = 0; x < m_nWidth; ++x)
            nCount += At(x, y) == cr;
      return nCount;
   }

   CDC m_dc;

private:
   CBitmap m_bitmap;
   HGDIOBJ m_hOld;
   int m_nWidth;
   int m_nHeight;
};

RECT Inside(const RECT& rc)
{
   return RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
}

// Expects a frame one pixel thick with white directly around it, so rc must lie at least one pixel
// inside the canvas. For {10, 10, 190, 90} the bottom edge is row 89 and row 90 must be white.
void ExpectFrame(const CCanvas& canvas, const RECT& rc, COLORREF cr)
{
   for (int x = rc.left; x < rc.right; ++x)
   {
      EXPECT_EQ(cr, canvas.At(x, rc.top)) << "top edge at x=" << x;
      EXPECT_EQ(cr, canvas.At(x, rc.bottom - 1)) << "bottom edge at x=" << x;
      EXPECT_EQ(kWhite, canvas.At(x, rc.top - 1)) << "above the frame at x=" << x;
      EXPECT_EQ(kWhite, canvas.At(x, rc.bottom)) << "below the frame at x=" << x;
   }
   for (int y = rc.top; y < rc.bottom; ++y)
   {
      EXPECT_EQ(cr, canvas.At(rc.left, y)) << "left edge at y=" << y;
      EXPECT_EQ(cr, canvas.At(rc.right - 1, y)) << "right edge at y=" << y;
      EXPECT_EQ(kWhite, canvas.At(rc.left - 1, y)) << "left of the frame at y=" << y;
      EXPECT_EQ(kWhite, canvas.At(rc.right, y)) << "right of the frame at y=" << y;
   }
}

// Draws text the way the placeholder should look, with the default GUI font, for comparison.
void DrawReference(CCanvas& canvas, const RECT& rc, COLORREF crFrame, COLORREF crText, LPCTSTR pszText)
{
   canvas.m_dc.Draw3dRect(&rc, crFrame, crFrame);
   LOGFONT lf = {};
   ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
   CFont font;
   font.CreateFontIndirect(&lf);
   HFONT hOld = canvas.m_dc.SelectObject(&font);
   canvas.m_dc.SetTextColor(crText);
   canvas.m_dc.SetBkMode(TRANSPARENT);
   // DrawText takes a rectangle it may change, so it gets a copy of rc.
   RECT rcText = rc;
   // No ellipsis flag is set: a caller that expects shortened text passes it already shortened,
   // such as "ch...".
   canvas.m_dc.DrawText(pszText, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
   // The font must be out of the DC before the local CFont is destroyed.
   canvas.m_dc.SelectObject(hOld);
}
}

TEST(PreviewDraw, DefaultsFrameTheCentredTextInGrey)
{
   ChartPtr pChart = NewChart();
   CCanvas canvas(200, 100);
   const RECT rc = {10, 10, 190, 90};
   pChart->Draw(canvas.m_dc, &rc);

   ExpectFrame(canvas, rc, RGB(0x66, 0x66, 0x66));
   // The inside is left as it was, apart from the text.
   const RECT rcInk = canvas.InkBounds(Inside(rc));
   // Stops the test here when InkBounds found nothing, since the centre computed below would then
   // mean nothing.
   ASSERT_LT(rcInk.left, rcInk.right) << "no text drawn";
   EXPECT_EQ(kWhite, canvas.At(rc.left + 1, rc.top + 1));
   EXPECT_EQ(kWhite, canvas.At(rc.right - 2, rc.bottom - 2));
   EXPECT_GT(canvas.CountColour(RGB(0, 0, 0)), 10) << "the text is black";
   // For this rectangle the centre is (100, 50). The tolerances are needed because the ink of the
   // letters does not fill the text's line box evenly.
   const int nInkCentreX = (rcInk.left + rcInk.right) / 2;
   const int nInkCentreY = (rcInk.top + rcInk.bottom) / 2;
   EXPECT_NEAR((rc.left + rc.right) / 2, nInkCentreX, 2);
   EXPECT_NEAR((rc.top + rc.bottom) / 2, nInkCentreY, 3);

   CCanvas reference(200, 100);
   DrawReference(reference, rc, RGB(0x66, 0x66, 0x66), RGB(0, 0, 0), _T("chart.js"));
   EXPECT_TRUE(canvas.SameAs(reference)) << "not the text chart.js in the default GUI font";
}

TEST(PreviewDraw, ColoursComeFromBorderAndTitleColourButNotTheTitle)
{
   ChartPtr pChart = NewChart();
   pChart->m_clrBorder = RGB(0, 128, 255);
   pChart->m_clrTitle = RGB(200, 0, 0);
   pChart->m_strTitle = _T("Monthly sales");
   CCanvas canvas(160, 60);
   const RECT rc = {5, 5, 155, 55};
   pChart->Draw(canvas.m_dc, &rc);

   ExpectFrame(canvas, rc, RGB(0, 128, 255));
   EXPECT_GT(canvas.CountColour(RGB(200, 0, 0)), 10);
   // Black is the text colour of the default test, so a single black pixel would mean m_clrTitle
   // was not used throughout.
   EXPECT_EQ(0, canvas.CountColour(RGB(0, 0, 0)));
   CCanvas reference(160, 60);
   DrawReference(reference, rc, RGB(0, 128, 255), RGB(200, 0, 0), _T("chart.js"));
   EXPECT_TRUE(canvas.SameAs(reference)) << "the placeholder text must not follow the title";
}

TEST(PreviewDraw, NarrowRectangleShowsTheStartOfTheTextAndAnEllipsis)
{
   ChartPtr pChart = NewChart();
   CCanvas canvas(60, 40);
   const RECT rc = {5, 5, 40, 35};
   pChart->Draw(canvas.m_dc, &rc);

   ExpectFrame(canvas, rc, RGB(0x66, 0x66, 0x66));
   // How many letters fit in 35 pixels depends on the font's metrics, so any of these beginnings
   // will do. The full text is not in the list, so drawing it unshortened fails.
   const LPCTSTR arrCandidates[] = {_T("c..."), _T("ch..."), _T("cha..."), _T("char..."), _T("chart...")};
   bool bMatched = false;
   for (LPCTSTR pszCandidate : arrCandidates)
   {
      CCanvas reference(60, 40);
      DrawReference(reference, rc, RGB(0x66, 0x66, 0x66), RGB(0, 0, 0), pszCandidate);
      bMatched = bMatched || canvas.SameAs(reference);
   }
   EXPECT_TRUE(bMatched) << "expected a beginning of chart.js followed by an ellipsis";
}

TEST(PreviewDraw, LeavesTheDeviceContextAsItFoundIt)
{
   ChartPtr pChart = NewChart();
   pChart->m_clrTitle = RGB(1, 2, 3);
   CCanvas canvas(120, 50);
   CFont font;
   font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Arial"));
   canvas.m_dc.SelectObject(&font);
   // The text colour differs from both m_clrTitle and a new DC's black, so a colour left behind by
   // Draw, or a reset to the default, shows up below.
   canvas.m_dc.SetTextColor(RGB(10, 20, 30));
   canvas.m_dc.SetBkMode(OPAQUE);
   canvas.m_dc.SetBkColor(RGB(40, 50, 60));

   const RECT rc = {0, 0, 120, 50};
   pChart->Draw(canvas.m_dc, &rc);

   EXPECT_EQ(font.GetSafeHandle(), ::GetCurrentObject(canvas.m_dc, OBJ_FONT));
   EXPECT_EQ(RGB(10, 20, 30), canvas.m_dc.GetTextColor());
   EXPECT_EQ(OPAQUE, canvas.m_dc.GetBkMode());
   EXPECT_EQ(RGB(40, 50, 60), canvas.m_dc.GetBkColor());
   // Transparent text: no pixel took the DC's background colour.
   EXPECT_EQ(0, canvas.CountColour(RGB(40, 50, 60)));
   // The font was declared after the canvas and is destroyed first, so it must be deselected here.
   canvas.m_dc.SelectStockObject(SYSTEM_FONT);
}
