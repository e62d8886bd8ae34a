// Tests of CFileDialog: the system's open dialog under Wine, its filter list and the chosen path.
#include "afx/win/afxdlgs.h"

#include "tests/afx/win/WindowTesting.h"

namespace
{
// The explorer-style dialog's file type list and file name box.
const int kFileTypeList = 0x470;
const int kFileNameBox = 0x47C;

// Answers the first of the thread's windows whose class is #32770, the system's dialog class, or
// null while there is none. The scripts use that null as their sign to keep waiting.
HWND FindFileDialog()
{
   for (HWND hWnd : wintest::ThreadWindows())
      if (wintest::ClassName(hWnd) == L"#32770")
         return hWnd;
   return nullptr;
}

std::vector<std::wstring> FileTypes(HWND hWndDialog)
{
   HWND hWndList = ::GetDlgItem(hWndDialog, kFileTypeList);
   std::vector<std::wstring> types;
   const int nCount = static_cast<int>(::SendMessageW(hWndList, CB_GETCOUNT, 0, 0));
   for (int i = 0; i < nCount; ++i)
   {
      // CB_GETLBTEXT is given no buffer size, so a label has to fit in 127 characters plus the
      // terminator. Clearing the buffer on each pass leaves an empty text if the message copies
      // nothing.
      wchar_t sz[128] = {};
      ::SendMessageW(hWndList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
      types.push_back(sz);
   }
   return types;
}
}  // namespace

TEST(CFileDialogTest, OffersTheFilterPairsAndAnswersTheTypedPath)
{
   // The typed folder does not exist; OFN_NOVALIDATE is what lets the dialog accept such a path.
   CFileDialog dlg(TRUE, _T("csv"), _T("*.csv"), OFN_HIDEREADONLY | OFN_NOVALIDATE,
                   _T("CSV (*.csv)|*.csv|All files (*.*)|*.*||"));
   std::vector<std::wstring> types;
   wintest::CUiScript script;
   script.When([] { return FindFileDialog() != nullptr; },
               [&] {
                  HWND hWndDialog = FindFileDialog();
                  // The list is read before OK is clicked, because its control goes away with the
                  // dialog.
                  types = FileTypes(hWndDialog);
                  ::SetDlgItemTextW(hWndDialog, kFileNameBox, L"C:\\no such folder\\sales.csv");
                  wintest::PostClick(hWndDialog, IDOK);
               });
   // DoModal does not return until the dialog closes, so the script has to be started before it.
   script.Start();

   EXPECT_EQ(dlg.DoModal(), IDOK);
   EXPECT_TRUE(script.Finished());
   // Only the first half of each filter pair is shown in the list; the patterns stay out of it.
   EXPECT_EQ(types, (std::vector<std::wstring>{ L"CSV (*.csv)", L"All files (*.*)" }));
   EXPECT_EQ(dlg.GetPathName(), _T("C:\\no such folder\\sales.csv"));
}

TEST(CFileDialogTest, CancelAnswersIDCANCEL)
{
   CFileDialog dlg(TRUE, _T("mdb"), _T("*.mdb"), OFN_HIDEREADONLY | OFN_NOVALIDATE,
                   _T("MS Access Database (*.mdb)|*.mdb|All files (*.*)|*.*||"));
   wintest::CUiScript script;
   script.When([] { return FindFileDialog() != nullptr; }, [] { wintest::PostClick(FindFileDialog(), IDCANCEL); });
   script.Start();
   EXPECT_EQ(dlg.DoModal(), IDCANCEL);
   EXPECT_TRUE(script.Finished());
}
