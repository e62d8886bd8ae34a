// Tests of the Data page, run in a real property sheet under Wine and driven through its controls.
#include "dialogs/DataPage.h"

#include "controls/ColorPicker.h"
#include "dialogs/HelpManual.h"
#include "extension/ChartSettings.h"
#include "res/DataDialogsIds.h"
#include "tests/dialogs/DialogTesting.h"
#include "tests/support/IndexRows.h"

#include "afx/win/CPropertySheet.h"

#include <algorithm>
#include <cstdio>

using wintest::CUiScript;

namespace
{
// The tests find their windows by these titles. Each sheet made in the tests takes kCaption, so
// Sheet() also finds the ones that tests build for themselves instead of using the fixture's.
// kDataSetCaption has to equal the title of the dialog that Add and Edit open, or a step waiting
// for DataSetDialogShown would not run.
const wchar_t kCaption[] = L"Sheet";
const wchar_t kDataSetCaption[] = L"Data set";
// The file name place of the system's file dialog.
const int kFileDialogName = 0x47C;
// The file dialog's "Up One Level" command.
const WPARAM kFileDialogUpFolder = 0xA001;

HWND Sheet()
{
   return wintest::FindThreadWindow(kCaption);
}

bool SheetShown()
{
   return Sheet() != nullptr;
}

HWND DataSetDialog()
{
   return wintest::FindThreadWindow(kDataSetCaption);
}

bool DataSetDialogShown()
{
   return DataSetDialog() != nullptr;
}

// Asks the sheet for its page afresh at each call, because every sheet that is run makes new
// windows. Without a sheet the message goes to a null window and the answer is null, so the item
// lookups built on it find nothing either.
HWND Page()
{
   return reinterpret_cast<HWND>(::SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND Item(int nID)
{
   return ::GetDlgItem(Page(), nID);
}

std::wstring ItemText(int nID)
{
   return wintest::WindowText(Item(nID));
}

// Shown by the page's own choice, whether or not the sheet is on the screen.
bool Shown(int nID)
{
   // The style bit is read itself, since IsWindowVisible would also ask whether the parent windows
   // are visible. A control that does not exist gives a style of 0 and so counts as not shown.
   return (::GetWindowLongW(Item(nID), GWL_STYLE) & WS_VISIBLE) != 0;
}

HWND List()
{
   return Item(IDC_DATA_SETS);
}

void Click(int nID)
{
   wintest::PostClick(Page(), nID);
}

void SetLines(CStringArray& arr, const std::vector<const wchar_t*>& lines)
{
   for (const wchar_t* psz : lines)
      arr.Add(psz);
}

CColorPicker* Picker(HWND hWndDialog, int nID)
{
   // The picker's colour lives in its C++ object, so the window handle has to lead back to that
   // object. The result is null if no object is attached to the window or if it is of another
   // class.
   return dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(::GetDlgItem(hWndDialog, nID)));
}

COLORREF PickerColor(HWND hWndDialog, int nID)
{
   CColorPicker* pPicker = Picker(hWndDialog, nID);
   return pPicker != nullptr ? pPicker->GetColor() : 0x01020304;
}

// What a colour button of the Data set dialog draws inside its frame, left of its arrow.
COLORREF SwatchColor(int nID)
{
   // RDW_UPDATENOW has the button painted before RedrawWindow returns, so the capture shows the
   // present colour without messages having to be dispatched in the middle of a script step.
   HWND hWndPicker = ::GetDlgItem(DataSetDialog(), nID);
   ::RedrawWindow(hWndPicker, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
   RECT rc = {};
   ::GetClientRect(hWndPicker, &rc);
   // The client rectangle starts at 0, so a button 24 pixels high is sampled at x 6, y 12.
   return wintest::CCapture(hWndPicker).At(6, (rc.top + rc.bottom) / 2);
}

CString NotADatabase()
{
   // The C library gets the path as the build names it, while the page gets the form that WinPath
   // makes of it. Mode "wb" empties an earlier file, so repeated calls leave the same content, and
   // the file is closed before its name is handed out.
   const char kPath[] = CHARTJS_BINARY_DIR "/dialogs_not-a-database.mdb";
   FILE* pFile = std::fopen(kPath, "wb");
   std::fputs("plain text\n", pFile);
   std::fclose(pFile);
   return dlgtest::WinPath(kPath);
}

// The folder a file dialog shows.
std::wstring FolderShown(HWND hWndFileDialog)
{
   // The buffer starts zeroed, so a dialog that cannot name its folder yet gives an empty string.
   // The Browse tests wait for a text that is not empty before they go on.
   wchar_t sz[MAX_PATH] = {};
   ::SendMessageW(hWndFileDialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(sz));
   return sz;
}

// A key pressed and let go in the window that has the focus, through the message loop as the
// keyboard's keys come, after the step that presses it has ended.
void PostKey(HWND hWndFocus, WORD nKey)
{
   // The scan code belongs in bits 16 to 23 of the message's lParam and the repeat count of 1 in
   // the lowest bits. Bits 30 and 31 mark a key that was down and is now let go. With scan code
   // 0x1C the press carries 0x001C0001 and the release 0xC01C0001.
   const LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyW(nKey, MAPVK_VK_TO_VSC)) << 16;
   ::PostMessageW(hWndFocus, WM_KEYDOWN, nKey, lScan | 1);
   ::PostMessageW(hWndFocus, WM_KEYUP, nKey, lScan | 1 | (1u << 30) | (1u << 31));
}

// The first field of every row, one letter a title in these tests.
std::wstring Titles()
{
   std::wstring str;
   // The titles are joined in row order, so one short string checks both which rows are left and
   // how they are ordered: the rows "c||||", "a||||" and "b||||" give "cab".
   for (const std::wstring& row : dlgtest::ListRows(List()))
      str += row.substr(0, row.find(L'|'));
   return str;
}

// The list window's pixels of a column, from the heading down to the last row, over the
// column's first nWidth pixels.
std::vector<COLORREF> ColumnPixels(HWND hWndList, int nCol, int nWidth)
{
   HWND hWndHeader = reinterpret_cast<HWND>(::SendMessageW(hWndList, LVM_GETHEADER, 0, 0));
   // Painted at once, without running the thread's messages: a step of the script is running.
   ::RedrawWindow(hWndList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
   RECT rcList;
   ::GetWindowRect(hWndList, &rcList);
   // The heading's rectangle comes in the header's coordinates and the last row's in the list's.
   // Both are turned into screen coordinates so that they can be combined, and the loops below
   // subtract the list window's corner to get positions within the capture.
   RECT rcColumn = {};
   ::SendMessageW(hWndHeader, HDM_GETITEMRECT, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&rcColumn));
   ::MapWindowPoints(hWndHeader, HWND_DESKTOP, reinterpret_cast<POINT*>(&rcColumn), 2);
   const int nRows = static_cast<int>(::SendMessageW(hWndList, LVM_GETITEMCOUNT, 0, 0));
   // An empty list has no last row to measure, so the area then ends at the bottom of the heading.
   if (nRows > 0)
   {
      RECT rcRow = {};
      // LVM_GETITEMRECT reads from the left field which part of the row is wanted, before it
      // overwrites the rectangle with the answer.
      rcRow.left = LVIR_BOUNDS;
      ::SendMessageW(hWndList, LVM_GETITEMRECT, static_cast<WPARAM>(nRows - 1), reinterpret_cast<LPARAM>(&rcRow));
      ::MapWindowPoints(hWndList, HWND_DESKTOP, reinterpret_cast<POINT*>(&rcRow), 2);
      rcColumn.bottom = rcRow.bottom;
   }
   const wintest::CCapture capture(hWndList);
   std::vector<COLORREF> pixels;
   for (int y = rcColumn.top - rcList.top; y < rcColumn.bottom - rcList.top; ++y)
      for (int x = rcColumn.left - rcList.left; x < rcColumn.left - rcList.left + nWidth; ++x)
         pixels.push_back(capture.At(x, y));
   return pixels;
}

// The columns whose heading or cells the list shows cut: given room to spare, a column that
// showed all of its texts looks as it did, and a cut one shows more of them.
std::vector<int> CutColumns(HWND hWndList)
{
   // The edge drawn at a column's right end moves when it widens.
   const int kEdge = 4;
   HWND hWndHeader = reinterpret_cast<HWND>(::SendMessageW(hWndList, LVM_GETHEADER, 0, 0));
   const int nColumns = static_cast<int>(::SendMessageW(hWndHeader, HDM_GETITEMCOUNT, 0, 0));
   std::vector<int> cut;
   for (int nCol = 0; nCol < nColumns; ++nCol)
   {
      // Both pictures cover the same pixels: a column 60 wide is compared over its first 56, once
      // at width 60 and once at width 100. A text that was cut draws more of itself, or loses its
      // dots, when widened, and so the pictures differ. The width is put back before the next
      // column is taken, because a caller goes on to read the widths that the page itself chose.
      const int nWidth = static_cast<int>(::SendMessageW(hWndList, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol), 0));
      const std::vector<COLORREF> shown = ColumnPixels(hWndList, nCol, nWidth - kEdge);
      ::SendMessageW(hWndList, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), nWidth + 40);
      const std::vector<COLORREF> roomy = ColumnPixels(hWndList, nCol, nWidth - kEdge);
      ::SendMessageW(hWndList, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), nWidth);
      if (roomy != shown)
         cut.push_back(nCol);
   }
   return cut;
}

