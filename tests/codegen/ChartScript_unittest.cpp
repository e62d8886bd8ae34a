// Tests of the chart script frame: defaults, chart creation, data set entries and colours.
#include "codegen/ChartScript.h"
#include "TestText.h"
#include "tests/support/IndexRows.h"

#include <gtest/gtest.h>

namespace
{
// A data source outside the list writes no data block, so these tests see the frame alone.
const int kNoDataSource = kDataSourceCount;

// Builds the script element as text. The tests either look for pieces of it with CountOf or cut
// the data sets out with DataSets.
std::string Script(const CQuillonExtension& chart)
{
   return ToUtf8(BuildChartScript(chart, false));
}

// The text between the datasets array's opening and its closing bracket line.
std::string DataSets(const CQuillonExtension& chart)
{
   const std::string str = Script(chart);
   const std::string strOpen = "         datasets: [\r\n";
   // The closing text reaches on to the options key, because a bracket alone would also match the
   // end of a colour list inside an entry.
   const std::string strClose = "]\r\n      },\r\n      options:\r\n";
   const size_t nStart = str.find(strOpen);
   const size_t nEnd = str.find(strClose);
   // An empty result is a valid answer for a chart without data sets, so a missing array is
   // reported with a text that no test expects.
   if (nStart == std::string::npos || nEnd == std::string::npos || nEnd < nStart)
      return "(no datasets array)";
   return str.substr(nStart + strOpen.size(), nEnd - nStart - strOpen.size());
}

// A chart of a given type whose data set lines are listed at construction. A line holds fields
// divided by "|": the title first, the fill third, the opacity from 0 to 255 fourth and the stroke
// fifth.
struct CChart : CTestChart
{
   CChart(int nType, std::initializer_list<LPCTSTR> sets)
   {
      m_nDataSource = kNoDataSource;
      m_nChartType = nType;
      for (LPCTSTR psz : sets)
         m_arrDataSets.Add(psz);
   }
};

// The slice colours made from the fill #FF0000 at full opacity. The first is the fill itself and
// ten more follow, the last of them equal to the eighth. The order matters, as the library gives
// the colours to the slices one by one.
const char kShadesOfRed[] =
   "'rgba(255,0,0,1.00)', 'rgba(255,229,229,1.00)', 'rgba(151,26,26,1.00)', 'rgba(255,191,191,1.00)', "
   "'rgba(255,63,63,1.00)', 'rgba(200,16,16,1.00)', 'rgba(255,127,127,1.00)', 'rgba(218,11,11,1.00)', "
   "'rgba(167,23,23,1.00)', 'rgba(95,31,31,1.00)', 'rgba(218,11,11,1.00)'";
}  // namespace

TEST(ChartScriptTest, WholeScriptOfAColumnChart)
{
   // A column chart is the library's 'bar' type. The fill #C0C0C0 with opacity 255 becomes an rgba
   // text of 192 per channel, while the stroke is written as it is stored.
   CChart chart(kChartColumns, {_T("Sales|1|#C0C0C0|255|#808080")});
   const std::string str = Script(chart);
   const std::string strHead = "<script type=\"text/javascript\">\r\n"
                               "   Chart.defaults.global.defaultFontFamily = 'Arial';\r\n"
                               "   Chart.defaults.global.defaultFontSize = 13;\r\n"
                               "   Chart.defaults.global.elements.point.pointStyle = 'circle';\r\n"
                               "   Chart.defaults.global.elements.point.radius = 0;\r\n"
                               "   var ctx = document.getElementById('$ID$').getContext('2d');\r\n"
                               "   var chart = new Chart(ctx, \r\n"
                               "   {\r\n"
                               "      type: 'bar',\r\n"
                               "      data:\r\n"
                               "      {\r\n"
                               "         labels: labels,\r\n"
                               "         datasets: [\r\n"
                               "         {\r\n"
                               "            label: 'Sales',\r\n"
                               "            backgroundColor: 'rgba(192,192,192,1.00)',\r\n"
                               "            borderColor: '#808080',\r\n"
                               "            borderWidth: 2,\r\n"
                               "            data: dataset1\r\n"
                               "         }]\r\n"
                               "      },\r\n"
                               "      options:\r\n";
   // The options end, the chart's creation closes and the function that receives the chart opens,
   // with nothing in between. The body of that function isn't compared here, so its statements can
   // change without touching this test.
   const std::string strOptionsEnd = "         }\r\n"
                                     "      }\r\n"
                                     "   });\r\n"
                                     "   (function (chart)\r\n";
   const std::string strTail = "   })(chart);\r\n"
                               "</script>\r\n";
   EXPECT_EQ(strHead, str.substr(0, strHead.size()));
   EXPECT_EQ(1, CountOf(str, strOptionsEnd));
   // Needed before the subtraction below, which would wrap round for a shorter text.
   ASSERT_GE(str.size(), strTail.size());
   EXPECT_EQ(strTail, str.substr(str.size() - strTail.size()));
}

