// Tests of the Properties operation: the chart object's settings through the real sheet under Wine.
#include "tests/support/TestChart.h"

#include "res/DataDialogsIds.h"
#include "res/StylePageIds.h"
#include "tests/dialogs/DialogTesting.h"

#include <memory>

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
// Values the pages' controls take as they are: the entry before the default in a list, a
// nearby number, another colour, a text of the field's own, a whole data set line.
void GiveEveryChartSettingAnotherValue(CChartSettings& settings)
{
   // Counts the chart settings only. As n differs for each, two numbers, colours or texts mixed up
   // on the way are likely to show.
   int n = 0;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (!field.IsChartSetting())
         continue;
      ++n;
      // Adding the count before subtracting one keeps the index from going negative: default 0 of
      // 7 entries gives 6, default 3 gives 2. The colour case flips bits with a multiple of
      // 0x010203: 0xCCCCCC with n = 2 becomes 0xCEC8CA.
      if (field.nKind == kKindIndex)
         settings.*field.pInt = static_cast<int>((field.nDefault + field.nEntryCount - 1) % field.nEntryCount);
      else if (field.nKind == kKindInt)
         settings.*field.pInt = static_cast<int>(field.nDefault) + n;
      else if (field.nKind == kKindColor)
         settings.*field.pColor = static_cast<COLORREF>(field.nDefault) ^ (0x010203u * static_cast<COLORREF>(n));
      else if (field.nKind == kKindText)
         (settings.*field.pText).Format(_T("%d%s"), n, field.pszName);
      else
         (settings.*field.pList).Add(_T("Sales|2|#C0C0C0|255|#808080"));
   }
   // The legend position is the text of an entry of its list.
   settings.m_strLegendPosition = _T("bottom");
}
}  // namespace

// Every chart setting goes chart, page, control, page, chart. The chart forgets its settings
// while the sheet is open, so a setting that one of the steps drops comes back as its default.
TEST_F(CPropertiesTest, OKBringsEveryChartSettingBackThroughThePages)
{
   CChartSettings expected;
   GiveEveryChartSettingAnotherValue(expected);
   for (const CFieldEntry& field : GetFieldEntries())
      if (field.IsChartSetting())
      {
         // A setting equal to its default could be dropped on the way without being noticed, so
         // the test stops here if one is.
         ASSERT_NE(field.FormatValue(expected), field.FormatValue(CChartSettings())) << ToUtf8(field.pszName);
         field.CopyValue(expected, *m_pChart);
      }
   m_script.When(SheetShown, [] { ShowPage(1); })
      .When(ChartPageShown,
            [this] {
               // Assigns only the CChartSettings part of the chart; its other members stay as they
               // are.
               static_cast<CChartSettings&>(*m_pChart) = CChartSettings();
               wintest::PostClick(Sheet(), IDOK);
            });
   Run();

   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (!field.IsChartSetting())
         continue;
      EXPECT_EQ(field.FormatValue(*m_pChart), field.FormatValue(expected)) << ToUtf8(field.pszName);
   }
}
