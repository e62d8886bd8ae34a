// Tests of CColorPopup: real palette windows under Wine, driven by keys, pointer input and the colour dialog.
#include "controls/ColorPopup.h"
#include "extension/NamedColors.h"

#include "tests/controls/ControlTesting.h"

using wintest::CReport;

namespace
{
// Opens real palettes over a recording owner window, drives them with posted keys, pointer moves
// and activation messages, and checks two outcomes: the reports that reached the owner, in order,
// and the pixels of the captured window. The fixture holds the shared state, the owner with its
// reports and the palette's handle, so a palette must be opened before a key or pointer step is
// used. Reports pile up over several palettes in one test, so tests that compare them after
// reopening clear them first. CellRect repeats the expected layout, and both pointer targets and
// pixel checks depend on it.
const COLORREF kHighlightFill = RGB(252, 241, 194);
const COLORREF kHighlightFrame = RGB(242, 149, 54);
const COLORREF kMagenta = RGB(0xFF, 0x00, 0xFF);
// A colour that no entry has, so that its hover reports stand apart from every entry's.
const COLORREF kUnnamed = RGB(1, 2, 3);
const int kBox = 18;
const int kMargin = 2;
// Negative so that it equals no cell index: a loop over the cells then expects none of them to be
// highlighted.
const int kMoreColors = -2;

// Compares exactly, case included. An unknown name records a failure and still answers 0, so
// callers can index the table with the result and the test runs on with the first entry.
int IndexOf(const wchar_t* pszName)
{
   for (int i = 0; i < kNamedColorCount; ++i)
      if (lstrcmpW(g_namedColors[i].pszName, pszName) == 0)
         return i;
   ADD_FAILURE() << "no colour named " << testing::PrintToString(pszName);
   return 0;
}

COLORREF ColorOf(const wchar_t* pszName)
{
   return g_namedColors[IndexOf(pszName)].clr;
}

// The zero is part of the expectation, because CReport compares lParam as well as the message and
// the colour.
CReport Hover(COLORREF clr)
{
   return { CLRN_HOVER, clr, 0 };
}

// Relative to the palette's top left corner, with right and bottom exclusive. Entry 54 is in row
// 3, column 12, so its cell runs from (218, 56) to (236, 74). The last column ends at 254, which
// leaves a margin of two pixels in a palette 256 wide.
RECT CellRect(int nIndex)
{
   const int x = kMargin + (nIndex % 14) * kBox;
   const int y = kMargin + (nIndex / 14) * kBox;
   return RECT{ x, y, x + kBox, y + kBox };
}

// The height of the "More Colors..." text in the system's message font.
int MoreColorsTextHeight()
{
   NONCLIENTMETRICSW ncm = {};
   // The structure's size has to be set before the call and agree with the size passed to it. The
   // message font ends at byte 500, so this size still covers it.
   ncm.cbSize = 500;
   ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &ncm, 0);
   HFONT hFont = ::CreateFontIndirectW(&ncm.lfMessageFont);
   HDC hdc = ::GetDC(nullptr);
   // The previous font is kept so that it can be selected back before the new one is deleted; a
   // font must not be deleted while a device context still has it selected.
   HGDIOBJ hOld = ::SelectObject(hdc, hFont);
   SIZE size = {};
   ::GetTextExtentPoint32W(hdc, L"More Colors...", 14, &size);
   ::SelectObject(hdc, hOld);
   ::ReleaseDC(nullptr, hdc);
   ::DeleteObject(hFont);
   return size.cy;
}

// Matches the window class that Windows gives to dialog boxes, and answers null as long as there
// is none, which lets the scripts use it as their waiting condition. It takes the first match, so
// a test may have no other dialog open.
HWND FindColorDialog()
{
   for (HWND hWnd : wintest::ThreadWindows())
      if (wintest::ClassName(hWnd) == L"#32770")
         return hWnd;
   return nullptr;
}

// The red, green and blue edits of the full colour dialog.
const int kColorDialogRgbEdits[] = { 706, 707, 708 };

// Each number is followed by a space, the last one too: magenta reads "255 0 255 ", and expected
// strings need that trailing space.
std::wstring DialogRgb(HWND hWndDialog)
{
   std::wstring str;
   for (int nID : kColorDialogRgbEdits)
      str += wintest::WindowText(::GetDlgItem(hWndDialog, nID)) + L" ";
   return str;
}

