// Tests of CColorPicker and DDX_ColorPicker: template buttons in a real dialog under Wine, clicked and drawn.
#include "controls/ColorPicker.h"
#include "extension/NamedColors.h"

#include "afx/win/CDialog.h"
#include "afx/win/CPropertySheet.h"

#include "tests/controls/ControlDialogIds.h"
#include "tests/controls/ControlTesting.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

using wintest::CReport;

namespace
{
// Its three channels differ, so a swatch with red and blue swapped would not match it.
const COLORREF kStart = RGB(0x12, 0x34, 0x56);
const COLORREF kGold = RGB(0xFF, 0xD7, 0x00);

// Side of the arrow in pixels, from the system metrics alone: the larger scroll bar thumb size,
// but at least five edges. With thumbs of 17 and edges of 2 it is max(17, 10) = 17.
int ArrowSide()
{
   const int nWidth = std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE));
   const int nHeight = std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE));
   return std::max(nWidth, nHeight);
}

// Holds two template pickers and notes the notifications they send. The tests drive it from a
// script while DoModal runs, then look at its members once it has closed.
class CPickerDialog : public CDialog
{
public:
   CPickerDialog() : CDialog(IDD_CONTROLS) {}

   CColorPicker m_btnWide;
   CColorPicker m_btnNarrow;
   // The first exchange gives these colours to the pickers, and OK writes the pickers' colours
   // back. Cancel leaves them as they are.
   COLORREF m_clrWide = kStart;
   COLORREF m_clrNarrow = CLR_DEFAULT;
   // In order of arrival. Tests compare the whole list, so an extra, missing or reordered
   // notification fails too.
   std::vector<CReport> m_reports;

   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
   {
      // The range test relies on CLRN_HOVER being the lowest and CLRN_CANCEL the highest of the
      // CLRN_ codes. wParam carries the colour and lParam the control's ID.
      if (message >= CLRN_HOVER && message <= CLRN_CANCEL)
         m_reports.push_back({ message, static_cast<COLORREF>(wParam), lParam });
      return CDialog::WindowProc(message, wParam, lParam);
   }

protected:
   void DoDataExchange(CDataExchange* pDX) override
   {
      // The buttons have to be attached before the colours are exchanged: DDX_ColorPicker throws
      // std::logic_error for a control without an attached picker.
      DDX_Control(pDX, IDC_PICKER_WIDE, m_btnWide);
      DDX_Control(pDX, IDC_PICKER_NARROW, m_btnNarrow);
      DDX_ColorPicker(pDX, IDC_PICKER_WIDE, m_clrWide);
      DDX_ColorPicker(pDX, IDC_PICKER_NARROW, m_clrNarrow);
   }
};

bool DialogShown()
{
   return wintest::FindThreadWindow(L"Controls") != nullptr;
}

// The window's rectangle in the parent's client coordinates. MapWindowPoints takes the RECT as two
// points, and its null source window stands for the screen.
RECT WindowRectIn(HWND hWnd, HWND hWndParent)
{
   RECT rc;
   ::GetWindowRect(hWnd, &rc);
   ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&rc), 2);
   return rc;
}

// The arrow as the combo box's theme draws it in that state, at the picker's arrow place.
wintest::CCapture ReferenceArrow(HWND hWndPicker, int nState, RECT* pArrow)
{
   RECT rcClient;
   ::GetClientRect(hWndPicker, &rcClient);
   // The arrow keeps one edge away from the right, top and bottom. In a client area 100 wide, with
   // a side of 17 and edges of 2, it spans x 81 to 98.
   const int a = ArrowSide();
   const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
   const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
   *pArrow = RECT{ rcClient.right - a - cxEdge, cyEdge, rcClient.right - cxEdge, rcClient.bottom - cyEdge };
   // Drawn into a window of the picker's size over the same background.
   HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, rcClient.right, rcClient.bottom,
                                 nullptr, nullptr, nullptr, nullptr);
   // The window has to paint its background before the arrow is drawn straight onto its DC, as a
   // later WM_PAINT would cover the arrow.
   wintest::Pump(50);
   HDC hdc = ::GetDC(hWnd);
   CThemeHelper theme;
   EXPECT_TRUE(theme.IsAppThemed());
   EXPECT_NE(theme.OpenThemeData(nullptr, L"COMBOBOX"), nullptr);
   theme.DrawThemeBackground(hdc, 1, nState, pArrow, pArrow);
   ::ReleaseDC(hWnd, hdc);
   // Taken while the window still exists; the capture outlives it and is what the caller compares.
   wintest::CCapture capture(hWnd);
   ::DestroyWindow(hWnd);
   return capture;
}

