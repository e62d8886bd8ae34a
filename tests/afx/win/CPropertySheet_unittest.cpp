// Tests of CPropertySheet and CPropertyPage, driven through a real two-page sheet under Wine.
#include "afx/win/CDataExchange.h"
#include "afx/win/CPropertySheet.h"

#include "tests/afx/win/TestDialogIds.h"
#include "tests/afx/win/WindowTesting.h"

using wintest::CUiScript;

namespace
{
// Runs property sheets modally and works them from a CUiScript, whose timer fires inside the loop
// of DoModal. The steps are therefore queued and Start is called before DoModal, and the saved
// values are checked after it returns. The static helpers look up the sheet by its caption and the
// prompt by its text whenever they are called, so no handle goes stale between steps. The two page
// classes count the calls that reach them, which shows which pages the sheet asked.
const wchar_t kCaption[] = L"Sheet";
const wchar_t kIntegerPrompt[] = L"Please enter an integer.";

class CNumberPage : public CPropertyPage
{
public:
   CNumberPage() : CPropertyPage(IDD_PAGE_NUMBER) {}

   int m_nNumber = 3;
   int m_nOK = 0;
   int m_nHelp = 0;

protected:
   void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_NUMBER, m_nNumber); }
   // A refused number does not get this far: the help test presses OK on an empty field and
   // expects the count to stay 0.
   void OnOK() override
   {
      ++m_nOK;
      CPropertyPage::OnOK();
   }
   BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
   {
      // For a notification lParam points to an NMHDR, whose code tells which one it is. The base
      // class still gets the message after the count.
      if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP)
         ++m_nHelp;
      return CPropertyPage::OnNotify(wParam, lParam, pResult);
   }
};

class CTextPage : public CPropertyPage
{
public:
   CTextPage() : CPropertyPage(IDD_PAGE_TEXT) {}

   CString m_strText = _T("one");
   int m_nOK = 0;

protected:
   void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_TEXT, m_strText); }
   void OnOK() override
   {
      ++m_nOK;
      CPropertyPage::OnOK();
   }
};

class CPropertySheetTest : public testing::Test
{
protected:
   CPropertySheetTest() : m_sheet(kCaption)
   {
      // The order of adding is the order of the tabs: the number page has index 0, the text page
      // index 1, as ShowPage expects.
      m_sheet.AddPage(&m_pageNumber);
      m_sheet.AddPage(&m_pageText);
   }

   static HWND Sheet() { return wintest::FindThreadWindow(kCaption); }
   static bool SheetShown() { return Sheet() != nullptr; }
   static HWND CurrentPage() { return reinterpret_cast<HWND>(::SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0)); }
   static void SetPageText(int nID, const wchar_t* psz) { ::SetDlgItemTextW(CurrentPage(), nID, psz); }
   // Posted rather than sent, so that the step returns first: a refused change opens a modal
   // prompt, which would otherwise run inside this call.
   static void ShowPage(int nIndex) { ::PostMessageW(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(nIndex), 0); }
   static HWND Prompt()
   {
      return wintest::FindMessageBox(kIntegerPrompt);
   }
   static bool PromptShown() { return Prompt() != nullptr; }
   static void ClosePrompt() { ::PostMessageW(Prompt(), WM_COMMAND, IDOK, 0); }

   // Members are destroyed in reverse order: the script first, which kills its timer, then the
   // sheet, and last the pages whose addresses the sheet was given.
   CNumberPage m_pageNumber;
   CTextPage m_pageText;
   CPropertySheet m_sheet;
   CUiScript m_script;
};

}  // namespace

