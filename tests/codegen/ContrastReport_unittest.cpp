// Tests of the contrast warnings: WCAG's ratio, which colours of a chart are drawn and warned
// of, and that the colour offered instead passes.
#include "codegen/ContrastReport.h"
#include "TestText.h"

#include "afx/core/afxconv.h"
#include "extension/ValueText.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::string> Warnings(const CChartSettings& chart)
{
   std::vector<std::string> arrTexts;
   for (const CString& str : GetContrastWarnings(chart))
      arrTexts.push_back(ToUtf8(str));
   return arrTexts;
}

// The colour a warning offers, after its "a darker " or "a lighter ".
COLORREF OfferedColor(const std::string& strWarning)
{
   const size_t n = strWarning.find(" #", strWarning.rfind("; a "));
   const std::string strHex = strWarning.substr(n + 1, 7);
   return HexToColor(AfxUtf8ToUtf16(strHex.data(), static_cast<int>(strHex.size())));
}
}  // namespace

TEST(ContrastReportTest, RatioAsWcagDefinesIt)
{
   const struct
   {
      COLORREF clrA;
      COLORREF clrB;
      double dRatio;
   } cases[] = {
      {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0x808080, 0x808080, 1.0},
      {0x777777, 0xFFFFFF, 4.48}, {0x767676, 0xFFFFFF, 4.54}, {0xC0C0C0, 0xFFFFFF, 1.82},
      // COLORREF is red in the low byte: pure red and pure blue.
      {0x0000FF, 0xFFFFFF, 4.00}, {0xFF0000, 0xFFFFFF, 8.59},
   };
   for (const auto& c : cases)
      EXPECT_NEAR(GetContrastRatio(c.clrA, c.clrB), c.dRatio, 0.005) << std::hex << c.clrA << " on " << c.clrB;
}

TEST(ContrastReportTest, TheDefaultsAndReadableColoursPass)
{
   CTestChart chart;
   chart.m_arrDataSets.Add(_T("North|1|#2265A8|200|#2265A8"));
   chart.m_arrDataSets.Add(_T("Light fill, dark stroke|2|#F0F0F0|255|#404040"));
   EXPECT_EQ(Warnings(chart), std::vector<std::string>());
}

TEST(ContrastReportTest, TextsBelowTheirRatio)
{
   CTestChart chart;
   chart.m_nChartType = kChartColumns;
   chart.m_clrTitle = HexToColor(_T("#C0C0C0"));
   chart.m_clrLegendText = HexToColor(_T("#999999"));
   chart.m_clrValues = HexToColor(_T("#777777"));
   EXPECT_EQ(Warnings(chart), (std::vector<std::string>{
      "m_clrTitle #C0C0C0, the title's and axis titles' colour, has 1.8:1 against the background #FFFFFF, below the "
      "4.5:1 that text needs to be read; a darker #767676 would pass",
      "m_clrLegendText #999999, the legend's colour, has 2.8:1 against the background #FFFFFF, below the 4.5:1 that "
      "text needs to be read; a darker #767676 would pass",
      "m_clrValues #777777, the axis values' colour, has 4.4:1 against the background #FFFFFF, below the 4.5:1 that "
      "text needs to be read; a darker #767676 would pass"}));
}

// A text that is not drawn is not warned of: no title and no axis title, no legend, and no
// axis values on a pie.
TEST(ContrastReportTest, OnlyTextsThatAreDrawn)
{
   const struct
   {
      int nType;
      LPCTSTR pszTitle;
      LPCTSTR pszXAxisTitle;
      LPCTSTR pszLegend;
      std::vector<std::string> arrFields;
   } cases[] = {
      {kChartColumns, _T(""), _T(""), _T("none"), {"m_clrValues"}},
      {kChartColumns, _T(""), _T("Month"), _T("none"), {"m_clrTitle", "m_clrValues"}},
      {kChartRadar, _T(""), _T("Month"), _T("top"), {"m_clrLegendText", "m_clrValues"}},
      {kChartPie, _T("Share"), _T(""), _T("none"), {"m_clrTitle"}},
      {kChartPie, _T(""), _T(""), _T("None"), {"m_clrLegendText"}},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      chart.m_nChartType = c.nType;
      chart.m_strTitle = c.pszTitle;
      chart.m_strXAxisTitle = c.pszXAxisTitle;
      chart.m_strLegendPosition = c.pszLegend;
      chart.m_clrTitle = chart.m_clrLegendText = chart.m_clrValues = HexToColor(_T("#DDDDDD"));
      std::vector<std::string> arrFields;
      for (const std::string& str : Warnings(chart))
         arrFields.push_back(str.substr(0, str.find(' ')));
      EXPECT_EQ(arrFields, c.arrFields) << "type " << c.nType << ", title '" << ToUtf8(c.pszTitle) << "'";
   }
}