// Whether the picker's arrow looks like the theme's arrow in the given state.
void ExpectArrow(HWND hWndPicker, int nState)
{
   RECT rcArrow;
   // Also fills rcArrow. The reference window has the picker's client size, so the same
   // coordinates address the same spot in both captures.
   const wintest::CCapture reference = ReferenceArrow(hWndPicker, nState, &rcArrow);
   const wintest::CCapture capture(hWndPicker);
   // Counts every unequal pixel, without tolerance, so a failure shows how far the two arrows
   // differ.
   int nDiffering = 0;
   for (int y = rcArrow.top; y < rcArrow.bottom; ++y)
      for (int x = rcArrow.left; x < rcArrow.right; ++x)
         nDiffering += capture.At(x, y) != reference.At(x, y);
   EXPECT_EQ(nDiffering, 0) << "arrow pixels unlike the theme's state " << nState;
}

// The swatch's colour, taken from its middle.
COLORREF Swatch(HWND hWndPicker)
{
   const wintest::CCapture capture(hWndPicker);
   // Half of what the arrow's side leaves of the width. For a picker 38 wide with a side of 17
   // that is x 10, well left of the arrow, which starts at 19. A caption could put text at this
   // spot, so the pickers tested have none.
   return capture.At((capture.Width() - ArrowSide()) / 2, capture.Height() / 2);
}

// In screen coordinates, which is what the mouse helpers are given.
POINT Centre(HWND hWnd)
{
   RECT rc;
   ::GetWindowRect(hWnd, &rc);
   return POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
}

void ClickCentre(HWND hWnd)
{
   const POINT pt = Centre(hWnd);
   wintest::ClickAt(pt.x, pt.y);
}

// The open palette, or null. It is recognised by holding the mouse capture, which GetCapture
// reports for the calling thread only, and by a class name starting with "Afx:", which rules out
// an ordinary button being pressed.
HWND OpenPopup()
{
   HWND hWnd = ::GetCapture();
   return hWnd != nullptr && wintest::ClassName(hWnd).rfind(L"Afx:", 0) == 0 ? hWnd : nullptr;
}
}  // namespace

