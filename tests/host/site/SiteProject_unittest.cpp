// The site project file as the host reads it: every damaged or hostile file is refused with
// its place and reason, never taken in part, cut to fit or crashed on.
#include "host/site/SiteProject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{
using json = nlohmann::ordered_json;

// Two pages of two charts each, as site add and site chart write them.
json GoodProject()
{
   // The record path follows from the identifier, so a case that changes only an id leaves the
   // record where it was.
   const auto chart = [](const char* pszId, int y) {
      return json{{"id", pszId}, {"rect", {{"x", 0}, {"y", y}, {"width", 600}, {"height", 400}}},
         {"record", std::string("charts/") + pszId + ".rec"}};
   };
   // The entries stand in the order in which ProjectText writes them, and ordered_json keeps it;
   // sorted keys would break the comparison of texts below. Empty lists are spelled json::array()
   // because empty braces would give null.
   return json{{"publishFolders", {"js|js", "csv|data"}},
      {"files", json::array()},
      {"pages",
         {{{"name", "index"}, {"title", "Sales"}, {"width", 970}, {"breakpoints", {{{"width", 480}}}},
              {"charts", {chart("Sales", 0), chart("Costs", 400)}}},
            {{"name", "online"}, {"title", "Online"}, {"width", 800}, {"breakpoints", json::array()},
               {"charts", {chart("Remote", 0), chart("Other", 400)}}}}}};
}

// Gives the reason for the refusal, or "read" when the text was accepted, so that a case wrongly
// accepted fails its comparison with "read" in the message. A refusal must also leave the project
// without pages.
std::string Refusal(const std::string& strText)
{
   CSiteProject project;
   std::string strError;
   if (ParseProject(strText, project, strError))
      return "read";
   EXPECT_TRUE(project.arrPages.empty()) << "a refused file is not taken in part";
   return strError;
}

// Changes one entry of an otherwise good project, so the refusal can come from that entry alone.
// The pointer may name an entry that is not there yet, such as a page's lang, which is then added.
std::string RefusalWith(const char* pszPointer, const json& value)
{
   json project = GoodProject();
   project[json::json_pointer(pszPointer)] = value;
   return Refusal(project.dump(2));
}

TEST(SiteProject, ReadsWhatItWritesAndKeepsTheNumbers)
{
   CSiteProject project;
   std::string strError;
   const std::string strText = GoodProject().dump(2) + "\n";
   ASSERT_TRUE(ParseProject(strText, project, strError)) << strError;
   // Compared as text, so order, indentation and the final line break have to match as well.
   EXPECT_EQ(ProjectText(project), strText);
   // The second chart is used because its top is not 0: y 400 and height 400 give bottom 800,
   // which a height taken for the bottom edge would not.
   const RECT& rc = project.arrPages[0].arrCharts[1].rcBounds;
   EXPECT_EQ(rc.top, 400);
   EXPECT_EQ(rc.bottom, 800);
}

// A page names its language only when it is not English; a file written before pages had a
// language opens with its pages in English.
TEST(SiteProject, PagesKeepTheirLanguage)
{
   json text = GoodProject();
   text["pages"][1]["lang"] = "zh-Hant-TW";
   CSiteProject project;
   std::string strError;
   ASSERT_TRUE(ParseProject(text.dump(2) + "\n", project, strError)) << strError;
   EXPECT_EQ(project.arrPages[0].strLanguage, CString(_T("en")));
   EXPECT_EQ(project.arrPages[1].strLanguage, CString(_T("zh-Hant-TW")));
   const json written = json::parse(ProjectText(project));
   // English is left out again on writing, so a file without languages is not changed by being
   // read and saved.
   EXPECT_FALSE(written["pages"][0].contains("lang"));
   EXPECT_EQ(written["pages"][1]["lang"], "zh-Hant-TW");
}

