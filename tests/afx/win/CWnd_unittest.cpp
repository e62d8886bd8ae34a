// The application's main window as a plug-in finds it, with and without an active window.
#include "afx/win/CWnd.h"

#include <gtest/gtest.h>

namespace
{
// Creates small top-level popups, shows or activates them, and asks AfxGetMainWnd which one is the
// main window. With an active window the answer is the top of its chain of owners; without one it
// is the first visible window that has no owner. The fixture holds the handles, so they are
// destroyed wherever a test stops.
HWND CreateTopLevel(HWND hWndOwner, DWORD dwExStyle)
{
   return ::CreateWindowExW(dwExStyle, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, hWndOwner, nullptr, nullptr,
                            nullptr);
}

class CMainWndTest : public testing::Test
{
protected:
   void TearDown() override
   {
      // The owned window goes first, because destroying its owner would destroy it too and leave a
      // stale handle here.
      for (HWND hWnd : { m_hWndOwned, m_hWndFrame, m_hWndHidden })
         if (hWnd != nullptr)
            ::DestroyWindow(hWnd);
   }

   HWND m_hWndHidden = nullptr;
   HWND m_hWndFrame = nullptr;
   HWND m_hWndOwned = nullptr;
};
}  // namespace

TEST_F(CMainWndTest, TheRootOwnerOfTheActiveWindow)
{
   m_hWndFrame = CreateTopLevel(nullptr, 0);
   m_hWndOwned = CreateTopLevel(m_hWndFrame, 0);
   ASSERT_NE(m_hWndOwned, nullptr) << "cannot create a window: is there a display (Xvfb)?";
   ::ShowWindow(m_hWndFrame, SW_SHOW);
   ::ShowWindow(m_hWndOwned, SW_SHOW);
   ::SetActiveWindow(m_hWndOwned);
   ASSERT_EQ(::GetActiveWindow(), m_hWndOwned);
   ASSERT_NE(AfxGetMainWnd(), nullptr);
   EXPECT_EQ(AfxGetMainWnd()->m_hWnd, m_hWndFrame);
}

TEST_F(CMainWndTest, WithoutAnActiveWindowTheFirstVisibleUnownedOne)
{
   EXPECT_EQ(AfxGetMainWnd(), nullptr) << "no window shown yet";
   // Has no owner but is not shown, so the search has to pass it over.
   m_hWndHidden = CreateTopLevel(nullptr, WS_EX_NOACTIVATE);
   m_hWndFrame = CreateTopLevel(nullptr, WS_EX_NOACTIVATE);
   m_hWndOwned = CreateTopLevel(m_hWndFrame, WS_EX_NOACTIVATE);
   ASSERT_NE(m_hWndOwned, nullptr) << "cannot create a window: is there a display (Xvfb)?";
   ::ShowWindow(m_hWndOwned, SW_SHOWNOACTIVATE);
   ::ShowWindow(m_hWndFrame, SW_SHOWNOACTIVATE);
   // An active window would bring the other rule into play.
   ASSERT_EQ(::GetActiveWindow(), nullptr);
   ASSERT_NE(AfxGetMainWnd(), nullptr);
   EXPECT_EQ(AfxGetMainWnd()->m_hWnd, m_hWndFrame);
}