void SetDialogRgb(HWND hWndDialog, int r, int g, int b)
{
   const int values[] = { r, g, b };
   for (int i = 0; i < 3; ++i)
      ::SetDlgItemInt(hWndDialog, kColorDialogRgbEdits[i], static_cast<UINT>(values[i]), FALSE);
}

class CColorPopupTest : public testing::Test
{
protected:
   // A failed assertion here keeps the test body from running without an owner. The owner is 20
   // pixels high, a number that the test near the bottom of the screen repeats as nOwnerHeight.
   void SetUp() override { ASSERT_TRUE(m_owner.Create(RECT{ 40, 40, 140, 60 })); }

   void TearDown() override
   {
      // True only if a test stopped early or left its palette open; a null handle and one already
      // destroyed are both skipped. The palette goes before the owner it reports to.
      if (::IsWindow(m_hPopup))
         ::DestroyWindow(m_hPopup);
      m_owner.DestroyWindow();
      // Palettes open by default at (60, 80) and are 256 wide, so this parks the pointer clear of
      // the next one, where it cannot make a cell hot and add a hover report.
      wintest::MoveMouse(1000, 1000);
      wintest::Pump();
   }

   // Opens a palette as the picker does and lets it paint; answers its window.
   HWND Open(COLORREF clrStart, POINT pt = POINT{ 60, 80 })
   {
      new CColorPopup(pt, clrStart, &m_owner, _T("More Colors..."));
      // The constructor's result is not kept; the tests find the palette by the mouse capture it
      // holds once constructed. Had it taken no capture, this would be null, which is why callers
      // assert on the answer before going on.
      m_hPopup = ::GetCapture();
      wintest::Pump(100);
      return m_hPopup;
   }

   // The key is posted, so it takes the palette's normal route through the message queue, and the
   // pump then dispatches it. Reports can therefore be checked as soon as this returns.
   void Key(UINT nKey)
   {
      ::PostMessageW(m_hPopup, WM_KEYDOWN, nKey, 1);
      wintest::Pump(20);
   }

   // Reads the window's position afresh, so it holds wherever the palette was placed. Negative or
   // oversized offsets are allowed and give points outside it: in a palette at (60, 80), (-45, 40)
   // becomes (15, 120).
   POINT ScreenPoint(int x, int y) const
   {
      RECT rc;
      ::GetWindowRect(m_hPopup, &rc);
      return POINT{ rc.left + x, rc.top + y };
   }

   void MoveTo(int x, int y)
   {
      const POINT pt = ScreenPoint(x, y);
      wintest::MoveMouse(pt.x, pt.y);
   }