TEST(CColorPickerTest, TemplateButtonsTakeTheArrowsHeightAndKeepOrGainWidth)
{
   CPickerDialog dlg;
   wintest::CUiScript script;
   // DoModal does not return until the dialog closes, so the checks run as a script step inside
   // its message loop. The step itself has to close the dialog, or the test would hang.
   script.When(DialogShown, [&] {
      const int a = ArrowSide();
      const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
      // The wide button's template size in dialog units. MapDialogRect turns it into pixels, and
      // with left at 0 the mapped right edge is the width.
      RECT rcTemplate = { 0, 0, 60, 12 };
      ::MapDialogRect(dlg.m_hWnd, &rcTemplate);
      const RECT rcWide = WindowRectIn(dlg.m_btnWide.m_hWnd, dlg.m_hWnd);
      // The height comes from the arrow and its two edges, not from the template's 12 units.
      EXPECT_EQ(rcWide.bottom - rcWide.top, a + 2 * ::GetSystemMetrics(SM_CYEDGE));
      EXPECT_EQ(rcWide.right - rcWide.left, rcTemplate.right);
      RECT rcNarrowTemplate = { 10, 30, 20, 42 };
      ::MapDialogRect(dlg.m_hWnd, &rcNarrowTemplate);
      const RECT rcNarrow = WindowRectIn(dlg.m_btnNarrow.m_hWnd, dlg.m_hWnd);
      EXPECT_EQ(rcNarrow.left, rcNarrowTemplate.left);
      EXPECT_EQ(rcNarrow.top, rcNarrowTemplate.top);
      // Ten dialog units are too narrow, so the button grows to twice the arrow and its edge: 2 *
      // (17 + 2) = 38 pixels for a side of 17 and edges of 2. Its top left corner stays put.
      EXPECT_EQ(rcNarrow.right - rcNarrow.left, 2 * (a + cxEdge));
      // The button type is a value in the low style bits, not a flag, so it has to be masked out
      // before comparing.
      EXPECT_EQ(dlg.m_btnWide.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

      const wintest::CCapture shot(dlg.m_hWnd);
      shot.SavePng("pickers.png");
      // No caption: the whole swatch is its colour.
      const wintest::CCapture capture(dlg.m_btnWide.m_hWnd);
      // Stops four pixels short of the border on the left and of the arrow on the right, so that
      // only the swatch is sampled.
      for (int x = 4; x < capture.Width() - a - cxEdge - 4; ++x)
         EXPECT_EQ(capture.At(x, capture.Height() / 2), kStart) << "x " << x;
      EXPECT_EQ(capture.At(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(Swatch(dlg.m_btnNarrow.m_hWnd), ::GetSysColor(COLOR_BTNFACE)) << "the default colour";
      ExpectArrow(dlg.m_btnWide.m_hWnd, 1);
      wintest::PostClick(dlg.m_hWnd, IDCANCEL);
   });
   script.Start();
   EXPECT_EQ(dlg.DoModal(), IDCANCEL);
   // Without this check, a dialog that closed too early would pass with nothing tested.
   EXPECT_TRUE(script.Finished());
}

TEST(CColorPickerTest, ADisabledPickerShowsTheButtonFace)
{
   CPickerDialog dlg;
   wintest::CUiScript script;
   script.When(DialogShown, [&] {
      dlg.m_btnWide.EnableWindow(FALSE);
      // Lets the picker repaint as disabled before it is captured.
      wintest::Pump(50);
      EXPECT_EQ(Swatch(dlg.m_btnWide.m_hWnd), ::GetSysColor(COLOR_BTNFACE));
      // Only the drawing changes: the picker keeps its colour, and OK still hands it back to
      // m_clrWide.
      EXPECT_EQ(dlg.m_btnWide.GetColor(), kStart);
      wintest::PostClick(dlg.m_hWnd, IDOK);
   });
   script.Start();
   EXPECT_EQ(dlg.DoModal(), IDOK);
   EXPECT_EQ(dlg.m_clrWide, kStart);
}

TEST(CColorPickerTest, AClickDropsThePaletteAndOnlyTheFinalChoiceChangesTheColour)
{
   CPickerDialog dlg;
   HWND hWndPopup = nullptr;
   COLORREF clrUnderButton = 0;
   wintest::CUiScript script;
   // Each step waits for its condition before it acts. The second condition also stores the
   // palette's handle, which the later steps use to aim at the palette and to notice that it is
   // gone.
   script
      .When(DialogShown, [&] { ClickCentre(dlg.m_btnWide.m_hWnd); })
      .When([&] { return (hWndPopup = OpenPopup()) != nullptr; },
            [&] {
               // The pointer still on the button stands within a cell's height above the
               // grid, which counts as row 0: the entry below it becomes hot.
               RECT rcPicker, rcPopup;
               dlg.m_btnWide.GetWindowRect(&rcPicker);
               ::GetWindowRect(hWndPopup, &rcPopup);
               EXPECT_EQ(rcPopup.left, rcPicker.left);
               EXPECT_EQ(rcPopup.top, rcPicker.bottom);
               // The grid starts 2 pixels in and its cells are 18 wide; in row 0 the column is the
               // entry's index. With the pointer 45 pixels from the palette's left edge, (45 - 2)
               // / 18 gives entry 2.
               clrUnderButton = g_namedColors[(Centre(dlg.m_btnWide.m_hWnd).x - rcPopup.left - 2) / 18].clr;
               wintest::Pump(50);
               // The arrow looks pressed, state 3, for as long as the palette is open and returns
               // to state 1 afterwards.
               ExpectArrow(dlg.m_btnWide.m_hWnd, 3);
               const wintest::CCapture shot(hWndPopup);
               shot.SavePng("picker-open.png");

               // Gold is entry 97: row 6, column 13.
               wintest::MoveMouse(rcPopup.left + 2 + 13 * 18 + 9, rcPopup.top + 2 + 6 * 18 + 9);
               // Pointing at gold is only a preview: the button's own colour and swatch stay as
               // they were until the click.
               EXPECT_EQ(dlg.m_btnWide.GetColor(), kStart);
               EXPECT_EQ(Swatch(dlg.m_btnWide.m_hWnd), kStart);
               wintest::PressMouse(true);
               wintest::PressMouse(false);
            })
      .When([&] { return !::IsWindow(hWndPopup); },
            [&] {
               EXPECT_EQ(dlg.m_btnWide.GetColor(), kGold);
               EXPECT_EQ(Swatch(dlg.m_btnWide.m_hWnd), kGold);
               ExpectArrow(dlg.m_btnWide.m_hWnd, 1);
               wintest::PostClick(dlg.m_hWnd, IDOK);
            });
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDOK);
   EXPECT_TRUE(script.Finished());
   EXPECT_EQ(dlg.m_clrWide, kGold);
   const LPARAM id = IDC_PICKER_WIDE;
   // Opening reports the old colour, and each entry that becomes hot reports its own. The close-up
   // comes before the final OK, and both carry the chosen colour.
   EXPECT_EQ(dlg.m_reports, (std::vector<CReport>{ { CLRN_DROPDOWN, kStart, id },
                                                  { CLRN_HOVER, clrUnderButton, id },
                                                  { CLRN_HOVER, kGold, id },
                                                  { CLRN_CLOSEUP, kGold, id },
                                                  { CLRN_OK, kGold, id } }));
}

TEST(CColorPickerTest, EscapeInThePaletteKeepsTheColourItOpenedWith)
{
   CPickerDialog dlg;
   HWND hWndPopup = nullptr;
   wintest::CUiScript script;
   script
      .When(DialogShown,
            [&] {
               // Opened from the keyboard, with the pointer far from the palette.
               wintest::MoveMouse(1000, 1000);
               // Differs from the member's CLR_DEFAULT, so finding gold there after OK proves that
               // it came from the picker.
               dlg.m_btnNarrow.SetColor(kGold);
               ::PostMessageW(dlg.m_btnNarrow.m_hWnd, BM_CLICK, 0, 0);
            })
      .When([&] { return (hWndPopup = OpenPopup()) != nullptr; },
            [&] {
               // Posted straight to the palette, so the keys do not depend on the focus. The queue
               // keeps their order, with Escape last.
               for (UINT nKey : { VK_DOWN, VK_DOWN, VK_ESCAPE })
                  ::PostMessageW(hWndPopup, WM_KEYDOWN, nKey, 1);
            })
      .When([&] { return !::IsWindow(hWndPopup); },
            [&] {
               EXPECT_EQ(Swatch(dlg.m_btnNarrow.m_hWnd), kGold);
               wintest::PostClick(dlg.m_hWnd, IDOK);
            });
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDOK);
   EXPECT_EQ(dlg.m_clrNarrow, kGold);
   const LPARAM id = IDC_PICKER_NARROW;
   const COLORREF black = RGB(0, 0, 0);
   // Black had been hot, yet the close-up and the cancel both carry gold again, the colour the
   // palette opened with.
   EXPECT_EQ(dlg.m_reports, (std::vector<CReport>{ { CLRN_DROPDOWN, kGold, id },
                                                  { CLRN_HOVER, kGold, id },
                                                  { CLRN_HOVER, black, id },
                                                  { CLRN_CLOSEUP, kGold, id },
                                                  { CLRN_CANCEL, kGold, id } }));
}

TEST(CColorPickerTest, ExchangeNeedsAnAttachedPicker)
{
   CPickerDialog dlg;
   wintest::CUiScript script;
   script.When(DialogShown, [&] {
      // A saving exchange made by hand while the dialog is up, because its controls exist only
      // then. IDC_PLAIN has no picker attached.
      CDataExchange dx(&dlg, TRUE);
      COLORREF clr = 0;
      EXPECT_THROW(DDX_ColorPicker(&dx, IDC_PLAIN, clr), std::logic_error);
      wintest::PostClick(dlg.m_hWnd, IDCANCEL);
   });
   script.Start();
   EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(CColorPickerTest, ACreatedPickerSizesItselfAndIsKnownByItsClass)
{
   wintest::CReportWindow parent;
   ASSERT_TRUE(parent.Create(RECT{ 100, 100, 400, 200 }));
   // Made through the runtime class, without naming the constructor. The pointer owns the C++
   // object; the window is created and destroyed separately.
   std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CColorPicker)->CreateObject());
   ASSERT_NE(pObject, nullptr);
   EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "CColorPicker");
   // Has to hold before the static_cast below, hence an assertion that ends the test.
   ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CButton)));
   auto* pPicker = static_cast<CColorPicker*>(pObject.get());
   EXPECT_EQ(pPicker->GetColor(), ::GetSysColor(COLOR_BTNFACE));

   // Here the rectangle is in pixels. Its width of 100 is kept, while the height of 12 gives way
   // to the arrow's height plus two edges.
   ASSERT_TRUE(pPicker->Create(L"", WS_CHILD | WS_VISIBLE, RECT{ 10, 10, 110, 22 }, &parent, 77));
   const RECT rc = WindowRectIn(pPicker->m_hWnd, parent.m_hWnd);
   EXPECT_EQ(rc.left, 10);
   EXPECT_EQ(rc.right - rc.left, 100);
   EXPECT_EQ(rc.bottom - rc.top, ArrowSide() + 2 * ::GetSystemMetrics(SM_CYEDGE));

   pPicker->SetColor(kGold);
   EXPECT_EQ(Swatch(pPicker->m_hWnd), kGold);
   pPicker->DestroyWindow();
   parent.DestroyWindow();
}