TEST(SiteProject, NumbersOutsideTheirRangeAreRefusedWithTheirEntry)
{
   const struct
   {
      const char* pszPointer;
      // Several values would look acceptable once narrowed or added up. 4294967396 is 2^32 + 100
      // and would become a width of 100 in 32 bits, 18446744073709551615 would become -1 when
      // taken as signed, and x 2147483647 plus the width 600 would overflow the right edge. 0 and
      // 100001 lie just outside the limits.
      json value;
      const char* pszSaid;
   } kCases[] = {
      {"/pages/0/width", 4294967396ull, "the entry /pages/0/width should be a whole number from 1 to 100000, not 4294967396"},
      {"/pages/0/width", 18446744073709551615ull, "/pages/0/width should be a whole number from 1 to 100000, not 18446744073709551615"},
      {"/pages/0/width", -970, "/pages/0/width should be a whole number from 1 to 100000, not -970"},
      {"/pages/0/width", json(0), "/pages/0/width should be a whole number from 1 to 100000, not 0"},
      {"/pages/0/width", 970.5, "/pages/0/width should be a whole number"},
      {"/pages/0/breakpoints/0/width", -480, "/pages/0/breakpoints/0/width should be a whole number from 1 to 100000"},
      {"/pages/1/charts/0/rect/x", 2147483647, "/pages/1/charts/0/rect/x should be a whole number from -100000 to 100000"},
      {"/pages/1/charts/0/rect/y", -2147483648ll, "/pages/1/charts/0/rect/y should be a whole number from -100000 to 100000"},
      {"/pages/1/charts/0/rect/width", -600, "/pages/1/charts/0/rect/width should be a whole number from 1 to 100000"},
      {"/pages/1/charts/1/rect/height", 100001, "/pages/1/charts/1/rect/height should be a whole number from 1 to 100000"},
   };
   // The expected words may stand anywhere in the refusal, so a case can give only the part that
   // matters to it.
   for (const auto& c : kCases)
      EXPECT_NE(RefusalWith(c.pszPointer, c.value).find(c.pszSaid), std::string::npos)
         << c.pszPointer << " " << c.value << ": " << RefusalWith(c.pszPointer, c.value);
}

// Names that would make two files one on a case-folding file system, or no file at all on
// Windows, and records that lie outside the project or belong to another chart.
TEST(SiteProject, NamesWindowsCannotWriteAreRefusedWithTheirEntry)
{
   // Three times the limit of 100; the refusal quotes only the start of such a name, followed by
   // its full length.
   const std::string strLong(300, 'a');
   const struct
   {
      // The entry that is changed, which is not always the one the refusal names: a bad id or
      // record is told with its chart, /pages/0/charts/0, while a page's name or lang is told with
      // its own pointer.
      const char* pszPointer;
      // Chart identifiers are compared across all pages and without regard to case, so sales on
      // the second page meets Sales on the first. Records are compared without regard to case or
      // kind of slash, so Charts\Sales.REC is charts/Sales.rec. A device name is refused with an
      // extension and as a folder too, as in nul.rec and con/Sales.rec.
      json value;
      const char* pszSaid;
   } kCases[] = {
      {"/pages/1/name", "INDEX", "the entry /pages/1/name is refused: the project has a page index already, and INDEX "
                                 "differs from it only in case"},
      {"/pages/1/name", "index", "the entry /pages/1/name is refused: the project has a page index already: choose"},
      {"/pages/1/charts/1/id", "sales", "/pages/1/charts/1 is refused: the project has a chart Sales already, and sales"},
      {"/pages/0/charts/1/id", "Sales", "/pages/0/charts/1 is refused: the project has a chart Sales already"},
      {"/pages/0/name", "CON", "/pages/0/name is refused: the page name CON is a device name on Windows"},
      {"/pages/0/name", "nul", "/pages/0/name is refused: the page name nul is a device name"},
      {"/pages/0/name", "Com1", "the page name Com1 is a device name"},
      {"/pages/0/name", "lpt9", "the page name lpt9 is a device name"},
      {"/pages/0/name", strLong, "/pages/0/name is refused: the page name aaaaaaaaaaaaaaaaaaaa... has 300 characters: "
                                 "use at most 100"},
      {"/pages/0/name", "in.dex", "is not a plain file name"},
      {"/pages/0/lang", "en_US", "/pages/0/lang is refused: the language en_US is not a language tag"},
      {"/pages/0/lang", "\"><script>", "/pages/0/lang is refused: the language \"><script> is not a language tag"},
      {"/pages/0/lang", "e", "the language e is not a language tag"},
      {"/pages/0/lang", "en-", "the language en- is not a language tag"},
      {"/pages/0/lang", "de-verylongvariant", "the language de-verylongvariant is not a language tag"},
      {"/pages/0/lang", 7, "/pages/0/lang should be string"},
      {"/pages/0/charts/0/id", "AUX", "/pages/0/charts/0 is refused: the chart identifier AUX is a device name"},
      {"/pages/0/charts/0/id", strLong, "the chart identifier aaaaaaaaaaaaaaaaaaaa... has 300 characters"},
      {"/pages/0/charts/0/id", "2x", "the chart identifier 2x is not a CSS name"},
      {"/pages/0/charts/0/record", "..\\..\\outside.rec", "/pages/0/charts/0 is refused: the record ..\\..\\outside.rec is "
                                                         "not inside the project folder"},
      {"/pages/0/charts/0/record", "charts/../../outside.rec", "is not inside the project folder"},
      {"/pages/0/charts/0/record", "/etc/chart.rec", "is not inside the project folder"},
      {"/pages/0/charts/0/record", "Z:\\tmp\\chart.rec", "is not inside the project folder"},
      {"/pages/0/charts/0/record", "charts/nul.rec", "the record file or folder nul.rec is a device name"},
      {"/pages/0/charts/0/record", "con/Sales.rec", "the record file or folder con is a device name"},
      {"/pages/1/charts/1/record", "Charts\\Sales.REC", "/pages/1/charts/1 is refused: the record Charts\\Sales.REC is "
                                                       "the chart Sales's already: give each chart a record file of its own"},
   };
   // The value is cut to 40 characters here to keep the 300-letter names from filling the failure
   // message.
   for (const auto& c : kCases)
      EXPECT_NE(RefusalWith(c.pszPointer, c.value).find(c.pszSaid), std::string::npos)
         << c.pszPointer << " " << c.value.dump().substr(0, 40) << ": " << RefusalWith(c.pszPointer, c.value);
}