   void MoveToCell(int nIndex)
   {
      const RECT rc = CellRect(nIndex);
      MoveTo((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
   }

   // A null handle counts as closed too, so this means something only after an Open that was
   // asserted to succeed.
   bool Closed() const { return !::IsWindow(m_hPopup); }

   wintest::CReportWindow m_owner;
   // Keeps its value after the palette closes, because Closed and TearDown ask the system whether
   // this handle still names a window.
   HWND m_hPopup = nullptr;
};
}  // namespace

TEST_F(CColorPopupTest, LaysOutTheGridAtNinetySixDpiAndDrawsEverySwatch)
{
   HDC hdcScreen = ::GetDC(nullptr);
   // The pixel numbers in these tests hold only at 96 dpi and with an edge two pixels wide, so a
   // different system setting stops the test here instead of failing at every swatch.
   ASSERT_EQ(::GetDeviceCaps(hdcScreen, LOGPIXELSX), 96);
   ::ReleaseDC(nullptr, hdcScreen);
   ASSERT_EQ(::GetSystemMetrics(SM_CXEDGE), kMargin);

   ASSERT_NE(Open(kUnnamed), nullptr);
   RECT rc;
   ::GetWindowRect(m_hPopup, &rc);
   EXPECT_EQ(rc.left, 60);
   EXPECT_EQ(rc.top, 80);
   // 14 x 18 + 4 wide; 10 x 18 + 4 high for the grid, then the "More Colors..." entry.
   EXPECT_EQ(rc.right - rc.left, 256);
   const int nGridHeight = 184;
   // The fixed parts add up to 184 + 6 + 8 + 2 = 200, so a text 13 pixels high would give a
   // palette of 213. The text is measured because its font depends on the system.
   EXPECT_EQ(rc.bottom - rc.top, nGridHeight + 3 * kMargin + MoreColorsTextHeight() + 4 * kMargin + 2);

   const wintest::CCapture capture(m_hPopup);
   capture.SavePng("popup-unnamed-start.png");
   for (int i = 0; i < kNamedColorCount; ++i)
   {
      const RECT rcCell = CellRect(i);
      EXPECT_EQ(capture.At((rcCell.left + rcCell.right) / 2, (rcCell.top + rcCell.bottom) / 2), g_namedColors[i].clr)
         << "swatch " << i;
      // The swatch's outline, one pixel inside the cell's margin.
      EXPECT_EQ(capture.At(rcCell.left + kMargin + 1, rcCell.top + kMargin + 1), ::GetSysColor(COLOR_BTNSHADOW));
   }
   EXPECT_EQ(capture.At(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
   EXPECT_EQ(capture.At(255, capture.Height() - 1), ::GetSysColor(COLOR_BTNSHADOW));
   // The separator above "More Colors...": a shadow line over a highlight line.
   EXPECT_EQ(capture.At(3 * kMargin, nGridHeight), ::GetSysColor(COLOR_BTNSHADOW));
   EXPECT_EQ(capture.At(3 * kMargin, nGridHeight + 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(CColorPopupTest, HighlightsTheStartingEntryMagentaNotFuchsiaAndMoreColorsForAnUnnamedColour)
{
   struct Case
   {
      COLORREF clrStart;
      int nHighlighted;
      const char* pszShot;
   };
   // Magenta and Fuchsia have the same RGB value, so the colour alone does not decide the entry;
   // 54 pins the choice to Magenta.
   const Case cases[] = {
      { kMagenta, 54, "popup-magenta.png" },
      { kUnnamed, kMoreColors, "popup-unnamed.png" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.pszShot);
      ASSERT_NE(Open(c.clrStart), nullptr);
      const wintest::CCapture capture(m_hPopup);
      capture.SavePng(c.pszShot);
      for (int i = 0; i < kNamedColorCount; ++i)
      {
         const RECT rcCell = CellRect(i);
         const bool bHighlighted = i == c.nHighlighted;
         // The frame takes the cell's outermost pixel and the fill starts one pixel further in.
         // For entry 54 these are (218, 56) and (219, 57); in a cell without highlight both show
         // the window colour.
         EXPECT_EQ(capture.At(rcCell.left, rcCell.top), bHighlighted ? kHighlightFrame : ::GetSysColor(COLOR_WINDOW))
            << "cell " << i;
         EXPECT_EQ(capture.At(rcCell.left + 1, rcCell.top + 1), bHighlighted ? kHighlightFill : ::GetSysColor(COLOR_WINDOW))
            << "cell " << i;
      }
      // Inside "More Colors...", left of its text.
      const bool bMoreColors = c.nHighlighted == kMoreColors;
      EXPECT_EQ(capture.At(kMargin + 1, 184 + 2 * kMargin + 1), bMoreColors ? kHighlightFrame : ::GetSysColor(COLOR_WINDOW));
      EXPECT_EQ(capture.At(kMargin + 3, 184 + 2 * kMargin + 3), bMoreColors ? kHighlightFill : ::GetSysColor(COLOR_WINDOW));
      // Closes this palette before the next case opens another and overwrites the handle.
      Key(VK_ESCAPE);
   }
}

TEST_F(CColorPopupTest, ArrowKeysMoveTheHotEntryAndEscapeCancels)
{
   // "More Colors..." has no colour of its own, so making it hot reports the starting colour.
   const COLORREF more = kUnnamed;
   const COLORREF black = ColorOf(L"Black");
   const COLORREF seaShell = ColorOf(L"Sea Shell");
   struct Case
   {
      const char* pszName;
      std::vector<UINT> keys;
      std::vector<COLORREF> hovers;
   };
   // Walks 139, 125, 111 and so on to 13, ten entries after "More Colors...". From 13 the right
   // key wraps to 14, the first cell of the next row, left goes back to 13, and down reaches 27.
   std::vector<COLORREF> upTheLastColumn = { more };
   for (int i = 139; i >= 13; i -= 14)
      upTheLastColumn.push_back(g_namedColors[i].clr);
   upTheLastColumn.push_back(g_namedColors[14].clr);
   upTheLastColumn.push_back(g_namedColors[13].clr);
   upTheLastColumn.push_back(g_namedColors[27].clr);
   // One key to reach "More Colors..." and ten for the rows of the last column; the count has to
   // match the loop above.
   std::vector<UINT> upTheLastColumnKeys(11, VK_UP);
   upTheLastColumnKeys.insert(upTheLastColumnKeys.end(), { VK_RIGHT, VK_LEFT, VK_DOWN });

   // No entry is hot when a palette opens, so the first arrow goes to "More Colors..." whether it
   // is down, up or right. That entry sits between the last cell and the first: up or left from it
   // gives Sea Shell, down or right gives Black.
   const Case cases[] = {
      { "down reaches More Colors, then Black", { VK_DOWN, VK_DOWN }, { more, black } },
      { "up from Black", { VK_DOWN, VK_DOWN, VK_UP }, { more, black, more } },
      { "left from Black", { VK_DOWN, VK_DOWN, VK_LEFT }, { more, black, more } },
      { "up and left from More Colors reach Sea Shell", { VK_UP, VK_UP, VK_DOWN, VK_LEFT }, { more, seaShell, more, seaShell } },
      { "right along row 0", { VK_RIGHT, VK_RIGHT, VK_RIGHT }, { more, black, ColorOf(L"Midnight Blue") } },
      { "past the last row", { VK_UP, VK_UP, VK_DOWN, VK_UP, VK_RIGHT }, { more, seaShell, more, seaShell, more } },
      { "rows wrap", upTheLastColumnKeys, upTheLastColumn },
      { "other keys", { VK_F5, 'A' }, {} },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.pszName);
      m_owner.m_reports.clear();
      ASSERT_NE(Open(kUnnamed), nullptr);
      for (UINT nKey : c.keys)
         Key(nKey);
      std::vector<CReport> expected;
      for (COLORREF clr : c.hovers)
         expected.push_back(Hover(clr));
      EXPECT_EQ(m_owner.m_reports, expected);
      EXPECT_FALSE(Closed());
      Key(VK_ESCAPE);
      // Escape adds exactly one report, carrying the starting colour and not that of the entry the
      // keys had reached.
      expected.push_back({ CLRN_CANCEL, kUnnamed, 0 });
      EXPECT_EQ(m_owner.m_reports, expected);
      EXPECT_TRUE(Closed());
   }
}

TEST_F(CColorPopupTest, EnterAndSpaceConfirmTheHotEntryOrTheStartingColour)
{
   ASSERT_NE(Open(kMagenta), nullptr);
   Key(VK_RETURN);
   EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ { CLRN_OK, kMagenta, 0 } }));
   EXPECT_TRUE(Closed());

   m_owner.m_reports.clear();
   ASSERT_NE(Open(kMagenta), nullptr);
   // The starting entry is highlighted but not hot, so the first key does not move on from
   // Magenta's cell: it goes to "More Colors...", and the second reaches Black.
   Key(VK_DOWN);
   Key(VK_DOWN);
   const wintest::CCapture capture(m_hPopup);
   EXPECT_EQ(capture.At(CellRect(0).left, CellRect(0).top), kHighlightFrame);
   Key(VK_SPACE);
   const COLORREF black = ColorOf(L"Black");
   EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ Hover(kMagenta), Hover(black), { CLRN_OK, black, 0 } }));
   EXPECT_TRUE(Closed());
}

