// Tests of CDialog and dialog data exchange, driven through a real dialog window under Wine.
#include "afx/win/CDataExchange.h"
#include "afx/win/CDialog.h"

#include "tests/afx/win/TestDialogIds.h"
#include "tests/afx/win/WindowTesting.h"

#include <stdexcept>

using wintest::CUiScript;

namespace
{
// Runs a real modal dialog while a CUiScript plays the user from a timer inside the dialog's own
// message loop. A test queues its steps and starts the script before DoModal, which returns once a
// step has closed the dialog; the members are then compared with what was typed. Steps find
// windows by title or text, so this prompt has to match the message box's text exactly.
const wchar_t kIntegerPrompt[] = L"Please enter an integer.";

// The dialog under test: four members tied to four controls, and one button whose handler throws.
// The starting values are chosen so that loading them into the controls can be seen.
class CExchangeDialog : public CDialog
{
public:
   CExchangeDialog() : CDialog(IDD_EXCHANGE) {}

   CString m_strName = _T("Ann");
   int m_nNumber = 5;
   int m_nIndex = 1;
   // Just the start of an entry, in another case; loading it selects "Cherry".
   CString m_strChoice = _T("che");
   int m_nThrows = 0;

protected:
   // Serves both directions, loading the controls and saving them. A failed conversion ends the
   // exchange at that line, so the order counts: the name is saved before the number is checked,
   // the two combo boxes after it.
   void DoDataExchange(CDataExchange* pDX) override
   {
      DDX_Text(pDX, IDC_NAME, m_strName);
      DDX_Text(pDX, IDC_NUMBER, m_nNumber);
      DDX_CBIndex(pDX, IDC_INDEX, m_nIndex);
      DDX_CBString(pDX, IDC_CHOICE, m_strChoice);
   }

   void OnThrow()
   {
      // Counted before the throw, so that the script can tell the handler has run.
      ++m_nThrows;
      throw std::runtime_error("a handler failed");
   }

   DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangeDialog, CDialog)
   ON_BN_CLICKED(IDC_THROW, OnThrow)
END_MESSAGE_MAP()

HWND ExchangeWindow()
{
   return wintest::FindThreadWindow(L"Exchange");
}

// The look-up considers visible windows only, so this turns true when the dialog is on screen, not
// when its window is merely created.
bool DialogShown()
{
   return ExchangeWindow() != nullptr;
}

HWND PromptWindow()
{
   return wintest::FindMessageBox(kIntegerPrompt);
}

std::wstring ItemText(int nID)
{
   return wintest::WindowText(::GetDlgItem(ExchangeWindow(), nID));
}

void SetItemText(int nID, const wchar_t* psz)
{
   ::SetDlgItemTextW(ExchangeWindow(), nID, psz);
}

std::vector<std::wstring> ComboEntries(int nID)
{
   HWND hWndCombo = ::GetDlgItem(ExchangeWindow(), nID);
   std::vector<std::wstring> entries;
   const int nCount = static_cast<int>(::SendMessageW(hWndCombo, CB_GETCOUNT, 0, 0));
   for (int i = 0; i < nCount; ++i)
   {
      wchar_t sz[64] = {};
      ::SendMessageW(hWndCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
      entries.push_back(sz);
   }
   return entries;
}

int ComboSelection(int nID)
{
   return static_cast<int>(::SendDlgItemMessageW(ExchangeWindow(), nID, CB_GETCURSEL, 0, 0));
}

// Setting the selection by message sends the dialog no change notification, unlike a user's
// choice.
void SelectCombo(int nID, int nIndex)
{
   ::SendDlgItemMessageW(ExchangeWindow(), nID, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
}
}  // namespace

TEST(CDialogTest, LoadsTemplateEntriesAndMembersAndSavesThemOnOK)
{
   CExchangeDialog dlg;
   CUiScript script;
   script.When(DialogShown, [] {
      EXPECT_EQ(ItemText(IDC_NAME), L"Ann");
      EXPECT_EQ(ItemText(IDC_NUMBER), L"5");
      // The dialog class adds no entries itself; they come with the template.
      EXPECT_EQ(ComboEntries(IDC_INDEX), (std::vector<std::wstring>{ L"Alpha", L"Beta", L"Gamma" }));
      EXPECT_EQ(ComboSelection(IDC_INDEX), 1);
      EXPECT_EQ(ComboEntries(IDC_CHOICE), (std::vector<std::wstring>{ L"Apple", L"Cherry", L"Pear" }));
      EXPECT_EQ(ItemText(IDC_CHOICE), L"Cherry");
      SetItemText(IDC_NAME, L"Bob");
      // The blanks around the number are allowed and drop out, leaving -42.
      SetItemText(IDC_NUMBER, L" -42 ");
      SelectCombo(IDC_INDEX, 2);
      SelectCombo(IDC_CHOICE, 2);
      // The click is posted, so this step returns before the dialog handles OK and closes.
      wintest::PostClick(ExchangeWindow(), IDOK);
   });
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDOK);
   EXPECT_TRUE(script.Finished());
   EXPECT_EQ(dlg.m_strName, _T("Bob"));
   EXPECT_EQ(dlg.m_nNumber, -42);
   EXPECT_EQ(dlg.m_nIndex, 2);
   EXPECT_EQ(dlg.m_strChoice, _T("Pear"));
   // The object outlives its window and must not keep the old handle.
   EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(CDialogTest, OKWithATextThatIsNoIntegerPromptsAndKeepsTheDialogOnThatEdit)
{
   CExchangeDialog dlg;
   std::wstring strBoxTitle;
   CUiScript script;
   script
      .When(DialogShown,
            [] {
               SetItemText(IDC_NAME, L"Bob");
               SetItemText(IDC_NUMBER, L"12x");
               SelectCombo(IDC_INDEX, 2);
               // The focus starts elsewhere, so that its return to the number shows.
               ::SetFocus(::GetDlgItem(ExchangeWindow(), IDC_INDEX));
               wintest::PostClick(ExchangeWindow(), IDOK);
            })
      .When([] { return PromptWindow() != nullptr; },
            [&] {
               strBoxTitle = wintest::WindowText(PromptWindow());
               ::PostMessageW(PromptWindow(), WM_COMMAND, IDOK, 0);
            })
      // Under Wine the focus comes back a little after the box has gone.
      .When([] { return PromptWindow() == nullptr && ::GetFocus() != nullptr; },
            [&] {
               ASSERT_NE(ExchangeWindow(), nullptr);
               HWND hWndNumber = ::GetDlgItem(ExchangeWindow(), IDC_NUMBER);
               EXPECT_EQ(::GetFocus(), hWndNumber);
               DWORD dwStart = 0, dwEnd = 0;
               ::SendMessageW(hWndNumber, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                              reinterpret_cast<LPARAM>(&dwEnd));
               // The whole rejected text "12x", three characters, is selected, so that typing
               // replaces it.
               EXPECT_EQ(dwStart, 0u);
               EXPECT_EQ(dwEnd, 3u);
               // The exchange stopped at the number: what came before it is saved, what follows is not.
               EXPECT_EQ(dlg.m_strName, _T("Bob"));
               // The combo box already shows index 2, but its exchange comes after the number's
               // and was not reached.
               EXPECT_EQ(dlg.m_nIndex, 1);
               SetItemText(IDC_NUMBER, L"7");
               // The second OK runs the whole exchange again, now with a valid number, which is
               // how the index gets saved in the end.
               wintest::PostClick(ExchangeWindow(), IDOK);
            });
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDOK);
   EXPECT_TRUE(script.Finished());
   EXPECT_FALSE(strBoxTitle.empty());
   EXPECT_EQ(dlg.m_nNumber, 7);
   EXPECT_EQ(dlg.m_nIndex, 2);
}

TEST(CDialogTest, IntegerExchangeAcceptsSignedDecimalsBetweenBlanksOnly)
{
   struct Case
   {
      const wchar_t* pszText;
      bool bAccepted;
      int nValue;
   };
   const Case cases[] = {
      { L"7", true, 7 },       { L"  -3 ", true, -3 },  { L"+8", true, 8 },    { L"\t9\t", true, 9 },
      { L"", false, 0 },       { L"abc", false, 0 },    { L"1 2", false, 0 },  { L"3.5", false, 0 },
      { L"0x10", false, 0 },   { L"-", false, 0 },
   };
   CExchangeDialog dlg;
   // -1 is neither TRUE nor FALSE, so a case whose step did not run fails the comparison at the
   // end.
   std::vector<int> results(std::size(cases), -1);
   std::vector<int> values(std::size(cases), 0);
   CUiScript script;
   // Does nothing but wait for the dialog; the steps added with Then have no condition of their
   // own.
   script.When(DialogShown, [] {});
   for (size_t i = 0; i < std::size(cases); ++i)
   {
      // The index is captured by value because the loop is long over when the step runs. The
      // arrays are captured by reference and live until DoModal has returned.
      script.Then([&, i] {
         SetItemText(IDC_NUMBER, cases[i].pszText);
         // A marker that no case produces: a rejected text has to leave it as it is.
         dlg.m_nNumber = -1000;
         // For a rejected text this call does not return until the message box is closed. The step
         // queued below closes it, running in the box's own loop, and only then is the result
         // stored.
         results[i] = dlg.UpdateData(TRUE);
         values[i] = dlg.m_nNumber;
      });
      if (!cases[i].bAccepted)
         script.When([] { return PromptWindow() != nullptr; },
                     [] { ::PostMessageW(PromptWindow(), WM_COMMAND, IDOK, 0); });
   }
   // The last case is a rejected one, so the script waits for its box to go before it cancels the
   // dialog.
   script.When([] { return PromptWindow() == nullptr; }, [] { wintest::PostClick(ExchangeWindow(), IDCANCEL); });
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDCANCEL);
   EXPECT_TRUE(script.Finished());
   for (size_t i = 0; i < std::size(cases); ++i)
   {
      EXPECT_EQ(results[i], cases[i].bAccepted ? TRUE : FALSE) << "text \"" << testing::PrintToString(cases[i].pszText) << "\"";
      EXPECT_EQ(values[i], cases[i].bAccepted ? cases[i].nValue : -1000) << "text " << i;
   }
}

TEST(CDialogTest, AHandlerThatThrowsLeavesTheDialogRunningAndCancelSavesNothing)
{
   CExchangeDialog dlg;
   CUiScript script;
   script
      .When(DialogShown,
            [] {
               SetItemText(IDC_NAME, L"Zed");
               wintest::PostClick(ExchangeWindow(), IDC_THROW);
            })
      .When([&] { return dlg.m_nThrows == 1; },
            [] {
               // The exception was stopped on its way out of the handler, and the modal loop is
               // still running.
               EXPECT_NE(ExchangeWindow(), nullptr);
               wintest::PostClick(ExchangeWindow(), IDCANCEL);
            });
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDCANCEL);
   EXPECT_TRUE(script.Finished());
   // Cancel closes the dialog without an exchange, so the typed "Zed" is dropped.
   EXPECT_EQ(dlg.m_strName, _T("Ann"));
}
