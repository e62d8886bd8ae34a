// The chart object's defaults and the operations that need no subsystem.
#include "tests/support/IndexRows.h"
#include "tests/support/TestChart.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Returns the text stored under the key. A missing key fails the test here but does not stop it,
// since gtest's ASSERT macros cannot be used in a function that returns a value. The caller then
// compares against an empty string.
CString MapValue(const CQuillonExtension& chart, LPCTSTR pszKey)
{
   CString strValue;
   EXPECT_TRUE(chart.m_mapBreakpoints.Lookup(pszKey, strValue)) << "no entry";
   return strValue;
}
}

TEST(CQuillonExtension, NewObjectHoldsTheDefaults)
{
   ChartPtr chart = NewChart();
   EXPECT_EQ(chart->m_nFontSize, 10);
   EXPECT_EQ(chart->m_strTitle, _T("chart.js"));
   EXPECT_EQ(chart->m_strFontFamily, _T("Arial"));
   EXPECT_EQ(chart->m_nChartType, kChartBars);
   EXPECT_EQ(chart->m_nDataSource, kSourceMySql);
   EXPECT_EQ(chart->m_strLegendPosition, _T("right"));
   EXPECT_EQ(chart->m_strSeparator, _T(";"));
   EXPECT_EQ(chart->m_nDisplayMode, 1);
   EXPECT_EQ(chart->m_clrBorder, 0x666666u);
   EXPECT_EQ(chart->m_clrGridHorizontal, 0xCCCCCCu);
   EXPECT_EQ(chart->m_nTitleFontSize, 12);
   EXPECT_EQ(chart->m_nTitleFontStyle, 1);
   EXPECT_EQ(chart->m_nTitlePosition, 3);
   EXPECT_EQ(chart->m_nBorderRadius, 3);
   EXPECT_EQ(chart->m_nLineWidth, 2);
   EXPECT_EQ(chart->m_nAnimationDuration, 2000);
   EXPECT_EQ(chart->m_nBreakpoint, -1);
   EXPECT_TRUE(chart->m_arrDataSets.IsEmpty());
   EXPECT_TRUE(chart->m_strXAxisTitle.IsEmpty());
   // A new chart already has one entry, under its current breakpoint -1, holding the font size 10
   // as text.
   ASSERT_EQ(chart->m_mapBreakpoints.GetCount(), 1);
   EXPECT_EQ(MapValue(*chart, _T("-1")), _T("10"));
}

TEST(CQuillonExtension, SetDefaultsKeepsDataAndOtherBreakpoints)
{
   ChartPtr chart = NewChart();
   // Assigning the member adds nothing to the map, so key "2" has no entry until SetDefaults runs.
   chart->m_nBreakpoint = 2;
   chart->m_nFontSize = 20;
   chart->m_nID = 7;
   chart->m_strTitle = _T("Sales");
   chart->m_strFileName = _T("C:\\data.csv");
   chart->m_strMySqlServer = _T("db");
   chart->m_strXAxisTitle = _T("Month");
   chart->m_arrDataSets.Add(_T("Sales|1|#C0C0C0|255|#808080"));
   chart->m_mapBreakpoints.SetAt(_T("5"), _T("14|x"));

   chart->SetDefaults();

   EXPECT_EQ(chart->m_nFontSize, 10);
   EXPECT_EQ(chart->m_nID, 0);
   EXPECT_EQ(chart->m_strTitle, _T("chart.js"));
   EXPECT_EQ(chart->m_strFileName, _T("C:\\data.csv"));
   EXPECT_EQ(chart->m_strMySqlServer, _T("db"));
   EXPECT_EQ(chart->m_strXAxisTitle, _T("Month"));
   EXPECT_EQ(chart->m_arrDataSets.GetSize(), 1);
   // The current breakpoint survives the reset, so the default font size goes under "2". The entry
   // for "-1" dates from construction, and "5" keeps its text because it is not current.
   EXPECT_EQ(chart->m_nBreakpoint, 2);
   EXPECT_EQ(MapValue(*chart, _T("2")), _T("10"));
   EXPECT_EQ(MapValue(*chart, _T("-1")), _T("10"));
   EXPECT_EQ(MapValue(*chart, _T("5")), _T("14|x"));
}

TEST(CQuillonExtension, StoreBreakpointDataReplacesTheWholeValue)
{
   ChartPtr chart = NewChart();
   // The longer text shows that storing overwrites instead of merging: "8|more" becomes "12", with
   // no "|more" left, and the count stays 1.
   chart->m_mapBreakpoints.SetAt(_T("-1"), _T("8|more"));
   chart->m_nFontSize = 12;
   chart->StoreBreakpointData();
   EXPECT_EQ(MapValue(*chart, _T("-1")), _T("12"));
   EXPECT_EQ(chart->m_mapBreakpoints.GetCount(), 1);
}