TEST_F(CPropertySheetTest, OKAfterVisitingBothPagesSavesBothAndReturnsIDOK)
{
   m_script
      .When(SheetShown,
            [] {
               EXPECT_EQ(wintest::TabTexts(Sheet()), (std::vector<std::wstring>{ L"Number", L"Text" }));
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(CurrentPage(), IDC_PAGE_NUMBER)), L"3");
               SetPageText(IDC_PAGE_NUMBER, L"11");
               // The change is only posted, so the next step waits until the page on show contains
               // the text field.
               ShowPage(1);
            })
      .When([] { return ::GetDlgItem(CurrentPage(), IDC_PAGE_TEXT) != nullptr; },
            [] {
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(CurrentPage(), IDC_PAGE_TEXT)), L"one");
               // The page's template asks for another font; the sheet shows it in its own.
               EXPECT_EQ(wintest::FontFace(CurrentPage()), wintest::FontFace(Sheet()));
               EXPECT_NE(wintest::FontFace(CurrentPage()), L"MS Sans Serif");
               SetPageText(IDC_PAGE_TEXT, L"two");
               wintest::PostClick(Sheet(), IDOK);
            });
   m_script.Start();

   EXPECT_EQ(m_sheet.DoModal(), IDOK);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_EQ(m_pageNumber.m_nNumber, 11);
   EXPECT_EQ(m_pageText.m_strText, _T("two"));
   EXPECT_EQ(m_pageNumber.m_nOK, 1);
   EXPECT_EQ(m_pageText.m_nOK, 1);
   // Once DoModal has returned, the objects have let go of their windows while the values in them
   // remain.
   EXPECT_EQ(m_sheet.m_hWnd, nullptr);
   EXPECT_EQ(m_pageNumber.m_hWnd, nullptr);
}

TEST_F(CPropertySheetTest, APageNeverOpenedIsNotAskedAndKeepsItsValues)
{
   // The text page is never shown, so its OnOK count stays 0 and its text stays "one".
   m_script.When(SheetShown, [] { wintest::PostClick(Sheet(), IDOK); });
   m_script.Start();

   EXPECT_EQ(m_sheet.DoModal(), IDOK);
   EXPECT_EQ(m_pageNumber.m_nOK, 1);
   EXPECT_EQ(m_pageText.m_nOK, 0);
   EXPECT_EQ(m_pageText.m_strText, _T("one"));
}

TEST_F(CPropertySheetTest, ANumberThatIsNoIntegerKeepsThePageUntilItIsMended)
{
   HWND hWndNumberPage = nullptr;
   m_script
      .When(SheetShown,
            [&] {
               // Kept for the last step, where the same handle proves that the change of page was
               // refused.
               hWndNumberPage = CurrentPage();
               SetPageText(IDC_PAGE_NUMBER, L"x");
               // The focus starts elsewhere, so that its return to the number shows.
               ::SetFocus(::GetDlgItem(Sheet(), IDCANCEL));
               // Leaving the page reads its field, and "x" brings up the prompt. The script waits
               // for the prompt to appear and only then for it to go; without the first wait the
               // second would hold at once.
               ShowPage(1);
            })
      .When(PromptShown, ClosePrompt)
      .When([] { return !PromptShown(); },
            [&] {
               EXPECT_EQ(CurrentPage(), hWndNumberPage);
               EXPECT_EQ(::GetFocus(), ::GetDlgItem(hWndNumberPage, IDC_PAGE_NUMBER));
               SetPageText(IDC_PAGE_NUMBER, L"4");
               wintest::PostClick(Sheet(), IDOK);
            });
   m_script.Start();

   EXPECT_EQ(m_sheet.DoModal(), IDOK);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_EQ(m_pageNumber.m_nNumber, 4);
}

TEST_F(CPropertySheetTest, HelpReachesThePageAndTheCloseBoxAfterARefusedOKCancels)
{
   // The flags have to be set before DoModal creates the windows. The sheet's flag provides the
   // Help button, the pages' flags enable it while they are on show.
   m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
   m_pageNumber.m_psp.dwFlags |= PSP_HASHELP;
   m_pageText.m_psp.dwFlags |= PSP_HASHELP;
   m_script
      .When(SheetShown,
            [] {
               EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(Sheet(), 0x3021))) << "the Apply button";
               HWND hWndHelp = ::GetDlgItem(Sheet(), IDHELP);
               EXPECT_TRUE(::IsWindowVisible(hWndHelp) && ::IsWindowEnabled(hWndHelp));
               wintest::PostClick(Sheet(), IDHELP);
            })
      .When([&] { return m_pageNumber.m_nHelp == 1; },
            [] {
               // Help must leave the sheet open. The empty text set next is refused as an integer
               // just as "x" is.
               EXPECT_TRUE(SheetShown());
               SetPageText(IDC_PAGE_NUMBER, L"");
               wintest::PostClick(Sheet(), IDOK);
            })
      .When(PromptShown, ClosePrompt)
      .When([] { return !PromptShown(); }, [] { ::PostMessageW(Sheet(), WM_SYSCOMMAND, SC_CLOSE, 0); });
   m_script.Start();

   // The refused OK leaves no trace: closing the sheet counts as Cancel, and the number is still
   // 3.
   EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_EQ(m_pageNumber.m_nOK, 0);
   EXPECT_EQ(m_pageNumber.m_nNumber, 3);
}