TEST(ChartScriptTest, NoDataSets)
{
   // Pie and polar area charts take their slice colours from the first data set, so an empty list
   // is tried with them too: it must give an empty array and no entry.
   CChart chart(kChartBars, {});
   EXPECT_EQ("", DataSets(chart));
   chart.m_nChartType = kChartPie;
   EXPECT_EQ("", DataSets(chart));
   chart.m_nChartType = kChartPolarArea;
   EXPECT_EQ("", DataSets(chart));
}

TEST(ChartScriptTest, DefaultsFollowTheSettings)
{
   // A pie with a hole of 50 percent becomes the 'doughnut' type, and its cutout line joins the
   // defaults. The expected text runs on to "var ctx", which proves that no other default is
   // written after it.
   CChart chart(kChartPie, {});
   chart.m_strFontFamily = _T("Trebuchet MS");
   chart.m_nFontSize = 7;
   chart.m_nPointShape = 9;
   chart.m_nPointSize = 4;
   chart.m_nPieHole = 50;
   std::string str = Script(chart);
   EXPECT_EQ(1, CountOf(str, "   Chart.defaults.global.defaultFontFamily = 'Trebuchet MS';\r\n"
                             "   Chart.defaults.global.defaultFontSize = 9.3;\r\n"
                             "   Chart.defaults.global.elements.point.pointStyle = 'triangle';\r\n"
                             "   Chart.defaults.global.elements.point.radius = 4;\r\n"
                             "   Chart.defaults.doughnut.cutoutPercentage = 50;\r\n"
                             "   var ctx"));
   EXPECT_EQ(1, CountOf(str, "      type: 'doughnut',\r\n"));

   // The hole is still 50, but a bar chart has no use for it, so the cutout line must vanish.
   // Point shape 9 was the triangle; 10 is beyond the names and falls back to the circle.
   chart.m_nChartType = kChartBars;
   chart.m_nPointShape = 10;
   str = Script(chart);
   EXPECT_EQ(0, CountOf(str, "cutoutPercentage"));
   EXPECT_EQ(1, CountOf(str, "pointStyle = 'circle';\r\n"));
   EXPECT_EQ(1, CountOf(str, "      type: 'horizontalBar',\r\n"));
}

TEST(ChartScriptTest, TypeNames)
{
   // Area and line charts share the name 'line'; what tells them apart is the fill setting, tested
   // with the entries below.
   struct CTypeName
   {
      int nType;
      const char* pszName;
   };
   static constexpr CTypeName kTypeNames[] = {
      {kChartArea, "line"}, {kChartBars, "horizontalBar"}, {kChartColumns, "bar"}, {kChartLine, "line"},
      {kChartPie, "pie"}, {kChartPolarArea, "polarArea"}, {kChartRadar, "radar"},
   };
   static_assert(OneRowPerIndex(kTypeNames, &CTypeName::nType, kChartTypeCount), "one row per chart type, in order");
   // The line break and the exact indent tie the match to the chart's own type line.
   const auto expectType = [](int nType, const std::string& strName) {
      CChart chart(nType, {});
      EXPECT_EQ(1, CountOf(Script(chart), "\r\n      type: '" + strName + "',\r\n")) << nType;
   };
   for (const CTypeName& row : kTypeNames)
      expectType(row.nType, row.pszName);
   // A type outside the list names none, so that the library refuses the chart.
   for (int nType : {int(kChartTypeCount), -1})
      expectType(nType, "");
}

