// The visual-styles wrapper against Wine's own UxTheme: with the theme on, off, and without the library.
#include "controls/ThemeHelper.h"

#include "tests/controls/ThemeTesting.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace
{
// Counting stand-ins that forward to the library: they show when the wrapper calls it.
PFN_OPENTHEMEDATA g_pfnRealOpen = nullptr;
PFN_CLOSETHEMEDATA g_pfnRealClose = nullptr;
// Both counters are shared by the tests in this process; CountCalls sets them back to zero.
int g_nOpenCalls = 0;
int g_nCloseCalls = 0;
std::wstring g_strOpenedList;

// Keeps the class list as the library receives it, which reveals the name the wrapper puts in
// place of a null one.
HTHEME WINAPI CountingOpen(HWND hWnd, LPCWSTR pszClassList)
{
   ++g_nOpenCalls;
   g_strOpenedList = pszClassList;
   return g_pfnRealOpen(hWnd, pszClassList);
}

HRESULT WINAPI CountingClose(HTHEME hTheme)
{
   ++g_nCloseCalls;
   return g_pfnRealClose(hTheme);
}

// The write through a null pointer raises an access violation; volatile keeps the compiler from
// dropping the store. The return only satisfies the signature.
HRESULT WINAPI FaultingClose(HTHEME)
{
   *static_cast<volatile int*>(nullptr) = 0;
   return S_OK;
}

// Raises an exception by software instead of a memory fault, so the guard is tried with a second
// kind.
HRESULT WINAPI RaisingClose(HTHEME)
{
   ::RaiseException(0xE0000001, 0, 0, nullptr);
   return S_OK;
}

// The result 7 differs from both S_OK and the 1 expected after an exception, so a value passed
// through is recognisable.
HRESULT WINAPI AnsweringClose(HTHEME)
{
   return 7;
}

// Call this once per helper, before its first open. A second call would save the counting
// functions as the real ones, and they would then call themselves without end.
void CountCalls(CThemeHelper& helper)
{
   g_pfnRealOpen = helper.m_pfnOpenThemeData;
   g_pfnRealClose = helper.m_pfnCloseThemeData;
   helper.m_pfnOpenThemeData = &CountingOpen;
   helper.m_pfnCloseThemeData = &CountingClose;
   g_nOpenCalls = g_nCloseCalls = 0;
}

// The window is created without WS_VISIBLE, so it stays hidden. The caller destroys it.
HWND CreateTestWindow(LPCWSTR pszClass)
{
   return ::CreateWindowW(pszClass, L"", WS_POPUP, 0, 0, 100, 24, nullptr, nullptr, nullptr, nullptr);
}

// A window test needs a display: without one, say so instead of failing obscurely.
#define ASSERT_WINDOW(hWnd) ASSERT_NE(nullptr, hWnd) << "cannot create a window: is there a display (Xvfb)?"

// Wine looks up per-program settings by file name, so this name must stay the same as the one
// inside both registry paths below.
const WCHAR kClassicProgram[] = L"chartjs-theme-classic.exe";
const WCHAR kClassicDefaults[] = L"Software\\Wine\\AppDefaults\\chartjs-theme-classic.exe";
const WCHAR kClassicOverrides[] = L"Software\\Wine\\AppDefaults\\chartjs-theme-classic.exe\\DllOverrides";

// A copy of this program under a name of its own, for which Wine has UxTheme disabled
// while it lives: the process then runs as on a system without the library.
class CProgramWithoutUxTheme
{
public:
   CProgramWithoutUxTheme()
   {
      WCHAR szProgram[MAX_PATH] = L"";
      ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
      WCHAR szTemp[MAX_PATH] = L"";
      ::GetTempPathW(MAX_PATH, szTemp);
      // GetTempPathW ends its result with a backslash, so the file name can follow directly.
      m_strPath = std::wstring(szTemp) + kClassicProgram;
      ::CopyFileW(szProgram, m_strPath.c_str(), FALSE);
      HKEY hKey = nullptr;
      ::RegCreateKeyExW(HKEY_CURRENT_USER, kClassicOverrides, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr);
      // An empty load order disables the library.
      ::RegSetValueExW(hKey, L"uxtheme", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(WCHAR));
      ::RegCloseKey(hKey);
   }
   // The overrides key goes before its parent, because RegDeleteKeyW refuses to delete a key that
   // still has subkeys.
   ~CProgramWithoutUxTheme()
   {
      ::RegDeleteKeyW(HKEY_CURRENT_USER, kClassicOverrides);
      ::RegDeleteKeyW(HKEY_CURRENT_USER, kClassicDefaults);
      ::DeleteFileW(m_strPath.c_str());
   }

   const std::wstring& Path() const { return m_strPath; }

private:
   std::wstring m_strPath;
};

// GetPixel returns CLR_INVALID outside the bitmap, which would count as non-white, so the size
// must not exceed the canvas.
int CountNonWhite(HDC hDC, int nWidth, int nHeight)
{
   int nCount = 0;
   for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < nWidth; ++x)
         nCount += ::GetPixel(hDC, x, y) != RGB(255, 255, 255);
   return nCount;
}

