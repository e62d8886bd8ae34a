// Tests of the Properties operation: the chart object's settings through the real sheet under Wine.
#include "tests/support/TestChart.h"

#include "controls/ColorPicker.h"
#include "res/DataDialogsIds.h"
#include "res/StylePageIds.h"
#include "tests/dialogs/DialogTesting.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using wintest::CUiScript;

namespace
{
// Opens the chart's real Properties sheet and drives it from a script while the modal call runs. A
// test queues steps on the fixture's script and starts it before calling Properties, since that
// call returns only once a step has closed the sheet. The steps find the sheet by its caption and
// work on the current page's controls. After the return the chart's members are compared with the
// fixture's starting values or with the edits, which shows what OK copies back and what Cancel
// leaves alone.
const wchar_t kCaption[] = L"chart.js";
// The sheet's Apply button.
const int kApplyButton = 0x3021;

// Looked up afresh on each call, so it is null before the sheet comes up and again once it has
// closed.
HWND Sheet()
{
   return wintest::FindThreadWindow(kCaption);
}

bool SheetShown()
{
   return Sheet() != nullptr;
}

// The handle changes with the shown page, so a step asks again after a switch instead of keeping
// the old one.
HWND Page()
{
   return reinterpret_cast<HWND>(::SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Posted, so the old page may still be current when this returns; what needs the Chart page waits
// for ChartPageShown in a step of its own.
void ShowPage(int nIndex)
{
   ::PostMessageW(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
}

// The title field tells the Chart page from the Data page. With no sheet open the lookups yield
// null and the answer is false.
bool ChartPageShown()
{
   return ::GetDlgItem(Page(), IDC_CHART_TITLE) != nullptr;
}


// IsWindowVisible is also false for a null handle, so the Apply check holds whether the button is
// hidden or was never made.
void ExpectHelpButtonUsable()
{
   HWND hWndHelp = ::GetDlgItem(Sheet(), IDHELP);
   EXPECT_TRUE(::IsWindowVisible(hWndHelp));
   EXPECT_TRUE(::IsWindowEnabled(hWndHelp));
   EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(Sheet(), kApplyButton)));
}

// A missing key reads as "(none)", which keeps it apart from a key stored with an empty value.
std::wstring MapValue(const CMapStringToString& map, LPCTSTR pszKey)
{
   CString strValue;
   // The pointer into strValue is copied into the returned string before strValue goes out of
   // scope.
   return map.Lookup(pszKey, strValue) ? static_cast<LPCTSTR>(strValue) : L"(none)";
}

class CPropertiesTest : public testing::Test
{
protected:
   CPropertiesTest() : m_pChart(NewChart())
   {
      // The breakpoint is the key under which OK records the font size: with 2 and 14 the map
      // gains "2" -> "14".
      m_pChart->m_nBreakpoint = 2;
      m_pChart->m_nFontSize = 14;
      m_pChart->m_strFileName = _T("C:\\data\\sales.csv");
      m_pChart->m_arrDataSets.Add(_T("Sales|2"));
      // One line with too few fields and one with too many: OK writes five, so the first is padded
      // and "extra" is dropped.
      m_pChart->m_arrDataSets.Add(_T("Cost|3|#010203|4|#050607|extra"));
      m_pChart->m_nID = 7;
      // These three have no control in the sheet; they are set so that a test can see them survive
      // OK.
      m_pChart->m_nReserved1 = 11;
      m_pChart->m_clrReserved = 0x123456;
   }

   // The script has to start first because Properties blocks. Both checks matter: the steps all
   // ran, and the sheet is really gone.
   void Run()
   {
      m_script.Start();
      m_pChart->Properties(nullptr);
      EXPECT_TRUE(m_script.Finished());
      EXPECT_FALSE(SheetShown());
   }

   ChartPtr m_pChart;
   CUiScript m_script;
};
}  // namespace

TEST_F(CPropertiesTest, TheSheetOpensOnDataWithHelpOnBothPagesAndNoApply)
{
   // A real owner window, so that the test can see it disabled while the sheet is open and enabled
   // again afterwards. Run() passes no owner, so this test calls Properties itself.
   HWND hWndOwner = ::CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                      nullptr, nullptr);
   m_script
      .When(SheetShown,
            [&] {
               EXPECT_EQ(::GetWindow(Sheet(), GW_OWNER), hWndOwner);
               EXPECT_FALSE(::IsWindowEnabled(hWndOwner));
               EXPECT_EQ(wintest::TabTexts(Sheet()), (std::vector<std::wstring>{ L"Data", L"Chart" }));
               EXPECT_NE(::GetDlgItem(Page(), IDC_DATA_SOURCE), nullptr) << "the Data page comes first";
               ExpectHelpButtonUsable();
               EXPECT_TRUE(dlgtest::SaveScreenshot(Sheet(), "properties-data"));
               ShowPage(1);
            })
      .When(ChartPageShown,
            [] {
               ExpectHelpButtonUsable();
               EXPECT_TRUE(dlgtest::SaveScreenshot(Sheet(), "properties-chart"));
               wintest::PostClick(Sheet(), IDCANCEL);
            });
   m_script.Start();

