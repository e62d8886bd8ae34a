// Tests of the chart script's options object, byte for byte, across the chart types.
#include "codegen/ChartOptions.h"
#include "TestText.h"
#include "tests/support/IndexRows.h"

#include <gtest/gtest.h>

namespace
{
// Renders the options object alone into an empty string, without the script around it, so that a
// test can compare the whole text or count a piece of it with CountOf.
std::string Options(const CQuillonExtension& chart)
{
   CString str;
   AppendChartOptions(chart, str);
   return ToUtf8(str);
}

// The value axis of bars, columns and areas starts at zero; the other axis does not.
std::string AxisBody(bool bFromZero)
{
   // The default settings give black tick text of 13 pixels and grid lines of #CCCCCC, 204 per
   // channel, at half opacity. A test that changes one of these settings has to spell out its own
   // axis text, as CartesianAxes does.
   return std::string("               ticks: \r\n"
                      "               {\r\n"
                      "                   fontColor: '#000000', fontSize: 13") +
          (bFromZero ? ", beginAtZero: true" : "") +
          "\r\n"
          "               },\r\n"
          "               gridLines: \r\n"
          "               {\r\n"
          "                  display: true,\r\n"
          "                  color: 'rgba(204,204,204,0.50)'\r\n"
          "               }\r\n";
}

// The last lines of the title block under the default title settings. Tests join the expected next
// lines to it, so that a match also proves that nothing stands between the title and what follows.
const char kTitleEnd[] =
   "            text: 'chart.js', fontColor: '#000000', fontSize: 16, fontStyle: 'bold', position: 'top'\r\n"
   "         },\r\n";

// Tension 0 makes the library join the points with straight segments. The block belongs between
// the title and the scales.
const char kFlatLines[] =
   "         elements: \r\n"
   "         {\r\n"
   "            line: \r\n"
   "            {\r\n"
   "               tension: 0\r\n"
   "            }\r\n"
   "         },\r\n";

// Tells which key the options carry: "scales" with two axis lists, a single "scale", or neither of
// them.
enum EScale
{
   kAxes,         // the horizontal and the vertical axis
   kRadialScale,  // one scale from the middle outwards
   kNoScale,
};

// One expectation per chart type, shared by the test of the straight lines and the test of the
// scales.
struct CTypeOptions
{
   int nType;
   EScale nScale;
   bool bStraightLines;  // when the curve type is flat
};

// What the options give each chart type: its scale, and straight lines for the flat curve type.
constexpr CTypeOptions kTypeOptions[] = {
   {kChartArea, kAxes, true},
   {kChartBars, kAxes, false},
   {kChartColumns, kAxes, false},
   {kChartLine, kAxes, true},
   {kChartPie, kNoScale, false},
   {kChartPolarArea, kRadialScale, false},
   {kChartRadar, kRadialScale, false},
};
// Checked while compiling: a chart type added to the list stops the build here until it has a row,
// so the loops over this table can't miss it.
static_assert(OneRowPerIndex(kTypeOptions, &CTypeOptions::nType, kChartTypeCount), "one row per chart type, in order");
}  // namespace

// Compares the whole object, so even the blanks at the ends of lines such as "title: " and
// "scales:  " count. The chart's default type is the horizontal bar chart, whose values run along
// the x axis, which is why the x axis is the one that begins at zero.
TEST(ChartOptionsTest, DefaultBarChart)
{
   CTestChart chart;
   EXPECT_EQ(std::string("      options:\r\n"
                         "      {\r\n"
                         "         maintainAspectRatio: false,\r\n"
                         "         animation:\r\n"
                         "         {\r\n"
                         "            duration: 0,\r\n"
                         "            easing: 'linear'\r\n"
                         "         },\r\n"
                         "         hover:\r\n"
                         "         {\r\n"
                         "            animationDuration: 0\r\n"
                         "         },\r\n"
                         "         legend:\r\n"
                         "         {\r\n"
                         "            display: true,\r\n"
                         "            position: 'right',\r\n"
                         "            labels: {fontColor: '#000000', fontSize: 13, fontStyle: 'normal'}\r\n"
                         "         },\r\n"
                         "         title: \r\n"
                         "         {\r\n"
                         "            display: true, \r\n") +
                kTitleEnd +
                "         scales:  \r\n"
                "         { \r\n"
                "            xAxes: [\r\n"
                "            {\r\n" +
                AxisBody(true) +
                "            }],\r\n"
                "            yAxes: [\r\n"
                "            {\r\n" +
                AxisBody(false) +
                "            }]\r\n"
                "         }\r\n"
                "      }\r\n",
             Options(chart));
}