// A white 32-bit memory bitmap with its DC.
class CMemoryCanvas
{
public:
   CMemoryCanvas(int nWidth, int nHeight) : m_hDC(::CreateCompatibleDC(nullptr))
   {
      BITMAPINFO bmi = {};
      // The negative height makes the bitmap top-down, with row 0 at the top.
      bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* pBits = nullptr;
      m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
      // A new memory DC holds only a 1 by 1 monochrome bitmap, so ours must be selected before
      // drawing. The old one is kept because a bitmap cannot be deleted while selected; the
      // destructor puts it back first.
      m_hOld = ::SelectObject(m_hDC, m_hBitmap);
      RECT rc = {0, 0, nWidth, nHeight};
      ::FillRect(m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
   }
   ~CMemoryCanvas()
   {
      ::SelectObject(m_hDC, m_hOld);
      ::DeleteObject(m_hBitmap);
      ::DeleteDC(m_hDC);
   }

   HDC m_hDC;

private:
   HBITMAP m_hBitmap;
   HGDIOBJ m_hOld;
};
}

TEST(ThemeHelper, FindsTheLoadedLibraryAndNeverFreesIt)
{
   // The test takes its own reference first, so the helper finds the library already loaded. The
   // inner scope then destroys the helper before the module is looked up again.
   HMODULE hLibrary = ::LoadLibraryW(L"UxTheme.dll");
   ASSERT_NE(nullptr, hLibrary);
   {
      CThemeHelper helper;
      EXPECT_EQ(hLibrary, helper.m_hModule);
      EXPECT_EQ(0, helper.m_bFreeModule);
      EXPECT_NE(nullptr, helper.m_pfnOpenThemeData);
      EXPECT_NE(nullptr, helper.m_pfnCloseThemeData);
      EXPECT_NE(nullptr, helper.m_pfnDrawThemeBackground);
      EXPECT_NE(nullptr, helper.m_pfnIsAppThemed);
      EXPECT_TRUE(helper.IsAppThemed()) << "the prefix's theme is on";
   }
   EXPECT_EQ(hLibrary, ::GetModuleHandleW(L"UxTheme.dll"));
   ::FreeLibrary(hLibrary);
}

TEST(ThemeHelper, ReusesTheHandleForTheSameWindowAndClassList)
{
   HWND hWnd = CreateTestWindow(L"BUTTON");
   ASSERT_WINDOW(hWnd);
   CThemeHelper helper;
   CountCalls(helper);

   HTHEME hTheme = helper.OpenThemeData(hWnd, L"COMBOBOX");
   ASSERT_NE(nullptr, hTheme);
   EXPECT_EQ(hTheme, helper.OpenThemeData(hWnd, L"COMBOBOX"));
   EXPECT_EQ(hTheme, helper.OpenThemeData(hWnd, L"combobox")) << "the comparison ignores case";
   // Three requests so far have led to one open and no close; the last two were answered from the
   // stored handle.
   EXPECT_EQ(1, g_nOpenCalls);
   EXPECT_EQ(0, g_nCloseCalls);
   EXPECT_EQ(hWnd, helper.m_hWnd);
   EXPECT_STREQ(L"COMBOBOX", helper.m_szClassList);

   // No class list: the window's own class, which closes the handle opened before.
   EXPECT_NE(nullptr, helper.OpenThemeData(hWnd, nullptr));
   EXPECT_EQ(2, g_nOpenCalls);
   EXPECT_EQ(1, g_nCloseCalls);
   // The name is compared without case because the window reports its class as registered, not as
   // spelled in CreateTestWindow.
   EXPECT_EQ(0, _wcsicmp(L"Button", g_strOpenedList.c_str()));

   // Another window: opened anew.
   HWND hOther = CreateTestWindow(L"BUTTON");
   ASSERT_WINDOW(hOther);
   EXPECT_NE(nullptr, helper.OpenThemeData(hOther, L"COMBOBOX"));
   EXPECT_EQ(3, g_nOpenCalls);
   EXPECT_EQ(2, g_nCloseCalls);
   EXPECT_EQ(hOther, helper.m_hWnd);

   ::DestroyWindow(hOther);
   ::DestroyWindow(hWnd);
}

