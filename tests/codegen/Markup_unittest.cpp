// Tests of the canvas element, its style rule and the library's header tag.
#include "codegen/Markup.h"
#include "TestText.h"
#include "tests/support/IndexRows.h"

#include <gtest/gtest.h>

// Each test fills the public fields of a CTestChart and compares the text the chart returns,
// converted by ToUtf8, with a literal. GetHtml gives the canvas element, GetCSS its style rule and
// GetHeaderHtml the script tag that loads the library. Charts are built inside the test or the
// loop body, so no setting carries over from one row to the next.
TEST(MarkupTest, CanvasElementIgnoresItsArgument)
{
   CTestChart chart;
   // The cast gives the three items one type: a bare nullptr would leave the braced list without a
   // common element type, and the loop would not compile.
   for (LPCTSTR psz : {_T(""), _T("anything"), static_cast<LPCTSTR>(nullptr)})
      EXPECT_EQ("<canvas id=\"$ID$\" role=\"img\" aria-label=\"chart.js: Bar chart\">chart.js: Bar chart</canvas>",
                ToUtf8(chart.GetHtml(psz)));
}

// The name says what the chart draws: its title when it has one, its type in words and the
// data sets it draws (a pie draws only the first), as text whatever they hold.
TEST(MarkupTest, CanvasIsNamedByTitleTypeAndDataSets)
{
   struct Case
   {
      int nType;
      // Only the pie row reacts to it: 50 turns Pie into Doughnut, while the polar area row with
      // the same 50 keeps its words.
      int nPieHole;
      LPCTSTR pszTitle;
      std::initializer_list<LPCTSTR> sets;
      const char* pszName;
   };
   // A data set without a title is left out of the name, so "|1" and "Cost|2" give "of Cost". A
   // type outside the known ones, here kChartTypeCount, falls back to the bare word Chart. Markup
   // characters and CR LF become character references, while U+2028 passes through unchanged.
   const Case cases[] = {
      {kChartColumns, 0, _T("Sales by month"), {_T("North|1|#2265A8|200|#2265A8"), _T("South|2|#EAB362|200|#CA4830")},
       "Sales by month: Column chart of North and South"},
      {kChartLine, 0, _T(""), {_T("A|1"), _T("B|2"), _T("C|3")}, "Line chart of A, B and C"},
      {kChartArea, 0, _T("chart.js"), {_T("|1"), _T("Cost|2")}, "chart.js: Area chart of Cost"},
      {kChartRadar, 0, _T(""), {}, "Radar chart"},
      {kChartPie, 0, _T("Share"), {_T("North|1"), _T("South|2")}, "Share: Pie chart of North"},
      {kChartPie, 50, _T(""), {_T("North|1")}, "Doughnut chart of North"},
      {kChartPolarArea, 50, _T(""), {_T("North|1"), _T("South|2")}, "Polar area chart of North and South"},
      {kChartBars, 0, _T(""), {_T("East|1")}, "Bar chart of East"},
      {kChartTypeCount, 0, _T("T"), {_T("X|1")}, "T: Chart of X"},
      {kChartColumns, 0, _T("Sales & \"profit\" <2026> O'Brien"), {},
       "Sales &amp; &quot;profit&quot; &lt;2026&gt; O&#39;Brien: Column chart"},
      {kChartColumns, 0, _T("</canvas></script><img src=x onerror=alert(1)>"), {_T("<?php echo 1; ?>\u2028|1")},
       "&lt;/canvas&gt;&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;: Column chart of &lt;?php echo 1; ?&gt;\u2028"},
      {kChartColumns, 0, _T("a\r\nb"), {}, "a&#13;&#10;b: Column chart"},
   };
   for (const Case& c : cases)
   {
      CTestChart chart;
      chart.m_nChartType = c.nType;
      chart.m_nPieHole = c.nPieHole;
      // Assigned even when empty, because a new chart is already titled chart.js and would put
      // that before the type.
      chart.m_strTitle = c.pszTitle;
      for (LPCTSTR psz : c.sets)
         chart.m_arrDataSets.Add(psz);
      // The same escaped text is expected twice, in the attribute and as the content of the
      // element, so quotes are references in both places.
      const std::string strName = c.pszName;
      EXPECT_EQ("<canvas id=\"$ID$\" role=\"img\" aria-label=\"" + strName + "\">" + strName + "</canvas>",
                ToUtf8(chart.GetHtml(_T(""))))
         << c.pszName;
   }
}