   m_pChart->Properties(hWndOwner);
   EXPECT_TRUE(m_script.Finished());
   EXPECT_TRUE(::IsWindowEnabled(hWndOwner));
   ::DestroyWindow(hWndOwner);
}

TEST_F(CPropertiesTest, CancelAfterChangesOnBothPagesLeavesTheChartAsItWas)
{
   m_script
      .When(SheetShown,
            [] {
               ::SetDlgItemTextW(Page(), IDC_DATA_FILENAME, L"C:\\other.csv");
               dlgtest::ChooseComboEntry(Page(), IDC_DATA_SOURCE, kSourceJson);
               // The selection is sent, not posted, so row 0 is already selected when the Delete
               // click is handled.
               dlgtest::SelectRow(::GetDlgItem(Page(), IDC_DATA_SETS), 0);
               wintest::PostClick(Page(), IDC_DATA_DELETE);
               ShowPage(1);
            })
      .When(ChartPageShown,
            [] {
               ::SetDlgItemTextW(Page(), IDC_CHART_TITLE, L"Changed");
               dlgtest::ChooseComboEntry(Page(), IDC_FONT_SIZE, 0);
               wintest::PostClick(Sheet(), IDCANCEL);
            });
   Run();

   EXPECT_EQ(m_pChart->m_nDataSource, 2);
   EXPECT_EQ(m_pChart->m_strFileName, _T("C:\\data\\sales.csv"));
   EXPECT_EQ(Lines(m_pChart->m_arrDataSets),
             (std::vector<std::string>{ "Sales|2", "Cost|3|#010203|4|#050607|extra" }));
   EXPECT_EQ(m_pChart->m_strTitle, _T("chart.js"));
   EXPECT_EQ(m_pChart->m_nFontSize, 14);
   // Still a single entry and none for breakpoint 2: Cancel must not record the font size either.
   EXPECT_EQ(m_pChart->m_mapBreakpoints.GetCount(), 1);
   EXPECT_EQ(MapValue(m_pChart->m_mapBreakpoints, _T("2")), L"(none)");
}