TEST(ThemeHelper, ClosingKeepsOrForgetsTheHandle)
{
   HWND hWnd = CreateTestWindow(L"BUTTON");
   ASSERT_WINDOW(hWnd);
   CThemeHelper helper;
   CountCalls(helper);
   EXPECT_EQ(0, helper.CloseThemeData(FALSE)) << "nothing open";
   HTHEME hTheme = helper.OpenThemeData(hWnd, L"COMBOBOX");
   ASSERT_NE(nullptr, hTheme);

   // TRUE leaves the handle in place and does not reach the library, so the close count stays 0.
   EXPECT_EQ(0, helper.CloseThemeData(TRUE));
   EXPECT_EQ(hTheme, helper.m_hTheme);
   EXPECT_EQ(0, g_nCloseCalls);

   // FALSE closes the handle and also clears the window and class list, so a later open cannot
   // match a handle that is gone.
   EXPECT_EQ(S_OK, helper.CloseThemeData(FALSE));
   EXPECT_EQ(1, g_nCloseCalls);
   EXPECT_EQ(nullptr, helper.m_hTheme);
   EXPECT_EQ(nullptr, helper.m_hWnd);
   EXPECT_STREQ(L"", helper.m_szClassList);

   // Once the window is gone the handle is dropped without asking the library.
   ASSERT_NE(nullptr, helper.OpenThemeData(hWnd, L"COMBOBOX"));
   ::DestroyWindow(hWnd);
   // The count remains 1 from the earlier close: the handle is forgotten, but the library is not
   // called for a destroyed window.
   EXPECT_EQ(0, helper.CloseThemeData(FALSE));
   EXPECT_EQ(1, g_nCloseCalls);
   EXPECT_EQ(nullptr, helper.m_hTheme);

   // A handle opened for no window is closed by the library all the same.
   ASSERT_NE(nullptr, helper.OpenThemeData(nullptr, L"COMBOBOX"));
   EXPECT_EQ(S_OK, helper.CloseThemeData(FALSE));
   EXPECT_EQ(2, g_nCloseCalls);
   EXPECT_EQ(nullptr, helper.m_hTheme);
}

TEST(ThemeHelper, ExceptionInTheLibraryCloseIsSwallowed)
{
   EXPECT_EQ(7, CloseThemeGuarded(&AnsweringClose, nullptr));
   EXPECT_EQ(1, CloseThemeGuarded(&FaultingClose, nullptr));
   EXPECT_EQ(1, CloseThemeGuarded(&RaisingClose, nullptr));
   // The thread goes on as before: the guard works again, and so do C++ exceptions.
   EXPECT_EQ(1, CloseThemeGuarded(&FaultingClose, nullptr));
   EXPECT_THROW(throw std::string("still unwinding"), std::string);

   HWND hWnd = CreateTestWindow(L"BUTTON");
   ASSERT_WINDOW(hWnd);
   CThemeHelper helper;
   ASSERT_NE(nullptr, helper.OpenThemeData(hWnd, L"COMBOBOX"));
   // Function and handle are saved before the swap, because the helper forgets its handle even
   // when the close faults. The test then closes the real handle itself through pfnReal.
   PFN_CLOSETHEMEDATA pfnReal = helper.m_pfnCloseThemeData;
   HTHEME hTheme = helper.m_hTheme;
   helper.m_pfnCloseThemeData = &FaultingClose;
   EXPECT_EQ(1, helper.CloseThemeData(FALSE));
   EXPECT_EQ(nullptr, helper.m_hTheme);
   pfnReal(hTheme);
   ::DestroyWindow(hWnd);
}