TEST(ChartOptionsTest, AnimationOnDropsTheHoverBlock)
{
   // With animation off, as in the default chart, the duration is 0 and a hover block sets its own
   // duration to 0 as well. With animation on, the legend must follow the animation block
   // directly.
   CTestChart chart;
   chart.m_bAnimation = 1;
   chart.m_nEasing = 30;
   const std::string str = Options(chart);
   EXPECT_EQ(1, CountOf(str, "         {\r\n"
                             "            duration: 2000,\r\n"
                             "            easing: 'easeInOutBounce'\r\n"
                             "         },\r\n"
                             "         legend:\r\n"));
   EXPECT_EQ(0, CountOf(str, "hover"));

   // Two places in the list of easing names are pinned, 13 and 30. A name inserted before either
   // of them would shift it and fail here.
   chart.m_nEasing = 13;
   EXPECT_EQ(1, CountOf(Options(chart), "easing: 'easeInSine'\r\n"));
}

TEST(ChartOptionsTest, LegendAndTitleSettings)
{
   // The legend is switched off by the text "none" and the title by being empty. Both blocks then
   // shrink to a single display line but stay in the object.
   CTestChart chart;
   chart.m_strLegendPosition = _T("none");
   chart.m_strTitle.Empty();
   std::string str = Options(chart);
   EXPECT_EQ(1, CountOf(str, "         legend:\r\n"
                             "         {\r\n"
                             "            display: false\r\n"
                             "         },\r\n"
                             "         title: \r\n"
                             "         {\r\n"
                             "            display: false\r\n"
                             "         },\r\n"
                             "         scales:  \r\n"));

   // The comparison with "none" heeds case: "None" counts as a position and is written out as it
   // stands.
   chart.m_strLegendPosition = _T("None");
   // Colours are held with red in the lowest byte, so 0x0000FF is written as #FF0000, and the
   // title's 0x336699 below as #996633.
   chart.m_clrLegendText = 0x0000FF;
   chart.m_nLegendFontSize = 7;
   chart.m_nLegendFontStyle = 1;
   chart.m_strTitle = _T("Sales");
   chart.m_clrTitle = 0x336699;
   // A size of 161 isn't converted but falls back to 12 pixels, whereas the legend's 7 points
   // become 9.3 pixels.
   chart.m_nTitleFontSize = 161;
   chart.m_nTitleFontStyle = 0;
   chart.m_nTitlePosition = 0;
   str = Options(chart);
   EXPECT_EQ(1, CountOf(str, "            display: true,\r\n"
                             "            position: 'None',\r\n"
                             "            labels: {fontColor: '#FF0000', fontSize: 9.3, fontStyle: 'bold'}\r\n"));
   EXPECT_EQ(1, CountOf(str, "            display: true, \r\n"
                             "            text: 'Sales', fontColor: '#996633', fontSize: 12, fontStyle: 'normal', position: 'bottom'\r\n"));

   // Position 0 was bottom above; 1 to 3 name the other sides. Numbers outside that range, here 7
   // and -1, fall back to the top.
   const struct
   {
      int nPosition;
      const char* pszName;
   } positions[] = {{1, "left"}, {2, "right"}, {3, "top"}, {7, "top"}, {-1, "top"}};
   for (const auto& p : positions)
   {
      chart.m_nTitlePosition = p.nPosition;
      EXPECT_EQ(1, CountOf(Options(chart), std::string("position: '") + p.pszName + "'\r\n")) << p.nPosition;
   }
}

TEST(ChartOptionsTest, TextsStayInsideTheirStrings)
{
   // Each text goes into a single-quoted script string. A bare quote or line break would end or
   // break that string, and a browser ends the script element at "</script>" even inside a string,
   // so the "<" is written as \x3C. The legend position is free text too and needs the same
   // treatment.
   CTestChart chart;
   chart.m_strTitle = _T("Bob's </script>");
   chart.m_strXAxisTitle = _T("a\\b");
   chart.m_strYAxisTitle = _T("line\r\nbreak");
   chart.m_strLegendPosition = _T("x'y");
   const std::string str = Options(chart);
   EXPECT_EQ(1, CountOf(str, "text: 'Bob\\'s \\x3C/script>', "));
   EXPECT_EQ(1, CountOf(str, "labelString: 'a\\\\b', "));
   EXPECT_EQ(1, CountOf(str, "labelString: 'line\\r\\nbreak', "));
   EXPECT_EQ(1, CountOf(str, "position: 'x\\'y',"));
}

