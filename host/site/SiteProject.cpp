// The project file (see SiteProject.h), read and written with the JSON library.
#include "host/site/SiteProject.h"

#include "host/site/JsonErrorText.h"
#include "host/site/SiteNames.h"

#include "afx/core/afxconv.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace
{
// Members keep the order they are written in, so the file reads top-down like the site.
using json = nlohmann::ordered_json;

const TCHAR kProjectFileName[] = _T("site.json");
// Each entry is "extension|folder": "csv|data" sends a .csv file to the sub-folder data, and "."
// stands for the output folder itself. NewProject copies this list; a project read from its file
// has just the entries listed there.
const char* const kDefaultPublishFolders[] = {"js|js", "css|css", "csv|data", "php|."};
// A project file is six levels deep; the library copies and frees its values recursively, so
// a file nested far deeper would exhaust the stack before it could be refused.
const int kMaxProjectDepth = 16;

std::string ToUtf8(const CString& str)
{
   return AfxUtf16ToUtf8(str, str.GetLength());
}

CString FromUtf8(const std::string& str)
{
   return AfxUtf8ToUtf16(str.data(), static_cast<int>(str.size()));
}

// The entry that does not hold what a project needs, named by its place in the file.
struct CProjectError
{
   // The path from the root with indexes counted from 0, as in "/pages/0/charts/2/id".
   // ParseProject builds "the entry " + strPlace + " " + strWhat from it, so strWhat has to read
   // on from the path, as "should be a string" does.
   std::string strPlace;
   std::string strWhat;
};

// Every typed read of an entry goes through here. The result refers into object, so it holds only
// while the parsed tree lives unchanged.
const json& Member(const json& object, const char* pszKey, json::value_t type, const std::string& strPlace)
{
   const std::string strEntry = strPlace + "/" + pszKey;
   // The library's find gives end() for a value that is no object. A page written as 5 is
   // therefore refused with "/pages/0/name" missing, and callers need not test the kind of a
   // list's element first.
   const auto it = object.find(pszKey);
   if (it == object.end())
      throw CProjectError{strEntry, "missing"};
   // The parser holds a whole number without a minus sign as number_unsigned, so comparing type()
   // with number_integer would refuse 300 and take -300. is_number_integer takes both and still
   // refuses 2.5.
   const bool bNumber = type == json::value_t::number_integer;
   if (bNumber ? !it->is_number_integer() : it->type() != type)
      throw CProjectError{strEntry, std::string("should be ") + (bNumber ? "a whole number" : json(type).type_name())};
   return *it;
}

std::string Text(const json& object, const char* pszKey, const std::string& strPlace)
{
   return Member(object, pszKey, json::value_t::string, strPlace).get<std::string>();
}

// A whole number from nMin to nMax; one beyond it is refused, never cut to fit.
int Number(const json& object, const char* pszKey, const std::string& strPlace, int nMin, int nMax)
{
   const json& number = Member(object, pszKey, json::value_t::number_integer, strPlace);
   // A number beyond the signed range is held unsigned, and would wrap if read signed.
   const bool bWraps = number.is_number_unsigned() && number.get<std::uint64_t>() > static_cast<std::uint64_t>(nMax);
   // bWraps has to be tested first: 18446744073709551615 read signed is -1, which would pass as a
   // position. The callers pass a positive nMax, so its cast to unsigned keeps its value.
   const bool bInRange = !bWraps && number.get<std::int64_t>() >= nMin && number.get<std::int64_t>() <= nMax;
   if (!bInRange)
      throw CProjectError{strPlace + "/" + pszKey, "should be a whole number from " + std::to_string(nMin) + " to "
         + std::to_string(nMax) + ", not " + number.dump()};
   return number.get<int>();
}

int Size(const json& object, const char* pszKey, const std::string& strPlace)
{
   // The lower limit of 1 refuses a page, breakpoint or chart without extent.
   return Number(object, pszKey, strPlace, 1, kMaxSitePixels);
}

int Position(const json& object, const char* pszKey, const std::string& strPlace)
{
   // Negative values are allowed, so a chart may start left of or above the page's origin.
   return Number(object, pszKey, strPlace, -kMaxSitePixels, kMaxSitePixels);
}

// A name the checks of the commands that add it would refuse, refused in the entry that holds it.
void Require(bool bAllowed, const std::string& strEntry, const CString& strReason)
{
   if (!bAllowed)
      throw CProjectError{strEntry, "is refused: " + ToUtf8(strReason)};
}

const json& List(const json& object, const char* pszKey, const std::string& strPlace)
{
   return Member(object, pszKey, json::value_t::array, strPlace);
}

void ReadTexts(const json& list, const std::string& strPlace, CStringArray& arrTexts)
{
   for (size_t i = 0; i < list.size(); ++i)
   {
      if (!list[i].is_string())
         throw CProjectError{strPlace + "/" + std::to_string(i), "should be a string"};
      arrTexts.Add(FromUtf8(list[i].get<std::string>()));
   }
}

CSiteChart ReadChart(const json& entry, const std::string& strPlace)
{
   CSiteChart chart;
   chart.strId = FromUtf8(Text(entry, "id", strPlace));
   chart.strRecord = FromUtf8(Text(entry, "record", strPlace));
   const json& rect = Member(entry, "rect", json::value_t::object, strPlace);
   const std::string strRect = strPlace + "/rect";
   chart.rcBounds.left = Position(rect, "x", strRect);
   chart.rcBounds.top = Position(rect, "y", strRect);
   // The file holds a width, rcBounds an edge: x 10 and width 300 give right 310. The left edge
   // must be set before this line, as top before bottom. At the limits the sum is 200000, well
   // within a LONG.
   chart.rcBounds.right = chart.rcBounds.left + Size(rect, "width", strRect);
   chart.rcBounds.bottom = chart.rcBounds.top + Size(rect, "height", strRect);
   return chart;
}

// The page is added to the project before its charts, so that each is checked against all before it.
void ReadPage(const json& entry, const std::string& strPlace, CSiteProject& project)
{
   CSitePage page;
   page.strName = FromUtf8(Text(entry, "name", strPlace));
   CString strReason;
   // Require takes strReason by reference, so it reads the text after the check has filled it.
   // Passed by value, it could be copied before the check runs, since the order in which arguments
   // are evaluated is not fixed.
   Require(CheckNewPage(project, page.strName, strReason), strPlace + "/name", strReason);
   page.strTitle = FromUtf8(Text(entry, "title", strPlace));
   // Projects written before pages had a language are in the default one.
   if (entry.contains("lang"))
   {
      page.strLanguage = FromUtf8(Text(entry, "lang", strPlace));
      Require(CheckLanguageTag(page.strLanguage, strReason), strPlace + "/lang", strReason);
   }
   page.nWidth = Size(entry, "width", strPlace);
   const json& breakpoints = List(entry, "breakpoints", strPlace);
   for (size_t i = 0; i < breakpoints.size(); ++i)
      page.arrBreakpointWidths.push_back(Size(breakpoints[i], "width", strPlace + "/breakpoints/" + std::to_string(i)));
   // The project gets a copy, so whatever belongs to the page must be set in it before this line;
   // the charts that follow go to arrPages.back() instead.
   project.arrPages.push_back(page);
   const json& charts = List(entry, "charts", strPlace);
   for (size_t i = 0; i < charts.size(); ++i)
   {
      const std::string strChart = strPlace + "/charts/" + std::to_string(i);
      const CSiteChart chart = ReadChart(charts[i], strChart);
      // The check has to come before the push_back, or the chart would find its own identifier in
      // the project and be refused as a duplicate.
      Require(CheckNewChart(project, chart, strReason), strChart, strReason);
      project.arrPages.back().arrCharts.push_back(chart);
   }
}

void ReadProjectJson(const json& root, CSiteProject& project)
{
   if (!root.is_object())
      throw CProjectError{"/", "should be an object"};
   // Both lists are tested here only for holding strings. Whether their paths stay inside the
   // output folder is tested by CheckEntries when the site is published.
   ReadTexts(List(root, "publishFolders", ""), "/publishFolders", project.arrPublishFolders);
   ReadTexts(List(root, "files", ""), "/files", project.arrFiles);
   const json& pages = List(root, "pages", "");
   for (size_t i = 0; i < pages.size(); ++i)
      ReadPage(pages[i], "/pages/" + std::to_string(i), project);
}

// Where the text opens a list or an entry deeper than kMaxProjectDepth, or npos.
std::size_t FindDeepNesting(const std::string& strText)
{
   // Counts the open lists and entries at the current place. The outermost bracket is level 1, so
   // the seventeenth open one is reported.
   int nDepth = 0;
   bool bInString = false;
   for (std::size_t i = 0; i < strText.size(); ++i)
   {
      const char ch = strText[i];
      if (bInString)
      {
         // An escaped character is skipped, so that the quote in "a\"[" does not end the string
         // early and the bracket after it is not counted as a level.
         if (ch == '\\')
            ++i;
         else if (ch == '"')
            bInString = false;
      }
      else if (ch == '"')
         bInString = true;
      else if ((ch == '[' || ch == '{') && ++nDepth > kMaxProjectDepth)
         return i;
      else if (ch == ']' || ch == '}')
         --nDepth;
   }
   return std::string::npos;
}

// The library's own tree builder, which also keeps where the text stops being JSON: its
// exceptions for numbers beyond a double do not say.
class CProjectParser : public nlohmann::detail::json_sax_dom_parser<json>
{
public:
   explicit CProjectParser(json& root) : json_sax_dom_parser(root) {}

   // The library's parser is a template over its handler's type, so this function hides the base's
   // one and is called without being virtual.
   template <class Exception>
   bool parse_error(std::size_t nByte, const std::string& strToken, const Exception& e)
   {
      // Stored before the base is called, because the base throws the exception and does not come
      // back.
      m_nFaultByte = nByte;
      return json_sax_dom_parser::parse_error(nByte, strToken, e);
   }

   // Stays 0 when the parser reported no fault. ParseProject reads it in its catch block.
   std::size_t m_nFaultByte = 0;
};

json TextList(const CStringArray& arrTexts)
{
   // Starts as an array, not as a default value: an empty list is then written as [], while null
   // would be refused by List when the file is read again.
   json list = json::array();
   for (int i = 0; i < arrTexts.GetSize(); ++i)
      list.push_back(ToUtf8(arrTexts[i]));
   return list;
}

json ChartJson(const CSiteChart& chart)
{
   json entry = json::object();
   entry["id"] = ToUtf8(chart.strId);
   const RECT& rc = chart.rcBounds;
   // The inverse of ReadChart: edges 10 and 310 are written as x 10 and width 300, so a chart read
   // and written again keeps its numbers.
   entry["rect"] = {{"x", rc.left}, {"y", rc.top}, {"width", rc.right - rc.left}, {"height", rc.bottom - rc.top}};
   entry["record"] = ToUtf8(chart.strRecord);
   return entry;
}

json PageJson(const CSitePage& page)
{
   json entry = json::object();
   entry["name"] = ToUtf8(page.strName);
   entry["title"] = ToUtf8(page.strTitle);
   // The default language is left out, and ReadPage leaves a page without the entry at that
   // default, so the two must keep using the same constant.
   if (page.strLanguage != kDefaultPageLanguage)
      entry["lang"] = ToUtf8(page.strLanguage);
   entry["width"] = page.nWidth;
   entry["breakpoints"] = json::array();
   // Each breakpoint is an entry of its own with a "width", the form ReadPage expects, and not a
   // bare number. The order is kept, since the index is the breakpoint's number.
   for (int nWidth : page.arrBreakpointWidths)
      entry["breakpoints"].push_back({{"width", nWidth}});
   entry["charts"] = json::array();
   for (const CSiteChart& chart : page.arrCharts)
      entry["charts"].push_back(ChartJson(chart));
   return entry;
}
}