TEST_F(CPropertySheetTest, OpensCentredOnItsOwnerOrWithoutOneOnTheScreen)
{
   for (const bool bOwned : { false, true })
   {
      // Without a window of the host, nothing else is active either: the sheet has no owner.
      HWND hWndOwner = bOwned ? ::CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP | WS_VISIBLE, 130, 170, 500, 300,
                                                  nullptr, nullptr, nullptr, nullptr)
                              : nullptr;
      // The rectangle to be centred on: the owner's, or the work area without one. An owner placed
      // as asked spans 130 to 630 and 170 to 470, so its centre is (380, 320).
      RECT rcCentre;
      if (bOwned)
         ::GetWindowRect(hWndOwner, &rcCentre);
      else
         ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcCentre, 0);
      CNumberPage page;
      CPropertySheet sheet(kCaption, CWnd::FromHandle(hWndOwner));
      sheet.AddPage(&page);
      // Filled in by the step, because the window no longer exists when DoModal returns.
      RECT rcSheet = {};
      CUiScript script;
      script.When(SheetShown, [&] {
         // GetWindow answers null for a window without an owner, so one comparison serves both
         // cases.
         EXPECT_EQ(::GetWindow(Sheet(), GW_OWNER), hWndOwner);
         ::GetWindowRect(Sheet(), &rcSheet);
         wintest::PostClick(Sheet(), IDCANCEL);
      });
      script.Start();
      EXPECT_EQ(sheet.DoModal(), IDCANCEL);
      EXPECT_TRUE(script.Finished());
      const char* pszCase = bOwned ? "on the owner" : "on the screen";
      // Halving an odd sum drops half a pixel, hence the tolerance of one.
      EXPECT_NEAR((rcSheet.left + rcSheet.right) / 2, (rcCentre.left + rcCentre.right) / 2, 1) << pszCase;
      EXPECT_NEAR((rcSheet.top + rcSheet.bottom) / 2, (rcCentre.top + rcCentre.bottom) / 2, 1) << pszCase;
      if (hWndOwner != nullptr)
         ::DestroyWindow(hWndOwner);
   }
}

