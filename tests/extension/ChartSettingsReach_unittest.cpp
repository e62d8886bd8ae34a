// Tests that every chart setting of the field table reaches what the host is given: a setting
// that the sheet edits and the record keeps, but that no page text or slot answer reads, fails.
#include "extension/ChartSettings.h"

#include "afx/core/afxconv.h"
#include "tests/support/TestChart.h"
#include "tests/support/TestFile.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Everything the host asks a chart for when it builds and publishes a page.
std::string WhatTheHostIsGiven(CQuillonExtension& chart)
{
   std::string str = ToUtf8(chart.GetHtml(_T(""))) + ToUtf8(chart.GetHeaderHtml()) + ToUtf8(chart.GetCSS())
      + ToUtf8(chart.GetStartofPageHTML()) + ToUtf8(chart.GetBeginOfBodyHTML()) + ToUtf8(chart.GetEndOfBodyHTML())
      + ToUtf8(chart.GetDocumentReadyScript()) + ToUtf8(chart.GetBkColor());
   int nWidth = 0, nHeight = 0;
   chart.GetMinimumSize(nWidth, nHeight);
   str += "|" + std::to_string(nWidth) + "x" + std::to_string(nHeight) + "|" + std::to_string(chart.GetDisplayMode());
   for (int i = 0; i < chart.GetAssetCount(); ++i)
      str += "|" + ToUtf8(chart.GetAssetFileName(i));
   return str;
}

// A chart of every type from every source, each with the inputs its source reads, so that
// each setting finds a chart that shows it: a border to colour, an animation to time.
std::vector<ChartPtr> Charts()
{
   const CString strCsv = WriteTestFile("reach-a.csv", "Jan;1;2\nFeb;3;4\n");
   std::vector<ChartPtr> charts;
   for (int nSource = 0; nSource < kDataSourceCount; ++nSource)
      for (int nType = 0; nType < kChartTypeCount; ++nType)
      {
         ChartPtr chart = NewChart();
         chart->m_nDataSource = nSource;
         chart->m_nChartType = nType;
         chart->m_strFileName = nSource == kSourceAccess ? AfxUtf8ToUtf16(CHARTJS_MDB_DIR "/catalog.mdb") : strCsv;
         chart->m_strAccessTable = _T("Orders");
         chart->m_strUrl = _T("data/a.csv");
         chart->m_strMySqlTable = _T("sales");
         chart->m_strXColumn = _T("0");
         chart->m_arrDataSets.Add(_T("North|1|#2265A8|200|#2265A8"));
         chart->m_nBorderWidth = 2;
         chart->m_bAnimation = 1;
         charts.push_back(std::move(chart));
      }
   return charts;
}

// Values of the field other than the chart's: each other entry of a list, a number a step
// away within its range, another colour, a text with a character more, another file, one data set more.
std::vector<CString> OtherValues(const CFieldEntry& field, const CChartSettings& chart)
{
   const CString strValue = field.FormatValue(chart);
   std::vector<CString> values;
   switch (field.nKind)
   {
   case kKindIndex:
      for (int i = 0; i < field.nEntryCount; ++i)
         values.push_back(AfxUtf8ToUtf16(std::to_string(i).c_str()));
      break;
   case kKindInt:
      for (int nStep : {1, -1})
      {
         const int nOther = chart.*field.pInt + nStep;
         if (!field.HasRange() || (nOther >= field.nMin && nOther <= field.nMax))
            values.push_back(AfxUtf8ToUtf16(std::to_string(nOther).c_str()));
      }
      break;
   case kKindColor:
      values.push_back(_T("#102030"));
      break;
   case kKindText:
      for (int i = 0; i < field.nEntryCount; ++i)
         values.push_back(field.pEntries[i].pszToken);
      if (field.bFileName)
         values.push_back(WriteTestFile("reach-b.csv", "Mar;5;6\n"));
      // After it for a name (Orders2 is a table of the database too), before it for a text of
      // which only the first character counts.
      values.push_back(strValue + _T("2"));
      values.push_back(_T("2") + strValue);
      break;
   case kKindTextList:
      values.push_back(_T("South|1|#EAB362|200|#CA4830"));
      break;
   }
   values.erase(std::remove(values.begin(), values.end(), strValue), values.end());
   return values;
}

// Whether some chart tells the host something else once the field holds another value.
bool ReachesTheHost(const CFieldEntry& field, const std::vector<ChartPtr>& charts)
{
   for (const ChartPtr& chart : charts)
   {
      const std::string strBefore = WhatTheHostIsGiven(*chart);
      for (const CString& strValue : OtherValues(field, *chart))
      {
         CTestChart other;
         CopyChartSettings(*chart, other);
         const bool bSet = field.nKind == kKindTextList ? field.AppendValue(other, strValue) : field.ParseValue(other, strValue);
         EXPECT_TRUE(bSet) << ToUtf8(field.pszName) << " = " << ToUtf8(strValue);
         if (WhatTheHostIsGiven(other) != strBefore)
            return true;
      }
   }
   return false;
}
}  // namespace

TEST(ChartSettingsReach, EveryChartSettingChangesWhatSomeChartGivesTheHost)
{
   const std::vector<ChartPtr> charts = Charts();
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (!field.IsChartSetting())
         continue;
      EXPECT_TRUE(ReachesTheHost(field, charts)) << ToUtf8(field.pszName) << " changes nothing the host is given";
   }
}