TEST_F(CColorPopupTest, PointingTracksCellsOnlyAndAReleaseInsideConfirmsTheHotOne)
{
   ASSERT_NE(Open(kMagenta), nullptr);
   MoveToCell(IndexOf(L"Slate Blue"));
   const wintest::CCapture capture(m_hPopup);
   capture.SavePng("popup-hot-slate-blue.png");
   const RECT rcHot = CellRect(IndexOf(L"Slate Blue"));
   EXPECT_EQ(capture.At(rcHot.left, rcHot.top), kHighlightFrame);
   EXPECT_EQ(capture.At(rcHot.left + 1, rcHot.top + 1), kHighlightFill);

   // The strip right of the last column and the gap above "More Colors..." change nothing,
   // and neither does the pointer far left of or above the grid, where the division gives
   // the row or column that stands for "More Colors...".
   MoveTo(254, 40);
   // The cells end at 2 + 10 * 18 = 182, so 183 is just below them. The next point, at 196, is
   // inside "More Colors..." and accounts for the hover with the starting colour.
   MoveTo(100, 183);
   MoveTo(100, 196);
   MoveToCell(0);
   // Less the margin, -45 becomes -47, and -47 / 18 truncates to -2, the same value as
   // kMoreColors. Black was made hot just before, so a wrong hit would show as another report.
   MoveTo(-45, 40);
   MoveTo(100, -45);
   // Stop before the release, which would otherwise open the colour dialog.
   ASSERT_EQ(m_owner.m_reports.back(), Hover(ColorOf(L"Black"))) << "the pointer far off the grid made an entry hot";
   // The last pixel column of the palette: outside every cell but still inside the window, so the
   // release confirms Black, which stayed hot.
   MoveTo(255, 12);
   wintest::PressMouse(true);
   wintest::PressMouse(false);

   const COLORREF black = ColorOf(L"Black");
   EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ Hover(ColorOf(L"Slate Blue")), Hover(kMagenta), Hover(black),
                                                      { CLRN_OK, black, 0 } }));
   EXPECT_TRUE(Closed());
}