TEST(ChartScriptTest, EntryColoursFillAndLineWidthByType)
{
   // One data set, so that a pie or polar area chart shades its fill into slices.
   const std::string strFilled = "            backgroundColor: 'rgba(255,0,0,1.00)',\r\n"
                                 "            borderColor: '#808080',\r\n";
   // A line chart has no area to fill, so the stroke colour serves for both settings and the red
   // fill must not appear.
   const std::string strStroke = "            backgroundColor: '#808080',\r\n"
                                 "            borderColor: '#808080',\r\n";
   // With a single data set the stroke is repeated ten times, once before the loop and nine times
   // in it.
   std::string strBorders = "'#808080'";
   for (int k = 1; k < 10; ++k)
      strBorders += ", '#808080'";
   const std::string strSlices = std::string("            backgroundColor: [") + kShadesOfRed +
                                 "],\r\n"
                                 "            borderColor: [" +
                                 strBorders + "],\r\n";
   struct CEntry
   {
      int nType;
      std::string strColours;
      std::string strFill;
   };
   const CEntry rows[] = {
      {kChartArea, strFilled, "            fill: true,\r\n"},
      {kChartBars, strFilled, ""},
      {kChartColumns, strFilled, ""},
      {kChartLine, strStroke, "            fill: false,\r\n"},
      {kChartPie, strSlices, ""},
      {kChartPolarArea, strSlices, ""},
      {kChartRadar, strFilled, ""},
   };
   // The rows hold std::string members and so aren't constants, which is why the table is checked
   // when the test runs and not by a static_assert. A wrong table ends the test before it is used.
   ASSERT_TRUE(HasOneRowPerIndex(rows, &CEntry::nType, kChartTypeCount));
   // Width 0 needs a line of its own, showLine: false, ahead of the width; other widths are
   // written alone.
   const struct
   {
      int nLineWidth;
      std::string strWidth;
   } widths[] = {
      {3, "            borderWidth: 3,\r\n"},
      {0, "            showLine: false,\r\n"
          "            borderWidth: 0,\r\n"},
   };
   // Compares a whole entry for both widths, so the order is fixed too: label, colours, width,
   // fill setting, data. An empty fill text means that the type must write no such setting.
   const auto expectEntry = [&](const CEntry& row) {
      for (const auto& w : widths)
      {
         CChart chart(row.nType, {_T("Sales|1|#FF0000|255|#808080")});
         chart.m_nLineWidth = w.nLineWidth;
         EXPECT_EQ("         {\r\n"
                   "            label: 'Sales',\r\n" +
                      row.strColours + w.strWidth + row.strFill +
                      "            data: dataset1\r\n"
                      "         }",
                   DataSets(chart))
            << row.nType << " " << w.nLineWidth;
      }
   };
   for (const CEntry& row : rows)
      expectEntry(row);
   // A type outside the list draws as a filled one.
   for (int nType : {int(kChartTypeCount), -1})
      expectEntry({nType, strFilled, ""});
}