// Holds one Data page in one property sheet, with the script that works it. A test fills the
// page's members, lines up the steps, calls Run and then reads the members again to see what the
// sheet stored. Tests that need several sheets make their own page, sheet and script for each in
// the same way.
class CDataPageTest : public testing::Test
{
protected:
   CDataPageTest() : m_sheet(kCaption)
   {
      // These flags have to be set before DoModal creates the sheet. The first takes away the
      // Apply button; the help flags of the sheet and of the page together give a working Help
      // button, which the Help test presses.
      m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
      m_page.m_psp.dwFlags |= PSP_HASHELP;
      m_sheet.AddPage(&m_page);
      // This source shows neither the file name box nor the table list, so tests about the data
      // sets are not touched by files or databases. A test about another source sets its own
      // before it calls Run.
      m_page.m_nDataSource = kSourceMySql;
   }

   // Runs the sheet with the script's steps and answers how it ended.
   INT_PTR Run()
   {
      // DoModal returns only once the sheet has closed, so the script must be started first and do
      // its work inside the sheet's message loop. The last step of each script therefore has to
      // press OK or Cancel on the sheet. Asking whether the script finished catches a sheet that
      // closed while steps were still waiting.
      m_script.Start();
      const INT_PTR nResult = m_sheet.DoModal();
      EXPECT_TRUE(m_script.Finished());
      return nResult;
   }

   // The sheet is given a pointer to the page, so the page is declared first: members are
   // destroyed in reverse order, and the sheet goes before the page it points to.
   CDataPage m_page;
   CPropertySheet m_sheet;
   CUiScript m_script;
};

// The controls whose visibility depends on the source. The test below goes through this list for
// each source and expects a control to be hidden unless the source's row names it. An input named
// only in such a row, and not here, would not be checked.
const int kSourceControls[] = {
   IDC_DATA_FILENAME, IDC_DATA_BROWSE, IDC_DATA_FILENAME_LABEL, IDC_DATA_URL, IDC_DATA_SEPARATOR,
   IDC_DATA_SEPARATOR_LABEL, IDC_DATA_MYSQL_SERVER, IDC_DATA_MYSQL_DATABASE, IDC_DATA_MYSQL_USER,
   IDC_DATA_MYSQL_PASSWORD, IDC_DATA_MYSQL_TABLE, IDC_DATA_MYSQL_FILTER, IDC_DATA_MYSQL_SERVER_LABEL,
   IDC_DATA_MYSQL_DATABASE_LABEL, IDC_DATA_MYSQL_USER_LABEL, IDC_DATA_MYSQL_PASSWORD_LABEL,
   IDC_DATA_MYSQL_TABLE_LABEL, IDC_DATA_MYSQL_FILTER_LABEL, IDC_DATA_TABLE, IDC_DATA_TABLE_LABEL,
};
const int kMySqlControls[] = {
   IDC_DATA_MYSQL_SERVER, IDC_DATA_MYSQL_DATABASE, IDC_DATA_MYSQL_USER, IDC_DATA_MYSQL_PASSWORD,
   IDC_DATA_MYSQL_TABLE, IDC_DATA_MYSQL_FILTER, IDC_DATA_MYSQL_SERVER_LABEL, IDC_DATA_MYSQL_DATABASE_LABEL,
   IDC_DATA_MYSQL_USER_LABEL, IDC_DATA_MYSQL_PASSWORD_LABEL, IDC_DATA_MYSQL_TABLE_LABEL,
   IDC_DATA_MYSQL_FILTER_LABEL,
};
}  // namespace

TEST_F(CDataPageTest, EachDataSourceShowsOnlyTheInputsItNeeds)
{
   const std::vector<int> mysql(std::begin(kMySqlControls), std::end(kMySqlControls));
   struct CSourceInputs
   {
      int nSource;
      std::vector<int> shown;
      // The label's text is checked for each source, even where the label itself is hidden, as it
      // is for MySQL and for a source outside the list.
      const wchar_t* pszLabel;
   };
   const CSourceInputs rows[] = {
      {kSourceCsvLocal, {IDC_DATA_FILENAME, IDC_DATA_BROWSE, IDC_DATA_FILENAME_LABEL, IDC_DATA_SEPARATOR, IDC_DATA_SEPARATOR_LABEL},
       L"Filename:"},
      {kSourceCsvOnline, {IDC_DATA_FILENAME_LABEL, IDC_DATA_URL, IDC_DATA_SEPARATOR, IDC_DATA_SEPARATOR_LABEL}, L"URL:"},
      {kSourceMySql, mysql, L"Filename:"},
      {kSourceAccess, {IDC_DATA_FILENAME, IDC_DATA_BROWSE, IDC_DATA_FILENAME_LABEL, IDC_DATA_TABLE, IDC_DATA_TABLE_LABEL},
       L"Filename:"},
      {kSourceJson, {IDC_DATA_FILENAME_LABEL, IDC_DATA_URL}, L"URL:"},
   };
   ASSERT_TRUE(HasOneRowPerIndex(rows, &CSourceInputs::nSource, kDataSourceCount));
   const auto expectInputs = [](const CSourceInputs& c) {
      // Each source gets a sheet of its own, since the point is how the page opens with that
      // source; switching between sources is another test's matter. The step may refer to the
      // locals, because it runs before DoModal returns.
      CDataPage page;
      CPropertySheet sheet(kCaption);
      sheet.AddPage(&page);
      page.m_nDataSource = c.nSource;
      CUiScript script;
      script.When(SheetShown, [&] {
         // For the source -1 this equals CB_ERR, the answer of a combo box with nothing chosen, so
         // the one line serves both the listed sources and the one outside the list.
         EXPECT_EQ(::SendMessageW(Item(IDC_DATA_SOURCE), CB_GETCURSEL, 0, 0), c.nSource);
         for (int nID : kSourceControls)
         {
            const bool bExpected = std::find(c.shown.begin(), c.shown.end(), nID) != c.shown.end();
            EXPECT_EQ(Shown(nID), bExpected) << "source " << c.nSource << ", control " << nID;
         }
         // These controls belong to no single source, so they must be in sight for every one,
         // including -1.
         for (int nID : {IDC_DATA_SOURCE, IDC_DATA_XCOLUMN, IDC_DATA_XCOLUMN_LABEL, IDC_DATA_SETS, IDC_DATA_ADD})
            EXPECT_TRUE(Shown(nID)) << "source " << c.nSource << ", control " << nID;
         EXPECT_EQ(ItemText(IDC_DATA_FILENAME_LABEL), c.pszLabel);
         const std::string strName = "data-page-source" + std::to_string(c.nSource);
         EXPECT_TRUE(dlgtest::SaveScreenshot(Sheet(), strName.c_str()));
         wintest::PostClick(Sheet(), IDCANCEL);
      });
      script.Start();
      EXPECT_EQ(sheet.DoModal(), IDCANCEL);
   };
   for (const CSourceInputs& row : rows)
      expectInputs(row);
   // A source outside the list shows none of the inputs.
   expectInputs({-1, {}, L"Filename:"});
}

