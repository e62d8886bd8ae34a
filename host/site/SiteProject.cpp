// The project file (see SiteProject.h), read and written with the JSON library.
#include "host/site/SiteProject.h"

#include "host/output/HostOutput.h"
#include "host/site/JsonErrorText.h"

#include "afx/core/CFile.h"
#include "afx/core/afxexcept.h"

#include <nlohmann/json.hpp>

#include <string>

namespace
{
// Members keep the order they are written in, so the file reads top-down like the site.
using json = nlohmann::ordered_json;

const TCHAR kProjectFileName[] = _T("site.json");
const char* const kDefaultPublishFolders[] = {"js|js", "css|css", "csv|data", "php|."};

// The entry that does not hold what a project needs, named by its place in the file.
struct CProjectError
{
   std::string strPlace;
   std::string strWhat;
};

const json& Member(const json& object, const char* pszKey, json::value_t type, const std::string& strPlace)
{
   const std::string strEntry = strPlace + "/" + pszKey;
   const auto it = object.find(pszKey);
   if (it == object.end())
      throw CProjectError{strEntry, "missing"};
   const bool bNumber = type == json::value_t::number_integer;
   if (bNumber ? !it->is_number_integer() : it->type() != type)
      throw CProjectError{strEntry, std::string("should be ") + (bNumber ? "a whole number" : json(type).type_name())};
   return *it;
}

std::string Text(const json& object, const char* pszKey, const std::string& strPlace)
{
   return Member(object, pszKey, json::value_t::string, strPlace).get<std::string>();
}

int Number(const json& object, const char* pszKey, const std::string& strPlace)
{
   return Member(object, pszKey, json::value_t::number_integer, strPlace).get<int>();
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
   chart.rcBounds.left = Number(rect, "x", strRect);
   chart.rcBounds.top = Number(rect, "y", strRect);
   chart.rcBounds.right = chart.rcBounds.left + Number(rect, "width", strRect);
   chart.rcBounds.bottom = chart.rcBounds.top + Number(rect, "height", strRect);
   return chart;
}

CSitePage ReadPage(const json& entry, const std::string& strPlace)
{
   CSitePage page;
   page.strName = FromUtf8(Text(entry, "name", strPlace));
   page.strTitle = FromUtf8(Text(entry, "title", strPlace));
   page.nWidth = Number(entry, "width", strPlace);
   const json& breakpoints = List(entry, "breakpoints", strPlace);
   for (size_t i = 0; i < breakpoints.size(); ++i)
      page.arrBreakpointWidths.push_back(Number(breakpoints[i], "width", strPlace + "/breakpoints/" + std::to_string(i)));
   const json& charts = List(entry, "charts", strPlace);
   for (size_t i = 0; i < charts.size(); ++i)
      page.arrCharts.push_back(ReadChart(charts[i], strPlace + "/charts/" + std::to_string(i)));
   return page;
}

void ReadProjectJson(const json& root, CSiteProject& project)
{
   if (!root.is_object())
      throw CProjectError{"/", "should be an object"};
   ReadTexts(List(root, "publishFolders", ""), "/publishFolders", project.arrPublishFolders);
   ReadTexts(List(root, "files", ""), "/files", project.arrFiles);
   const json& pages = List(root, "pages", "");
   for (size_t i = 0; i < pages.size(); ++i)
      project.arrPages.push_back(ReadPage(pages[i], "/pages/" + std::to_string(i)));
}

json TextList(const CStringArray& arrTexts)
{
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
   entry["rect"] = {{"x", rc.left}, {"y", rc.top}, {"width", rc.right - rc.left}, {"height", rc.bottom - rc.top}};
   entry["record"] = ToUtf8(chart.strRecord);
   return entry;
}

json PageJson(const CSitePage& page)
{
   json entry = json::object();
   entry["name"] = ToUtf8(page.strName);
   entry["title"] = ToUtf8(page.strTitle);
   entry["width"] = page.nWidth;
   entry["breakpoints"] = json::array();
   for (int nWidth : page.arrBreakpointWidths)
      entry["breakpoints"].push_back({{"width", nWidth}});
   entry["charts"] = json::array();
   for (const CSiteChart& chart : page.arrCharts)
      entry["charts"].push_back(ChartJson(chart));
   return entry;
}
}

CSitePage* CSiteProject::FindPage(const CString& strName)
{
   for (CSitePage& page : arrPages)
   {
      if (page.strName == strName)
         return &page;
   }
   return nullptr;
}

CSiteChart* CSiteProject::FindChart(const CString& strId)
{
   for (CSitePage& page : arrPages)
   {
      for (CSiteChart& chart : page.arrCharts)
      {
         if (chart.strId == strId)
            return &chart;
      }
   }
   return nullptr;
}

CString CSiteProject::GetPath(const CString& strRelative) const
{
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

bool ReadProject(const CString& strFolder, CSiteProject& project, CString& strError)
{
   project = CSiteProject();
   project.strFolder = strFolder;
   const CString strFile = project.GetProjectFile();
   std::string strText;
   try
   {
      strText = ReadFileBytes(strFile);
      ReadProjectJson(json::parse(strText), project);
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strFile);
   }
   catch (const json::parse_error& e)
   {
      strError = strFile + _T(": ") + FromUtf8(DescribeJsonError(strText, e.byte, e.what()));
   }
   catch (const CProjectError& e)
   {
      strError = strFile + _T(": the entry ") + FromUtf8(e.strPlace) + _T(" ") + FromUtf8(e.strWhat);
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
   return root.dump(2) + "\n";
}
