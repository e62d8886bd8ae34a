// Tests of CStylePage: the Chart page in a real property sheet under Wine, driven with messages and keys.
#include "dialogs/StylePage.h"

#include "dialogs/HelpManual.h"

#include "afx/win/CPropertySheet.h"
#include "extension/ChartSettings.h"

#include "res/StylePageIds.h"
#include "tests/afx/win/WindowTesting.h"
#include "tests/support/IndexRows.h"

#include <algorithm>
#include <string>
#include <vector>

using wintest::CUiScript;

namespace
{
// Drives the Chart page through a modal property sheet. A test sets the page's members, queues
// steps in a script and opens the sheet; the steps then run against the live windows, and the last
// one presses OK. Expectations inside a step check the open page, while those after the sheet has
// closed check what the exchange saved in the members. The script has to be started before the
// sheet opens, because DoModal blocks until it closes. Helpers outside the fixture judge which
// controls are visible and whether their layout holds together.
const wchar_t kCaption[] = L"chart.js";
// Prompt finds the message box by this text, so it has to match the wording the page shows when an
// edit holds no integer.
const wchar_t kIntegerPrompt[] = L"Please enter an integer.";

// The tests use positions as well as sizes: entry 0 is 6, entry 4 is 10 and entry 34, the last, is
// 160. Above 16 the sizes skip numbers, so 17 is a size a chart can hold but the list does not
// offer.
const std::vector<std::wstring> kFontSizes = { L"6",  L"7",   L"8",   L"9",   L"10",  L"11",  L"12",
                                               L"13", L"14",  L"15",  L"16",  L"18",  L"20",  L"22",
                                               L"24", L"26",  L"28",  L"32",  L"36",  L"40",  L"48",
                                               L"56", L"64",  L"72",  L"80",  L"88",  L"96",  L"104",
                                               L"112", L"120", L"128", L"136", L"144", L"152", L"160" };

// The system has no font called Arial; this page lists two such families as an installed one would.
class CTestStylePage : public CStylePage
{
public:
   // Has to be set before the sheet opens, so that the first exchange already finds it.
   BOOL m_bArialInstalled = FALSE;

protected:
   void DoDataExchange(CDataExchange* pDX) override
   {
      // The base exchange goes first, so that the combo member has its window before entries are
      // looked up and added.
      CStylePage::DoDataExchange(pDX);
      // The exchange runs again on each save, so without the search the two entries would be added
      // once more every time.
      if (m_bArialInstalled && m_comboFontFamily.FindStringExact(-1, _T("Arial")) == CB_ERR)
      {
         // The two names share a beginning, so a search by prefix could take one for the other.
         // "Arial B" in the font family test is a prefix of this one and must still not select it.
         m_comboFontFamily.AddString(_T("Arial Black"));
         m_comboFontFamily.AddString(_T("Arial"));
      }
   }
};

// The static helpers look the windows up afresh at each call and keep no handles, so they give
// results only while a sheet is open. They go by the caption alone, and so also serve the font
// family test, which opens sheets of its own.
class CStylePageTest : public testing::Test
{
protected:
   CStylePageTest() : m_sheet(kCaption)
   {
      // Help needs both flags: this one puts the button on the sheet, the page's flag enables it
      // while the page is showing. Without Apply, OK is the way to save.
      m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
      m_page.m_psp.dwFlags |= PSP_HASHELP;
      // A new chart's settings, as the sheet copies them in.
      m_page.m_strFontFamily = _T("Tahoma");
      // Entry 4 of the size list. The arrow key test counts on it: one step down must give 11.
      m_page.m_nFontSize = 10;
      m_page.m_nLegendFontSize = 10;
      m_page.m_nTitleFontSize = 12;
      // Style, position and easing members hold an index into their list, not a word: 0 is normal
      // and 1 is bold here.
      m_page.m_nLegendFontStyle = 0;
      m_page.m_nTitleFontStyle = 1;
      m_page.m_strTitle = _T("chart.js");
      // Entry 3 of bottom, left, right, top, so the title stands at the top.
      m_page.m_nTitlePosition = 3;
      m_page.m_clrBorder = 0x666666;
      m_page.m_nBorderRadius = 3;
      m_page.m_bStacked = 0;
      m_page.m_nLineWidth = 2;
      m_page.m_nCurveType = 0;
      // Held as the entry's word, unlike the title's position. The two lists do not line up
      // either: "none" comes first here, so bottom is entry 1 and not 0.
      m_page.m_strLegendPosition = _T("right");
      m_page.m_nDisplayMode = 1;
      m_page.m_clrBackground = 0xFFFFFF;
      m_page.m_clrGridHorizontal = 0xCCCCCC;
      m_page.m_clrGridVertical = 0xCCCCCC;
      m_page.m_nAnimationDuration = 2000;
      m_page.m_bAnimation = 0;
      m_page.m_nEasing = 0;
      m_page.m_nPointShape = 0;
      // The test with the refused text relies on this start value when it checks that the page
      // still shows the options of bars.
      m_page.m_nChartType = kChartBars;
      m_sheet.AddPage(&m_page);
   }

   // Runs the sheet modally while the script's steps drive it; the last step closes it.
   INT_PTR Run()
   {
      // DoModal returns only when the sheet has closed, so a script started after it would have
      // nothing left to drive.
      m_script.Start();
      const INT_PTR nResult = m_sheet.DoModal();
      // A step whose condition never came true would leave its expectations unchecked without a
      // word; this turns that into a failure.
      EXPECT_TRUE(m_script.Finished());
      return nResult;
   }

