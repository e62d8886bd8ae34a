// Tests of the canvas element, its style rule and the library's header tag.
#include "codegen/Markup.h"
#include "TestText.h"

#include <gtest/gtest.h>

TEST(MarkupTest, CanvasElementIgnoresItsArgument)
{
   CTestChart chart;
   // The cast gives the list a single element type; a bare nullptr would keep it from compiling.
   for (LPCTSTR psz : {_T(""), _T("anything"), static_cast<LPCTSTR>(nullptr)})
      EXPECT_EQ("<canvas id=\"$ID$\"></canvas>", ToUtf8(chart.GetHtml(psz)));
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
   // Colours hold red in the lowest byte, so 0x336699 is written as #996633 and the 0xFF below as
   // #FF0000.
   chart.m_clrBackground = 0x336699;
   chart.m_nBorderWidth = 5;
   chart.m_clrBorder = 0xFF;
   chart.m_nBorderRadius = -2;
   const std::string str = ToUtf8(chart.GetCSS());
   EXPECT_EQ(1, CountOf(str, "{\r\n"
                             "   background-color: #996633;\r\n"
                             "   border: 5px solid #FF0000;\r\n"
                             "   border-radius: -2px;\r\n"
                             "   height: 100%;\r\n"));
   // Only the width changes on the same chart, so the border colour set above must still appear.
   chart.m_nBorderWidth = -2;
   EXPECT_EQ(1, CountOf(ToUtf8(chart.GetCSS()), "\r\n   border: -2px solid #FF0000;\r\n"));
}

TEST(MarkupTest, HeaderTagPinsVersionAndDigest)
{
   CTestChart chart;
   CTestChart other;
   other.m_nChartType = kChartPie;
   other.m_strFontFamily = _T("Verdana");
   // The browser refuses the script when its bytes do not match the digest, so version and digest
   // have to change together. The second chart differs in type and font to show that neither
   // affects the tag.
   const std::string strTag = "<script type=\"text/javascript\" src=\"https://cdn.jsdelivr.net/npm/chart.js@2.8.0\" "
                              "integrity=\"sha384-QzN1ywg2QLsf72ZkgRHgjkB/cfI4Dqjg6RJYQUqH6Wm8qp/MvmEYn+2NBsLnhLkr\" "
                              "crossorigin=\"anonymous\"></script>\r\n";
   EXPECT_EQ(strTag, ToUtf8(chart.GetHeaderHtml()));
   EXPECT_EQ(strTag, ToUtf8(other.GetHeaderHtml()));
   // Ties the constant in the code to the digest spelled out above; changing one alone fails here.
   EXPECT_EQ(1, CountOf(strTag, ToUtf8(kChartJsIntegrity)));
}