TEST_F(CDataPageTest, TheSourceListOffersTheFiveSources)
{
   m_script.When(SheetShown, [] {
      // The order matters as much as the texts. Other tests choose an entry by passing a kSource
      // constant as its index, and the page is expected to open with the entry whose index is
      // m_nDataSource.
      EXPECT_EQ(dlgtest::ComboEntries(Item(IDC_DATA_SOURCE)),
                (std::vector<std::wstring>{ L"CSV (local)", L"CSV (online)", L"MySQL (online)",
                                            L"MS Access Database (local)", L"JSON (online)" }));
      EXPECT_NE(::GetWindowLongW(Item(IDC_DATA_MYSQL_PASSWORD), GWL_STYLE) & ES_PASSWORD, 0);
      EXPECT_EQ(wintest::DroppedRows(Item(IDC_DATA_SOURCE)), 5);
      wintest::PostClick(Sheet(), IDCANCEL);
   });
   EXPECT_EQ(Run(), IDCANCEL);
}

// Goes from local CSV to JSON and back, typing on the way. The typed "," must replace the stored
// ";" and outlast both switches, and the URL must reach m_strUrl although the sheet is closed with
// the CSV source chosen, when the URL box is hidden again.
TEST_F(CDataPageTest, SwitchingTheSourceKeepsWhatWasTypedForEachSource)
{
   m_page.m_nDataSource = kSourceCsvLocal;
   m_page.m_strFileName = _T("C:\\data\\sales.csv");
   m_page.m_strSeparator = _T(";");
   m_script
      .When(SheetShown,
            [] {
               ::SetDlgItemTextW(Page(), IDC_DATA_SEPARATOR, L",");
               dlgtest::ChooseComboEntry(Page(), IDC_DATA_SOURCE, kSourceJson);
            })
      .Then([] {
         EXPECT_EQ(ItemText(IDC_DATA_FILENAME_LABEL), L"URL:");
         EXPECT_TRUE(Shown(IDC_DATA_URL));
         EXPECT_FALSE(Shown(IDC_DATA_FILENAME));
         ::SetDlgItemTextW(Page(), IDC_DATA_URL, L"https://example.com/data.json");
         dlgtest::ChooseComboEntry(Page(), IDC_DATA_SOURCE, kSourceCsvLocal);
      })
      .Then([] {
         EXPECT_EQ(ItemText(IDC_DATA_FILENAME_LABEL), L"Filename:");
         EXPECT_TRUE(Shown(IDC_DATA_FILENAME));
         EXPECT_EQ(ItemText(IDC_DATA_FILENAME), L"C:\\data\\sales.csv");
         EXPECT_EQ(ItemText(IDC_DATA_SEPARATOR), L",");
         wintest::PostClick(Sheet(), IDOK);
      });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_nDataSource, kSourceCsvLocal);
   EXPECT_EQ(m_page.m_strFileName, _T("C:\\data\\sales.csv"));
   EXPECT_EQ(m_page.m_strUrl, _T("https://example.com/data.json"));
   EXPECT_EQ(m_page.m_strSeparator, _T(","));
}

TEST_F(CDataPageTest, DataSetLinesAreShownInFiveColumnsAndComeBackInFiveFields)
{
   // The three lines have five, two and six fields. The short one is filled up to "Sales|2|||" and
   // the long one loses "extra". Both changes appear in the list and also in the lines stored by
   // OK, so a line may come back different without having been edited.
   SetLines(m_page.m_arrDataSets, { L"Sales|2|#FF0000|128|#000000", L"Sales|2", L"Cost|3|#010203|4|#050607|extra" });
   m_script.When(SheetShown, [] {
      EXPECT_EQ(dlgtest::ListRows(List()),
                (std::vector<std::wstring>{ L"Sales|2|#FF0000|128|#000000",
                                           L"Sales|2|||",
                                           L"Cost|3|#010203|4|#050607" }));
      HWND hWndHeader = reinterpret_cast<HWND>(::SendMessageW(List(), LVM_GETHEADER, 0, 0));
      std::wstring strHeadings;
      for (int nCol = 0; nCol < 5; ++nCol)
      {
         wchar_t sz[32] = {};
         HDITEMW item = {};
         item.mask = HDI_TEXT;
         item.pszText = sz;
         item.cchTextMax = 32;
         ::SendMessageW(hWndHeader, HDM_GETITEMW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&item));
         // Each heading is followed by a space, the last one too, which is why the expected text
         // below ends in one.
         strHeadings += std::wstring(sz) + L" ";
         // Wide enough for both the heading and the widest cell.
         EXPECT_GE(::SendMessageW(List(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol), 0),
                   ::SendMessageW(List(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(sz)));
      }
      EXPECT_EQ(strHeadings, L"Title Column Fill Alpha Stroke ");
      EXPECT_NE(::SendMessageW(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT, 0);
      EXPECT_EQ(dlgtest::SelectedRow(List()), -1);
      wintest::PostClick(Sheet(), IDOK);
   });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(Lines(m_page.m_arrDataSets),
             (std::vector<std::string>{ "Sales|2|#FF0000|128|#000000", "Sales|2|||", "Cost|3|#010203|4|#050607" }));
}

TEST_F(CDataPageTest, AddOpensTheDataSetDialogWithTheNewDataSetsValuesAndAppendsTheRow)
{
   SetLines(m_page.m_arrDataSets, { L"Sales|2|#FF0000|128|#000000" });
   m_script
      .When(SheetShown,
            [] {
               // A row is selected on purpose. Add must still offer the new data set's own values
               // instead of those of "Sales", and the selection must still be on row 0 after the
               // new row has been appended.
               dlgtest::SelectRow(List(), 0);
               Click(IDC_DATA_ADD);
            })
      .When(DataSetDialogShown, [] { wintest::PostClick(DataSetDialog(), IDCANCEL); })
      .When([] { return !DataSetDialogShown(); },
            [] {
               // The count is read only after the dialog has gone, so that the Cancel has taken
               // effect. The cancelled Add must have left the list at one row, and the second Add
               // then starts from the same state.
               EXPECT_EQ(::SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0), 1);
               Click(IDC_DATA_ADD);
            })
      .When(DataSetDialogShown,
            [] {
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_LEGEND)), L"");
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_COLUMN)), L"");
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_ALPHA)), L"255");
               EXPECT_EQ(PickerColor(DataSetDialog(), IDC_SET_FILL), 0xC0C0C0u);
               EXPECT_EQ(PickerColor(DataSetDialog(), IDC_SET_STROKE), 0x808080u);
               wintest::PostClick(DataSetDialog(), IDOK);
            })
      .When([] { return !DataSetDialogShown(); },
            [] {
               // The legend and column were left empty, so the new row begins with two empty
               // fields, and the values the dialog opened with fill the other three.
               EXPECT_EQ(dlgtest::ListRows(List()),
                         (std::vector<std::wstring>{ L"Sales|2|#FF0000|128|#000000", L"||#C0C0C0|255|#808080" }));
               EXPECT_EQ(dlgtest::SelectedRow(List()), 0);
               wintest::PostClick(Sheet(), IDOK);
            });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(Lines(m_page.m_arrDataSets),
             (std::vector<std::string>{ "Sales|2|#FF0000|128|#000000", "||#C0C0C0|255|#808080" }));
}