TEST(CQuillonExtension, FixedAnswers)
{
   ChartPtr chart = NewChart();
   EXPECT_EQ(chart->GetVersion(), 10);
   EXPECT_EQ(chart->UseDIV(), 1);
   EXPECT_EQ(chart->IncludePngFix(), 0);
   EXPECT_EQ(chart->GetURLCount(), 0);
   int nWidth = 0, nHeight = 0;
   chart->GetMinimumSize(nWidth, nHeight);
   EXPECT_EQ(nWidth, 100);
   EXPECT_EQ(nHeight, 100);
   // GetURL is asked for index 3 although the URL count is 0, so an index out of range must give
   // an empty string.
   for (const CString& str : {chart->GetBkColor(), chart->GetBkImage(), chart->GetUniqueName(),
           chart->GetURL(3), chart->GetStartofPageHTML(), chart->GetTheme(), chart->GetDocumentReadyScript(),
           chart->GetBeginOfBodyHTML()})
      EXPECT_TRUE(str.IsEmpty());
}

TEST(CQuillonExtension, HostValuesAreRecorded)
{
   ChartPtr chart = NewChart();
   // The four edges differ, so a mix-up would show. The chart keeps the edges as given: right
   // stays 301, although the width is 300.
   const RECT rc = {1, 2, 301, 202};
   chart->Move(&rc);
   EXPECT_EQ(chart->m_rcBounds.right, 301);
   EXPECT_EQ(chart->m_rcBounds.bottom, 202);
   chart->SetID(42);
   EXPECT_EQ(chart->m_nID, 42);
   // The default is 1, so only 0 proves that the getter reads the member.
   chart->m_nDisplayMode = 0;
   EXPECT_EQ(chart->GetDisplayMode(), 0);
}

TEST(CQuillonExtension, AssetIsTheLocalCsvFileOnly)
{
   ChartPtr chart = NewChart();
   chart->SetAssetFileName(0, _T("C:\\a.csv"));
   // The name was set under index 0 and is read back under 7, so the index plays no part. The
   // source is still the default MySQL here, so the name is kept whatever the source.
   EXPECT_EQ(chart->GetAssetFileName(7), _T("C:\\a.csv"));
   struct CSourceAssets
   {
      int nSource;
      int nAssets;
   };
   static constexpr CSourceAssets kSourceAssets[] = {
      {kSourceCsvLocal, 1}, {kSourceCsvOnline, 0}, {kSourceMySql, 0}, {kSourceAccess, 0}, {kSourceJson, 0},
   };
   // Checked at compile time, so a data source added without a row in this table stops the build.
   static_assert(OneRowPerIndex(kSourceAssets, &CSourceAssets::nSource, kDataSourceCount), "one row per data source");
   for (const CSourceAssets& row : kSourceAssets)
   {
      chart->m_nDataSource = row.nSource;
      EXPECT_EQ(chart->GetAssetCount(), row.nAssets) << "source " << row.nSource;
   }
}

TEST(CQuillonExtension, IncludeFontsComparesWholeTextsExactly)
{
   ChartPtr chart = NewChart();
   CStringArray arrFonts;
   arrFonts.Add(_T("Verdana"));
   arrFonts.Add(_T("Arial"));
   // The chart's own font, Arial by default, is already listed, so no duplicate is added.
   chart->IncludeFonts(arrFonts);
   EXPECT_EQ(arrFonts.GetSize(), 2);

   // "arial" differs in case and does not count as a match, so "Arial" is appended behind it.
   CStringArray arrLower;
   arrLower.Add(_T("arial"));
   chart->IncludeFonts(arrLower);
   ASSERT_EQ(arrLower.GetSize(), 2);
   EXPECT_EQ(arrLower[1], _T("Arial"));
}

TEST(CQuillonExtension, SetPublishFoldersReplacesTheList)
{
   ChartPtr chart = NewChart();
   CStringArray arrFolders;
   arrFolders.Add(_T(".png|images"));
   arrFolders.Add(_T(".js|scripts"));
   chart->SetPublishFolders(arrFolders);
   // Stops the test before the index below could run past the end of a shorter list.
   ASSERT_EQ(chart->m_arrPublishFolders.GetSize(), 2);
   EXPECT_EQ(chart->m_arrPublishFolders[1], _T(".js|scripts"));

   // An empty list also replaces the old one, leaving none of the two earlier entries.
   CStringArray arrEmpty;
   chart->SetPublishFolders(arrEmpty);
   EXPECT_TRUE(chart->m_arrPublishFolders.IsEmpty());
}