// Against a dark background the colour offered is lighter, and the ratio is the background's.
TEST(ContrastReportTest, DarkBackgroundOffersALighterColour)
{
   CTestChart chart;
   chart.m_clrBackground = HexToColor(_T("#202020"));
   chart.m_strLegendPosition = _T("none");
   chart.m_nChartType = kChartPie;
   chart.m_clrTitle = HexToColor(_T("#505050"));
   const std::vector<std::string> arrWarnings = Warnings(chart);
   ASSERT_EQ(arrWarnings.size(), 1u);
   EXPECT_NE(arrWarnings[0].find("against the background #202020"), std::string::npos) << arrWarnings[0];
   EXPECT_NE(arrWarnings[0].find("; a lighter #"), std::string::npos) << arrWarnings[0];
   EXPECT_GE(GetContrastRatio(OfferedColor(arrWarnings[0]), chart.m_clrBackground), 4.5) << arrWarnings[0];
}

// A data set is warned of when its fill as drawn, with its opacity over the background, and
// its stroke are both below 3:1; a line chart draws the stroke only.
TEST(ContrastReportTest, DataSetsWhoseFillAndStrokeAreBothFaint)
{
   const struct
   {
      int nType;
      LPCTSTR pszLine;
      const char* pszWarning;
   } cases[] = {
      {kChartColumns, _T("New|1|#C0C0C0|255|#C0C0C0"),
       "the data set 'New' has fill #C0C0C0 as drawn (1.8:1) and stroke #C0C0C0 (1.8:1) against the background #FFFFFF, "
       "below the 3.0:1 that a shape needs to be seen; a darker #949494 stroke would pass"},
      {kChartColumns, _T("Faint|1|#2265A8|20|#E0E0E0"),
       "the data set 'Faint' has fill #EEF3F8 as drawn (1.1:1) and stroke #E0E0E0 (1.3:1) against the background #FFFFFF, "
       "below the 3.0:1 that a shape needs to be seen; a darker #949494 stroke would pass"},
      {kChartLine, _T("Thin|1|#000000|255|#D0D0D0"),
       "the data set 'Thin' has stroke #D0D0D0 (1.5:1) against the background #FFFFFF, below the 3.0:1 that a shape "
       "needs to be seen; a darker #949494 stroke would pass"},
      {kChartColumns, _T("Dark fill|1|#2265A8|255|#F0F0F0"), nullptr},
      {kChartLine, _T("Pale fill, dark line|1|#F0F0F0|255|#2265A8"), nullptr},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      chart.m_nChartType = c.nType;
      chart.m_arrDataSets.Add(c.pszLine);
      const std::vector<std::string> arrWarnings = Warnings(chart);
      EXPECT_EQ(arrWarnings, c.pszWarning ? std::vector<std::string>{c.pszWarning} : std::vector<std::string>())
         << ToUtf8(c.pszLine);
      for (const std::string& str : arrWarnings)
         EXPECT_GE(GetContrastRatio(OfferedColor(str), chart.m_clrBackground), 3.0) << str;
   }
}

// Every line lends its colours to a pie's slices; a polar area shades the first fill for all.
TEST(ContrastReportTest, SlicesTakeTheColoursOfEveryLine)
{
   CTestChart pie;
   pie.m_nChartType = kChartPie;
   pie.m_arrDataSets.Add(_T("Drawn|1|#2265A8|255|#2265A8"));
   pie.m_arrDataSets.Add(_T("Faint slice|2|#EEEEEE|255|#EEEEEE"));
   ASSERT_EQ(Warnings(pie).size(), 1u);
   EXPECT_EQ(Warnings(pie)[0].find("the data set 'Faint slice' "), 0u);

   CTestChart polar;
   polar.m_nChartType = kChartPolarArea;
   polar.m_arrDataSets.Add(_T("First|1|#2265A8|255|#EEEEEE"));
   polar.m_arrDataSets.Add(_T("Second|2|#EEEEEE|255|#EEEEEE"));
   EXPECT_EQ(Warnings(polar), std::vector<std::string>());
}