   static HWND Sheet() { return wintest::FindThreadWindow(kCaption); }
   // The sheet's window can exist before its page does, so steps that touch controls wait for
   // both.
   static bool PageShown() { return Sheet() != nullptr && Page() != nullptr; }
   static HWND Page() { return reinterpret_cast<HWND>(::SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0)); }
   static HWND Item(int nID) { return ::GetDlgItem(Page(), nID); }
   static bool Visible(int nID) { return ::IsWindowVisible(Item(nID)) != FALSE; }
   static std::wstring Text(int nID) { return wintest::WindowText(Item(nID)); }
   static void SetText(int nID, const wchar_t* psz) { ::SetWindowTextW(Item(nID), psz); }
   static int CurSel(int nID) { return static_cast<int>(::SendMessageW(Item(nID), CB_GETCURSEL, 0, 0)); }
   static std::wstring Entry(int nID, int nIndex)
   {
      // CB_GETLBTEXT is given no buffer length, so an entry has to fit in 63 characters and the
      // closing zero. A face name in a LOGFONT has at most 31. An index outside the list leaves
      // the zeroed buffer alone and gives an empty string.
      wchar_t sz[LF_FACESIZE * 2] = {};
      ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(sz));
      return sz;
   }
   // Gives an empty string both for no selection and for the empty first entry of the family list.
   // A test that must tell them apart asks CurSel, which is -1 only without a selection.
   static std::wstring Selected(int nID) { return CurSel(nID) < 0 ? L"" : Entry(nID, CurSel(nID)); }
   static std::vector<std::wstring> Entries(int nID)
   {
      std::vector<std::wstring> entries;
      const int nCount = static_cast<int>(::SendMessageW(Item(nID), CB_GETCOUNT, 0, 0));
      for (int i = 0; i < nCount; ++i)
         entries.push_back(Entry(nID, i));
      return entries;
   }
   // The author's choice in a list: the new selection and the list's notification of it.
   static void Choose(int nID, int nIndex)
   {
      ::SendMessageW(Item(nID), CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
      ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(nID)));
   }
   static HWND Prompt()
   {
      return wintest::FindMessageBox(kIntegerPrompt);
   }
   static bool PromptShown() { return Prompt() != nullptr; }
   static bool PromptGone() { return !PromptShown(); }
   // Posted, so the step returns before the box has closed. A script therefore follows it with a
   // wait for PromptGone before it touches the page again.
   static void ClosePrompt() { ::PostMessageW(Prompt(), WM_COMMAND, IDOK, 0); }
   static void PressOK() { wintest::PostClick(Sheet(), IDOK); }

   // The sheet holds a pointer to the page. Members are destroyed in reverse order, so declaring
   // the page first keeps it alive until the sheet is gone.
   CTestStylePage m_page;
   CPropertySheet m_sheet;
   CUiScript m_script;
};

// Which of the options that depend on the chart type are visible.
struct ChartOptions
{
   bool bPieHole;
   bool bStacked;
   // Stands for the point shape and the point size together, which show and hide as one.
   bool bPoint;
   bool bCurveType;

   bool operator==(const ChartOptions& other) const
   {
      return bPieHole == other.bPieHole && bStacked == other.bStacked && bPoint == other.bPoint &&
             bCurveType == other.bCurveType;
   }
};

// Makes a failed EXPECT_EQ name the options; without it googletest would print the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const ChartOptions& o)
{
   return os << "pie hole " << o.bPieHole << ", stacked " << o.bStacked << ", point " << o.bPoint << ", curve type "
             << o.bCurveType;
}

// The options as shown, each checked to be shown or hidden with its label and spin.
ChartOptions ShownOptions(HWND hWndPage)
{
   // The first ID decides the answer, and each other control of the option must agree with it, so
   // a label or spin left behind is reported by its number. The list must not be empty, since its
   // first element is read unconditionally.
   auto shown = [hWndPage](std::initializer_list<int> ids) {
      const bool bFirst = ::IsWindowVisible(::GetDlgItem(hWndPage, *ids.begin())) != FALSE;
      for (int nID : ids)
         EXPECT_EQ(::IsWindowVisible(::GetDlgItem(hWndPage, nID)) != FALSE, bFirst) << "control " << nID;
      return bFirst;
   };
   // The line width belongs to each chart type, so it is expected here and has no field in
   // ChartOptions.
   EXPECT_TRUE(shown({ IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN, IDC_LINE_WIDTH_LABEL })) << "line width";
   return { shown({ IDC_PIE_HOLE, IDC_PIE_HOLE_SPIN, IDC_PIE_HOLE_LABEL }),
            shown({ IDC_STACKED, IDC_STACKED_LABEL }),
            shown({ IDC_POINT_SHAPE, IDC_POINT_SHAPE_LABEL, IDC_POINT_SIZE, IDC_POINT_SIZE_SPIN,
                    IDC_POINT_SIZE_LABEL }),
            shown({ IDC_CURVE_TYPE, IDC_CURVE_TYPE_LABEL }) };
}

int TextWidth(HWND hWnd, const std::wstring& strText)
{
   HDC hdc = ::GetDC(hWnd);
   // A fresh device context has the system font selected. The control's own font has to go in
   // first, or the width would be that of other glyphs.
   HGDIOBJ hOld = ::SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
   SIZE size = {};
   ::GetTextExtentPoint32W(hdc, strText.c_str(), static_cast<int>(strText.size()), &size);
   ::SelectObject(hdc, hOld);
   ::ReleaseDC(hWnd, hdc);
   return size.cx;
}

RECT RectInPage(HWND hWnd)
{
   // GetWindowRect gives screen coordinates. Mapping both corners to the parent's client area
   // makes the result comparable with other controls and with the page's client rectangle,
   // whatever the place of the sheet on the screen.
   RECT rc;
   ::GetWindowRect(hWnd, &rc);
   ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
   return rc;
}

bool IsGroupBox(HWND hWnd)
{
   // Group boxes share the class of push buttons. The button type is a number in the low style
   // bits and not a flag: BS_GROUPBOX is 7, which has bits in common with a check box's 2 or 3, so
   // the mask needs a test for equality.
   return wintest::ClassName(hWnd) == L"Button" &&
          (::GetWindowLongW(hWnd, GWL_STYLE) & BS_TYPEMASK) == static_cast<LONG>(BS_GROUPBOX);
}

