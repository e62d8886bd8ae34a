// Tests of the Data set dialog, run modally under Wine and driven through its controls.
#include "dialogs/DataSetDialog.h"

#include "res/DataDialogsIds.h"
#include "tests/dialogs/DialogTesting.h"

using wintest::CUiScript;

namespace
{
const wchar_t kCaption[] = L"Data set";

HWND Dialog()
{
   return wintest::FindThreadWindow(kCaption);
}

bool DialogShown()
{
   return Dialog() != nullptr;
}

std::wstring ControlText(int nID)
{
   return wintest::WindowText(::GetDlgItem(Dialog(), nID));
}

void SetControlText(int nID, const wchar_t* psz)
{
   ::SetDlgItemTextW(Dialog(), nID, psz);
}

class CDataSetDialogTest : public testing::Test
{
protected:
   CDataSetDialogTest()
   {
      // The values that the Data page gives a new data set when Add is clicked.
      m_dlg.m_clrFill = 0xC0C0C0;
      m_dlg.m_clrStroke = 0x808080;
      m_dlg.m_nAlpha = 255;
   }

   CDataSetDialog m_dlg;
   CUiScript m_script;
};
}  // namespace

TEST_F(CDataSetDialogTest, ShowsTheValuesItIsGivenAndReturnsWhatWasTypedOnOK)
{
   m_dlg.m_strLegend = _T("Sales");
   // The window can be found before the focus has been set, and this step checks the focus, so it
   // waits for both.
   m_script.When([] { return DialogShown() && ::GetFocus() != nullptr; }, [&] {
      EXPECT_EQ(ControlText(IDC_SET_LEGEND), L"Sales");
      EXPECT_EQ(ControlText(IDC_SET_COLUMN), L"");
      EXPECT_EQ(ControlText(IDC_SET_ALPHA), L"255");
      EXPECT_EQ(m_dlg.m_btnFill.GetColor(), 0xC0C0C0u);
      EXPECT_EQ(m_dlg.m_btnStroke.GetColor(), 0x808080u);
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(Dialog(), IDC_SET_LEGEND));
      EXPECT_TRUE(dlgtest::SaveScreenshot(Dialog(), "data-set-dialog"));
      SetControlText(IDC_SET_LEGEND, L"Cost|extra");
      SetControlText(IDC_SET_COLUMN, L"3");
      // No range check: the spin keeps the arrows within 0..255, typing is taken as it is.
      SetControlText(IDC_SET_ALPHA, L"300");
      // Only the stroke is changed, so the fill must come back as it was given.
      m_dlg.m_btnStroke.SetColor(0x123456);
      wintest::PostClick(Dialog(), IDOK);
   });
   m_script.Start();

   EXPECT_EQ(m_dlg.DoModal(), IDOK);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_EQ(m_dlg.m_strLegend, _T("Cost|extra"));
   EXPECT_EQ(m_dlg.m_strColumn, _T("3"));
   EXPECT_EQ(m_dlg.m_nAlpha, 300);
   EXPECT_EQ(m_dlg.m_clrFill, 0xC0C0C0u);
   EXPECT_EQ(m_dlg.m_clrStroke, 0x123456u);
}

TEST_F(CDataSetDialogTest, CancelLeavesTheMembersAsTheyWere)
{
   // The typing changes the controls only. The members take it over on OK, so after Cancel they
   // still hold what the fixture set.
   m_script.When(DialogShown, [] {
      SetControlText(IDC_SET_LEGEND, L"changed");
      SetControlText(IDC_SET_ALPHA, L"12");
      wintest::PostClick(Dialog(), IDCANCEL);
   });
   m_script.Start();

   EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_EQ(m_dlg.m_strLegend, _T(""));
   EXPECT_EQ(m_dlg.m_nAlpha, 255);
}

TEST_F(CDataSetDialogTest, AnAlphaThatIsNoIntegerKeepsTheDialogOpenUntilItIsMended)
{
   // Notes and answers the message box, which would otherwise hold up the dialog and the script.
   // It must exist before DoModal.
   dlgtest::CMessageBoxWatch watch;
   m_script
      .When(DialogShown,
            [] {
               // An empty text counts as no integer: OK must then show the message, keep the
               // dialog open and put the focus back into the alpha field.
               SetControlText(IDC_SET_ALPHA, L"");
               wintest::PostClick(Dialog(), IDOK);
            })
      // Under Wine the focus comes back a little after the box has gone.
      .When([&] { return watch.Answered() && ::GetFocus() != nullptr; },
            [] {
               EXPECT_TRUE(DialogShown());
               EXPECT_EQ(::GetFocus(), ::GetDlgItem(Dialog(), IDC_SET_ALPHA));
               SetControlText(IDC_SET_ALPHA, L"7");
               wintest::PostClick(Dialog(), IDOK);
            });
   m_script.Start();

   EXPECT_EQ(m_dlg.DoModal(), IDOK);
   EXPECT_TRUE(m_script.Finished());
   // One box in all: the second OK, with 7 in the field, raised none. ASSERT keeps the next line
   // from reading an empty list.
   ASSERT_EQ(watch.Boxes().size(), 1u);
   EXPECT_EQ(watch.Boxes()[0].strText, L"Please enter an integer.");
   EXPECT_EQ(m_dlg.m_nAlpha, 7);
}

TEST_F(CDataSetDialogTest, TheArrowKeysKeepTheAlphaWithinItsRange)
{
   // At each end the key must change nothing, and from one step inside it must still reach the
   // end: 254 goes up to 255, and 1 goes down to 0.
   const struct
   {
      const wchar_t* pszStart;
      UINT nKey;
      const wchar_t* pszExpected;
   } cases[] = {
      {L"255", VK_UP, L"255"},
      {L"0", VK_DOWN, L"0"},
      {L"254", VK_UP, L"255"},
      {L"1", VK_DOWN, L"0"},
   };
   for (const auto& c : cases)
   {
      CDataSetDialog dlg;
      CUiScript script;
      std::wstring strShown;
      script.When(DialogShown, [&] {
         HWND hWndAlpha = ::GetDlgItem(Dialog(), IDC_SET_ALPHA);
         // The text is set directly, so the spin has to step from what the field shows. The key
         // messages are sent, not posted, so the new text is there when it is read.
         SetControlText(IDC_SET_ALPHA, c.pszStart);
         ::SendMessageW(hWndAlpha, WM_KEYDOWN, c.nKey, 0);
         ::SendMessageW(hWndAlpha, WM_KEYUP, c.nKey, 0);
         strShown = wintest::WindowText(hWndAlpha);
         wintest::PostClick(Dialog(), IDCANCEL);
      });
      script.Start();
      EXPECT_EQ(dlg.DoModal(), IDCANCEL);
      EXPECT_EQ(strShown, c.pszExpected) << c.pszStart;
   }
}

TEST_F(CDataSetDialogTest, AColourWithEveryBitSetComesBackUnchanged)
{
   // A colour has 24 bits for red, green and blue. This value also sets the top byte, which must
   // survive the way into the picker and back.
   m_dlg.m_clrFill = 0xFFFFFFFF;
   m_script.When(DialogShown, [] { wintest::PostClick(Dialog(), IDOK); });
   m_script.Start();

   EXPECT_EQ(m_dlg.DoModal(), IDOK);
   EXPECT_EQ(m_dlg.m_clrFill, 0xFFFFFFFFu);
}