TEST_F(CPropertySheetTest, TheIntegerPromptKeepsClearOfItsFieldBesideTheSheet)
{
   // Where the prompt is expected: beside the sheet on the right, on the left when the right has
   // no room, under the field when neither side has any, or left alone when it does not cover the
   // field.
   enum EPlace
   {
      kRightOfSheet,
      kLeftOfSheet,
      kBelowField,
      kWhereTheSystemPutIt,
   };
   RECT rcArea;
   ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
   const POINT ptCentre = { (rcArea.left + rcArea.right) / 2, (rcArea.top + rcArea.bottom) / 2 };
   // The sheet spans these columns of the screen and its field sits at the point: in the middle
   // of the screen, where the system puts a box, or away from it.
   const struct
   {
      // With a work area from 0 to 1024, ptCentre.x is 512. The first sheet spans 112 to 612 and
      // leaves 412 pixels on the right; the second spans 412 to 1024 and leaves room only on the
      // left; the third leaves none. The fourth has its field at x = 200, near the top, out of the
      // way of a centred box.
      LONG nSheetLeft;
      LONG nSheetRight;
      POINT ptField;
      EPlace nPlace;
   } cases[] = {
      { ptCentre.x - 400, ptCentre.x + 100, ptCentre, kRightOfSheet },
      { ptCentre.x - 100, rcArea.right, ptCentre, kLeftOfSheet },
      { rcArea.left, rcArea.right, ptCentre, kBelowField },
      { rcArea.left + 100, rcArea.left + 500, { rcArea.left + 200, rcArea.top + 150 }, kWhereTheSystemPutIt },
   };
   for (const auto& c : cases)
   {
      CNumberPage page;
      CPropertySheet sheet(kCaption);
      sheet.AddPage(&page);
      RECT rcSheet = {};
      RECT rcField = {};
      RECT rcBox = {};
      CUiScript script;
      script
         .When(SheetShown,
               [&] {
                  ::GetWindowRect(Sheet(), &rcSheet);
                  // Puts the middle of the field 100 pixels below the top edge of the sheet, whose
                  // height stays as it was.
                  const LONG nTop = c.ptField.y - 100;
                  ::SetWindowPos(Sheet(), nullptr, c.nSheetLeft, nTop, c.nSheetRight - c.nSheetLeft,
                                 rcSheet.bottom - rcSheet.top, SWP_NOZORDER);
                  // The page fills the sheet, so that the field can be anywhere on it.
                  RECT rcClient;
                  ::GetClientRect(Sheet(), &rcClient);
                  ::SetWindowPos(CurrentPage(), nullptr, 0, 0, rcClient.right, rcClient.bottom, SWP_NOZORDER);
                  HWND hWndField = ::GetDlgItem(CurrentPage(), IDC_PAGE_NUMBER);
                  ::GetWindowRect(hWndField, &rcField);
                  // Half the field's size is taken off to get its top left corner: a field of 60
                  // by 20 centred on (512, 384) starts at (482, 374). That is a screen position,
                  // and a child window is placed in its parent's client coordinates, hence the
                  // conversion, done after the page has moved.
                  POINT pt = { c.ptField.x - (rcField.right - rcField.left) / 2,
                               c.ptField.y - (rcField.bottom - rcField.top) / 2 };
                  ::ScreenToClient(CurrentPage(), &pt);
                  ::SetWindowPos(hWndField, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                  ::GetWindowRect(Sheet(), &rcSheet);
                  ::GetWindowRect(hWndField, &rcField);
                  SetPageText(IDC_PAGE_NUMBER, L"x");
                  wintest::PostClick(Sheet(), IDOK);
               })
         .When(PromptShown,
               [&] {
                  ::GetWindowRect(Prompt(), &rcBox);
                  // The box is measured before this, as it is gone by the next step.
                  ClosePrompt();
               })
         .When([] { return !PromptShown(); }, [] { wintest::PostClick(Sheet(), IDCANCEL); });
      script.Start();
      // The script ends with Cancel because the field still holds "x", and OK would bring the
      // prompt back.
      EXPECT_EQ(sheet.DoModal(), IDCANCEL);
      EXPECT_TRUE(script.Finished());

      SCOPED_TRACE(testing::Message() << "case " << c.nPlace);
      RECT rcCovered;
      // Rectangles that only share an edge do not intersect, so a box starting exactly at the
      // field's bottom passes.
      EXPECT_FALSE(::IntersectRect(&rcCovered, &rcBox, &rcField));
      const LONG nBoxMiddleX = (rcBox.left + rcBox.right) / 2;
      const LONG nBoxMiddleY = (rcBox.top + rcBox.bottom) / 2;
      const LONG nFieldMiddleY = (rcField.top + rcField.bottom) / 2;
      switch (c.nPlace)
      {
      case kRightOfSheet:
         EXPECT_NEAR(rcBox.left, rcSheet.right, 1);
         // Beside the sheet, the box is level with the field and not with the middle of the sheet.
         EXPECT_NEAR(nBoxMiddleY, nFieldMiddleY, 1);
         break;
      case kLeftOfSheet:
         EXPECT_NEAR(rcBox.right, rcSheet.left, 1);
         EXPECT_NEAR(nBoxMiddleY, nFieldMiddleY, 1);
         break;
      case kBelowField:
         EXPECT_NEAR(rcBox.top, rcField.bottom, 1);
         // Below the field, the box is centred on the sheet's width, wherever the field sits in
         // it.
         EXPECT_NEAR(nBoxMiddleX, (rcSheet.left + rcSheet.right) / 2, 1);
         break;
      case kWhereTheSystemPutIt:
         EXPECT_NEAR(nBoxMiddleX, ptCentre.x, 1);
         EXPECT_NEAR(nBoxMiddleY, ptCentre.y, 1);
         break;
      }
   }
}