TEST_F(CDataPageTest, EditLoadsTheSelectedRowIntoTheDialogAndWritesItBack)
{
   // An alpha that is no number reads as 0.
   SetLines(m_page.m_arrDataSets, { L"Sales|2|#FF0000|128|#000000", L"Cost|3|#00FF00|abc|#0000FF" });
   m_script
      .When(SheetShown,
            [] {
               dlgtest::SelectRow(List(), 1);
               Click(IDC_DATA_EDIT);
            })
      .When(DataSetDialogShown,
            [] {
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_LEGEND)), L"Cost");
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_COLUMN)), L"3");
               EXPECT_EQ(wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_ALPHA)), L"0");
               EXPECT_EQ(PickerColor(DataSetDialog(), IDC_SET_FILL), 0x00FF00u);
               // A COLORREF keeps blue in its high byte and red in its low byte, the reverse of
               // the stored text. The stroke "#0000FF" is therefore 0xFF0000 here, and the
               // 0x123456 set below has red 0x56, green 0x34 and blue 0x12, which is stored as
               // "#563412".
               EXPECT_EQ(PickerColor(DataSetDialog(), IDC_SET_STROKE), 0xFF0000u);
               ::SetDlgItemTextW(DataSetDialog(), IDC_SET_LEGEND, L"Costs");
               Picker(DataSetDialog(), IDC_SET_STROKE)->SetColor(0x123456);
               wintest::PostClick(DataSetDialog(), IDOK);
            })
      .When([] { return !DataSetDialogShown(); },
            [] {
               // The alpha was not touched in the dialog, yet "abc" comes back as "0": the field
               // is written from what the dialog showed, not from the old text.
               EXPECT_EQ(dlgtest::ListRows(List()),
                         (std::vector<std::wstring>{ L"Sales|2|#FF0000|128|#000000", L"Costs|3|#00FF00|0|#563412" }));
               EXPECT_EQ(dlgtest::SelectedRow(List()), 1);
               wintest::PostClick(Sheet(), IDOK);
            });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_arrDataSets[1], _T("Costs|3|#00FF00|0|#563412"));
}

TEST_F(CDataPageTest, AColourTheAuthorLeavesAloneKeepsItsStoredTextEvenWhenTheDialogCannotShowIt)
{
   struct Case
   {
      const wchar_t* pszLine;
      // The picker shows a colour name's colour, and no colour for any other text that is not #RRGGBB.
      COLORREF clrFillShown;
      COLORREF clrStrokeShown;
      // CLR_DEFAULT here means that the step leaves the fill picker alone. In the two fields above
      // it means that the picker shows no colour.
      COLORREF clrFillPicked;
      const wchar_t* pszSaved;
   };
   // The colours are stored independently. In the second case green is picked for the fill and is
   // written as "#00FF00", while the untouched stroke stays "blue" and is not turned into
   // "#0000FF". Text that the picker cannot show, such as "reddish", "#FFF" or an empty field,
   // comes back unchanged, and so does the lower-case "#00ff00". Midnight Blue is #191970, hence
   // 0x701919.
   const Case cases[] = {
      { L"Old|1|red|255|Midnight Blue", 0x0000FF, 0x701919, CLR_DEFAULT, L"Old|1|red|255|Midnight Blue" },
      { L"Old|1|red|255|blue", 0x0000FF, 0xFF0000, 0x00FF00, L"Old|1|#00FF00|255|blue" },
      { L"Old|1|reddish|255|#FFF", CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, L"Old|1|reddish|255|#FFF" },
      { L"Old|1|#00ff00|255|#FFF", 0x00FF00, CLR_DEFAULT, CLR_DEFAULT, L"Old|1|#00ff00|255|#FFF" },
      { L"Old|1||255|", CLR_DEFAULT, CLR_DEFAULT, 0x00FF00, L"Old|1|#00FF00|255|" },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszLine)));
      CDataPage page;
      CPropertySheet sheet(kCaption);
      sheet.AddPage(&page);
      page.m_nDataSource = kSourceCsvLocal;
      SetLines(page.m_arrDataSets, { c.pszLine });
      CUiScript script;
      script
         .When(SheetShown,
               [] {
                  dlgtest::SelectRow(List(), 0);
                  Click(IDC_DATA_EDIT);
               })
         .When(DataSetDialogShown,
               [&] {
                  EXPECT_EQ(PickerColor(DataSetDialog(), IDC_SET_FILL), c.clrFillShown);
                  EXPECT_EQ(PickerColor(DataSetDialog(), IDC_SET_STROKE), c.clrStrokeShown);
                  // The swatch is checked as well as the picker's value: without a colour the
                  // button shows the plain button face.
                  EXPECT_EQ(SwatchColor(IDC_SET_FILL), c.clrFillShown == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNFACE)
                                                                                    : c.clrFillShown);
                  if (c.clrFillPicked != CLR_DEFAULT)
                     Picker(DataSetDialog(), IDC_SET_FILL)->SetColor(c.clrFillPicked);
                  wintest::PostClick(DataSetDialog(), IDOK);
               })
         .When([] { return !DataSetDialogShown(); }, [] { wintest::PostClick(Sheet(), IDOK); });
      script.Start();
      EXPECT_EQ(sheet.DoModal(), IDOK);
      EXPECT_TRUE(script.Finished());
      EXPECT_EQ(Lines(page.m_arrDataSets), std::vector<std::string>{ ToUtf8(c.pszSaved) });
   }
}

TEST_F(CDataPageTest, DoubleClickingARowEditsIt)
{
   SetLines(m_page.m_arrDataSets, { L"Sales|2|#FF0000|128|#000000", L"Cost|3|#00FF00|255|#000000" });
   std::wstring strLegend;
   m_script
      .When(SheetShown,
            [] {
               RECT rc = {};
               // The left field tells LVM_GETITEMRECT to answer with the rectangle of the label,
               // here that of row 1. The click then goes two pixels inside the label's left edge
               // and half way down, so it lands on the row whatever the font's height.
               rc.left = LVIR_LABEL;
               ::SendMessageW(List(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
               // A real double click comes as press, release, double-click message and release,
               // and the list gets the same four. They are posted, not sent, so that the list
               // handles them from the message loop after this step has ended, and the dialog does
               // not open inside the step.
               const LPARAM lPoint = MAKELPARAM(rc.left + 2, (rc.top + rc.bottom) / 2);
               ::PostMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
               ::PostMessageW(List(), WM_LBUTTONUP, 0, lPoint);
               ::PostMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, lPoint);
               ::PostMessageW(List(), WM_LBUTTONUP, 0, lPoint);
            })
      .When(DataSetDialogShown,
            [&] {
               strLegend = wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_LEGEND));
               wintest::PostClick(DataSetDialog(), IDCANCEL);
            })
      .When([] { return !DataSetDialogShown(); }, [] { wintest::PostClick(Sheet(), IDCANCEL); });

   EXPECT_EQ(Run(), IDCANCEL);
   EXPECT_EQ(strLegend, L"Cost");
}