TEST(ChartOptionsTest, CartesianAxes)
{
   // Gives the settings distinct values so that a mix-up shows: the axis titles take the title
   // colour, 0xFF as #FF0000, and the ticks take the value colour, 0xFF0000 as #0000FF, with 12
   // points written as 16 pixels.
   CTestChart chart;
   chart.m_nChartType = kChartColumns;
   chart.m_strXAxisTitle = _T("Month");
   chart.m_strYAxisTitle = _T("Euro");
   chart.m_clrTitle = 0xFF;
   chart.m_clrValues = 0xFF0000;
   chart.m_nFontSize = 12;
   chart.m_bStacked = 1;
   // The colour 0xFEFEFE stands for no grid lines and turns the display off. The horizontal grid
   // colour goes to the x axis and the vertical one to the y axis, where 0x336699 becomes red 153,
   // green 102 and blue 51.
   chart.m_clrGridHorizontal = 0xFEFEFE;
   chart.m_clrGridVertical = 0x336699;
   // Builds one axis in the order of the output: title, stacking, ticks, grid. The ticks argument
   // is added after the font size, and the grid argument is the whole content of its block.
   const auto axis = [](const char* pszTitle, const char* pszTicks, const char* pszGrid) {
      return std::string("               scaleLabel: \r\n"
                         "               {\r\n"
                         "                  display: true,\r\n"
                         "                  labelString: '") +
             pszTitle +
             "', fontColor: '#FF0000', fontSize: 16\r\n"
             "               },\r\n"
             "               stacked: true,\r\n"
             "               ticks: \r\n"
             "               {\r\n"
             "                   fontColor: '#0000FF', fontSize: 16" +
             pszTicks +
             "\r\n"
             "               },\r\n"
             "               gridLines: \r\n"
             "               {\r\n" +
             pszGrid + "               }\r\n";
   };
   const std::string strScales = "         scales:  \r\n"
                                 "         { \r\n"
                                 "            xAxes: [\r\n"
                                 "            {\r\n" +
                                 axis("Month", "", "                  display: false\r\n") +
                                 "            }],\r\n"
                                 "            yAxes: [\r\n"
                                 "            {\r\n" +
                                 axis("Euro", ", beginAtZero: true", "                  display: true,\r\n"
                                                    "                  color: 'rgba(153,102,51,0.50)'\r\n") +
                                 "            }]\r\n"
                                 "         }\r\n"
                                 "      }\r\n";
   const std::string str = Options(chart);
   // Stops the test when the text is too short; otherwise the unsigned subtraction below would
   // wrap round and substr would throw.
   ASSERT_GE(str.size(), strScales.size());
   EXPECT_EQ(strScales, str.substr(str.size() - strScales.size()));

   // The stacking flag holds a number, and 2 doesn't count as on. The horizontal grid colour is
   // still 0xFEFEFE from above, so now both axes hide their lines, which gives the count of 2.
   chart.m_bStacked = 2;
   chart.m_clrGridVertical = 0xFEFEFE;
   EXPECT_EQ(0, CountOf(Options(chart), "stacked"));
   EXPECT_EQ(2, CountOf(Options(chart), "                  display: false\r\n"));
}

TEST(ChartOptionsTest, StraightLinesOnlyForFlatAreaAndLine)
{
   for (const CTypeOptions& row : kTypeOptions)
   {
      for (int nCurveType : {0, 1, 2})
      {
         CTestChart chart;
         chart.m_nChartType = row.nType;
         chart.m_nCurveType = nCurveType;
         // Curve type 0 is the flat one. An area chart with curve type 0 expects one block; with 1
         // or 2, or as a bar chart, it expects none.
         const int nElements = row.bStraightLines && nCurveType == 0 ? 1 : 0;
         EXPECT_EQ(nElements, CountOf(Options(chart), std::string(kTitleEnd) + kFlatLines + "         scales:  \r\n"))
            << row.nType << " " << nCurveType;
         // The check above finds the block only in its proper place; this one also catches a block
         // written anywhere else.
         EXPECT_EQ(nElements, CountOf(Options(chart), "elements")) << row.nType << " " << nCurveType;
      }
   }
}