// Faults the JSON library meets itself are told with their line and column.
TEST(SiteProject, DamagedJsonIsToldWithItsPlace)
{
   // The 17th bracket is the first beyond 16 levels, hence column 17. With 50000 of them, a reader
   // that calls itself for each level could run out of stack.
   const std::string strDeep = std::string(50000, '[') + std::string(50000, ']');
   EXPECT_EQ(Refusal(strDeep).substr(0, 80),
      "line 1, column 17: lists and entries nested deeper than 16 levels, far more than");
   // The text before the run is 34 characters long and opens three levels, so the 14th brace of
   // the run is level 17, at column 48. A second brace straight after the first is already bad
   // JSON, yet the depth is what gets told.
   const std::string strDeepInPage = "{\"pages\": [{\"name\": \"x\", \"notes\": " + std::string(40, '{');
   EXPECT_EQ(Refusal(strDeepInPage).find("line 1, column 48: lists and entries nested deeper"), 0u)
      << Refusal(strDeepInPage);
   // Brackets inside texts are no nesting.
   json quoted = GoodProject();
   // The title ends in a backslash, a quote and a brace, and dump escapes the first two. Whoever
   // counts brackets must skip escaped characters in pairs, or the text would seem to end at that
   // quote.
   quoted["pages"][0]["title"] = std::string(100, '[') + "\\\"{";
   EXPECT_EQ(Refusal(quoted.dump()), "read");

   std::string strHuge = GoodProject().dump(2);
   strHuge.replace(strHuge.find("970"), 3, "1e400");
   EXPECT_EQ(Refusal(strHuge).find("line 11, column 20: "), 0u) << Refusal(strHuge);
   EXPECT_NE(Refusal(strHuge).find(": a number too large to hold; the text there: \"      \"width\": 1e400"), std::string::npos)
      << Refusal(strHuge);
   EXPECT_EQ(Refusal("{\"pages\": [}").find("line 1, column 12: "), 0u) << Refusal("{\"pages\": [}");
   // Sound JSON of the wrong kind is told by its entry, here the root, and not by line and column.
   EXPECT_EQ(Refusal("[]"), "the entry / should be an object");
}
}  // namespace