const CSitePage* CSiteProject::FindPage(const CString& strName) const
{
   // The pointer returned leads into arrPages, so adding or removing a page can leave it dangling.
   for (const CSitePage& page : arrPages)
   {
      if (page.strName.CompareNoCase(strName) == 0)
         return &page;
   }
   return nullptr;
}

CSitePage* CSiteProject::FindPage(const CString& strName)
{
   // The cast to const picks the other overload; without it the function would call itself without
   // end. Taking const off the result is sound because this object is not const.
   return const_cast<CSitePage*>(static_cast<const CSiteProject*>(this)->FindPage(strName));
}

const CSiteChart* CSiteProject::FindChart(const CString& strId) const
{
   // Searches every page, since an identifier may occur once in the whole project, not once per
   // page.
   for (const CSitePage& page : arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
      {
         if (chart.strId.CompareNoCase(strId) == 0)
            return &chart;
      }
   }
   return nullptr;
}

CSiteChart* CSiteProject::FindChart(const CString& strId)
{
   return const_cast<CSiteChart*>(static_cast<const CSiteProject*>(this)->FindChart(strId));
}

namespace
{
// Why a name is taken: the one that has it, and that case does not set two file names apart.
CString Taken(LPCTSTR pszWhat, const CString& strName, const CString& strHeld)
{
   CString strReason = CString(_T("the project has ")) + pszWhat + _T(" ") + strHeld + _T(" already");
   // This comparison minds case, unlike the search that found strHeld. For "home" against a held
   // "Home" the reason names the difference; for an exact repeat it would only confuse.
   if (strHeld != strName)
      strReason += _T(", and ") + strName + _T(" differs from it only in case, which Windows file names do not tell apart");
   return strReason + _T(": choose another name");
}

const CSiteChart* FindRecord(const CSiteProject& project, const CString& strRecord)
{
   // Both paths are compared as copies with "/" between folders, so "data\A.rec" and "data/a.rec"
   // count as one file, while the stored text stays as written.
   CString strWanted = strRecord;
   strWanted.Replace('\\', '/');
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
      {
         CString strHeld = chart.strRecord;
         strHeld.Replace('\\', '/');
         if (strHeld.CompareNoCase(strWanted) == 0)
            return &chart;
      }
   }
   return nullptr;
}
}  // namespace