namespace
{
// The same template as a property page. Only the wide picker is attached; the narrow one stays a
// plain button.
class CPickerPage : public CPropertyPage
{
public:
   CPickerPage() : CPropertyPage(IDD_CONTROLS) {}

   CColorPicker m_btnWide;
   COLORREF m_clrWide = kStart;

protected:
   void DoDataExchange(CDataExchange* pDX) override
   {
      DDX_Control(pDX, IDC_PICKER_WIDE, m_btnWide);
      DDX_ColorPicker(pDX, IDC_PICKER_WIDE, m_clrWide);
   }
};
}  // namespace

TEST(CColorPickerTest, ThePaletteTakesTheKeyboardInsideAPropertySheet)
{
   CPickerPage page;
   CPropertySheet sheet(L"Picker sheet");
   sheet.AddPage(&page);
   HWND hWndPopup = nullptr;
   wintest::CUiScript script;
   script
      .When([] { return wintest::FindThreadWindow(L"Picker sheet") != nullptr; },
            [&] {
               // Keeps the pointer off the palette, so that no entry becomes hot except through
               // the keys.
               wintest::MoveMouse(1000, 1000);
               ::PostMessageW(page.m_btnWide.m_hWnd, BM_CLICK, 0, 0);
            })
      .When([&] { return (hWndPopup = OpenPopup()) != nullptr; },
            [&] {
               // PressKey names no window, so the keys reach the palette only if it has the focus.
               // Otherwise Return could press the sheet's default button.
               EXPECT_EQ(::GetFocus(), hWndPopup);
               // The sheet sees the keys first and must leave them to the palette.
               for (WORD nKey : { VK_DOWN, VK_DOWN, VK_RETURN })
                  wintest::PressKey(nKey);
            })
      .When([&] { return !::IsWindow(hWndPopup); },
            [&] {
               EXPECT_EQ(page.m_btnWide.GetColor(), RGB(0, 0, 0));
               wintest::PostClick(wintest::FindThreadWindow(L"Picker sheet"), IDOK);
            });
   script.Start();

   EXPECT_EQ(sheet.DoModal(), IDOK);
   EXPECT_TRUE(script.Finished());
   EXPECT_EQ(page.m_clrWide, RGB(0, 0, 0));
}