TEST(ChartScriptTest, EntriesAreSeparatedAndNumbered)
{
   // Three lines give three entries numbered from 1, joined by a comma after the closing brace.
   // The second has opacity 0, and the third stops after its second field.
   CChart chart(kChartColumns, {_T("A|1|#FF0000|255|#000000"), _T("B|2|#00FF00|0|#FFFFFF"), _T("C|3")});
   const std::string str = DataSets(chart);
   EXPECT_EQ(1, CountOf(str, "            data: dataset1\r\n"
                             "         },\r\n"
                             "         {\r\n"
                             "            label: 'B',\r\n"
                             "            backgroundColor: 'rgba(0,255,0,0.00)',\r\n"));
   // A short line: no title, the fill of an empty text (white), opacity 0, no stroke.
   EXPECT_EQ(1, CountOf(str, "            data: dataset2\r\n"
                             "         },\r\n"
                             "         {\r\n"
                             "            label: 'C',\r\n"
                             "            backgroundColor: 'rgba(255,255,255,0.00)',\r\n"
                             "            borderColor: '',\r\n"));
   EXPECT_EQ(1, CountOf(str, "            data: dataset3\r\n         }"));
   // The numbering must end with the last line that is stored.
   EXPECT_EQ(0, CountOf(str, "dataset4"));

   CChart bare(kChartColumns, {_T("")});
   EXPECT_EQ(1, CountOf(DataSets(bare), "            label: '',\r\n"
                                        "            backgroundColor: 'rgba(255,255,255,0.00)',\r\n"
                                        "            borderColor: '',\r\n"));
}

TEST(ChartScriptTest, PieWithOneDataSetShadesItsFill)
{
   // A pie with one data set has no further lines to take colours from, so its slices get shades
   // of the one fill and ten copies of the one stroke. The whole entry is compared, which also
   // shows that a pie writes no fill setting.
   CChart chart(kChartPie, {_T("Share|1|#FF0000|255|#111111")});
   std::string strBorders = "'#111111'";
   for (int k = 1; k < 10; ++k)
      strBorders += ", '#111111'";
   EXPECT_EQ(std::string("         {\r\n"
                         "            label: 'Share',\r\n"
                         "            backgroundColor: [") +
                kShadesOfRed +
                "],\r\n"
                "            borderColor: [" +
                strBorders +
                "],\r\n"
                "            borderWidth: 2,\r\n"
                "            data: dataset1\r\n"
                "         }",
             DataSets(chart));
}

// A colour stored by name draws as the colour the palette gives that name; a stroke is
// written as its #RRGGBB, which every browser reads, and any other text as it is stored.
TEST(ChartScriptTest, ColourNamesAreTheNamedColours)
{
   // The names are found whatever their case and with or without blanks inside or around them.
   // FUCHSIA gives 254, 0, 254, the palette's own value and not the usual 255. An unknown name
   // such as "reddish" gives a white fill, while a stroke that isn't a name is copied, even in its
   // lower case.
   const struct
   {
      LPCTSTR pszLine;
      const char* pszEntry;
   } cases[] = {
      {_T("A|1|red|255|blue"), "            backgroundColor: 'rgba(255,0,0,1.00)',\r\n"
                               "            borderColor: '#0000FF',\r\n"},
      {_T("A|1|Midnight Blue|128|lightseagreen"), "            backgroundColor: 'rgba(25,25,112,0.50)',\r\n"
                                                  "            borderColor: '#20B2AA',\r\n"},
      {_T("A|1|FUCHSIA|0| Gold "), "            backgroundColor: 'rgba(254,0,254,0.00)',\r\n"
                                   "            borderColor: '#FFD700',\r\n"},
      {_T("A|1|reddish|255|#00ff00"), "            backgroundColor: 'rgba(255,255,255,1.00)',\r\n"
                                      "            borderColor: '#00ff00',\r\n"},
      {_T("A|1|#ff0000|255|rgba(0,0,0,0.5)"), "            backgroundColor: 'rgba(255,0,0,1.00)',\r\n"
                                              "            borderColor: 'rgba(0,0,0,0.5)',\r\n"},
   };
   for (const auto& c : cases)
   {
      CChart chart(kChartColumns, {c.pszLine});
      EXPECT_EQ(1, CountOf(DataSets(chart), c.pszEntry)) << ToUtf8(c.pszLine) << "\n" << DataSets(chart);
   }

   // A line chart uses the stroke for both colours, so the name has to be resolved in the
   // background setting as well.
   CChart line(kChartLine, {_T("A|1|red|255|Dark Orange")});
   EXPECT_EQ(1, CountOf(DataSets(line), "            backgroundColor: '#FF8C00',\r\n"
                                        "            borderColor: '#FF8C00',\r\n"));
   // A named fill must be resolved before it is shaded: "Red" gives the same slices as #FF0000.
   // The match stops after two strokes, since the number of strokes is tested above.
   CChart pie(kChartPie, {_T("Share|1|Red|255|navy")});
   EXPECT_EQ(1, CountOf(DataSets(pie), std::string("            backgroundColor: [") + kShadesOfRed + "],\r\n"
                                       "            borderColor: ['#000080', '#000080', "));
}