// Goes through the cases in which a button has nothing to act on: no row selected, the first row
// moved up and the last row moved down. Each time the rows must be as they were, and at the two
// ends the selection must also stay where it was.
TEST_F(CDataPageTest, ButtonsWithoutASelectedRowOrAtTheEndsDoNothing)
{
   SetLines(m_page.m_arrDataSets, { L"a|0|#000000|1|#000000", L"b|1|#000000|2|#000000" });
   const std::vector<std::wstring> rows = { L"a|0|#000000|1|#000000", L"b|1|#000000|2|#000000" };
   m_script
      .When(SheetShown,
            [] {
               Click(IDC_DATA_EDIT);
               Click(IDC_DATA_DELETE);
               Click(IDC_DATA_MOVE_UP);
               Click(IDC_DATA_MOVE_DOWN);
            })
      // Had Edit opened the dialog, this step would run inside its modal loop.
      .Then([&] {
         EXPECT_FALSE(DataSetDialogShown());
         EXPECT_EQ(dlgtest::ListRows(List()), rows);
         dlgtest::SelectRow(List(), 0);
         Click(IDC_DATA_MOVE_UP);
      })
      .Then([&] {
         EXPECT_EQ(dlgtest::ListRows(List()), rows);
         EXPECT_EQ(dlgtest::SelectedRow(List()), 0);
         dlgtest::SelectRow(List(), 1);
         Click(IDC_DATA_MOVE_DOWN);
      })
      .Then([&] {
         EXPECT_EQ(dlgtest::ListRows(List()), rows);
         EXPECT_EQ(dlgtest::SelectedRow(List()), 1);
         wintest::PostClick(Sheet(), IDCANCEL);
      });

   EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(CDataPageTest, AMovedRowStaysSelectedSoThatItMovesAgainAndDeleteLeavesNoneSelected)
{
   SetLines(m_page.m_arrDataSets, { L"a||||", L"b||||", L"c||||" });
   m_script
      .When(SheetShown,
            [] {
               // Moving "c" up gives "acb" and then "cab". The second click comes without a new
               // selection, so it works only if the selection went along with the row: had it
               // stayed at index 2, the second click would have moved "b" and given "abc" again.
               dlgtest::SelectRow(List(), 2);
               Click(IDC_DATA_MOVE_UP);
               Click(IDC_DATA_MOVE_UP);
            })
      .Then([&] {
         EXPECT_EQ(Titles(), L"cab");
         EXPECT_EQ(dlgtest::SelectedRow(List()), 0);
         Click(IDC_DATA_MOVE_DOWN);
         Click(IDC_DATA_MOVE_DOWN);
      })
      .Then([&] {
         EXPECT_EQ(Titles(), L"abc");
         EXPECT_EQ(dlgtest::SelectedRow(List()), 2);
         Click(IDC_DATA_DELETE);
      })
      .Then([&] {
         EXPECT_EQ(Titles(), L"ab");
         EXPECT_EQ(dlgtest::SelectedRow(List()), -1);
         wintest::PostClick(Sheet(), IDOK);
      });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(Lines(m_page.m_arrDataSets), (std::vector<std::string>{ "a||||", "b||||" }));
}

TEST_F(CDataPageTest, InTheListDeleteRemovesTheSelectedRowAndEnterEditsIt)
{
   SetLines(m_page.m_arrDataSets, { L"a||||", L"b||||", L"c||||" });
   std::wstring strLegend;
   m_script
      .When(SheetShown,
            [] {
               ::SetFocus(List());
               dlgtest::SelectRow(List(), 1);
               PostKey(List(), VK_DELETE);
            })
      .Then([&] {
         EXPECT_EQ(Titles(), L"ac");
         EXPECT_EQ(dlgtest::SelectedRow(List()), -1);
         // Without a row to delete or edit, the keys do nothing, and the sheet stays open.
         PostKey(List(), VK_DELETE);
         // Enter in a dialog normally presses the default button, which here would close the
         // sheet. The list has to keep the key for itself even when there is no row to edit.
         PostKey(List(), VK_RETURN);
      })
      .Then([] {
         EXPECT_TRUE(SheetShown());
         EXPECT_EQ(Titles(), L"ac");
         // After the deletion "c" has moved up to index 1, so the dialog that Enter opens must
         // show "c" and not the deleted "b".
         dlgtest::SelectRow(List(), 1);
         PostKey(List(), VK_RETURN);
      })
      .When(DataSetDialogShown,
            [&] {
               strLegend = wintest::WindowText(::GetDlgItem(DataSetDialog(), IDC_SET_LEGEND));
               wintest::PostClick(DataSetDialog(), IDCANCEL);
            })
      .When([] { return !DataSetDialogShown(); },
            [] {
               EXPECT_TRUE(SheetShown());
               wintest::PostClick(Sheet(), IDOK);
            });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(strLegend, L"c");
   EXPECT_EQ(Lines(m_page.m_arrDataSets), (std::vector<std::string>{ "a||||", "c||||" }));
}

TEST_F(CDataPageTest, TheColumnsShowEveryHeadingAndCellWholeAfterEveryChange)
{
   SetLines(m_page.m_arrDataSets, { L"a|1|#FF0000|255|#000000" });
   auto titleWidth = [] { return ::SendMessageW(List(), LVM_GETCOLUMNWIDTH, 0, 0); };
   // The title column's width while "a" is the only title. It must grow when "Northern region
   // sales" is added and return to exactly this value once that row is deleted, which shows that
   // the columns are fitted again after each change and can also shrink.
   LRESULT nFirstWidth = 0;
   m_script
      .When(SheetShown,
            [&] {
               EXPECT_EQ(CutColumns(List()), std::vector<int>{}) << "as the page opens";
               nFirstWidth = titleWidth();
               Click(IDC_DATA_ADD);
            })
      .When(DataSetDialogShown,
            [] {
               ::SetDlgItemTextW(DataSetDialog(), IDC_SET_LEGEND, L"Northern region sales");
               wintest::PostClick(DataSetDialog(), IDOK);
            })
      .When([] { return !DataSetDialogShown(); },
            [&] {
               EXPECT_EQ(CutColumns(List()), std::vector<int>{}) << "after Add";
               EXPECT_GT(titleWidth(), nFirstWidth);
               dlgtest::SelectRow(List(), 0);
               Click(IDC_DATA_EDIT);
            })
      .When(DataSetDialogShown,
            [] {
               ::SetDlgItemTextW(DataSetDialog(), IDC_SET_COLUMN, L"1234567890123");
               wintest::PostClick(DataSetDialog(), IDOK);
            })
      .When([] { return !DataSetDialogShown(); },
            [] {
               EXPECT_EQ(CutColumns(List()), std::vector<int>{}) << "after Edit";
               dlgtest::SelectRow(List(), 1);
               Click(IDC_DATA_DELETE);
            })
      .Then([&] {
         EXPECT_EQ(dlgtest::ListRows(List()), std::vector<std::wstring>{ L"a|1234567890123|#FF0000|255|#000000" });
         EXPECT_EQ(CutColumns(List()), std::vector<int>{}) << "after Delete";
         // The title column is as narrow again as its heading and the remaining cells allow.
         EXPECT_EQ(titleWidth(), nFirstWidth);
         wintest::PostClick(Sheet(), IDOK);
      });

   EXPECT_EQ(Run(), IDOK);
}

TEST_F(CDataPageTest, BrowseOpensInTheFolderOfTheFileNamed)
{
   const std::wstring strMdbFolder = static_cast<LPCTSTR>(dlgtest::WinPath(CHARTJS_MDB_DIR));
   const std::wstring strExamples = static_cast<LPCTSTR>(dlgtest::WinPath(CHARTJS_SOURCE_DIR "/examples"));
   m_page.m_nDataSource = kSourceAccess;
   m_page.m_strFileName = (strMdbFolder + L"\\catalog.mdb").c_str();
   auto fileDialog = [] { return wintest::FindThreadWindow(L"Open"); };
   // The dialog's window can be found before it has a folder to report, so both are waited for.
   // Without the second condition an empty text could be taken down as the folder.
   auto folderShown = [&] { return fileDialog() != nullptr && !FolderShown(fileDialog()).empty(); };
   std::vector<std::wstring> folders;
   // Used for both openings, so the folders are gathered in order. The script then waits for the
   // first dialog to be gone before it clicks Browse again; otherwise the second wait could be met
   // by the dialog that is still closing.
   auto takeFolder = [&] {
      folders.push_back(FolderShown(fileDialog()));
      wintest::PostClick(fileDialog(), IDCANCEL);
   };
   // The stored name, then one typed since that names a file not there yet.
   m_script.When(SheetShown, [] { Click(IDC_DATA_BROWSE); })
      .When(folderShown, takeFolder)
      .When([&] { return fileDialog() == nullptr; },
            [&] {
               ::SetDlgItemTextW(Page(), IDC_DATA_FILENAME, (strExamples + L"\\new.mdb").c_str());
               Click(IDC_DATA_BROWSE);
            })
      .When(folderShown, takeFolder)
      .When([&] { return fileDialog() == nullptr; }, [] { wintest::PostClick(Sheet(), IDCANCEL); });

   EXPECT_EQ(Run(), IDCANCEL);
   EXPECT_EQ(folders, (std::vector<std::wstring>{ strMdbFolder, strExamples }));
}

TEST_F(CDataPageTest, TheTableListShowsTheDatabasesTablesAndKeepsTheChoiceWhereItCan)
{
   const CString strCatalog = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   const CString strNoTables = dlgtest::WinPath(CHARTJS_MDB_DIR "/notables.mdb");
   const CString strMissing = dlgtest::WinPath(CHARTJS_MDB_DIR "/missing.mdb");
   const CString strFolder = dlgtest::WinPath(CHARTJS_MDB_DIR);
   const CString strNotMdb = NotADatabase();
   const std::vector<std::wstring> orders = { L"Orders", L"Orders2" };
   // Each row gives a file and a stored table name, then the expected entries, selection, stored
   // result and message. "orders2" matches regardless of case and is stored as the database spells
   // it. "Deleted" is not among the tables, so the first one is taken. Where no tables can be
   // listed, "Kept" survives. Only the file that exists but is no database brings up a message; a
   // missing file, a folder and an empty name stay silent.
   const struct
   {
      // The members refer to the strings named above. The unnamed empty string in the table also
      // lives as long as the array, because a temporary bound to a reference member in a braced
      // initializer does.
      const CString& strFile;
      const wchar_t* pszStored;
      std::vector<std::wstring> entries;
      int nSelected;
      const wchar_t* pszChosen;
      const wchar_t* pszMessage;
   } cases[] = {
      {strCatalog, L"Orders", orders, 0, L"Orders", nullptr},
      {strCatalog, L"orders2", orders, 1, L"Orders2", nullptr},
      {strCatalog, L"Deleted", orders, 0, L"Orders", nullptr},
      {strNoTables, L"Kept", {}, -1, L"Kept", nullptr},
      {strMissing, L"Kept", {}, -1, L"Kept", nullptr},
      {strFolder, L"Kept", {}, -1, L"Kept", nullptr},
      {CString(), L"Kept", {}, -1, L"Kept", nullptr},
      {strNotMdb, L"Kept", {}, -1, L"Kept", L"could not be opened as an Access database"},
   };
   for (const auto& c : cases)
   {
      const std::string strCase = AfxUtf16ToUtf8(c.strFile) + " " + AfxUtf16ToUtf8(c.pszStored);
      // Made before the sheet, because the page reads the database while it opens and the message
      // can come before the script's first step.
      dlgtest::CMessageBoxWatch watch;
      CDataPage page;
      CPropertySheet sheet(kCaption);
      sheet.AddPage(&page);
      page.m_nDataSource = kSourceAccess;
      page.m_strFileName = c.strFile;
      page.m_strAccessTable = c.pszStored;
      CUiScript script;
      script.When(SheetShown, [&] {
         EXPECT_EQ(dlgtest::ComboEntries(Item(IDC_DATA_TABLE)), c.entries) << strCase;
         EXPECT_EQ(::SendMessageW(Item(IDC_DATA_TABLE), CB_GETCURSEL, 0, 0), c.nSelected) << strCase;
         // Filled after the page was made, the list still opens with a row per table.
         EXPECT_EQ(wintest::DroppedRows(Item(IDC_DATA_TABLE)), std::max<int>(1, static_cast<int>(c.entries.size())))
            << strCase;
         wintest::PostClick(Sheet(), IDOK);
      });
      script.Start();
      EXPECT_EQ(sheet.DoModal(), IDOK) << strCase;
      EXPECT_EQ(page.m_strAccessTable, c.pszChosen) << strCase;
      if (c.pszMessage == nullptr)
      {
         EXPECT_TRUE(watch.Boxes().empty()) << strCase;
         continue;
      }
      // An ASSERT, since the lines below read the first box and must not run when there is none.
      ASSERT_EQ(watch.Boxes().size(), 1u) << strCase;
      EXPECT_NE(watch.Boxes()[0].strText.find(c.pszMessage), std::wstring::npos) << strCase;
      EXPECT_TRUE(watch.Boxes()[0].bExclamation) << strCase;
   }
}

TEST_F(CDataPageTest, ChoosingTheAccessSourceListsTheTablesAndTheChoiceFollowsTheList)
{
   // Local CSV and Access share the file name box, so a name set under one source is the file
   // whose tables are listed after switching to the other. The page does not open with Access
   // here, so the tables must be read because of the switch.
   m_page.m_nDataSource = kSourceCsvLocal;
   m_page.m_strFileName = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   m_script.When(SheetShown, [] { dlgtest::ChooseComboEntry(Page(), IDC_DATA_SOURCE, kSourceAccess); })
      .Then([] {
         EXPECT_EQ(dlgtest::ComboEntries(Item(IDC_DATA_TABLE)), (std::vector<std::wstring>{ L"Orders", L"Orders2" }));
         EXPECT_TRUE(Shown(IDC_DATA_TABLE));
         dlgtest::ChooseComboEntry(Page(), IDC_DATA_TABLE, 1);
      })
      .Then([] { wintest::PostClick(Sheet(), IDOK); });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_nDataSource, kSourceAccess);
   EXPECT_EQ(m_page.m_strAccessTable, _T("Orders2"));
}