TEST(ThemeHelper, DrawsTheComboButtonOnlyWhereTheLibraryCan)
{
   HWND hWnd = CreateTestWindow(L"BUTTON");
   ASSERT_WINDOW(hWnd);
   CThemeHelper helper;
   ASSERT_NE(nullptr, helper.OpenThemeData(hWnd, L"COMBOBOX"));
   const RECT rc = {0, 0, 17, 20};
   {
      CMemoryCanvas canvas(17, 20);
      EXPECT_EQ(S_OK, helper.DrawThemeBackground(canvas.m_hDC, 1, 1, &rc, &rc));
      EXPECT_GT(CountNonWhite(canvas.m_hDC, 17, 20), 0);
   }
   {
      CMemoryCanvas canvas(17, 20);
      // Clearing the pointer imitates a library without this function while the theme handle is
      // still open. The new canvas starts white, so a count of 0 shows that nothing was drawn.
      helper.m_pfnDrawThemeBackground = nullptr;
      EXPECT_EQ(S_FALSE, helper.DrawThemeBackground(canvas.m_hDC, 1, 3, &rc, &rc));
      EXPECT_EQ(0, CountNonWhite(canvas.m_hDC, 17, 20));
   }
   ::DestroyWindow(hWnd);
}

TEST(ThemeHelper, LoadsTheLibraryItselfInAFreshProcess)
{
   // The filter must match the child test's full name. With a misspelt one no case runs, and
   // RunChild fails because it requires exactly one.
   EXPECT_TRUE(wintest::RunChild(wintest::ThisProgram(), L"ThemeHelperChild.LoadsTheLibrary"));
}

TEST(ThemeHelper, ClassicWithoutTheLibrary)
{
   // Must outlive the child run, since its destructor removes both the program copy and the
   // override. The child is started from Path() because the override applies to that file name
   // only.
   CProgramWithoutUxTheme program;
   EXPECT_TRUE(wintest::RunChild(program.Path(), L"ThemeHelperChild.ClassicWithoutTheLibrary"));
}

TEST(ThemeHelper, ReportsNoThemeWhenTheThemeIsOff)
{
   wintest::CThemeSwitch off(L"0");
   EXPECT_TRUE(wintest::RunChild(wintest::ThisProgram(), L"ThemeHelperChild.ThemeIsOff"));
}

TEST(ThemeHelperChild, LoadsTheLibrary)
{
   // Must come first: the skip returns from the test body, so an ordinary run never reaches the
   // checks below.
   CHILD_CASE_ONLY();
   ASSERT_EQ(nullptr, ::GetModuleHandleW(L"UxTheme.dll")) << "loaded before the wrapper";
   CThemeHelper helper;
   EXPECT_NE(nullptr, helper.m_hModule);
   // The flag is 1 because the wrapper loaded the library itself; it is 0 in the test where the
   // library was already present.
   EXPECT_EQ(1, helper.m_bFreeModule);
   EXPECT_TRUE(helper.IsAppThemed());
}

TEST(ThemeHelperChild, ClassicWithoutTheLibrary)
{
   CHILD_CASE_ONLY();
   CThemeHelper helper;
   EXPECT_EQ(nullptr, helper.m_hModule);
   EXPECT_EQ(1, helper.m_bFreeModule) << "set even when loading fails";
   EXPECT_EQ(nullptr, helper.m_pfnOpenThemeData);
   EXPECT_FALSE(helper.IsAppThemed());
   // With no library each call has a quiet fallback: a null handle here, S_FALSE with an untouched
   // canvas for drawing, and 0 for closing.
   EXPECT_EQ(nullptr, helper.OpenThemeData(nullptr, L"COMBOBOX"));
   CMemoryCanvas canvas(17, 20);
   const RECT rc = {0, 0, 17, 20};
   EXPECT_EQ(S_FALSE, helper.DrawThemeBackground(canvas.m_hDC, 1, 1, &rc, &rc));
   EXPECT_EQ(0, CountNonWhite(canvas.m_hDC, 17, 20));
   EXPECT_EQ(0, helper.CloseThemeData(FALSE));
}

TEST(ThemeHelperChild, ThemeIsOff)
{
   CHILD_CASE_ONLY();
   CThemeHelper helper;
   // The library does load here, which separates a theme switched off from a missing library; only
   // IsAppThemed tells the caller.
   EXPECT_NE(nullptr, helper.m_hModule);
   EXPECT_FALSE(helper.IsAppThemed());
}