TEST(ChartScriptTest, PieWithThreeDataSetsTakesOneColourPerLine)
{
   // With three data sets the lines supply the slice colours, each with its own opacity: 255
   // becomes 1.00, 128 becomes 0.50 and 0 becomes 0.00. The pie still draws a single ring, so just
   // one entry is written, with the first line's title.
   CChart chart(kChartPie, {_T("A|1|#FF0000|255|#110000"), _T("B|2|#00FF00|128|#001100"), _T("C|3|#0000FF|0|#000011")});
   EXPECT_EQ("         {\r\n"
             "            label: 'A',\r\n"
             "            backgroundColor: ['rgba(255,0,0,1.00)', 'rgba(0,255,0,0.50)', 'rgba(0,0,255,0.00)'],\r\n"
             "            borderColor: ['#110000', '#001100', '#000011'],\r\n"
             "            borderWidth: 2,\r\n"
             "            data: dataset1\r\n"
             "         }",
             DataSets(chart));
}

TEST(ChartScriptTest, PolarAreaWithTwoDataSetsShadesTheFirstFill)
{
   // Two lines aren't taken as slice colours; the first fill is shaded instead. Unlike a pie, a
   // polar area chart writes an entry for both data sets, and both carry the same shades. The
   // strokes come one per line here, not ten copies of one.
   CChart chart(kChartPolarArea, {_T("A|1|#FF0000|255|#110000"), _T("B|2|#00FF00|128|#001100")});
   const auto entry = [](const char* pszLabel, const char* pszData) {
      return std::string("         {\r\n"
                         "            label: '") +
             pszLabel +
             "',\r\n"
             "            backgroundColor: [" +
             kShadesOfRed +
             "],\r\n"
             "            borderColor: ['#110000', '#001100'],\r\n"
             "            borderWidth: 2,\r\n"
             "            data: " +
             pszData + "\r\n         }";
   };
   // The joined text is the complete array, so the comma between the entries is checked as well.
   EXPECT_EQ(entry("A", "dataset1") + ",\r\n" + entry("B", "dataset2"), DataSets(chart));
}

TEST(ChartScriptTest, PolarAreaShadesKeepTheFirstOpacity)
{
   // The opacity 128 of the first line is carried over to its shades, as 0.50. Just the first
   // three are compared, lighter and darker grey after the fill.
   CChart chart(kChartPolarArea, {_T("A|1|#808080|128|#000000")});
   EXPECT_EQ(1, CountOf(DataSets(chart), "            backgroundColor: ['rgba(128,128,128,0.50)', "
                                         "'rgba(229,229,229,0.50)', 'rgba(51,51,51,0.50)', "));
}