TEST(CColorPickerTest, MoreColorsIsModalForTheSheetAndCentredOnItUntilTheColourIsChosen)
{
   CPickerPage page;
   CPropertySheet sheet(L"Picker sheet");
   sheet.AddPage(&page);
   // Looked up afresh on each call, so it gives null once the sheet is gone.
   auto sheetWindow = [] { return wintest::FindThreadWindow(L"Picker sheet"); };
   HWND hWndColorDialog = nullptr;
   auto colorDialog = [&] {
      // Cleared first, so that a handle from an earlier call does not pass for an open dialog. The
      // sheet is a dialog of class #32770 as well and has to be left out by its handle.
      hWndColorDialog = nullptr;
      for (HWND hWnd : wintest::ThreadWindows())
         if (wintest::ClassName(hWnd) == L"#32770" && hWnd != sheetWindow())
            hWndColorDialog = hWnd;
      return hWndColorDialog != nullptr;
   };
   wintest::CUiScript script;
   script
      .When([&] { return sheetWindow() != nullptr; },
            [&] {
               // Away from the screen's edges, so that nothing needs to be moved onto the screen.
               ::SetWindowPos(sheetWindow(), nullptr, 400, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
               wintest::MoveMouse(1000, 1000);
               ::PostMessageW(page.m_btnWide.m_hWnd, BM_CLICK, 0, 0);
            })
      .When([] { return OpenPopup() != nullptr; },
            [] {
               // Up from nothing hot reaches "More Colors...".
               for (WORD nKey : { VK_UP, VK_RETURN })
                  wintest::PressKey(nKey);
            })
      .When(colorDialog,
            [&] {
               EXPECT_EQ(::GetWindow(hWndColorDialog, GW_OWNER), sheetWindow());
               RECT rcSheet;
               RECT rcDialog;
               ::GetWindowRect(sheetWindow(), &rcSheet);
               ::GetWindowRect(hWndColorDialog, &rcDialog);
               // Halving odd sizes drops half a pixel, so the centres may differ by one.
               EXPECT_NEAR((rcDialog.left + rcDialog.right) / 2, (rcSheet.left + rcSheet.right) / 2, 1);
               EXPECT_NEAR((rcDialog.top + rcDialog.bottom) / 2, (rcSheet.top + rcSheet.bottom) / 2, 1);
               EXPECT_FALSE(::IsWindowEnabled(sheetWindow()));
               // The author's click on the sheet's Cancel goes nowhere while the colour dialog is open.
               ClickCentre(::GetDlgItem(sheetWindow(), IDCANCEL));
               // Gives the click time to take effect; had it closed the sheet, the next check
               // would fail.
               wintest::Pump(100);
               EXPECT_NE(sheetWindow(), nullptr);
               ::SetDlgItemInt(hWndColorDialog, 706, 10, FALSE);
               ::SetDlgItemInt(hWndColorDialog, 707, 20, FALSE);
               ::SetDlgItemInt(hWndColorDialog, 708, 30, FALSE);
               wintest::PostClick(hWndColorDialog, IDOK);
            })
      .When([&] { return !colorDialog() && OpenPopup() == nullptr; },
            [&] {
               // The sheet has to accept input again before its OK can be clicked.
               EXPECT_TRUE(::IsWindowEnabled(sheetWindow()));
               EXPECT_EQ(page.m_btnWide.GetColor(), RGB(10, 20, 30));
               wintest::PostClick(sheetWindow(), IDOK);
            });
   script.Start();

   EXPECT_EQ(sheet.DoModal(), IDOK);
   EXPECT_TRUE(script.Finished());
   // OK runs the page's exchange, which carries the mixed colour from the picker into the member.
   EXPECT_EQ(page.m_clrWide, RGB(10, 20, 30));
}