// A spin stands on its edit's border.
bool IsSpinOf(HWND hWndSpin, HWND hWndEdit)
{
   // The class is tested first because UDM_GETBUDDY lies in the WM_USER range, where each window
   // class gives the numbers its own meaning.
   return wintest::ClassName(hWndSpin) == UPDOWN_CLASSW &&
          reinterpret_cast<HWND>(::SendMessageW(hWndSpin, UDM_GETBUDDY, 0, 0)) == hWndEdit;
}

// Visible controls that overlap or stick out of the page, and labels whose text is wider
// than the label.
std::vector<std::string> LayoutFaults(HWND hWndPage)
{
   RECT rcPage;
   ::GetClientRect(hWndPage, &rcPage);
   std::vector<HWND> controls;
   // Hidden controls are skipped because options of different chart types share the same places,
   // and group boxes because they are meant to surround other controls.
   for (HWND hWnd = ::GetWindow(hWndPage, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
      if (::IsWindowVisible(hWnd) && !IsGroupBox(hWnd))
         controls.push_back(hWnd);
   std::vector<std::string> faults;
   for (size_t i = 0; i < controls.size(); ++i)
   {
      const RECT rcOne = RectInPage(controls[i]);
      RECT rcInside;
      // The part inside the page equals the whole rectangle only if nothing sticks out. A control
      // from x 190 to 210 on a page 200 wide is cut to 190 to 200 and reported. IntersectRect also
      // fails for an empty rectangle, so a visible control without any size is reported too.
      if (!::IntersectRect(&rcInside, &rcOne, &rcPage) || !::EqualRect(&rcInside, &rcOne))
         faults.push_back("outside the page: " + std::to_string(::GetDlgCtrlID(controls[i])));
      // Starting after i takes each pair once and never compares a control with itself.
      for (size_t j = i + 1; j < controls.size(); ++j)
      {
         RECT rcOverlap;
         const RECT rcOther = RectInPage(controls[j]);
         // Rectangles that only touch do not intersect: one ending at x 20 and one starting at 20
         // pass. The spin test is made both ways round, so the order of the pair does not matter.
         if (::IntersectRect(&rcOverlap, &rcOne, &rcOther) && !IsSpinOf(controls[i], controls[j]) &&
             !IsSpinOf(controls[j], controls[i]))
            faults.push_back("overlap of " + std::to_string(::GetDlgCtrlID(controls[i])) + " and " +
                             std::to_string(::GetDlgCtrlID(controls[j])) + " at y " + std::to_string(rcOne.top));
      }
      if (wintest::ClassName(controls[i]) != L"Static")
         continue;
      const std::wstring strText = wintest::WindowText(controls[i]);
      const int cxText = TextWidth(controls[i], strText);
      // The text is measured as a single line, so a label that would need to wrap counts as cut
      // short. Text of 61 pixels in a label 60 wide is reported, an exact fit is not.
      if (cxText > rcOne.right - rcOne.left)
         faults.push_back("label cut short at y " + std::to_string(rcOne.top) + ": " +
                          testing::PrintToString(strText) + " needs " + std::to_string(cxText) + " pixels, has " +
                          std::to_string(rcOne.right - rcOne.left));
   }
   return faults;
}
}  // namespace

TEST_F(CStylePageTest, ListsOfferTheirEntriesAndTheSizeListsSelectTheMembersSizes)
{
   m_page.m_nFontSize = 24;
   m_page.m_nLegendFontSize = 17;
   m_page.m_nTitleFontSize = 160;
   struct Case
   {
      int nID;
      std::vector<std::wstring> entries;
   };
   // Where a member holds an index, the order of the entries counts as much as their words: pie
   // has to be entry 4 because kChartPie is 4.
   const Case cases[] = {
      { IDC_CHART_TYPE, { L"area", L"bars", L"columns", L"line", L"pie", L"polar area", L"radar" } },
      { IDC_FULL_WIDTH, { L"false", L"true" } },
      { IDC_POINT_SHAPE,
        { L"circle", L"cross", L"crossRot", L"dash", L"line", L"rect", L"rectRounded", L"rectRot", L"star",
          L"triangle" } },
      { IDC_STACKED, { L"false", L"true" } },
      { IDC_CURVE_TYPE, { L"flat", L"curve" } },
      { IDC_ANIMATION, { L"false", L"true" } },
      { IDC_EASING,
        { L"linear",        L"easeInQuad",    L"easeOutQuad",     L"easeInOutQuad", L"easeInCubic",
          L"easeOutCubic",  L"easeInOutCubic", L"easeInQuart",     L"easeOutQuart",  L"easeInOutQuart",
          L"easeInQuint",   L"easeOutQuint",  L"easeInOutQuint",  L"easeInSine",    L"easeOutSine",
          L"easeInOutSine", L"easeInExpo",    L"easeOutExpo",     L"easeInOutExpo", L"easeInCirc",
          L"easeOutCirc",   L"easeInOutCirc", L"easeInElastic",   L"easeOutElastic", L"easeInOutElastic",
          L"easeInBack",    L"easeOutBack",   L"easeInOutBack",   L"easeInBounce",  L"easeOutBounce",
          L"easeInOutBounce" } },
      { IDC_TITLE_POSITION, { L"bottom", L"left", L"right", L"top" } },
      { IDC_TITLE_FONT_STYLE, { L"normal", L"bold" } },
      { IDC_LEGEND_POSITION, { L"none", L"bottom", L"left", L"right", L"top" } },
      { IDC_LEGEND_FONT_STYLE, { L"normal", L"bold" } },
      { IDC_FONT_SIZE, kFontSizes },
      { IDC_LEGEND_FONT_SIZE, kFontSizes },
      { IDC_TITLE_FONT_SIZE, kFontSizes },
   };
   m_script.When(PageShown, [&] {
      for (const Case& c : cases)
         EXPECT_EQ(Entries(c.nID), c.entries) << "list " << c.nID;
      // Open, every list shows its entries whole, beside its scroll bar.
      for (int nID : { IDC_FONT_FAMILY, IDC_POINT_SHAPE, IDC_EASING, IDC_CHART_TYPE })
      {
         const int cxDropped = static_cast<int>(::SendMessageW(Item(nID), CB_GETDROPPEDWIDTH, 0, 0));
         for (const std::wstring& strEntry : Entries(nID))
            EXPECT_GE(cxDropped, TextWidth(Item(nID), strEntry) + ::GetSystemMetrics(SM_CXVSCROLL))
               << testing::PrintToString(strEntry);
      }
      EXPECT_EQ(Entry(IDC_FONT_FAMILY, 0), L"") << "the family list's first entry";
      EXPECT_EQ(Selected(IDC_FONT_SIZE), L"24");
      // 17 falls between the entries 16 and 18, and the page must select neither neighbour.
      EXPECT_EQ(CurSel(IDC_LEGEND_FONT_SIZE), -1) << "17 is not offered";
      EXPECT_EQ(Selected(IDC_TITLE_FONT_SIZE), L"160");
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_nFontSize, 24);
   // With nothing selected, OK has no size to save and must leave the member as it was, not set it
   // to -1 or 0.
   EXPECT_EQ(m_page.m_nLegendFontSize, 17);
   EXPECT_EQ(m_page.m_nTitleFontSize, 160);
}

TEST_F(CStylePageTest, EveryListDropsDownWithARowPerEntryUpToThirty)
{
   m_page.m_nChartType = kChartLine;
   m_script.When(PageShown, [&] {
      int nLists = 0;
      for (HWND hWnd = ::GetWindow(Page(), GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
      {
         if (wintest::ClassName(hWnd) != L"ComboBox")
            continue;
         ++nLists;
         const int nID = ::GetDlgCtrlID(hWnd);
         const int nCount = static_cast<int>(::SendMessageW(hWnd, CB_GETCOUNT, 0, 0));
         RECT rcClosed;
         ::GetWindowRect(hWnd, &rcClosed);
         // The two entries of a yes or no list give two rows, while the 31 easings and the 35 font
         // sizes stop at 30 and scroll.
         EXPECT_EQ(wintest::DroppedRows(hWnd), std::min(nCount, 30)) << "list " << nID << " of " << nCount;
         RECT rcAfter;
         ::GetWindowRect(hWnd, &rcAfter);
         // Measuring before and after shows that dropping the list leaves the height of the closed
         // box alone.
         EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcClosed.bottom - rcClosed.top) << "list " << nID;
      }
      // The fourteen lists of the test above and the font family. The walk takes hidden lists too,
      // so the number does not depend on the chart type, but it has to change with any list added
      // to the page.
      EXPECT_EQ(nLists, 15);
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
}

TEST_F(CStylePageTest, ControlsShowTheMembersAndOKSavesWhatTheAuthorChanged)
{
   struct IntCase
   {
      int nID;
      int CStylePage::*pMember;
      int nLoaded;
      const wchar_t* pszTyped;
      // Kept apart from the typed text because the two can differ: " -4 " is taken with its spaces
      // and saved as -4.
      int nSaved;
   };
   // Values outside the spins' ranges are taken as typed.
   const IntCase edits[] = {
      { IDC_BORDER_RADIUS, &CStylePage::m_nBorderRadius, 3, L"12", 12 },
      { IDC_BORDER_WIDTH, &CStylePage::m_nBorderWidth, 0, L" -4 ", -4 },
      { IDC_PIE_HOLE, &CStylePage::m_nPieHole, 50, L"0", 0 },
      { IDC_DURATION, &CStylePage::m_nAnimationDuration, 2000, L"40000", 40000 },
      { IDC_POINT_SIZE, &CStylePage::m_nPointSize, 4, L"7", 7 },
      { IDC_LINE_WIDTH, &CStylePage::m_nLineWidth, 2, L"500", 500 },
   };
   struct IndexCase
   {
      int nID;
      int CStylePage::*pMember;
      int nLoaded;
      int nChosen;
   };
   // Each row chooses another entry than it loads, so a list that is not saved shows up. For the
   // easing, 30 is the last entry, easeInOutBounce, and 13 is easeInSine.
   const IndexCase lists[] = {
      { IDC_FULL_WIDTH, &CStylePage::m_nDisplayMode, 1, 0 },
      { IDC_LEGEND_FONT_STYLE, &CStylePage::m_nLegendFontStyle, 0, 1 },
      { IDC_TITLE_FONT_STYLE, &CStylePage::m_nTitleFontStyle, 1, 0 },
      { IDC_ANIMATION, &CStylePage::m_bAnimation, 1, 0 },
      { IDC_EASING, &CStylePage::m_nEasing, 30, 13 },
      { IDC_POINT_SHAPE, &CStylePage::m_nPointShape, 9, 6 },
      { IDC_STACKED, &CStylePage::m_bStacked, 1, 0 },
      { IDC_CURVE_TYPE, &CStylePage::m_nCurveType, 1, 0 },
      { IDC_TITLE_POSITION, &CStylePage::m_nTitlePosition, 0, 2 },
   };
   struct TextCase
   {
      int nID;
      CString CStylePage::*pMember;
      const wchar_t* pszLoaded;
      const wchar_t* pszTyped;
   };
   // Empty text is tried in both directions, as typed over "Month" and as loaded for the vertical
   // axis. The umlauts, the bar and the euro sign have to come back unchanged.
   const TextCase texts[] = {
      { IDC_CHART_TITLE, &CStylePage::m_strTitle, L"Sales 2024", L"Umsatz \u00E4\u00F6\u00FC" },
      { IDC_X_AXIS_TITLE, &CStylePage::m_strXAxisTitle, L"Month", L"" },
      { IDC_Y_AXIS_TITLE, &CStylePage::m_strYAxisTitle, L"", L"Euro | \u20AC" },
   };
   struct ColorCase
   {
      int nID;
      COLORREF CStylePage::*pMember;
      CColorPicker CStylePage::*pButton;
      COLORREF clrLoaded;
      COLORREF clrPicked;
   };
   // A COLORREF has red in its lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
   const ColorCase colors[] = {
      { IDC_BORDER_COLOR, &CStylePage::m_clrBorder, &CStylePage::m_btnBorder, 0x666666, 0x0000FF },
      { IDC_TITLE_COLOR, &CStylePage::m_clrTitle, &CStylePage::m_btnTitle, 0x000000, 0x123456 },
      { IDC_BACKGROUND_COLOR, &CStylePage::m_clrBackground, &CStylePage::m_btnBackground, 0xFFFFFF, 0xFEFEFE },
      { IDC_GRID_HORIZONTAL_COLOR, &CStylePage::m_clrGridHorizontal, &CStylePage::m_btnGridHorizontal, 0xCCCCCC,
        0x00FF00 },
      { IDC_GRID_VERTICAL_COLOR, &CStylePage::m_clrGridVertical, &CStylePage::m_btnGridVertical, 0xFEFEFE,
        0xCCCCCC },
      { IDC_LEGEND_TEXT_COLOR, &CStylePage::m_clrLegendText, &CStylePage::m_btnLegendText, 0x010203, 0xFF0000 },
      { IDC_VALUES_COLOR, &CStylePage::m_clrValues, &CStylePage::m_btnValues, 0x808080, 0x000000 },
   };
   // The members are filled before the sheet opens, since the first exchange copies them into the
   // controls.
   for (const IntCase& c : edits)
      m_page.*c.pMember = c.nLoaded;
   for (const IndexCase& c : lists)
      m_page.*c.pMember = c.nLoaded;
   for (const TextCase& c : texts)
      m_page.*c.pMember = c.pszLoaded;
   for (const ColorCase& c : colors)
      m_page.*c.pMember = c.clrLoaded;
   m_page.m_strLegendPosition = _T("top");

   m_script.When(PageShown, [&] {
      for (const IntCase& c : edits)
      {
         EXPECT_EQ(Text(c.nID), std::to_wstring(c.nLoaded)) << "edit " << c.nID;
         SetText(c.nID, c.pszTyped);
      }
      for (const IndexCase& c : lists)
      {
         // The selection below is made without the CBN_SELCHANGE that Choose sends, so it is the
         // exchange on OK that has to carry it into the member.
         EXPECT_EQ(CurSel(c.nID), c.nLoaded) << "list " << c.nID;
         ::SendMessageW(Item(c.nID), CB_SETCURSEL, static_cast<WPARAM>(c.nChosen), 0);
      }
      for (const TextCase& c : texts)
      {
         EXPECT_EQ(Text(c.nID), c.pszLoaded) << "edit " << c.nID;
         SetText(c.nID, c.pszTyped);
      }
      for (const ColorCase& c : colors)
      {
         CColorPicker& button = m_page.*c.pButton;
         // The colours are read and set through the page's member, which tells something about the
         // control only if it is attached to that very window.
         EXPECT_EQ(button.m_hWnd, Item(c.nID)) << "colour button " << c.nID;
         EXPECT_EQ(button.GetColor(), c.clrLoaded) << "colour button " << c.nID;
         button.SetColor(c.clrPicked);
      }
      EXPECT_EQ(Selected(IDC_LEGEND_POSITION), L"top");
      ::SendMessageW(Item(IDC_LEGEND_POSITION), CB_SETCURSEL, 0, 0);
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
   for (const IntCase& c : edits)
      EXPECT_EQ(m_page.*c.pMember, c.nSaved) << "edit " << c.nID;
   for (const IndexCase& c : lists)
      EXPECT_EQ(m_page.*c.pMember, c.nChosen) << "list " << c.nID;
   for (const TextCase& c : texts)
      EXPECT_EQ(m_page.*c.pMember, CString(c.pszTyped)) << "edit " << c.nID;
   for (const ColorCase& c : colors)
      EXPECT_EQ(m_page.*c.pMember, c.clrPicked) << "colour button " << c.nID;
   // Entry 0 of the legend list, which was selected last, comes back as its word.
   EXPECT_EQ(m_page.m_strLegendPosition, _T("none"));
}

TEST_F(CStylePageTest, TheChartTypeShowsItsOwnOptionsInTheSharedPlaces)
{
   struct CTypeOptions
   {
      int nType;
      ChartOptions options;
   };
   static constexpr CTypeOptions kTypeOptions[] = {
      { kChartArea, { false, true, true, false } },
      { kChartBars, { false, true, true, false } },
      { kChartColumns, { false, true, true, false } },
      { kChartLine, { false, false, true, true } },
      { kChartPie, { true, false, false, false } },
      { kChartPolarArea, { false, false, true, false } },
      { kChartRadar, { false, false, true, false } },
   };
   // The check of the order is what allows kTypeOptions[kChartPie] to be used as the row for pies.
   static_assert(OneRowPerIndex(kTypeOptions, &CTypeOptions::nType, kChartTypeCount), "one row per chart type, in order");
   // Opening as a pie tests the options on the page's first showing, before any change of type has
   // been notified.
   m_page.m_nChartType = kChartPie;
   m_page.m_bStacked = 1;
   m_script.When(PageShown, [&] {
      EXPECT_EQ(ShownOptions(Page()), kTypeOptions[kChartPie].options) << "opened as a pie";
      for (const CTypeOptions& row : kTypeOptions)
      {
         Choose(IDC_CHART_TYPE, row.nType);
         // The member follows the choice at once, while the sheet is still open.
         EXPECT_EQ(m_page.m_nChartType, row.nType);
         EXPECT_EQ(ShownOptions(Page()), row.options) << "chart type " << row.nType;
      }
      // The change of type saved every other control too.
      SetText(IDC_CHART_TITLE, L"Pies");
      // Any change of type runs the exchange for the whole page, which is why the title typed just
      // before is in its member on the next line without OK.
      Choose(IDC_CHART_TYPE, kChartPie);
      EXPECT_EQ(m_page.m_strTitle, _T("Pies"));
      // Hidden options keep their values and are still saved.
      SetText(IDC_POINT_SIZE, L"9");
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_nChartType, kChartPie);
   // Still 1, although a pie hides this list and the type was changed once for each row and once
   // more.
   EXPECT_EQ(m_page.m_bStacked, 1);
   EXPECT_EQ(m_page.m_nPointSize, 9);
}

// The change of type starts an exchange that stops at "abc" with a message box. What comes before
// the width is saved, what comes after it is not, and the page keeps the old type. OK meets the
// same text and is refused; once the width is a number, OK saves everything.
TEST_F(CStylePageTest, TextThatIsNoIntegerStopsTheExchangeAndKeepsThePageUntilItIsMended)
{
   m_script
      .When(PageShown,
            [] {
               // The radius is exchanged before the width, the title after it.
               SetText(IDC_BORDER_RADIUS, L"9");
               SetText(IDC_BORDER_WIDTH, L"abc");
               // The two messages after this are posted, because the exchange they cause opens a
               // modal box. Sent messages would hold this step until the box closed, and closing
               // it is the next step's work.
               SetText(IDC_CHART_TITLE, L"Changed");
               ::PostMessageW(Item(IDC_CHART_TYPE), CB_SETCURSEL, kChartPie, 0);
               ::PostMessageW(Page(), WM_COMMAND, MAKEWPARAM(IDC_CHART_TYPE, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(Item(IDC_CHART_TYPE)));
            })
      .When(PromptShown, ClosePrompt)
      .When(PromptGone, [] {})
      .Then([&] {
               // The page puts the author back in the edit that has to be mended.
               EXPECT_EQ(::GetFocus(), Item(IDC_BORDER_WIDTH));
               EXPECT_EQ(m_page.m_nBorderRadius, 9);
               EXPECT_EQ(m_page.m_strTitle, _T("chart.js"));
               // The list itself already shows pie; only the member and the visible options stay
               // with bars.
               EXPECT_EQ(m_page.m_nChartType, kChartBars);
               EXPECT_EQ(ShownOptions(Page()), (ChartOptions{ false, true, true, false })) << "still bars";
               PressOK();
            })
      .When(PromptShown, ClosePrompt)
      .When(PromptGone,
            [] {
               EXPECT_TRUE(PageShown()) << "OK was refused";
               SetText(IDC_BORDER_WIDTH, L"5");
               PressOK();
            });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_nBorderWidth, 5);
   EXPECT_EQ(m_page.m_strTitle, _T("Changed"));
   // The list kept pie selected all the while, so the first exchange that gets through saves it.
   EXPECT_EQ(m_page.m_nChartType, kChartPie);
}

TEST_F(CStylePageTest, SpinsStepTheirOwnEditsWithinTheirRanges)
{
   struct Case
   {
      int nSpin;
      int nEdit;
      int nUpper;
      int CChartSettings::*pMember;
   };
   const Case cases[] = {
      { IDC_BORDER_WIDTH_SPIN, IDC_BORDER_WIDTH, 99, &CChartSettings::m_nBorderWidth },
      { IDC_BORDER_RADIUS_SPIN, IDC_BORDER_RADIUS, 99, &CChartSettings::m_nBorderRadius },
      { IDC_PIE_HOLE_SPIN, IDC_PIE_HOLE, 100, &CChartSettings::m_nPieHole },
      { IDC_POINT_SIZE_SPIN, IDC_POINT_SIZE, 100, &CChartSettings::m_nPointSize },
      { IDC_DURATION_SPIN, IDC_DURATION, 32000, &CChartSettings::m_nAnimationDuration },
      { IDC_LINE_WIDTH_SPIN, IDC_LINE_WIDTH, 100, &CChartSettings::m_nLineWidth },
   };
   // record set holds a value to the range of the field table, which the spin is given.
   for (const Case& c : cases)
   {
      EXPECT_EQ(GetFieldEntry(c.pMember).nMin, 0) << "spin " << c.nSpin;
      EXPECT_EQ(GetFieldEntry(c.pMember).nMax, c.nUpper) << "spin " << c.nSpin;
   }
   m_script.When(PageShown, [&] {
      for (const Case& c : cases)
      {
         // Starting at -1 makes the test fail if the message writes nothing, as 0 is a valid lower
         // end.
         int nLower = -1, nUpper = -1;
         ::SendMessageW(Item(c.nSpin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower),
                        reinterpret_cast<LPARAM>(&nUpper));
         EXPECT_EQ(nLower, 0) << "spin " << c.nSpin;
         EXPECT_EQ(nUpper, c.nUpper) << "spin " << c.nSpin;
         EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(Item(c.nSpin), UDM_GETBUDDY, 0, 0)), Item(c.nEdit))
            << "spin " << c.nSpin;
         // The arrow keys in the edit step it, and stop at the top.
         SetText(c.nEdit, std::to_wstring(c.nUpper - 1).c_str());
         ::SendMessageW(Item(c.nSpin), UDM_SETPOS32, 0, c.nUpper - 1);
         ::SetFocus(Item(c.nEdit));
         // The edit starts one below the top, so the first key reaches it and the second must
         // change nothing: 98, 99, 99 for the border width.
         for (int i = 0; i < 2; ++i)
         {
            ::SendMessageW(Item(c.nEdit), WM_KEYDOWN, VK_UP, 0);
            ::SendMessageW(Item(c.nEdit), WM_KEYUP, VK_UP, 0);
         }
         // An up-down control groups thousands unless its style forbids it, which would turn the
         // duration into something like 32,000.
         EXPECT_EQ(Text(c.nEdit), std::to_wstring(c.nUpper)) << "edit " << c.nEdit << ", no thousands separator";
      }
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_nAnimationDuration, 32000);
   EXPECT_EQ(m_page.m_nBorderWidth, 99);
}

// The list shows the chart's family as it is stored: an installed one by its entry, whatever
// its case, one that is not installed here by an entry of its own.
TEST_F(CStylePageTest, TheStoredFontFamilyIsShownAndChangesOnlyWhenChosen)
{
   struct Case
   {
      const wchar_t* pszFamily;
      BOOL bArialInstalled;
      const wchar_t* pszSelected;
   };
   // "tahoma" selects the installed entry in spite of its case. "Arial B" only begins like Arial
   // Black, so it gets an entry of its own, just as a family that is nowhere installed does. The
   // empty name selects the empty first entry.
   const Case cases[] = {
      { L"tahoma", FALSE, L"Tahoma" },
      { L"arial", TRUE, L"Arial" },
      { L"Arial B", TRUE, L"Arial B" },
      { L"No Such Font", TRUE, L"No Such Font" },
      { L"No Such Font", FALSE, L"No Such Font" },
      { L"", FALSE, L"" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(testing::PrintToString(c.pszFamily) + (c.bArialInstalled ? " with Arial" : ""));
      // Each case needs its own page and sheet, since the family is put in the list when the page
      // opens. The page is declared before the sheet and so outlives it.
      CTestStylePage page;
      page.m_bArialInstalled = c.bArialInstalled;
      page.m_strFontFamily = c.pszFamily;
      page.m_nChartType = kChartBars;
      CPropertySheet sheet(kCaption);
      sheet.AddPage(&page);
      CUiScript script;
      script.When(PageShown, [&] {
         EXPECT_EQ(Selected(IDC_FONT_FAMILY), c.pszSelected);
         const std::vector<std::wstring> entries = Entries(IDC_FONT_FAMILY);
         // Fails if a family that is already listed is added again, and for the empty name if a
         // second empty entry appears.
         EXPECT_EQ(std::count(entries.begin(), entries.end(), c.pszSelected), 1) << "one entry of that name";
         PressOK();
      });
      script.Start();
      EXPECT_EQ(sheet.DoModal(), IDOK);
      EXPECT_TRUE(script.Finished());
      // The stored spelling survives: "tahoma" stays in lower case although the list showed
      // Tahoma.
      EXPECT_EQ(page.m_strFontFamily, CString(c.pszFamily)) << "not chosen, so not changed";
   }
}

// The arrow keys walk the list from the chart's family and back to it, so a stray key loses nothing.
TEST_F(CStylePageTest, AFamilyThatIsNotInstalledIsNotLostToTheArrowKeys)
{
   m_page.m_strFontFamily = _T("No Such Font");
   std::wstring strAbove;
   m_script.When(PageShown, [&] {
      ::SetFocus(Item(IDC_FONT_FAMILY));
      // Which family comes before depends on the fonts installed, so the entry is read here and
      // not named.
      strAbove = Entry(IDC_FONT_FAMILY, CurSel(IDC_FONT_FAMILY) - 1);
      ::SendMessageW(Item(IDC_FONT_FAMILY), WM_KEYDOWN, VK_UP, 0);
      EXPECT_EQ(m_page.m_strFontFamily, CString(strAbove.c_str())) << "the entry above, as chosen";
      ::SendMessageW(Item(IDC_FONT_FAMILY), WM_KEYDOWN, VK_DOWN, 0);
      // The way back works only because the entry made for the missing family stays in the list
      // after another one is chosen.
      EXPECT_EQ(m_page.m_strFontFamily, _T("No Such Font"));
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
   // Were the family at the top, Entry would be asked for -1 and give an empty string; directly
   // below the empty first entry it would give the same. Either way the key would not have walked
   // to a real family.
   EXPECT_NE(strAbove, L"") << "an installed family sorts before it";
   EXPECT_EQ(m_page.m_strFontFamily, _T("No Such Font"));
}

TEST_F(CStylePageTest, ChoosingAFontOrASizeSetsItsMemberAtOnce)
{
   m_script.When(PageShown, [&] {
      const int nFamily = static_cast<int>(
         ::SendMessageW(Item(IDC_FONT_FAMILY), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(L"DejaVu Sans")));
      // Entry 0 is the empty one and a failed search gives -1, so a real family has an index above
      // 0.
      ASSERT_GT(nFamily, 0) << "the family DejaVu Sans is needed";
      Choose(IDC_FONT_FAMILY, nFamily);
      EXPECT_EQ(m_page.m_strFontFamily, _T("DejaVu Sans"));
      // A key in the closed list selects the next size and notifies the page, as the author's would.
      ::SetFocus(Item(IDC_FONT_SIZE));
      ::SendMessageW(Item(IDC_FONT_SIZE), WM_KEYDOWN, VK_DOWN, 0);
      // One entry below the fixture's 10.
      EXPECT_EQ(m_page.m_nFontSize, 11);
      Choose(IDC_LEGEND_FONT_SIZE, 0);
      EXPECT_EQ(m_page.m_nLegendFontSize, 6);
      // Entry 34 is the last of the 35 sizes.
      Choose(IDC_TITLE_FONT_SIZE, 34);
      EXPECT_EQ(m_page.m_nTitleFontSize, 160);
      Choose(IDC_FONT_FAMILY, 0);
      EXPECT_EQ(m_page.m_strFontFamily, _T("")) << "the empty first entry";
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_strFontFamily, _T(""));
   EXPECT_EQ(m_page.m_nFontSize, 11);
}

TEST_F(CStylePageTest, HelpOpensTheManualAndTheSheetStaysOpen)
{
   // Static, because SetShellOpen takes a plain function pointer and a lambda with captures does
   // not convert to one. Being static, it also outlives the test, so it is cleared before use in
   // case the test runs again in the same process.
   static std::vector<CString> s_opened;
   s_opened.clear();
   const PFN_SHELLOPEN pfnOld = SetShellOpen([](LPCTSTR pszPath) { s_opened.push_back(pszPath); });
   m_script.When(PageShown, [] { wintest::PostClick(Sheet(), IDHELP); })
      .When([] { return !s_opened.empty(); },
            [] {
               EXPECT_TRUE(PageShown());
               PressOK();
            });

   EXPECT_EQ(Run(), IDOK);
   // The replacement holds for the whole process, so the former function is put back for the tests
   // that follow.
   SetShellOpen(pfnOld);
   wchar_t szModule[MAX_PATH] = L"";
   ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
   // Exactly one path is expected, so opening the manual twice fails too. It is worked out from
   // the running program's own module.
   EXPECT_EQ(s_opened, std::vector<CString>{ GetHelpFilePath(szModule) });
}

TEST_F(CStylePageTest, TemplateOrdersItsControlsAndLaysThemOutWithoutOverlap)
{
   // Spins follow their edits and have no tab stop; labels and group boxes are left out here.
   const std::vector<int> expectedOrder = {
      IDC_CHART_TYPE,       IDC_FULL_WIDTH,          IDC_CHART_TITLE,     IDC_X_AXIS_TITLE,
      IDC_Y_AXIS_TITLE,     IDC_FONT_FAMILY,         IDC_FONT_SIZE,       IDC_POINT_SHAPE,
      IDC_STACKED,          IDC_CURVE_TYPE,          IDC_LINE_WIDTH,      IDC_LINE_WIDTH_SPIN,
      IDC_PIE_HOLE,         IDC_PIE_HOLE_SPIN,       IDC_POINT_SIZE,      IDC_POINT_SIZE_SPIN,
      IDC_BACKGROUND_COLOR, IDC_VALUES_COLOR,        IDC_ANIMATION,       IDC_DURATION,
      IDC_DURATION_SPIN,    IDC_EASING,              IDC_BORDER_COLOR,    IDC_BORDER_WIDTH,
      IDC_BORDER_WIDTH_SPIN, IDC_BORDER_RADIUS,      IDC_BORDER_RADIUS_SPIN, IDC_GRID_HORIZONTAL_COLOR,
      IDC_GRID_VERTICAL_COLOR, IDC_LEGEND_TEXT_COLOR, IDC_TITLE_POSITION,  IDC_TITLE_FONT_SIZE,
      IDC_TITLE_FONT_STYLE, IDC_TITLE_COLOR,         IDC_LEGEND_POSITION, IDC_LEGEND_FONT_SIZE,
      IDC_LEGEND_FONT_STYLE,
   };
   // Labels, group boxes and the colour buttons' captions, in any order.
   std::vector<std::wstring> expectedTexts = {
      L"General",     L"Chart type:", L"Full width:",  L"Title:",      L"Horizontal axis title:",
      L"Vertical axis title:", L"Font family:", L"Font size:", L"Point shape:", L"Pie hole:",
      L"Stacked:",    L"Curve type:", L"Line width:",  L"Point size:", L"Background:",
      L"Background",  L"Text:",       L"Values",       L"Animation",   L"Animation:",
      L"Duration:",   L"Easing:",     L"Border",       L"Border color:", L"Border",
      L"Width:",      L"Radius:",     L"Grid",         L"Horizontal:", L"Horizontal",
      L"Vertical:",   L"Vertical",    L"Legend",       L"Position:",   L"Font size:",
      L"Font style:", L"Legend:",     L"Legend Text",  L"Title",       L"Position:",
      L"Font size:",  L"Font style:", L"Text:",        L"Title",
   };
   // Both lists are sorted, so places do not matter but numbers do: a text that occurs twice, such
   // as "Title", has to be found twice.
   std::sort(expectedTexts.begin(), expectedTexts.end());
   m_script.When(PageShown, [&] {
      // Walking the child windows gives the order of the template, which is also the order in
      // which Tab moves through the controls.
      std::vector<int> order;
      std::vector<std::wstring> texts;
      for (HWND hWnd = ::GetWindow(Page(), GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
      {
         // Group boxes and colour buttons are both of class Button, so their texts are collected
         // here. The colour buttons then go on into the order as well, while labels and group
         // boxes leave the loop below.
         if (wintest::ClassName(hWnd) == L"Static" || wintest::ClassName(hWnd) == L"Button")
            texts.push_back(wintest::WindowText(hWnd));
         if (wintest::ClassName(hWnd) == L"Static" || IsGroupBox(hWnd))
            continue;
         const bool bSpin = wintest::ClassName(hWnd) == UPDOWN_CLASSW;
         const bool bTabStop = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_TABSTOP) != 0;
         // A spin is worked through its edit's arrow keys, so a tab stop of its own would only be
         // one more press of Tab.
         EXPECT_EQ(bTabStop, !bSpin) << "control " << ::GetDlgCtrlID(hWnd);
         order.push_back(::GetDlgCtrlID(hWnd));
      }
      EXPECT_EQ(order, expectedOrder);
      std::sort(texts.begin(), texts.end());
      EXPECT_EQ(texts, expectedTexts);
      EXPECT_EQ(wintest::FontFace(Page()), wintest::FontFace(Sheet())) << "the page in the sheet's font";
      EXPECT_EQ(LayoutFaults(Page()), std::vector<std::string>{}) << "as bars";
      wintest::CCapture(Sheet()).SavePng("chart-page-bars.png");
      // Bars, pie and line together bring up each of the options that share places: stacked with
      // bars, the pie hole with a pie, the curve type with a line. One type alone would leave some
      // of them hidden and unmeasured.
      Choose(IDC_CHART_TYPE, kChartPie);
      EXPECT_EQ(LayoutFaults(Page()), std::vector<std::string>{}) << "as a pie";
      Choose(IDC_CHART_TYPE, kChartLine);
      EXPECT_EQ(LayoutFaults(Page()), std::vector<std::string>{}) << "as a line";
      PressOK();
   });

   EXPECT_EQ(Run(), IDOK);
}
