// Pages built around chart objects: where each piece goes, and what the objects are told.
#include "host/site/PageBuilder.h"

#include "tests/support/TestChart.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A chart of local data with no file, so that its script holds empty arrays and no PHP.
ChartPtr NewLocalChart(int nFontSize, COLORREF clrBackground)
{
   ChartPtr chart = NewChart();
   chart->m_nDataSource = kSourceCsvLocal;
   chart->m_nFontSize = nFontSize;
   chart->m_clrBackground = clrBackground;
   // The entry for -1 must agree with m_nFontSize, because switching back to that breakpoint takes
   // the size from the map. A new chart has "10" there, which would replace the 12 points of
   // Costs.
   chart->m_mapBreakpoints.SetAt(_T("-1"), CString(std::to_wstring(nFontSize).c_str()));
   return chart;
}

// A text of the chart's own, with the identifier in place.
std::string WithId(const CString& strText, const std::string& strId)
{
   std::string str = ToUtf8(strText);
   for (size_t n = str.find("$ID$"); n != std::string::npos; n = str.find("$ID$", n))
      str.replace(n, 4, strId);
   return str;
}

// The chart's own script at its own layout.
std::string ScriptOf(CQuillonExtension& chart, const std::string& strId)
{
   return WithId(chart.GetEndOfBodyHTML(), strId);
}

std::string ElementOf(CQuillonExtension& chart, const std::string& strId)
{
   return WithId(chart.GetHtml(_T("")), strId);
}

// The same rule as the object writes for a breakpoint, with the identifier in place; nPixels is
// already converted from points.
std::string FontRule(const std::string& strId, int nPixels)
{
   return "#zq_" + strId + ", #" + strId + "-pagination > li, #zq_" + strId
      + " .menu-icon, .form-control, .panel-title\r\n{\r\n   font-size: " + std::to_string(nPixels) + "px;\r\n}\r\n";
}

// Only the background varies; border, radius and size are those of a chart whose other settings
// were left as created.
std::string CanvasRule(const std::string& strId, const std::string& strBackground)
{
   return "#" + strId + "\r\n{\r\n   background-color: " + strBackground
      + ";\r\n   border: 0px solid #666666;\r\n   border-radius: 3px;\r\n   height: 100%;\r\n"
        "   vertical-align: top;\r\n   width: 100%;\r\n}\r\n";
}

// The heading is there for assistive technology only: clipped to nothing, out of the flow.
const char kHeadingRule[] = "main > h1\r\n{\r\n   position: absolute;\r\n   width: 1px;\r\n   height: 1px;\r\n"
                            "   margin: -1px;\r\n   padding: 0;\r\n   border: 0;\r\n   overflow: hidden;\r\n"
                            "   clip: rect(0 0 0 0);\r\n   clip-path: inset(50%);\r\n   white-space: nowrap;\r\n}\r\n";

// Takes a width and a height, whereas the page's charts give right and bottom edges: {10, 20, 610,
// 420} becomes 600 by 400.
std::string PlacementRule(const std::string& strId, int x, int y, int cx, int cy)
{
   return "#zq_" + strId + "\r\n{\r\n   position: absolute;\r\n   left: " + std::to_string(x) + "px;\r\n   top: "
      + std::to_string(y) + "px;\r\n   width: " + std::to_string(cx) + "px;\r\n   height: " + std::to_string(cy)
      + "px;\r\n}\r\n";
}
}