TEST_F(CDataPageTest, BrowseTakesTheChosenFileAndListsItsTables)
{
   m_page.m_nDataSource = kSourceAccess;
   const CString strCatalog = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   // Set by the next step's condition, which runs until the dialog appears, and then used by that
   // step. It is of no use once the dialog has closed, so the step after that searches by title
   // again.
   HWND hWndFileDialog = nullptr;
   m_script.When(SheetShown, [] { Click(IDC_DATA_BROWSE); })
      .When([&] { return (hWndFileDialog = wintest::FindThreadWindow(L"Open")) != nullptr; },
            [&] {
               const std::vector<std::wstring> filters = dlgtest::ComboEntries(::GetDlgItem(hWndFileDialog, cmb1));
               EXPECT_EQ(filters, (std::vector<std::wstring>{ L"MS Access Database (*.mdb)", L"All files (*.*)" }));
               ::SetDlgItemTextW(hWndFileDialog, kFileDialogName, strCatalog);
               wintest::PostClick(hWndFileDialog, IDOK);
            })
      .When([] { return wintest::FindThreadWindow(L"Open") == nullptr; },
            [&] {
               EXPECT_EQ(ItemText(IDC_DATA_FILENAME), static_cast<LPCTSTR>(strCatalog));
               EXPECT_EQ(dlgtest::ComboEntries(Item(IDC_DATA_TABLE)),
                         (std::vector<std::wstring>{ L"Orders", L"Orders2" }));
               wintest::PostClick(Sheet(), IDOK);
            });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_strFileName, strCatalog);
   // The test set no table name, so the first table of the chosen file is stored.
   EXPECT_EQ(m_page.m_strAccessTable, _T("Orders"));
}