TEST_F(CPropertiesTest, OKWithoutChangesRewritesTheSettingsAndRecordsTheFontSize)
{
   m_script.When(SheetShown, [] { wintest::PostClick(Sheet(), IDOK); });
   Run();

   // Even untouched lines are written anew with five fields: "Sales|2" gets three empty ones, and
   // the sixth field of the other line is lost.
   EXPECT_EQ(Lines(m_pChart->m_arrDataSets),
             (std::vector<std::string>{ "Sales|2|||", "Cost|3|#010203|4|#050607" }));
   EXPECT_EQ(MapValue(m_pChart->m_mapBreakpoints, _T("2")), L"14");
   // The size goes only under the current breakpoint 2; the entry for -1 keeps its 10.
   EXPECT_EQ(MapValue(m_pChart->m_mapBreakpoints, _T("-1")), L"10");
   // The Chart page was never opened: its settings come back as they went in.
   EXPECT_EQ(m_pChart->m_nFontSize, 14);
   EXPECT_EQ(m_pChart->m_strTitle, _T("chart.js"));
   EXPECT_EQ(m_pChart->m_strLegendPosition, _T("right"));
   EXPECT_EQ(m_pChart->m_nChartType, 1);
   EXPECT_EQ(m_pChart->m_clrGridHorizontal, 0xCCCCCCu);
   EXPECT_EQ(m_pChart->m_nAnimationDuration, 2000);
   EXPECT_EQ(m_pChart->m_nDataSource, 2);
   EXPECT_EQ(m_pChart->m_strFileName, _T("C:\\data\\sales.csv"));
   EXPECT_EQ(m_pChart->m_strSeparator, _T(";"));
   // Never touched by the dialog.
   EXPECT_EQ(m_pChart->m_nID, 7);
   EXPECT_EQ(m_pChart->m_nReserved1, 11);
   EXPECT_EQ(m_pChart->m_clrReserved, 0x123456u);
   EXPECT_EQ(m_pChart->m_nBreakpoint, 2);
}

TEST_F(CPropertiesTest, OKCopiesTheEditsOfBothPagesBack)
{
   m_script
      .When(SheetShown,
            [] {
               dlgtest::ChooseComboEntry(Page(), IDC_DATA_SOURCE, kSourceCsvOnline);
               ::SetDlgItemTextW(Page(), IDC_DATA_URL, L"https://example.com/sales.csv");
               ::SetDlgItemTextW(Page(), IDC_DATA_XCOLUMN, L"0");
               HWND hWndList = ::GetDlgItem(Page(), IDC_DATA_SETS);
               // Moving row 1 up puts Cost before Sales in the saved list.
               dlgtest::SelectRow(hWndList, 1);
               wintest::PostClick(Page(), IDC_DATA_MOVE_UP);
               ShowPage(1);
            })
      .When(ChartPageShown,
            [] {
               ::SetDlgItemTextW(Page(), IDC_CHART_TITLE, L"Revenue");
               // The font size list runs 6, 7, 8, ...: entry 6 is 12 points.
               dlgtest::ChooseComboEntry(Page(), IDC_FONT_SIZE, 6);
            })
      .Then([] { wintest::PostClick(Sheet(), IDOK); });
   Run();

   EXPECT_EQ(m_pChart->m_nDataSource, 1);
   EXPECT_EQ(m_pChart->m_strUrl, _T("https://example.com/sales.csv"));
   EXPECT_EQ(m_pChart->m_strXColumn, _T("0"));
   // The file name stays stored although the source is now online.
   EXPECT_EQ(m_pChart->m_strFileName, _T("C:\\data\\sales.csv"));
   EXPECT_EQ(Lines(m_pChart->m_arrDataSets),
             (std::vector<std::string>{ "Cost|3|#010203|4|#050607", "Sales|2|||" }));
   EXPECT_EQ(m_pChart->m_strTitle, _T("Revenue"));
   EXPECT_EQ(m_pChart->m_nFontSize, 12);
   EXPECT_EQ(MapValue(m_pChart->m_mapBreakpoints, _T("2")), L"12");
}

