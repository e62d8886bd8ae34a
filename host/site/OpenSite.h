// An open site project: the project file, and a chart object for each chart, as the website
// builder holds them while the author works.
#pragma once

#include "host/output/HostPath.h"
#include "host/module/ModuleHost.h"
#include "host/site/PageBuilder.h"
#include "host/site/SiteProject.h"

#include <map>
#include <memory>

struct CSitePageText
{
   const CSitePage* pPage;
   CBuiltPage page;
};

class COpenSite
{
public:
   explicit COpenSite(CModuleHost& host) : m_host(host) {}

   // A project without pages in strFolder, which must not hold one yet.
   bool Create(const CString& strFolder, CString& strError);
   // Reads the project file, creates every chart object and loads its record; false, with
   // the file and the place, when either cannot be read.
   bool Open(const CString& strFolder, CString& strError);
   // Writes every record and the project file, each through a temporary file, all or none.
   bool Save(CString& strError);
   // The project folder as the author named it, for messages.
   const CGivenPath& GetFolder() const { return m_folder; }

   CSiteProject& GetProject() { return m_project; }
   // Null when no chart has the identifier.
   CQuillonExtension* GetChart(const CString& strId);
   // A new chart object with the defaults, placed on the page; its record is written on Save.
   CQuillonExtension& AddChart(CSitePage& page, const CSiteChart& chart);

   // A chart's file inside the project folder is named relative to it, so that the project
   // keeps working when it is moved or cloned; pages are built from the project folder.
   void KeepFileNamesRelative(CQuillonExtension& chart) const;

   // Every page of the project in project order.
   std::vector<CSitePageText> BuildPages();

private:
   // Tells the object its rectangle and number, as the editor does when it shows the chart.
   void Place(const CSiteChart& chart);
   int GetChartNumber(const CString& strId) const;
   std::vector<CPageChart> GetPageCharts(const CSitePage& page);

   bool OpenFull(const CString& strFolder, CString& strError);
   bool SaveFull(CString& strError);

   CModuleHost& m_host;
   CGivenPath m_folder;
   CSiteProject m_project;
   std::map<CString, std::unique_ptr<CObjectHolder>> m_mapCharts;
};

// The absolute Windows form of a path, Unix or Windows, without a trailing separator.
CString FullPath(const CString& strPath);
