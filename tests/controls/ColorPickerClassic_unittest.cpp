// The colour picker with the theme off: the classic arrow, pressed while held or open, inactive when disabled.
#include "controls/ColorPicker.h"

#include "tests/controls/ControlTesting.h"
#include "tests/controls/ThemeTesting.h"

#include <algorithm>
#include <functional>

namespace
{
const COLORREF kGold = RGB(0xFF, 0xD7, 0x00);
const int kPickerWidth = 100;
const int kMargin = 10;
// The case below whose picker has its palette open.
const int kPaletteCase = 1;

// Where a picker of that size has its arrow, from the system metrics alone.
RECT ArrowRect(int cx, int cy)
{
   const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
   const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
   const int nWidth = std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge);
   const int nHeight = std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * cyEdge);
   const int a = std::max(nWidth, nHeight);
   return RECT{ cx - a - cxEdge, cyEdge, cx - cxEdge, cy - cyEdge };
}

// A plain window that paints, where a picker of its size has its arrow, the classic
// arrow in one frame-control state: what the picker ought to show.
class CExpectedArrow : public CWnd
{
public:
   BOOL Create(HWND hWndParent, const RECT& rc, UINT nState)
   {
      m_nState = nState;
      LPCTSTR pszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
      return CreateEx(0, pszClass, L"", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                      rc.bottom - rc.top, hWndParent, nullptr);
   }

   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
   {
      if (message != WM_PAINT)
         return CWnd::WindowProc(message, wParam, lParam);
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      RECT rcClient;
      GetClientRect(&rcClient);
      RECT rcArrow = ArrowRect(rcClient.right, rcClient.bottom);
      ::DrawFrameControl(hdc, &rcArrow, DFC_SCROLL, m_nState);
      ::EndPaint(m_hWnd, &ps);
      return 0;
   }

private:
   UINT m_nState = 0;
};

int DifferingArrowPixels(const wintest::CCapture& actual, const wintest::CCapture& expected)
{
   const RECT rc = ArrowRect(expected.Width(), expected.Height());
   int nDiffering = 0;
   for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
         nDiffering += actual.At(x, y) != expected.At(x, y);
   return nDiffering;
}

// True when the arrow's place holds nothing but the button face.
bool ArrowIsBlank(const wintest::CCapture& capture)
{
   const RECT rc = ArrowRect(capture.Width(), capture.Height());
   for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
         if (capture.At(x, y) != ::GetSysColor(COLOR_BTNFACE))
            return false;
   return true;
}

HWND OpenPopup()
{
   HWND hWnd = ::GetCapture();
   return hWnd != nullptr && wintest::ClassName(hWnd).rfind(L"Afx:", 0) == 0 ? hWnd : nullptr;
}

struct CArrowCase
{
   const char* pszName;
   UINT nFrameState;
   std::function<void(CColorPicker&)> setUp;
};
}  // namespace

TEST(CColorPickerTest, DrawsTheClassicArrowWhenTheThemeIsOff)
{
   wintest::CThemeSwitch off(L"0");
   EXPECT_TRUE(wintest::RunChild(wintest::ThisProgram(), L"CColorPickerClassicChild.DrawsTheClassicArrow"));
}