namespace
{
// How the author gives a chart setting its new value on its page.
enum EDrive
{
   kTypeText,        // types the text into the edit
   kChooseIndex,     // chooses the list's entry at that index
   kChooseText,      // chooses the list's entry with that text
   kPickColor,       // picks the colour from the picker's palette
   kMoveSecondRowUp, // moves the second data set above the first
};

// A chart setting, its control on the page its role names, and two values in the form
// record show writes them (a list's lines joined by LF): the chart's as the sheet opens and
// the one the author gives the control.
struct CControlCase
{
   LPCTSTR pszField;
   int nID;
   EDrive nDrive;
   CString strShown;
   CString strChosen;
};

std::vector<CControlCase> ControlCases()
{
   const CString strCatalog = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   const CString strDataSets = _T("Sales|2|#C0C0C0|255|#808080\nCost|3|#010203|4|#050607");
   const CString strMovedUp = _T("Cost|3|#010203|4|#050607\nSales|2|#C0C0C0|255|#808080");
   // The chart opens on the Access source with a database of two tables, so that the table
   // list has another to choose. A list of two entries opens on its default, since only the
   // other entry is both new and not the default.
   return {
      {_T("m_strFontFamily"), IDC_FONT_FAMILY, kChooseText, _T("DejaVu Serif"), _T("DejaVu Sans")},
      {_T("m_nFontSize"), IDC_FONT_SIZE, kChooseText, _T("14"), _T("20")},
      {_T("m_nLegendFontSize"), IDC_LEGEND_FONT_SIZE, kChooseText, _T("9"), _T("24")},
      {_T("m_nTitleFontSize"), IDC_TITLE_FONT_SIZE, kChooseText, _T("16"), _T("32")},
      {_T("m_nLegendFontStyle"), IDC_LEGEND_FONT_STYLE, kChooseIndex, _T("0"), _T("1")},
      {_T("m_nTitleFontStyle"), IDC_TITLE_FONT_STYLE, kChooseIndex, _T("1"), _T("0")},
      {_T("m_strTitle"), IDC_CHART_TITLE, kTypeText, _T("Shown title"), _T("Typed title")},
      {_T("m_strXAxisTitle"), IDC_X_AXIS_TITLE, kTypeText, _T("Shown months"), _T("Typed months")},
      {_T("m_strYAxisTitle"), IDC_Y_AXIS_TITLE, kTypeText, _T("Shown euros"), _T("Typed euros")},
      {_T("m_nTitlePosition"), IDC_TITLE_POSITION, kChooseIndex, _T("0"), _T("2")},
      {_T("m_clrBorder"), IDC_BORDER_COLOR, kPickColor, _T("#102030"), _T("#405060")},
      {_T("m_nBorderWidth"), IDC_BORDER_WIDTH, kTypeText, _T("4"), _T("7")},
      {_T("m_nBorderRadius"), IDC_BORDER_RADIUS, kTypeText, _T("5"), _T("9")},
      {_T("m_nDataSource"), IDC_DATA_SOURCE, kChooseIndex, _T("3"), _T("0")},
      {_T("m_strFileName"), IDC_DATA_FILENAME, kTypeText, strCatalog, _T("C:\\typed\\sales.csv")},
      {_T("m_bStacked"), IDC_STACKED, kChooseIndex, _T("0"), _T("1")},
      {_T("m_nPieHole"), IDC_PIE_HOLE, kTypeText, _T("25"), _T("50")},
      {_T("m_nLineWidth"), IDC_LINE_WIDTH, kTypeText, _T("3"), _T("5")},
      {_T("m_nCurveType"), IDC_CURVE_TYPE, kChooseIndex, _T("0"), _T("1")},
      {_T("m_strSeparator"), IDC_DATA_SEPARATOR, kTypeText, _T(","), _T("#")},
      {_T("m_strMySqlDatabase"), IDC_DATA_MYSQL_DATABASE, kTypeText, _T("shown_db"), _T("typed_db")},
      {_T("m_strMySqlPassword"), IDC_DATA_MYSQL_PASSWORD, kTypeText, _T("shown secret"), _T("typed secret")},
      {_T("m_strMySqlServer"), IDC_DATA_MYSQL_SERVER, kTypeText, _T("shown.example"), _T("typed.example")},
      {_T("m_strMySqlTable"), IDC_DATA_MYSQL_TABLE, kTypeText, _T("shown_table"), _T("typed_table")},
      {_T("m_strMySqlUser"), IDC_DATA_MYSQL_USER, kTypeText, _T("shown_user"), _T("typed_user")},
      {_T("m_strUrl"), IDC_DATA_URL, kTypeText, _T("https://shown.example/a.csv"), _T("https://typed.example/b.json")},
      {_T("m_strAccessTable"), IDC_DATA_TABLE, kChooseText, _T("Orders"), _T("Orders2")},
      {_T("m_strXColumn"), IDC_DATA_XCOLUMN, kTypeText, _T("1"), _T("2")},
      {_T("m_strMySqlFilter"), IDC_DATA_MYSQL_FILTER, kTypeText, _T("a > 1"), _T("b < 2")},
      {_T("m_strLegendPosition"), IDC_LEGEND_POSITION, kChooseText, _T("top"), _T("left")},
      {_T("m_nDisplayMode"), IDC_FULL_WIDTH, kChooseIndex, _T("1"), _T("0")},
      {_T("m_clrBackground"), IDC_BACKGROUND_COLOR, kPickColor, _T("#F0F0E0"), _T("#E0F0F0")},
      {_T("m_clrGridHorizontal"), IDC_GRID_HORIZONTAL_COLOR, kPickColor, _T("#112233"), _T("#332211")},
      {_T("m_clrGridVertical"), IDC_GRID_VERTICAL_COLOR, kPickColor, _T("#445566"), _T("#665544")},
      {_T("m_clrTitle"), IDC_TITLE_COLOR, kPickColor, _T("#778899"), _T("#998877")},
      {_T("m_clrValues"), IDC_VALUES_COLOR, kPickColor, _T("#AA0011"), _T("#11AA00")},
      {_T("m_clrLegendText"), IDC_LEGEND_TEXT_COLOR, kPickColor, _T("#0011AA"), _T("#AA1100")},
      {_T("m_nAnimationDuration"), IDC_DURATION, kTypeText, _T("1500"), _T("750")},
      {_T("m_bAnimation"), IDC_ANIMATION, kChooseIndex, _T("0"), _T("1")},
      {_T("m_nEasing"), IDC_EASING, kChooseIndex, _T("5"), _T("30")},
      {_T("m_nPointShape"), IDC_POINT_SHAPE, kChooseIndex, _T("8"), _T("9")},
      {_T("m_nPointSize"), IDC_POINT_SIZE, kTypeText, _T("4"), _T("6")},
      {_T("m_nChartType"), IDC_CHART_TYPE, kChooseIndex, _T("4"), _T("3")},
      {_T("m_arrDataSets"), IDC_DATA_SETS, kMoveSecondRowUp, strDataSets, strMovedUp},
   };
}

// A list field takes the text's lines, any other field the text as record set does.
void SetValue(const CFieldEntry& field, CChartSettings& settings, const CString& strValue)
{
   if (field.nKind != kKindTextList)
   {
      EXPECT_TRUE(field.ParseValue(settings, strValue)) << ToUtf8(field.pszName);
      return;
   }
   (settings.*field.pList).RemoveAll();
   for (int nStart = 0; nStart <= strValue.GetLength();)
   {
      int nEnd = strValue.Find(_T('\n'), nStart);
      if (nEnd < 0)
         nEnd = strValue.GetLength();
      field.AppendValue(settings, strValue.Mid(nStart, nEnd - nStart));
      nStart = nEnd + 1;
   }
}

std::wstring SelectedEntry(HWND hWndList)
{
   const int nIndex = static_cast<int>(::SendMessageW(hWndList, CB_GETCURSEL, 0, 0));
   return nIndex < 0 ? L"" : dlgtest::ComboEntries(hWndList)[nIndex];
}

// The data set list's rows as data set lines, one a line.
CString RowLines(HWND hWndList)
{
   CString strLines;
   for (const std::wstring& strRow : dlgtest::ListRows(hWndList))
      strLines += (strLines.IsEmpty() ? L"" : L"\n") + CString(strRow.c_str());
   return strLines;
}

// What the control shows, in the form of the case's values.
CString ShownValue(const CFieldEntry& field, HWND hWnd, EDrive nDrive)
{
   switch (nDrive)
   {
   case kTypeText:
      return wintest::WindowText(hWnd).c_str();
   case kChooseIndex:
      return std::to_wstring(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0)).c_str();
   case kChooseText:
      return SelectedEntry(hWnd).c_str();
   case kPickColor:
   {
      CChartSettings shown;
      shown.*field.pColor = static_cast<CColorPicker*>(CWnd::FromHandlePermanent(hWnd))->GetColor();
      return field.FormatValue(shown);
   }
   case kMoveSecondRowUp:
      return RowLines(hWnd);
   }
   return CString();
}

