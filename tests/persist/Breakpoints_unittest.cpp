// Responsive breakpoints: switching the general font size and the style rule per breakpoint.
#include "RecordBytes.h"

#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

namespace
{
// The placeholder stays in the expected text, since the object leaves the identifier to the host.
std::string Rule(const char* pszPixels)
{
   return std::string("#zq_$ID$, #$ID$-pagination > li, #zq_$ID$ .menu-icon, .form-control, .panel-title\r\n"
                      "{\r\n"
                      "   font-size: ") + pszPixels + "px;\r\n}\r\n";
}

std::string Css(CQuillonExtension& chart, int nBreakpoint)
{
   return AfxUtf16ToUtf8(chart.GetBreakPointCSS(0, 0, nBreakpoint, 0));
}
}  // namespace

TEST(Breakpoints, NewObjectRule)
{
   CTestChart chart;
   EXPECT_EQ(Rule("13"), Css(chart, -1));
   // The same rule as above for other values of the remaining arguments: only the breakpoint
   // matters here.
   EXPECT_EQ(Rule("13"), AfxUtf16ToUtf8(chart.GetBreakPointCSS(7, 8, -1, 9)));
}

TEST(Breakpoints, BreakpointWithoutAnEntry)
{
   CTestChart chart;
   chart.m_nFontSize = 20;
   // With no entry for 2 the rule uses the current size: 20 * 4 / 3 is 26.7, written as 27.
   EXPECT_EQ(Rule("27"), Css(chart, 2));
   // Loading a breakpoint without an entry changes the number, keeps the size and adds nothing to
   // the map; the entry appears only when the data is stored.
   chart.LoadBreakpointData(2, 0);
   EXPECT_EQ(2, chart.m_nBreakpoint);
   EXPECT_EQ(20, chart.m_nFontSize);
   CString strValue;
   EXPECT_FALSE(chart.m_mapBreakpoints.Lookup(_T("2"), strValue));
   chart.StoreBreakpointData();
   EXPECT_TRUE(chart.m_mapBreakpoints.Lookup(_T("2"), strValue));
   EXPECT_TRUE(strValue == _T("20"));
}

TEST(Breakpoints, StoredValues)
{
   // The value stored for breakpoint 1; the current size is 36 points (48 pixels).
   const struct
   {
      // The leading number counts and the rest is ignored. Where it is 0 or absent, the object
      // takes 0 but the rule falls back on the current size, giving 48. For -2 and 200 the object
      // takes the number as it is, while the rule writes 8 and 12 pixels.
      const TCHAR* pszValue;
      int nLoaded;          // m_nFontSize after LoadBreakpointData(1, 0)
      const char* pszCss;   // pixels written for breakpoint 1
   } cases[] = {
      {_T("14|more|fields"), 14, "19"},
      {_T("0"), 0, "48"},
      {_T("bold"), 0, "48"},
      {_T(""), 0, "48"},
      {_T("  +16pt"), 16, "21"},
      {_T("-2"), -2, "8"},
      {_T("200"), 200, "12"},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      chart.m_nFontSize = 36;
      chart.m_mapBreakpoints.SetAt(_T("1"), c.pszValue);
      // The rule has to be asked before loading, which overwrites the 36 points it falls back on.
      EXPECT_EQ(Rule(c.pszCss), Css(chart, 1)) << AfxUtf16ToUtf8(c.pszValue);
      EXPECT_EQ(36, chart.m_nFontSize) << "the rule changed the object";
      chart.LoadBreakpointData(1, 0);
      EXPECT_EQ(c.nLoaded, chart.m_nFontSize) << AfxUtf16ToUtf8(c.pszValue);
   }
}

TEST(Breakpoints, KeysMatchOnlyInTheirOwnWriting)
{
   // Keys are compared as text, and the one looked up for 2 is "2". Had "02" or "+3" matched, the
   // size would be 40.
   CTestChart chart;
   chart.m_mapBreakpoints.SetAt(_T("02"), _T("40"));
   chart.m_mapBreakpoints.SetAt(_T("+3"), _T("40"));
   chart.LoadBreakpointData(2, 0);
   chart.LoadBreakpointData(3, 0);
   EXPECT_EQ(10, chart.m_nFontSize);
   EXPECT_EQ(Rule("13"), Css(chart, 2));
}

TEST(Breakpoints, AuthorEditsAtOneBreakpoint)
{
   CTestChart chart;
   chart.LoadBreakpointData(1, 0);
   chart.m_nFontSize = 20;
   // Stores 20 under "1", the breakpoint loaded last, so the entry for -1 still gives 10 on the
   // way back.
   chart.StoreBreakpointData();
   chart.LoadBreakpointData(-1, 0);
   EXPECT_EQ(10, chart.m_nFontSize);
   EXPECT_EQ(Rule("27"), Css(chart, 1));
   EXPECT_EQ(Rule("13"), Css(chart, -1));
   chart.LoadBreakpointData(1, 0);
   EXPECT_EQ(20, chart.m_nFontSize);
}