TEST(ChartScriptTest, TextsStayInsideTheirStrings)
{
   // The quote in the title and the quotes in the stroke would end their strings early, and the
   // rest of the stroke would run as a statement. A line chart writes the stroke twice, so the
   // escaped text must appear twice.
   CChart chart(kChartLine, {_T("O'Brien </script>|1|#000000|255|#000000'); alert(1); ('")});
   chart.m_strFontFamily = _T("Font\\'x");
   const std::string str = Script(chart);
   // The backslash and the quote are escaped one by one, giving three backslashes before the
   // quote. Escaping the quote alone would leave two, and the string would end there.
   EXPECT_EQ(1, CountOf(str, "defaultFontFamily = 'Font\\\\\\'x';\r\n"));
   EXPECT_EQ(1, CountOf(str, "            label: 'O\\'Brien \\x3C/script>',\r\n"));
   EXPECT_EQ(2, CountOf(str, "Color: '#000000\\'); alert(1); (\\'',\r\n"));
   // The one match is the element's own end tag, as the title's is written with \x3C.
   EXPECT_EQ(1, CountOf(str, "</script>"));
}

// The data block sits between the defaults and the chart creation, written by the local
// reader or the PHP generator as the source asks, for the written data sets only.
TEST(ChartScriptTest, DataBlockBySource)
{
   const std::string strDefaultsEnd = "   Chart.defaults.global.elements.point.radius = 0;\r\n";
   const std::string strCreation = "   var ctx = document.getElementById('$ID$')";

   // A pie with three lines writes one entry, so the data block must declare dataset1 and no
   // other, whichever source supplies it.
   CChart chart(kChartPie, {_T("A|1"), _T("B|2"), _T("C|3")});
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = _T("no such file.csv");
   // A local file that can't be read still leaves empty arrays declared, so the names that the
   // chart's creation refers to exist.
   EXPECT_EQ(1, CountOf(Script(chart), strDefaultsEnd + "   var labels = [];\r\n"
                                                        "   var dataset1 = [];\r\n" + strCreation));

   for (int nSource : {kSourceCsvOnline, kSourceMySql, kSourceJson})
   {
      chart.m_nDataSource = nSource;
      const std::string str = Script(chart);
      // For these sources the script holds PHP code that fills in the data on the server. The
      // block has to close before the creation line, or that line would be taken for PHP.
      EXPECT_EQ(1, CountOf(str, strDefaultsEnd + "<?php\r\n")) << nSource;
      EXPECT_EQ(1, CountOf(str, "?>\r\n" + strCreation)) << nSource;
      EXPECT_EQ(1, CountOf(str, "var dataset1 = ")) << nSource;
      EXPECT_EQ(0, CountOf(str, "var dataset2")) << nSource;
   }

   // An unknown source writes no block, so the defaults run straight on into the chart's creation.
   chart.m_nDataSource = -1;
   EXPECT_EQ(1, CountOf(Script(chart), strDefaultsEnd + strCreation));
}

TEST(ChartScriptTest, OpacityIsReadLikeAtoi)
{
   // Leading blanks and a sign are accepted and reading stops at the first other character;
   // without digits the value is 0. The result is divided by 255 with no limit to the range, so
   // 300 gives 1.18. The last text stops at 2147483647, which a float holds as 2147483648; divided
   // by 255 that is about 8421504.502, and floats of this size are whole numbers, hence
   // 8421505.00.
   const struct
   {
      LPCTSTR pszOpacity;
      const char* pszFraction;
   } cases[] = {
      {_T(" 128xyz"), "0.50"}, {_T("+255"), "1.00"}, {_T("abc"), "0.00"}, {_T(""), "0.00"},
      {_T("300"), "1.18"},     {_T("-255"), "-1.00"}, {_T("99999999999"), "8421505.00"},
   };
   for (const auto& c : cases)
   {
      // The line starts as a CString because two plain character pointers can't be joined with a
      // plus sign.
      CChart chart(kChartColumns, {CString(_T("A|1|#000000|")) + c.pszOpacity + _T("|#000000")});
      EXPECT_EQ(1, CountOf(DataSets(chart), std::string("backgroundColor: 'rgba(0,0,0,") + c.pszFraction + ")',"))
         << ToUtf8(c.pszOpacity);
   }
}