TEST(PageBuilder, TwoChartsAndTwoBreakpointsMakeOnePage)
{
   // Sales has a size at every breakpoint; Costs has none at 1 and keeps the size it had
   // at the breakpoint asked before, as the object does when the host switches to it.
   ChartPtr sales = NewLocalChart(10, 0xFFFFFF);
   sales->m_mapBreakpoints.SetAt(_T("0"), _T("20"));
   sales->m_mapBreakpoints.SetAt(_T("1"), _T("14"));
   ChartPtr costs = NewLocalChart(12, 0x336699);
   costs->m_mapBreakpoints.SetAt(_T("0"), _T("24"));

   CPageLayout layout;
   layout.strTitle = _T("Sales & <costs>");
   layout.nWidth = 970;
   layout.arrBreakpoints = {{1, 480}, {0, 768}};
   std::vector<CPageChart> arrCharts(2);
   arrCharts[0] = {_T("Sales"), 1, {10, 20, 610, 420}, sales.get()};
   arrCharts[1] = {_T("Costs"), 2, {620, 20, 920, 520}, costs.get()};
   CStringArray arrFolders;
   arrFolders.Add(_T("js|scripts"));
   const CBuiltPage page = BuildPage(layout, arrCharts, arrFolders);

   const std::string strHeader = ToUtf8(sales->GetHeaderHtml());
   const std::string strExpected =
      "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
      "<title>Sales &amp; &lt;costs&gt;</title>\r\n"
      + strHeader
      + "<style>\r\nmain\r\n{\r\n   position: relative;\r\n   margin: 0 auto;\r\n   width: 970px;\r\n   height: 520px;\r\n}\r\n"
      + kHeadingRule
      + PlacementRule("Sales", 10, 20, 600, 400) + CanvasRule("Sales", "#FFFFFF") + FontRule("Sales", 13)
      + PlacementRule("Costs", 620, 20, 300, 500) + CanvasRule("Costs", "#996633") + FontRule("Costs", 16)
      + "@media only screen and (max-width: 768px)\r\n{\r\n" + FontRule("Sales", 27) + FontRule("Costs", 32) + "}\r\n"
      + "@media only screen and (max-width: 480px)\r\n{\r\n" + FontRule("Sales", 19) + FontRule("Costs", 32) + "}\r\n"
      + "</style>\r\n</head>\r\n<body>\r\n<main>\r\n<h1>Sales &amp; &lt;costs&gt;</h1>\r\n"
      + "<div id=\"zq_Sales\">" + ElementOf(*sales, "Sales") + "</div>\r\n"
      + "<div id=\"zq_Costs\">" + ElementOf(*costs, "Costs") + "</div>\r\n"
      + "</main>\r\n"
      + ScriptOf(*sales, "Sales") + ScriptOf(*costs, "Costs") + "</body>\r\n</html>\r\n";
   EXPECT_EQ(ToUtf8(page.strText), strExpected);
   EXPECT_FALSE(page.bServerPage);
   EXPECT_STREQ(PageExtension(page), _T(".html"));

   // Told as the real host tells them, and left at the page's own layout.
   EXPECT_EQ(sales->m_rcBounds.left, 10);
   EXPECT_EQ(costs->m_rcBounds.bottom, 520);
   EXPECT_EQ(sales->m_nID, 1);
   EXPECT_EQ(costs->m_nID, 2);
   ASSERT_EQ(costs->m_arrPublishFolders.GetSize(), 1);
   EXPECT_EQ(costs->m_arrPublishFolders[0], _T("js|scripts"));
   EXPECT_EQ(sales->m_nBreakpoint, kDefaultBreakpoint);
   EXPECT_EQ(costs->m_nFontSize, 12);
}

// The page's language goes on its html element; a page without a title has no heading rather
// than an empty one, and keeps the heading's rule, which then matches nothing.
TEST(PageBuilder, LanguageAndHeading)
{
   ChartPtr chart = NewLocalChart(10, 0xFFFFFF);
   CStringArray arrFolders;
   CPageLayout layout;
   layout.nWidth = 600;
   layout.strLanguage = _T("de-CH");
   layout.strTitle = _T("Ums\u00E4tze");
   const std::string strGerman = ToUtf8(BuildPage(layout, {{_T("A"), 1, {0, 0, 600, 400}, chart.get()}}, arrFolders).strText);
   EXPECT_EQ(strGerman.find("<!DOCTYPE html>\r\n<html lang=\"de-CH\">\r\n<head>\r\n"), 0u) << strGerman;
   EXPECT_NE(strGerman.find("<main>\r\n<h1>Ums\u00E4tze</h1>\r\n<div id=\"zq_A\">"), std::string::npos) << strGerman;

   layout.strTitle.Empty();
   const std::string strUntitled = ToUtf8(BuildPage(layout, {{_T("A"), 1, {0, 0, 600, 400}, chart.get()}}, arrFolders).strText);
   EXPECT_NE(strUntitled.find("<main>\r\n<div id=\"zq_A\">"), std::string::npos) << strUntitled;
   EXPECT_EQ(strUntitled.find("<h1>"), std::string::npos) << strUntitled;
}

TEST(PageBuilder, OnlineDataMakesAServerPage)
{
   ChartPtr local = NewLocalChart(10, 0xFFFFFF);
   ChartPtr online = NewLocalChart(10, 0xFFFFFF);
   // Apart from its address, the data source is the one setting in which the two charts differ.
   online->m_nDataSource = kSourceJson;
   online->m_strUrl = _T("http://localhost/data.json");
   CPageLayout layout;
   layout.nWidth = 600;
   CStringArray arrFolders;
   const CBuiltPage localPage = BuildPage(layout, {{_T("A"), 1, {0, 0, 600, 400}, local.get()}}, arrFolders);
   // The local chart is built into a second page, so the first build must leave it usable. One
   // chart with online data is enough to turn the whole page into a server page.
   const CBuiltPage mixedPage = BuildPage(layout,
      {{_T("A"), 1, {0, 0, 600, 400}, local.get()}, {_T("B"), 2, {0, 400, 600, 800}, online.get()}}, arrFolders);
   EXPECT_FALSE(localPage.bServerPage);
   EXPECT_TRUE(mixedPage.bServerPage);
   EXPECT_STREQ(PageExtension(mixedPage), _T(".php"));
   // The placeholder must also be gone from the script of the online chart, which differs from the
   // local one.
   EXPECT_EQ(mixedPage.strText.Find(_T("$ID$")), -1);
}