TEST(ChartOptionsTest, EachChartTypeHasItsScale)
{
   // The radial scale follows the horizontal grid colour: the loop below hides the vertical grid
   // with 0xFEFEFE, yet the lines stay displayed in the default colour. The size 161 falls back to
   // 12 pixels here as well.
   const std::string strRadial = std::string(kTitleEnd) +
                                 "         scale:  \r\n"
                                 "         { \r\n"
                                 "            ticks: \r\n"
                                 "            {\r\n"
                                 "                fontColor: '#996633', fontSize: 12, beginAtZero: true\r\n"
                                 "            },\r\n"
                                 "            gridLines: \r\n"
                                 "            {\r\n"
                                 "               display: true,\r\n"
                                 "               color: 'rgba(204,204,204,0.50)'\r\n"
                                 "            },\r\n"
                                 "            angleLines: \r\n"
                                 "            {\r\n"
                                 "               display: false\r\n"
                                 "            }\r\n"
                                 "         }\r\n"
                                 "      }\r\n";
   for (const CTypeOptions& row : kTypeOptions)
   {
      CTestChart chart;
      chart.m_nChartType = row.nType;
      chart.m_clrGridVertical = 0xFEFEFE;
      chart.m_clrValues = 0x336699;
      chart.m_nFontSize = 161;
      const std::string str = Options(chart);
      switch (row.nScale)
      {
      case kAxes:
         // Matches the end of either the title or the straight-lines block, so the check doesn't
         // depend on the default curve type.
         EXPECT_EQ(1, CountOf(str, "         },\r\n         scales:  \r\n")) << row.nType;
         // The colon keeps "scales:" and "scaleLabel:" from matching.
         EXPECT_EQ(0, CountOf(str, "scale:")) << row.nType;
         break;
      case kRadialScale:
         EXPECT_EQ(1, CountOf(str, strRadial)) << row.nType;
         EXPECT_EQ(0, CountOf(str, "scales:")) << row.nType;
         break;
      case kNoScale:
         // With no scale to write, the object closes right after the title.
         EXPECT_EQ(1, CountOf(str, std::string(kTitleEnd) + "      }\r\n")) << row.nType;
         EXPECT_EQ(0, CountOf(str, "scale")) << row.nType;
         break;
      }
   }
}

TEST(ChartOptionsTest, UnknownChartTypeGetsCartesianAxes)
{
   // Types just past either end of the list get both axes, but neither axis is known to carry the
   // values, so none is made to begin at zero.
   CTestChart chart;
   for (int nType : {int(kChartTypeCount), -1})
   {
      chart.m_nChartType = nType;
      EXPECT_EQ(1, CountOf(Options(chart), std::string(kTitleEnd) + "         scales:  \r\n")) << nType;
      EXPECT_EQ(0, CountOf(Options(chart), "beginAtZero")) << nType;
   }
}

// A bar's length, an area's height and a slice's radius show the value, so their value scale
// starts at zero; a line shows change and keeps the range of its values.
TEST(ChartOptionsTest, ValueScaleStartsAtZeroWhereALengthShowsTheValue)
{
   // The leading comma and the line end fit both the axis ticks and the radial ticks, because this
   // setting comes last in either block.
   const std::string kFromZero = ", beginAtZero: true\r\n";
   const std::string kYAxis = "            yAxes: [\r\n";
   // Says how many scales begin at zero and where that one stands. The place isn't looked at when
   // the number is 0.
   struct ValueScale
   {
      int nType;
      int nFromZero;    // scales whose ticks begin at zero
      bool bOnYAxis;    // the one that does is the y axis, or else the first scale written
   };
   constexpr ValueScale kCases[] = {
      {kChartArea, 1, true}, {kChartBars, 1, false}, {kChartColumns, 1, true}, {kChartLine, 0, false},
      {kChartPie, 0, false}, {kChartPolarArea, 1, false}, {kChartRadar, 1, false},
   };
   static_assert(OneRowPerIndex(kCases, &ValueScale::nType, kChartTypeCount), "one row per chart type, in order");
   for (const ValueScale& c : kCases)
   {
      CTestChart chart;
      chart.m_nChartType = c.nType;
      const std::string str = Options(chart);
      EXPECT_EQ(c.nFromZero, CountOf(str, kFromZero)) << c.nType;
      if (c.nFromZero == 0)
         continue;
      const size_t nYAxis = str.find(kYAxis);
      // The x axis is written before the y axis, so a match beyond the y axis opening belongs to
      // the y axis. For bars it comes earlier, and a radial scale has no y axis at all; both give
      // false.
      EXPECT_EQ(c.bOnYAxis, nYAxis != std::string::npos && str.find(kFromZero) > nYAxis) << c.nType;
   }
}
