// An open site project (see OpenSite.h).
#include "host/site/OpenSite.h"

#include "host/output/AtomicFile.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/module/RecordFile.h"

#include "extension/CQuillonExtension.h"

// Holds a site project in memory, its description in m_project and a loaded chart object per chart
// id in m_mapCharts, and moves both between disk and page text. Create writes a new project; Open
// reads the project file, makes its folder the current directory and loads the records it lists.
// Both set m_folder, from which Save words its errors, so one of them comes before the other
// calls. Save writes the records and the project file as one set, and BuildPages turns the pages
// and their charts into text.
CString FullPath(const CString& strPath)
{
   CString strFull = GetAbsoluteWindowsPath(strPath);
   strFull.TrimRight(_T("\\/"));
   return strFull;
}

namespace
{
// False, with the file and the place in it (line and column, or the entry), when the project
// file cannot be read or does not hold a project.
bool ReadProject(CSiteProject& project, CString& strError)
{
   const CString strFile = project.GetProjectFile();
   try
   {
      std::string strWhy;
      if (ParseProject(ReadFileBytes(strFile), project, strWhy))
         return true;
      strError = strFile + _T(": ") + FromUtf8(strWhy);
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strFile);
   }
   return false;
}
}  // namespace

bool COpenSite::Create(const CString& strFolder, CString& strError)
{
   m_folder = {strFolder, FullPath(strFolder)};
   ::CreateDirectoryW(m_folder.strPath, nullptr);
   m_project = NewProject(m_folder.strPath);
   // A folder that exists already is accepted, as the result of CreateDirectoryW is not looked at;
   // only a project file in it stops Create, before Save could replace that file.
   if (::GetFileAttributesW(m_project.GetProjectFile()) != INVALID_FILE_ATTRIBUTES)
   {
      strError = NameAsGiven(m_project.GetProjectFile(), m_folder) + _T(": a project is there already");
      return false;
   }
   return Save(strError);
}

bool COpenSite::Open(const CString& strFolder, CString& strError)
{
   m_folder = {strFolder, FullPath(strFolder)};
   const bool bOpen = OpenFull(strFolder, strError);
   strError = NameAsGiven(strError, m_folder);
   return bOpen;
}

bool COpenSite::OpenFull(const CString& strFolder, CString& strError)
{
   m_project = CSiteProject();
   m_project.strFolder = m_folder.strPath;
   if (!ReadProject(m_project, strError))
   {
      // Only a missing file gets this advice; a file that is there but damaged keeps the message
      // of ReadProject, with the place of the fault.
      if (::GetFileAttributesW(m_project.GetProjectFile()) == INVALID_FILE_ATTRIBUTES)
         strError = strFolder + _T(": no site project there (") + m_project.GetProjectFile()
            + _T(" is not found): make one with chart-host site new ") + strFolder;
      return false;
   }
   // File names in the records, such as a chart's data file, are relative to the project.
   ::SetCurrentDirectoryW(m_project.strFolder);
   for (const CSitePage& page : m_project.arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
      {
         auto holder = std::make_unique<CObjectHolder>(m_host);
         if (!LoadRecord(*holder->Get(), m_project.GetPath(chart.strRecord), strError))
            return false;
         // The holder enters the map before Place, which looks the chart up by its id and
         // dereferences the result.
         m_mapCharts[chart.strId] = std::move(holder);
         Place(chart);
      }
   }
   return true;
}

bool COpenSite::Save(CString& strError)
{
   const bool bSaved = SaveFull(strError);
   strError = NameAsGiven(strError, m_folder);
   return bSaved;
}

bool COpenSite::SaveFull(CString& strError)
{
   try
   {
      // CommitAll runs only after the records and the project text are written, so an exception on
      // the way skips it.
      CAtomicFileSet files;
      for (const CSitePage& page : m_project.arrPages)
      {
         for (const CSiteChart& chart : page.arrCharts)
            WriteRecord(*GetChart(chart.strId), files.Add(m_project.GetPath(chart.strRecord)));
      }
      const std::string strText = ProjectText(m_project);
      files.Add(m_project.GetProjectFile()).Write(strText.data(), static_cast<UINT>(strText.size()));
      files.CommitAll();
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, m_project.GetProjectFile());
      return false;
   }
}

// Null for an unknown id; otherwise the chart stays owned by its holder in m_mapCharts.
CQuillonExtension* COpenSite::GetChart(const CString& strId)
{
   const auto it = m_mapCharts.find(strId);
   return it == m_mapCharts.end() ? nullptr : it->second->Get();
}

CQuillonExtension& COpenSite::AddChart(CSitePage& page, const CSiteChart& chart)
{
   ::CreateDirectoryW(m_project.GetPath(chart.strRecord.Left(chart.strRecord.ReverseFind('/'))), nullptr);
   // The page must belong to m_project and list the chart before Place runs, as GetChartNumber
   // counts through the pages and would answer 0. Nothing is written to the record until Save.
   page.arrCharts.push_back(chart);
   auto holder = std::make_unique<CObjectHolder>(m_host);
   CQuillonExtension& object = *holder->Get();
   m_mapCharts[chart.strId] = std::move(holder);
   Place(chart);
   return object;
}

void COpenSite::Place(const CSiteChart& chart)
{
   CQuillonExtension& object = *GetChart(chart.strId);
   object.Move(&chart.rcBounds);
   object.SetID(GetChartNumber(chart.strId));
}

// Charts are numbered through the whole project, so that no two share a number.
int COpenSite::GetChartNumber(const CString& strId) const
{
   // With two charts on the first page, the second page's first chart is number 3; 0 means the id
   // is not in the project.
   int nNumber = 0;
   for (const CSitePage& page : m_project.arrPages)
   {
      for (const CSiteChart& chart : page.arrCharts)
      {
         ++nNumber;
         if (chart.strId == strId)
            return nNumber;
      }
   }
   return 0;
}

std::vector<CPageChart> COpenSite::GetPageCharts(const CSitePage& page)
{
   std::vector<CPageChart> arrCharts;
   for (const CSiteChart& chart : page.arrCharts)
      arrCharts.push_back({chart.strId, GetChartNumber(chart.strId), chart.rcBounds, GetChart(chart.strId)});
   return arrCharts;
}

void COpenSite::KeepFileNamesRelative(CQuillonExtension& chart) const
{
   // The closing backslash keeps a neighbour out: in C:\site, C:\site\data\a.csv becomes
   // data\a.csv, while C:\site2\a.csv stays whole.
   const CString strInside = m_project.strFolder + _T("\\");
   if (chart.m_strFileName.Left(strInside.GetLength()).CompareNoCase(strInside) == 0)
      chart.m_strFileName = chart.m_strFileName.Mid(strInside.GetLength());
}

std::vector<CSitePageText> COpenSite::BuildPages()
{
   std::vector<CSitePageText> arrPages;
   for (const CSitePage& page : m_project.arrPages)
   {
      CPageLayout layout;
      layout.strTitle = page.strTitle;
      layout.strLanguage = page.strLanguage;
      layout.nWidth = page.nWidth;
      // A breakpoint's number is its position in the list, so widths 480 and 768 become
      // breakpoints 0 and 1.
      for (size_t i = 0; i < page.arrBreakpointWidths.size(); ++i)
         layout.arrBreakpoints.push_back({static_cast<int>(i), page.arrBreakpointWidths[i]});
      // The result points at the page inside m_project, so it holds only while arrPages is left
      // unchanged.
      arrPages.push_back({&page, BuildPage(layout, GetPageCharts(page), m_project.arrPublishFolders)});
   }
   return arrPages;
}
