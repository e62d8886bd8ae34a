// Tests of the Data set dialog, run modally under Wine and driven through its controls.
#include "dialogs/DataSetDialog.h"

#include "extension/ChartSettings.h"
#include "res/DataDialogsIds.h"
#include "tests/dialogs/DialogTesting.h"

#include <algorithm>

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
   m_script.When([] { return DialogShown() && ::GetFocus() != nullptr; }, [&] {
      EXPECT_EQ(ControlText(IDC_SET_LEGEND), L"Sales");
      EXPECT_EQ(ControlText(IDC_SET_COLUMN), L"");
      EXPECT_EQ(ControlText(IDC_SET_ALPHA), L"255");
      EXPECT_EQ(m_dlg.m_btnFill.GetColor(), 0xC0C0C0u);
      EXPECT_EQ(m_dlg.m_btnStroke.GetColor(), 0x808080u);
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(Dialog(), IDC_SET_LEGEND));
      EXPECT_TRUE(dlgtest::SaveScreenshot(Dialog(), "data-set-dialog"));
      SetControlText(IDC_SET_LEGEND, L"Cost, extra");
      SetControlText(IDC_SET_COLUMN, L"3");
      SetControlText(IDC_SET_ALPHA, L"200");
      m_dlg.m_btnStroke.SetColor(0x123456);
      wintest::PostClick(Dialog(), IDOK);
   });
   m_script.Start();

   EXPECT_EQ(m_dlg.DoModal(), IDOK);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_EQ(m_dlg.m_strLegend, _T("Cost, extra"));
   EXPECT_EQ(m_dlg.m_strColumn, _T("3"));
   EXPECT_EQ(m_dlg.m_nAlpha, 200);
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

// A "|" would end the field in the stored data set line; an alpha beyond 0..255 is no opacity.
// Each refusal names what is wrong, returns to the box that holds it and keeps the dialog
// open until the author mends it.
TEST_F(CDataSetDialogTest, OKRefusesASeparatorInTheTextsAndAnAlphaOutsideItsRange)
{
   const wchar_t kSeparatorPrompt[] = L"A legend or column cannot contain \"|\": it separates the fields of a data set.";
   const wchar_t kAlphaPrompt[] = L"Please enter an integer between 0 and 255.";
   const struct
   {
      int nID;
      const wchar_t* pszTyped;
      const wchar_t* pszPrompt;
   } cases[] = {
      {IDC_SET_LEGEND, L"North|East", kSeparatorPrompt},
      {IDC_SET_LEGEND, L"|", kSeparatorPrompt},
      {IDC_SET_COLUMN, L"2|3", kSeparatorPrompt},
      {IDC_SET_ALPHA, L"300", kAlphaPrompt},
      {IDC_SET_ALPHA, L"256", kAlphaPrompt},
      {IDC_SET_ALPHA, L"-5", kAlphaPrompt},
      {IDC_SET_ALPHA, L"0", nullptr},
      {IDC_SET_ALPHA, L"255", nullptr},
      {IDC_SET_LEGEND, L"North, East", nullptr},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszTyped)));
      CDataSetDialog dlg;
      dlg.m_nAlpha = 128;
      dlgtest::CMessageBoxWatch watch;
      CUiScript script;
      HWND hWndFocus = nullptr;
      HWND hWndBox = nullptr;
      script.When(DialogShown, [&] {
         SetControlText(c.nID, c.pszTyped);
         wintest::PostClick(Dialog(), IDOK);
      });
      if (c.pszPrompt != nullptr)
      {
         // Under Wine the focus comes back a little after the box has gone.
         script.When([&] { return watch.Answered() && ::GetFocus() != nullptr; }, [&] {
            hWndFocus = ::GetFocus();
            hWndBox = ::GetDlgItem(Dialog(), c.nID);
            // Mended: the separator left out, the alpha back in range.
            std::wstring strMended = c.pszTyped;
            strMended.erase(std::remove(strMended.begin(), strMended.end(), L'|'), strMended.end());
            SetControlText(c.nID, c.nID == IDC_SET_ALPHA ? L"255" : strMended.c_str());
            wintest::PostClick(Dialog(), IDOK);
         });
      }
      script.Start();
      EXPECT_EQ(dlg.DoModal(), IDOK);
      EXPECT_TRUE(script.Finished()) << "the dialog stays open after a refusal";
      if (c.pszPrompt == nullptr)
      {
         EXPECT_TRUE(watch.Boxes().empty());
         continue;
      }
      EXPECT_NE(hWndBox, nullptr);
      EXPECT_EQ(hWndFocus, hWndBox) << "back in the box that holds it";
      EXPECT_EQ(watch.Boxes().size(), 1u);
      if (!watch.Boxes().empty())
      {
         EXPECT_EQ(watch.Boxes()[0].strText, c.pszPrompt);
         EXPECT_TRUE(watch.Boxes()[0].bExclamation);
      }
      EXPECT_EQ(dlg.m_strLegend.Find(kDataSetSeparator), -1);
      EXPECT_EQ(dlg.m_strColumn.Find(kDataSetSeparator), -1);
      EXPECT_TRUE(dlg.m_nAlpha >= 0 && dlg.m_nAlpha <= 255) << dlg.m_nAlpha;
   }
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