TEST_F(CColorPopupTest, AClickOutsideCancelsWithTheStartingColour)
{
   ASSERT_NE(Open(kMagenta), nullptr);
   MoveToCell(IndexOf(L"Brown"));
   wintest::ClickAt(900, 700);
   EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ Hover(ColorOf(L"Brown")), { CLRN_CANCEL, kMagenta, 0 } }));
   EXPECT_TRUE(Closed());
}

// The messages are sent, not posted, so each has been handled when the call returns and no pump is
// needed. Gaining activation must leave the palette open; only losing it cancels.
TEST_F(CColorPopupTest, TheApplicationLosingActivationCancelsWithTheStartingColour)
{
   ASSERT_NE(Open(kMagenta), nullptr);
   Key(VK_DOWN);
   Key(VK_DOWN);
   ::SendMessageW(m_hPopup, WM_ACTIVATEAPP, TRUE, 0);
   EXPECT_FALSE(Closed());
   ::SendMessageW(m_hPopup, WM_ACTIVATEAPP, FALSE, 0);
   EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ Hover(kMagenta), Hover(ColorOf(L"Black")),
                                                      { CLRN_CANCEL, kMagenta, 0 } }));
   EXPECT_TRUE(Closed());
}

TEST_F(CColorPopupTest, EachCellShowsItsNameAsToolTip)
{
   ASSERT_NE(Open(kMagenta), nullptr);
   HWND hWndTip = nullptr;
   // A tooltip is a top-level window, so the search goes through the desktop's children and picks
   // the one that the palette owns.
   for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
      if (::GetWindow(hWnd, GW_OWNER) == m_hPopup && wintest::ClassName(hWnd) == TOOLTIPS_CLASSW)
         hWndTip = hWnd;
   ASSERT_NE(hWndTip, nullptr);

   ASSERT_EQ(::SendMessageW(hWndTip, TTM_GETTOOLCOUNT, 0, 0), kNamedColorCount);
   for (int i = 0; i < kNamedColorCount; ++i)
   {
      wchar_t szText[80] = {};
      TTTOOLINFOW info = {};
      info.cbSize = sizeof(info);
      info.lpszText = szText;
      ASSERT_TRUE(::SendMessageW(hWndTip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)));
      // Tool ids are the entry's index plus one, so id 55 belongs to cell 54. Going by the id
      // keeps the check independent of the order in which the tools are listed.
      const RECT rcCell = CellRect(static_cast<int>(info.uId) - 1);
      EXPECT_TRUE(::EqualRect(&info.rect, &rcCell)) << "tool " << i;
      EXPECT_STREQ(szText, g_namedColors[info.uId - 1].pszName);
   }

   // Answers an empty string while the tip is hidden or has no current tool, so the waits below go
   // on until the expected name is really on show.
   const auto currentTip = [&] {
      wchar_t szText[80] = {};
      TTTOOLINFOW info = {};
      info.cbSize = sizeof(info);
      info.lpszText = szText;
      if (!::IsWindowVisible(hWndTip) || !::SendMessageW(hWndTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
         return std::wstring();
      return std::wstring(szText);
   };
   MoveToCell(IndexOf(L"Gold"));
   EXPECT_TRUE(wintest::PumpUntil([&] { return currentTip() == L"Gold"; }, 4000)) << "shown: " << testing::PrintToString(currentTip());
   wintest::CCapture(hWndTip).SavePng("popup-tooltip-gold.png");
   MoveToCell(IndexOf(L"Magenta"));
   EXPECT_TRUE(wintest::PumpUntil([&] { return currentTip() == L"Magenta"; }, 4000)) << "shown: " << testing::PrintToString(currentTip());
}

TEST_F(CColorPopupTest, KeepsOnTheScreenAndOpensAboveItsPickerNearTheBottom)
{
   const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
   const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
   const int nOwnerHeight = 20;

   // A palette 256 wide would stick out by 156 pixels here, so it has to move left until its right
   // edge meets the screen's.
   ASSERT_NE(Open(kMagenta, POINT{ cxScreen - 100, 80 }), nullptr);
   RECT rc;
   ::GetWindowRect(m_hPopup, &rc);
   EXPECT_EQ(rc.right, cxScreen);
   EXPECT_EQ(rc.top, 80);
   Key(VK_ESCAPE);

   ASSERT_NE(Open(kMagenta, POINT{ -50, 80 }), nullptr);
   ::GetWindowRect(m_hPopup, &rc);
   EXPECT_EQ(rc.left, 0);
   Key(VK_ESCAPE);

   // Fifty pixels are too few for the palette, so it opens upwards. Its bottom then lies one owner
   // height above the given point: on a screen 768 high the point is 718 and the bottom 698.
   ASSERT_NE(Open(kMagenta, POINT{ 60, cyScreen - 50 }), nullptr);
   ::GetWindowRect(m_hPopup, &rc);
   EXPECT_EQ(rc.left, 60);
   EXPECT_EQ(rc.bottom, cyScreen - 50 - nOwnerHeight);
   Key(VK_ESCAPE);
}

TEST_F(CColorPopupTest, MoreColorsReportsTheColourDialogsChoiceOrCancels)
{
   struct Case
   {
      const char* pszName;
      int nButton;
      CReport last;
   };
   const Case cases[] = {
      { "chosen", IDOK, { CLRN_OK, RGB(10, 20, 30), 0 } },
      { "cancelled", IDCANCEL, { CLRN_CANCEL, kMagenta, 0 } },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.pszName);
      m_owner.m_reports.clear();
      ASSERT_NE(Open(kMagenta), nullptr);
      Key(VK_DOWN);
      std::wstring strStartRgb;
      // The script must be started before the confirming key. That key opens a modal dialog, so
      // Key does not return until the dialog is closed, and only the script can fill it in and
      // press its button meanwhile.
      wintest::CUiScript script;
      script.When([] { return FindColorDialog() != nullptr; },
                  [&] {
                     HWND hWndDialog = FindColorDialog();
                     // Modal for the palette's owner, which takes no input meanwhile; the
                     // palette itself is out of the way.
                     EXPECT_EQ(::GetWindow(hWndDialog, GW_OWNER), m_owner.m_hWnd);
                     EXPECT_FALSE(::IsWindowEnabled(m_owner.m_hWnd));
                     EXPECT_FALSE(::IsWindowVisible(m_hPopup));
                     strStartRgb = DialogRgb(hWndDialog);
                     // Written in both cases, so the cancelled one also shows that values typed
                     // into the dialog are dropped in favour of the starting colour.
                     SetDialogRgb(hWndDialog, 10, 20, 30);
                     wintest::PostClick(hWndDialog, c.nButton);
                  });
      script.Start();
      Key(VK_RETURN);
      EXPECT_TRUE(wintest::PumpUntil([&] { return Closed(); }));
      EXPECT_TRUE(script.Finished());
      EXPECT_EQ(strStartRgb, L"255 0 255 ");
      EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd));
      EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ Hover(kMagenta), c.last }));
   }
}

