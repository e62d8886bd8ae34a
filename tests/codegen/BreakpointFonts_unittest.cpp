// Tests of the chart script's part that follows the breakpoint rules' font size: which charts
// get it, and where it goes.
#include "codegen/BreakpointFonts.h"
#include "codegen/ChartAccess.h"
#include "TestText.h"

#include <gtest/gtest.h>

namespace
{
std::string Part()
{
   CString str;
   AppendBreakpointFonts(str);
   return ToUtf8(str);
}

std::string Script(CQuillonExtension& chart)
{
   return ToUtf8(chart.GetEndOfBodyHTML());
}
}  // namespace

// Only a breakpoint whose rule sets another pixel size than the script needs the part; every
// other chart's script stays as it was.
TEST(BreakpointFontsTest, WrittenWhenABreakpointRuleSetsAnotherSize)
{
   const struct
   {
      int nFontSize;                // the general size the object holds
      const TCHAR* pszBreakpoint1;  // the value kept for breakpoint 1; null: none
      bool bPart;
   } cases[] = {
      {10, nullptr, false},
      {10, _T("10"), false},
      {10, _T("0"), false},           // the rule falls back to the general size
      {10, _T("bold"), false},
      {10, _T("20"), true},
      {10, _T("8|more|fields"), true},
      {20, _T("10"), true},
      {161, _T("200"), false},        // both are written as the fallback 12 pixels
      {161, _T("9"), false},          // 9 points are 12 pixels too
      {161, _T("10"), true},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      chart.m_nDataSource = kDataSourceCount;
      chart.m_nFontSize = c.nFontSize;
      chart.StoreBreakpointData();
      if (c.pszBreakpoint1 != nullptr)
         chart.m_mapBreakpoints.SetAt(_T("1"), c.pszBreakpoint1);
      EXPECT_EQ(c.bPart ? 1 : 0, CountOf(Script(chart), Part()))
         << c.nFontSize << " " << (c.pszBreakpoint1 ? ToUtf8(c.pszBreakpoint1) : "none");
   }
}

// The part follows the chart's creation and the statements for assistive technology, and
// reads the element that holds the chart's markup, where the rules set the size.
TEST(BreakpointFontsTest, LastBeforeTheScriptEnds)
{
   CTestChart chart;
   chart.m_nDataSource = kDataSourceCount;
   chart.m_mapBreakpoints.SetAt(_T("0"), _T("30"));
   CString strAccess;
   AppendChartAccess(strAccess);
   const std::string str = Script(chart);
   EXPECT_EQ(1, CountOf(str, "   });\r\n" + ToUtf8(strAccess) + Part() + "</script>\r\n"));
   EXPECT_EQ(1, CountOf(Part(), "document.getElementById('zq_$ID$')"));
}