// Gives the control the chosen value as the author would, through its own messages.
void GiveChosenValue(const CFieldEntry& field, HWND hWndPage, const CControlCase& c)
{
   HWND hWnd = ::GetDlgItem(hWndPage, c.nID);
   switch (c.nDrive)
   {
   case kTypeText:
      ::SetWindowTextW(hWnd, c.strChosen);
      return;
   case kChooseIndex:
      dlgtest::ChooseComboEntry(hWndPage, c.nID, _wtoi(c.strChosen));
      return;
   case kChooseText:
   {
      const int nIndex = static_cast<int>(::SendMessageW(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(c.strChosen))));
      ASSERT_GE(nIndex, 0) << ToUtf8(c.strChosen) << " is an entry of the list of " << ToUtf8(c.pszField);
      dlgtest::ChooseComboEntry(hWndPage, c.nID, nIndex);
      return;
   }
   case kPickColor:
   {
      CChartSettings chosen;
      SetValue(field, chosen, c.strChosen);
      // What the palette sends its picker when the author clicks a colour.
      ::SendMessageW(hWnd, CLRN_OK, chosen.*field.pColor, 0);
      return;
   }
   case kMoveSecondRowUp:
      dlgtest::SelectRow(hWnd, 1);
      wintest::PostClick(hWndPage, IDC_DATA_MOVE_UP);
      return;
   }
}