// Every chart type has its words, so that a new type cannot be named as an unknown one.
TEST(MarkupTest, CanvasNamesEachChartTypeInWords)
{
   struct CTypeWords
   {
      int nType;
      const char* pszWords;
   };
   static constexpr CTypeWords kTypeWords[] = {
      {kChartArea, "Area chart"},
      {kChartBars, "Bar chart"},
      {kChartColumns, "Column chart"},
      {kChartLine, "Line chart"},
      {kChartPie, "Pie chart"},
      {kChartPolarArea, "Polar area chart"},
      {kChartRadar, "Radar chart"},
   };
   // A type added without a row here stops the build, so the loop below cannot pass over it.
   static_assert(OneRowPerIndex(kTypeWords, &CTypeWords::nType, kChartTypeCount), "one row per chart type, in order");
   for (const CTypeWords& row : kTypeWords)
   {
      CTestChart chart;
      chart.m_nChartType = row.nType;
      // Without a title the name is the type's words alone, with no "chart.js: " before them.
      chart.m_strTitle.Empty();
      const std::string strName = row.pszWords;
      EXPECT_EQ("<canvas id=\"$ID$\" role=\"img\" aria-label=\"" + strName + "\">" + strName + "</canvas>",
                ToUtf8(chart.GetHtml(_T(""))))
         << row.nType;
   }
}

TEST(MarkupTest, StyleRuleOfTheDefaults)
{
   CTestChart chart;
   EXPECT_EQ("#$ID$\r\n"
             "{\r\n"
             "   background-color: #FFFFFF;\r\n"
             "   border: 0px solid #666666;\r\n"
             "   border-radius: 3px;\r\n"
             "   height: 100%;\r\n"
             "   vertical-align: top;\r\n"
             "   width: 100%;\r\n"
             "}\r\n",
             ToUtf8(chart.GetCSS()));
}

TEST(MarkupTest, StyleRuleWritesValuesAsTheyAre)
{
   CTestChart chart;
   // The colour holds red in its lowest byte: 0x336699 is red 99, green 66, blue 33 and is written
   // #996633. Likewise 0xFF below becomes #FF0000.
   chart.m_clrBackground = 0x336699;
   chart.m_nBorderWidth = 5;
   chart.m_clrBorder = 0xFF;
   // Negative sizes are neither clamped nor dropped, so the rule says -2px.
   chart.m_nBorderRadius = -2;
   const std::string str = ToUtf8(chart.GetCSS());
   EXPECT_EQ(1, CountOf(str, "{\r\n"
                             "   background-color: #996633;\r\n"
                             "   border: 5px solid #FF0000;\r\n"
                             "   border-radius: -2px;\r\n"
                             "   height: 100%;\r\n"));
   chart.m_nBorderWidth = -2;
   EXPECT_EQ(1, CountOf(ToUtf8(chart.GetCSS()), "\r\n   border: -2px solid #FF0000;\r\n"));
}

TEST(MarkupTest, HeaderTagPinsVersionAndDigest)
{
   CTestChart chart;
   // Differs in type and font from the first chart, to show that the tag depends on neither.
   CTestChart other;
   other.m_nChartType = kChartPie;
   other.m_strFontFamily = _T("Verdana");
   // Address and digest belong together: a browser refuses a script whose hash does not match the
   // integrity attribute, so changing one means changing the other.
   const std::string strTag = "<script type=\"text/javascript\" src=\"https://cdn.jsdelivr.net/npm/chart.js@2.8.0\" "
                              "integrity=\"sha384-QzN1ywg2QLsf72ZkgRHgjkB/cfI4Dqjg6RJYQUqH6Wm8qp/MvmEYn+2NBsLnhLkr\" "
                              "crossorigin=\"anonymous\"></script>\r\n";
   EXPECT_EQ(strTag, ToUtf8(chart.GetHeaderHtml()));
   EXPECT_EQ(strTag, ToUtf8(other.GetHeaderHtml()));
   // Ties the constant to the literal above, so that the two cannot drift apart.
   EXPECT_EQ(1, CountOf(strTag, ToUtf8(kChartJsIntegrity)));
}