TEST_F(CColorPopupTest, LosingTheApplicationWhileTheColourDialogIsOpenReportsTwiceAndClosesAfterTheDialog)
{
   ASSERT_NE(Open(kMagenta), nullptr);
   Key(VK_UP);
   bool bOpenAfterCancel = false;
   wintest::CUiScript script;
   script.When([] { return FindColorDialog() != nullptr; },
               [&] {
                  ::SendMessageW(m_hPopup, WM_ACTIVATEAPP, FALSE, 0);
                  // Noted while the dialog is still up: the cancel has been reported by now, but
                  // the palette's window must outlast the dialog it opened. The dialog's own
                  // result then follows as a second report.
                  bOpenAfterCancel = ::IsWindow(m_hPopup) != FALSE;
                  SetDialogRgb(FindColorDialog(), 10, 20, 30);
                  wintest::PostClick(FindColorDialog(), IDOK);
               });
   script.Start();
   Key(VK_SPACE);
   EXPECT_TRUE(wintest::PumpUntil([&] { return Closed(); }));
   EXPECT_TRUE(script.Finished());
   EXPECT_TRUE(bOpenAfterCancel);
   EXPECT_EQ(m_owner.m_reports, (std::vector<CReport>{ Hover(kMagenta), { CLRN_CANCEL, kMagenta, 0 },
                                                      { CLRN_OK, RGB(10, 20, 30), 0 } }));
}