// A file name typed rather than browsed: leaving the box lists the new file's tables, so that OK
// stores one of them; leaving it again without a change reads nothing again.
TEST_F(CDataPageTest, LeavingTheFileNameBoxWithANewNameListsThatFilesTables)
{
   const CString strSample = dlgtest::WinPath(CHARTJS_MDB_DIR "/sample.mdb");
   const CString strNotMdb = NotADatabase();
   dlgtest::CMessageBoxWatch watch;
   m_page.m_nDataSource = kSourceAccess;
   m_page.m_strFileName = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   m_page.m_strAccessTable = _T("Orders2");
   // The focus goes to the box before the text changes, so that moving it to the list afterwards
   // is what leaves the box. Setting the text alone must not make the page read the file.
   const auto TypeFileName = [](const CString& strName) {
      ::SetFocus(Item(IDC_DATA_FILENAME));
      ::SetWindowTextW(Item(IDC_DATA_FILENAME), strName);
   };
   std::vector<std::wstring> typedTables;
   std::vector<std::wstring> sampleTables;
   m_script
      .When(SheetShown,
            [&] {
               // A file that is no database says so when the box is left, not while it is typed.
               TypeFileName(strNotMdb);
               // Taken while the box still has the focus: the list must still hold the tables of
               // catalog.mdb although the box already names another file.
               typedTables = dlgtest::ComboEntries(Item(IDC_DATA_TABLE));
               ::SetFocus(List());
            })
      .When([&] { return watch.Answered(); },
            [&] {
               ::SetFocus(Item(IDC_DATA_FILENAME));
               ::SetFocus(List());
               // Just before this the box was entered and left with the name unchanged, which must
               // not bring a second message; the count of boxes after Run shows it. Now a real
               // database is named and the box is left once more.
               TypeFileName(strSample);
               ::SetFocus(List());
               // Read in the same step, so the new tables must be in the list by the time SetFocus
               // returns. Entry 1 is then "Order Details", and storing that name shows that the
               // choice was made in the new list and not in the old one.
               sampleTables = dlgtest::ComboEntries(Item(IDC_DATA_TABLE));
               dlgtest::ChooseComboEntry(Page(), IDC_DATA_TABLE, 1);
            })
      .Then([] { wintest::PostClick(Sheet(), IDOK); });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(typedTables, (std::vector<std::wstring>{ L"Orders", L"Orders2" })) << "typing alone reads nothing";
   EXPECT_EQ(watch.Boxes().size(), 1u) << "the unchanged name is not read again";
   if (!watch.Boxes().empty())
   {
      EXPECT_NE(watch.Boxes()[0].strText.find(L"could not be opened as an Access database"), std::wstring::npos);
   }
   EXPECT_EQ(sampleTables, (std::vector<std::wstring>{ L"Sales", L"Order Details", L"Empty", L"Long Text" }));
   EXPECT_EQ(m_page.m_strFileName, strSample);
   EXPECT_EQ(m_page.m_strAccessTable, _T("Order Details"));
}

TEST_F(CDataPageTest, BrowseForACsvFileKeepsWhatWasTypedAndACancelChangesNothing)
{
   m_page.m_nDataSource = kSourceCsvLocal;
   m_page.m_strFileName = _T("C:\\old.csv");
   const CString strNew = dlgtest::WinPath(CHARTJS_BINARY_DIR "/dialogs_new-data.csv");
   auto fileDialog = [] { return wintest::FindThreadWindow(L"Open"); };
   m_script
      .When(SheetShown,
            [] {
               ::SetDlgItemTextW(Page(), IDC_DATA_SEPARATOR, L",");
               Click(IDC_DATA_BROWSE);
            })
      .When([&] { return fileDialog() != nullptr; },
            [&] {
               EXPECT_EQ(dlgtest::ComboEntries(::GetDlgItem(fileDialog(), cmb1)),
                         (std::vector<std::wstring>{ L"CSV (*.csv)", L"All files (*.*)" }));
               wintest::PostClick(fileDialog(), IDCANCEL);
            })
      .When([&] { return fileDialog() == nullptr; },
            [] {
               // The cancelled dialog must leave the old name in the box. The second round picks a
               // new file, and the separator typed before the first Browse must have survived both
               // rounds, so Browse may not reload the other inputs from the page's stored values.
               EXPECT_EQ(ItemText(IDC_DATA_FILENAME), L"C:\\old.csv");
               Click(IDC_DATA_BROWSE);
            })
      .When([&] { return fileDialog() != nullptr; },
            [&] {
               // The file need not exist.
               ::SetDlgItemTextW(fileDialog(), kFileDialogName, strNew);
               wintest::PostClick(fileDialog(), IDOK);
            })
      .When([&] { return fileDialog() == nullptr; },
            [&] {
               EXPECT_EQ(ItemText(IDC_DATA_FILENAME), static_cast<LPCTSTR>(strNew));
               EXPECT_EQ(ItemText(IDC_DATA_SEPARATOR), L",");
               wintest::PostClick(Sheet(), IDOK);
            });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_strFileName, strNew);
   EXPECT_EQ(m_page.m_strSeparator, _T(","));
}

TEST_F(CDataPageTest, HelpOpensTheManualAndTheSheetStaysOpen)
{
   // PFN_SHELLOPEN is a plain function pointer, so the lambda cannot capture anything and has to
   // reach its list through a static. A static outlives the test, so it is cleared first in case
   // the test runs more than once in one process.
   static std::vector<std::wstring> s_opened;
   s_opened.clear();
   const PFN_SHELLOPEN pfnOld = SetShellOpen([](LPCTSTR pszPath) { s_opened.push_back(pszPath); });
   m_script.When(SheetShown, [] { wintest::PostClick(Sheet(), IDHELP); })
      .When([] { return !s_opened.empty(); },
            [] {
               EXPECT_TRUE(SheetShown());
               wintest::PostClick(Sheet(), IDCANCEL);
            });

   EXPECT_EQ(Run(), IDCANCEL);
   // The replacement holds for the whole program, so the old function is put back before the
   // checks, and later tests do not go on filling this list.
   SetShellOpen(pfnOld);
   wchar_t szModule[MAX_PATH] = {};
   ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
   // The file opened is the running program's own, the path that GetModuleFileNameW gives for a
   // null module.
   EXPECT_EQ(s_opened, std::vector<std::wstring>{ szModule });
}