// Four pickers side by side, each in one state, against four windows that paint the
// classic arrow of that state.
TEST(CColorPickerClassicChild, DrawsTheClassicArrow)
{
   CHILD_CASE_ONLY();
   ASSERT_FALSE(CThemeHelper().IsAppThemed()) << "the theme is on: the classic arrow cannot show";
   const CArrowCase cases[] = {
      { "normal", DFCS_SCROLLDOWN, [](CColorPicker&) {} },
      { "palette open", DFCS_SCROLLDOWN | DFCS_PUSHED,
        [](CColorPicker& picker) {
           picker.PostMessage(BM_CLICK);
           EXPECT_TRUE(wintest::PumpUntil([] { return OpenPopup() != nullptr; })) << "no palette";
        } },
      { "held down", DFCS_SCROLLDOWN | DFCS_PUSHED,
        [](CColorPicker& picker) { picker.SendMessage(BM_SETSTATE, TRUE); } },
      { "disabled", DFCS_SCROLLDOWN | DFCS_INACTIVE, [](CColorPicker& picker) { picker.EnableWindow(FALSE); } },
   };
   const int nCases = static_cast<int>(sizeof(cases) / sizeof(cases[0]));

   // The palette must not take the pointer's position for a choice.
   wintest::MoveMouse(1200, 1000);
   wintest::CReportWindow parent;
   const int cxParent = kMargin + nCases * (kPickerWidth + kMargin);
   ASSERT_TRUE(parent.Create(RECT{ 100, 100, 100 + cxParent, 160 })) << "cannot create a window: no display?";
   CColorPicker pickers[nCases];
   RECT rcPicker = {};
   for (int i = 0; i < nCases; ++i)
   {
      const int x = kMargin + i * (kPickerWidth + kMargin);
      ASSERT_TRUE(pickers[i].Create(L"", WS_CHILD | WS_VISIBLE, RECT{ x, kMargin, x + kPickerWidth, kMargin + 12 },
                                    &parent, 100 + i));
      pickers[i].SetColor(kGold);
      pickers[i].GetWindowRect(&rcPicker);
   }
   const int cyPicker = rcPicker.bottom - rcPicker.top;
   parent.MoveWindow(100, 100, cxParent, cyPicker + 2 * kMargin);

   // Far from where the palette drops down.
   wintest::CReportWindow expectedParent;
   ASSERT_TRUE(expectedParent.Create(RECT{ 100, 600, 100 + cxParent, 600 + cyPicker + 2 * kMargin }));
   CExpectedArrow expected[nCases];
   for (int i = 0; i < nCases; ++i)
   {
      const int x = kMargin + i * (kPickerWidth + kMargin);
      ASSERT_TRUE(expected[i].Create(expectedParent.m_hWnd,
                                     RECT{ x, kMargin, x + rcPicker.right - rcPicker.left, kMargin + cyPicker },
                                     cases[i].nFrameState));
   }

   for (int i = 0; i < nCases; ++i)
      cases[i].setUp(pickers[i]);
   wintest::Pump(200);
   wintest::CCapture(parent.m_hWnd).SavePng("picker-classic.png");
   wintest::CCapture(expectedParent.m_hWnd).SavePng("picker-classic-expected.png");

   for (int i = 0; i < nCases; ++i)
   {
      const wintest::CCapture want(expected[i].m_hWnd);
      EXPECT_EQ(DifferingArrowPixels(wintest::CCapture(pickers[i].m_hWnd), want), 0) << cases[i].pszName;
      // The comparison tells an arrow from none, and each state from the others.
      EXPECT_FALSE(ArrowIsBlank(want)) << cases[i].pszName;
      for (int j = 0; j < i; ++j)
      {
         if (cases[j].nFrameState == cases[i].nFrameState)
            continue;
         EXPECT_GT(DifferingArrowPixels(wintest::CCapture(expected[j].m_hWnd), want), 0)
            << cases[j].pszName << " and " << cases[i].pszName;
      }
   }

   // Once the palette is gone, its picker shows the arrow at rest again.
   HWND hWndPopup = OpenPopup();
   ASSERT_NE(hWndPopup, nullptr);
   ::PostMessageW(hWndPopup, WM_KEYDOWN, VK_ESCAPE, 1);
   ASSERT_TRUE(wintest::PumpUntil([&] { return !::IsWindow(hWndPopup); }));
   wintest::Pump(50);
   const wintest::CCapture atRest(expected[0].m_hWnd);
   EXPECT_EQ(DifferingArrowPixels(wintest::CCapture(pickers[kPaletteCase].m_hWnd), atRest), 0);

   for (CColorPicker& picker : pickers)
      picker.DestroyWindow();
   expectedParent.DestroyWindow();
   parent.DestroyWindow();
}