bool CheckNewPage(const CSiteProject& project, const CString& strName, CString& strError)
{
   if (!CheckPageName(strName, strError))
      return false;
   const CSitePage* pHeld = project.FindPage(strName);
   if (pHeld != nullptr)
      strError = Taken(_T("a page"), strName, pHeld->strName);
   return pHeld == nullptr;
}

bool CheckNewChart(const CSiteProject& project, const CSiteChart& chart, CString& strError)
{
   // The form is checked before the search for duplicates, so a bad name is reported as such. The
   // bounds are not looked at here; ReadChart holds them to their range.
   if (!CheckChartId(chart.strId, strError) || !CheckRecordPath(chart.strRecord, strError))
      return false;
   if (const CSiteChart* pHeld = project.FindChart(chart.strId))
   {
      strError = Taken(_T("a chart"), chart.strId, pHeld->strId);
      return false;
   }
   if (const CSiteChart* pHeld = FindRecord(project, chart.strRecord))
   {
      strError = _T("the record ") + chart.strRecord + _T(" is the chart ") + pHeld->strId
         + _T("'s already: give each chart a record file of its own");
      return false;
   }
   return true;
}

CString CSiteProject::GetPath(const CString& strRelative) const
{
   // For the folder C:\site, "a/b.rec" becomes C:\site\a\b.rec. The path is joined without a test
   // for "..", which CheckRecordPath and CheckEntries make.
   CString strPath = strFolder + _T("\\") + strRelative;
   strPath.Replace('/', '\\');
   return strPath;
}