TEST_F(CDataPageTest, BrowseKeepsTheWorkingDirectoryWhereverTheDialogWentAndHowItEnded)
{
   wchar_t szBefore[MAX_PATH] = {};
   ::GetCurrentDirectoryW(MAX_PATH, szBefore);
   const CString strFile = dlgtest::WinPath(CHARTJS_BINARY_DIR "/dialogs_chosen.csv");
   auto fileDialog = [] { return wintest::FindThreadWindow(L"Open"); };
   std::vector<std::wstring> after;
   std::wstring strOpenedIn;
   m_page.m_nDataSource = kSourceCsvLocal;
   // Which button ends the dialog, and the name typed before it is pressed. The name for OK points
   // into strFile, which therefore has to live until Run has returned.
   struct Case
   {
      int nButton;
      const wchar_t* pszChosen;
   };
   const Case cases[] = {
      { IDCANCEL, L"" },
      { IDOK, strFile },
   };
   // This loop only lines up the steps; they run later, inside Run. Capturing c by reference still
   // works then, because it refers to an element of cases, which outlives the run. Both rounds use
   // the same sheet, so the second round's wait for the sheet is met at once.
   for (const Case& c : cases)
   {
      m_script.When(SheetShown, [] { Click(IDC_DATA_BROWSE); })
         .When([&] { return fileDialog() != nullptr && !FolderShown(fileDialog()).empty(); },
               [&] {
                  // The system's file dialog can change the process's working directory as it
                  // moves between folders. The step therefore sends it one folder up, and the next
                  // one waits until the folder differs from this one before it ends the dialog.
                  // Otherwise the dialog might be closed without having moved, and the test would
                  // show nothing.
                  strOpenedIn = FolderShown(fileDialog());
                  ::PostMessageW(fileDialog(), WM_COMMAND, kFileDialogUpFolder, 0);
               })
         .When([&] { return fileDialog() != nullptr && FolderShown(fileDialog()) != strOpenedIn; },
               [&] {
                  ::SetDlgItemTextW(fileDialog(), kFileDialogName, c.pszChosen);
                  wintest::PostClick(fileDialog(), c.nButton);
               })
         .When([&] { return fileDialog() == nullptr; },
               [&] {
                  wchar_t szNow[MAX_PATH] = {};
                  ::GetCurrentDirectoryW(MAX_PATH, szNow);
                  // One entry for each way of ending the dialog. Both must equal the directory
                  // noted before the sheet opened.
                  after.push_back(szNow);
               });
   }
   m_script.Then([] { wintest::PostClick(Sheet(), IDOK); });

   EXPECT_EQ(Run(), IDOK);
   EXPECT_EQ(m_page.m_strFileName, strFile);
   EXPECT_EQ(after, (std::vector<std::wstring>{ szBefore, szBefore }));
}

TEST_F(CDataPageTest, TheDataSetAndFileDialogsOpenCentredOnTheSheet)
{
   auto centre = [](HWND hWnd) {
      RECT rc;
      ::GetWindowRect(hWnd, &rc);
      return std::make_pair((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
   };
   auto fileDialog = [] { return wintest::FindThreadWindow(L"Open"); };
   std::pair<int, int> sheetCentre;
   m_page.m_nDataSource = kSourceCsvLocal;
   m_script
      .When(SheetShown,
            [&] {
               // Away from the screen's edges, so that nothing needs to be moved onto the screen.
               ::SetWindowPos(Sheet(), nullptr, 400, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
               // Taken after the move, since the dialogs are to be centred on the sheet's present
               // place.
               sheetCentre = centre(Sheet());
               Click(IDC_DATA_ADD);
            })
      .When(DataSetDialogShown,
            [&] {
               const auto dialogCentre = centre(DataSetDialog());
               // Halving whole pixels drops a remainder, so two centred windows of odd and even
               // width can differ by one: a span from 400 to 801 has its centre at 600, not 600.5.
               EXPECT_NEAR(dialogCentre.first, sheetCentre.first, 1);
               EXPECT_NEAR(dialogCentre.second, sheetCentre.second, 1);
               wintest::PostClick(DataSetDialog(), IDCANCEL);
            })
      .When([] { return !DataSetDialogShown(); }, [] { Click(IDC_DATA_BROWSE); })
      .When([&] { return fileDialog() != nullptr; },
            [&] {
               const auto dialogCentre = centre(fileDialog());
               EXPECT_NEAR(dialogCentre.first, sheetCentre.first, 1);
               EXPECT_NEAR(dialogCentre.second, sheetCentre.second, 1);
               wintest::PostClick(fileDialog(), IDCANCEL);
            })
      .When([&] { return fileDialog() == nullptr; }, [] { wintest::PostClick(Sheet(), IDCANCEL); });

   EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(CDataPageTest, ADatabaseErrorLeavesTheFileNameInSightBesideTheSheet)
{
   m_page.m_nDataSource = kSourceCsvLocal;
   m_page.m_strFileName = NotADatabase();
   RECT rcArea;
   ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
   HWND hWndBox = nullptr;
   RECT rcSheet = {};
   RECT rcField = {};
   RECT rcBox = {};
   m_script
      .When(SheetShown,
            [&] {
               // The file name under the middle of the screen, where the system puts a box.
               ::GetWindowRect(Sheet(), &rcSheet);
               ::GetWindowRect(Item(IDC_DATA_FILENAME), &rcField);
               // Moves the sheet by the distance between the middle of the work area and the
               // middle of the field. With a work area from 0 to 1024, a field from 300 to 400 and
               // the sheet at 100, x is 512 - 350 + 100 = 262; the field moves by the same 162
               // pixels, and its middle lands on 512. Both rectangles are read again after the
               // move, as the checks need the new places.
               const int x = (rcArea.left + rcArea.right) / 2 - (rcField.left + rcField.right) / 2 + rcSheet.left;
               const int y = (rcArea.top + rcArea.bottom) / 2 - (rcField.top + rcField.bottom) / 2 + rcSheet.top;
               ::SetWindowPos(Sheet(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
               ::GetWindowRect(Sheet(), &rcSheet);
               ::GetWindowRect(Item(IDC_DATA_FILENAME), &rcField);
               // The box speaks of the file, wherever the focus is.
               ::SetFocus(List());
               // Choosing Access makes the page read the named file, which is no database, so the
               // message box comes up while the list has the focus.
               dlgtest::ChooseComboEntry(Page(), IDC_DATA_SOURCE, kSourceAccess);
            })
      .When([&] { return (hWndBox = wintest::FindThreadWindow(dlgtest::ProgramTitle())) != nullptr; },
            [&] {
               ::GetWindowRect(hWndBox, &rcBox);
               ::PostMessageW(hWndBox, WM_COMMAND, IDOK, 0);
            })
      .When([] { return wintest::FindThreadWindow(dlgtest::ProgramTitle()) == nullptr; },
            [] { wintest::PostClick(Sheet(), IDCANCEL); });

   EXPECT_EQ(Run(), IDCANCEL);
   RECT rcCovered;
   // A box left where the system puts it would cover the field, as the field was moved to the
   // middle. An empty rectangle would pass this check too, so the next two pin the place down: the
   // box starts at the sheet's right edge, level with the field.
   EXPECT_FALSE(::IntersectRect(&rcCovered, &rcBox, &rcField));
   EXPECT_NEAR(rcBox.left, rcSheet.right, 1);
   EXPECT_NEAR((rcBox.top + rcBox.bottom) / 2, (rcField.top + rcField.bottom) / 2, 1);
}