// Each setting that the role gives the page: its control shows the chart's value and takes the chosen one.
void DriveControls(const std::vector<CControlCase>& cases, EFieldRole nRole)
{
   for (const CControlCase& c : cases)
   {
      const CFieldEntry& field = *FindFieldEntry(c.pszField);
      if (field.nRole != nRole)
         continue;
      HWND hWnd = ::GetDlgItem(Page(), c.nID);
      ASSERT_NE(hWnd, nullptr) << ToUtf8(c.pszField) << " has its control on the page of its role";
      EXPECT_EQ(ShownValue(field, hWnd, c.nDrive), c.strShown) << ToUtf8(c.pszField);
      GiveChosenValue(field, Page(), c);
   }
}
}  // namespace

// Every chart setting goes from the chart to its control, and the author's new value from
// the control back to the chart. The chart's own value stays as it was while the sheet is
// open, so a value that does not pass through its control never reaches the chart.
TEST_F(CPropertiesTest, EveryChartSettingGoesThroughItsControlBothWays)
{
   const std::vector<CControlCase> cases = ControlCases();
   for (const CFieldEntry& field : GetFieldEntries())
   {
      const auto nCases = std::count_if(cases.begin(), cases.end(),
                                        [&](const CControlCase& c) { return CString(c.pszField) == field.pszName; });
      ASSERT_EQ(nCases, field.IsChartSetting() ? 1 : 0) << ToUtf8(field.pszName);
   }
   CChartSettings expected;
   for (const CControlCase& c : cases)
   {
      const CFieldEntry& field = *FindFieldEntry(c.pszField);
      ASSERT_NE(c.strChosen, c.strShown) << ToUtf8(c.pszField);
      ASSERT_NE(c.strChosen, field.FormatValue(CChartSettings())) << ToUtf8(c.pszField);
      SetValue(field, *m_pChart, c.strShown);
      SetValue(field, expected, c.strChosen);
   }
   m_script.When(SheetShown,
                 [&] {
                    DriveControls(cases, kRoleDataPage);
                    ShowPage(1);
                 })
      .When(ChartPageShown, [&] { DriveControls(cases, kRoleChartPage); })
      .Then([] { wintest::PostClick(Sheet(), IDOK); });
   Run();

   for (const CControlCase& c : cases)
   {
      const CFieldEntry& field = *FindFieldEntry(c.pszField);
      EXPECT_EQ(field.FormatValue(*m_pChart), field.FormatValue(expected)) << ToUtf8(c.pszField);
   }
}
