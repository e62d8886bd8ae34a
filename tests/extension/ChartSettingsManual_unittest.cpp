// Tests that the manual tells of every chart type and data source of the field table and of
// every labelled control of the Properties pages and the Data set dialog.
#include "extension/ChartSettings.h"

#include "afx/core/afxconv.h"
#include "tests/support/ResourceLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The manual's text with every run of white space one space, so that a line break inside
// a sentence does not matter.
std::string ReadManual()
{
   std::ifstream file(std::string(CHARTJS_SOURCE_DIR) + "/res/manual/chartjs.html");
   std::stringstream text;
   text << file.rdbuf();
   return std::regex_replace(text.str(), std::regex("\\s+"), " ");
}

// The part of the manual from the heading <h2 id="ID"> to the next one.
std::string Section(const std::string& strManual, const std::string& strId)
{
   const size_t nStart = strManual.find("<h2 id=\"" + strId + "\">");
   if (nStart == std::string::npos)
      return std::string();
   const size_t nEnd = strManual.find("<h2", nStart + 1);
   return strManual.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
}

std::vector<std::string> Matches(const std::string& strText, const std::string& strPattern)
{
   std::vector<std::string> matches;
   const std::regex pattern(strPattern);
   for (auto it = std::sregex_iterator(strText.begin(), strText.end(), pattern); it != std::sregex_iterator(); ++it)
      matches.push_back((*it)[1]);
   return matches;
}

// The settings a section's tables explain: the first cell of each row, where "A, B" is two.
std::map<std::string, int> TableSettings(const std::string& strSection)
{
   std::map<std::string, int> settings;
   for (const std::string& strCell : Matches(strSection, "<tr><td>([^<]*)</td>"))
      for (const std::string& strName : Matches(strCell + ", ", "(.+?), "))
         ++settings[strName];
   return settings;
}

// The items of the list that opens the row's explanation, "a, b (more) or c. Then ...", each
// with what follows it in parentheses.
std::vector<std::string> ListedInRow(const std::string& strSection, const std::string& strSetting)
{
   const std::vector<std::string> rows = Matches(strSection, "<tr><td>" + strSetting + "</td>(?:<td>all</td>)?<td>([^.]*)\\.");
   if (rows.empty())
      return {"(no row " + strSetting + ")"};
   return Matches(std::regex_replace(rows.front(), std::regex(" or "), ", ") + ", ", "(.+?), ");
}

// The list texts of an index field's entries, in index order.
std::vector<std::string> EntryMeanings(LPCTSTR pszField)
{
   const CFieldEntry& field = *FindFieldEntry(pszField);
   std::vector<std::string> meanings;
   for (int i = 0; i < field.nEntryCount; ++i)
      meanings.push_back(AfxUtf16ToUtf8(field.pEntries[i].pszMeaning));
   return meanings;
}

// A listed item names its entry when it is the entry's text, alone or before a parenthesis.
::testing::AssertionResult NamesEachEntry(const std::vector<std::string>& listed, const std::vector<std::string>& entries)
{
   bool bNamed = listed.size() == entries.size();
   for (size_t i = 0; bNamed && i < entries.size(); ++i)
      bNamed = listed[i] == entries[i] || listed[i].rfind(entries[i] + " (", 0) == 0;
   if (bNamed)
      return ::testing::AssertionSuccess();
   return ::testing::AssertionFailure() << "the manual lists " << ::testing::PrintToString(listed) << " for the entries "
                                        << ::testing::PrintToString(entries) << ", in their order";
}
}  // namespace

TEST(ChartSettingsManual, TheChartPageListsEveryChartType)
{
   EXPECT_TRUE(NamesEachEntry(ListedInRow(Section(ReadManual(), "chart"), "Chart type"), EntryMeanings(_T("m_nChartType"))));
}

// The Data page's row lists them, the section of sources has one part each, and the opening's
// list says whether each is read when the page is generated or by the web server.
TEST(ChartSettingsManual, EveryDataSourceHasItsPlaces)
{
   const std::string strManual = ReadManual();
   const std::vector<std::string> sources = EntryMeanings(_T("m_nDataSource"));
   EXPECT_TRUE(NamesEachEntry(ListedInRow(Section(strManual, "data"), "Data source"), sources));
   EXPECT_EQ(Matches(Section(strManual, "sources"), "<h3>([^<]*)</h3>"), sources);
   const std::vector<std::string> lists = Matches(Section(strManual, "what"), "<ul>(.*?)</ul>");
   ASSERT_EQ(lists.size(), 1u) << "the opening's list of sources";
   std::vector<std::string> opened = Matches(lists.front(), "<b>([^<]*)</b>");
   std::sort(opened.begin(), opened.end());
   std::vector<std::string> sorted = sources;
   std::sort(sorted.begin(), sorted.end());
   EXPECT_EQ(opened, sorted);
}

// Each label and check box of a page names a row of the page's tables in the manual, as often
// as the page has it (the Chart page has three font sizes).
TEST(ChartSettingsManual, EveryLabelledControlHasItsRow)
{
   const std::string strManual = ReadManual();
   const struct
   {
      const char* pszScript;
      const char* pszDialog;
      const char* pszSection;
   } kPages[] = {
      {"DataDialogs.rc", "IDD_DATA_PAGE", "data"},
      {"DataDialogs.rc", "IDD_DATA_SET", "dataset"},
      {"StylePage.rc", "IDD_STYLE_PAGE", "chart"},
   };
   for (const auto& page : kPages)
   {
      const std::vector<std::string> labels = ReadDialogLabels(page.pszScript, page.pszDialog);
      ASSERT_FALSE(labels.empty()) << page.pszDialog;
      std::map<std::string, int> rows = TableSettings(Section(strManual, page.pszSection));
      for (const std::string& strLabel : labels)
         EXPECT_GE(rows[strLabel]--, 1) << page.pszDialog << ": " << strLabel << " has no row of its own in the manual's section "
                                       << page.pszSection;
   }
}