CString CSiteProject::GetProjectFile() const
{
   return GetPath(kProjectFileName);
}

CSiteProject NewProject(const CString& strFolder)
{
   CSiteProject project;
   project.strFolder = strFolder;
   for (const char* pszEntry : kDefaultPublishFolders)
      project.arrPublishFolders.Add(FromUtf8(pszEntry));
   return project;
}

bool ParseProject(const std::string& strText, CSiteProject& project, std::string& strError)
{
   // This has to run before the parser, whose values are already nested once it returns.
   const std::size_t nDeep = FindDeepNesting(strText);
   if (nDeep != std::string::npos)
   {
      strError = DescribeJsonPlace(strText, nDeep, "lists and entries nested deeper than "
         + std::to_string(kMaxProjectDepth) + " levels, far more than a project holds");
      return false;
   }
   json root;
   // Declared outside the try block, so that the handler can still ask it for the faulty byte.
   CProjectParser parser(root);
   // Filled in place of project, which is assigned only after the whole text has passed; on a
   // failure the caller's project is unchanged. The folder is carried over because the file does
   // not hold it.
   CSiteProject read;
   read.strFolder = project.strFolder;
   try
   {
      json::sax_parse(strText, &parser);
      ReadProjectJson(root, read);
      project = read;
      return true;
   }
   catch (const json::exception& e)
   {
      strError = DescribeJsonError(strText, parser.m_nFaultByte, e.what());
   }
   catch (const CProjectError& e)
   {
      strError = "the entry " + e.strPlace + " " + e.strWhat;
   }
   return false;
}

std::string ProjectText(const CSiteProject& project)
{
   json root = json::object();
   root["publishFolders"] = TextList(project.arrPublishFolders);
   root["files"] = TextList(project.arrFiles);
   root["pages"] = json::array();
   for (const CSitePage& page : project.arrPages)
      root["pages"].push_back(PageJson(page));
   // The folder is not among the entries, so a project folder can be moved without touching its
   // file. dump ends without a line break, hence the one added.
   return root.dump(2) + "\n";
}
