// Building and publishing a site (see SitePublish.h).
#include "host/site/SitePublish.h"

#include "host/output/HostOutput.h"

#include "extension/CQuillonExtension.h"

#include <algorithm>

namespace
{
CString FileName(const CString& strPath)
{
   const int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
   return strPath.Mid(nSlash + 1);
}

// Relative, and without a ".." level: the path stays inside the folder it is joined to.
bool StaysInside(const CString& strRelative)
{
   if (strRelative.IsEmpty() || strRelative[0] == '\\' || strRelative[0] == '/' || strRelative.Find(':') >= 0)
      return false;
   CString strLevels = _T("\\") + strRelative + _T("\\");
   strLevels.Replace('/', '\\');
   return strLevels.Find(_T("\\..\\")) < 0;
}

CString Field(const CString& strEntry, int nField)
{
   int nStart = 0;
   for (int i = 0; i < nField && nStart >= 0; ++i)
   {
      nStart = strEntry.Find('|', nStart);
      nStart = nStart < 0 ? -1 : nStart + 1;
   }
   if (nStart < 0)
      return CString();
   const int nEnd = strEntry.Find('|', nStart);
   return nEnd < 0 ? strEntry.Mid(nStart) : strEntry.Mid(nStart, nEnd - nStart);
}

// The sub-folder of the publish folder list for a file, by the rule the charts use too:
// extension and entry in lower case, the last matching entry wins.
CString PublishSubFolder(const CStringArray& arrFolders, const CString& strFile)
{
   const CString strName = FileName(strFile);
   const int nDot = strName.ReverseFind('.');
   if (nDot < 0)
      return CString();
   CString strExtension = strName.Mid(nDot + 1);
   strExtension.MakeLower();
   CString strFolder;
   for (int i = 0; i < arrFolders.GetSize(); ++i)
   {
      CString strEntry = arrFolders[i];
      strEntry.MakeLower();
      if (Field(strEntry, 0) == strExtension)
         strFolder = Field(strEntry, 1);
   }
   return strFolder;
}

bool CheckInside(const CString& strRelative, LPCTSTR pszWhat, CString& strError)
{
   if (StaysInside(strRelative))
      return true;
   strError = CString(pszWhat) + _T(" ") + strRelative + _T(" leads out of the output folder; name a folder inside it");
   return false;
}

bool CheckEntries(const CSiteProject& project, CString& strError)
{
   for (int i = 0; i < project.arrPublishFolders.GetSize(); ++i)
   {
      const CString strFolder = Field(project.arrPublishFolders[i], 1);
      if (!CheckInside(strFolder, _T("the publish folder"), strError))
         return false;
   }
   for (int i = 0; i < project.arrFiles.GetSize(); ++i)
   {
      if (!CheckInside(project.arrFiles[i], _T("the file"), strError))
         return false;
   }
   return true;
}

void CreateFolderTree(const CString& strFolder)
{
   for (int n = strFolder.Find('\\', 1); n >= 0; n = strFolder.Find('\\', n + 1))
      ::CreateDirectoryW(strFolder.Left(n), nullptr);
   ::CreateDirectoryW(strFolder, nullptr);
}

bool CopyInto(const CString& strSource, const CString& strTarget, CString& strError)
{
   CString strFolder = strTarget.Left(strTarget.ReverseFind('\\'));
   CreateFolderTree(strFolder);
   if (::CopyFileW(strSource, strTarget, FALSE))
      return true;
   const DWORD nError = ::GetLastError();
   if (nError == ERROR_FILE_NOT_FOUND || nError == ERROR_PATH_NOT_FOUND)
      strError = strSource + _T(": not found, so it cannot be published");
   else
      strError.Format(_T("%s: cannot be copied to %s (error %lu)"), static_cast<LPCTSTR>(strSource),
         static_cast<LPCTSTR>(strTarget), static_cast<unsigned long>(nError));
   return false;
}

CString Join(const CString& strFolder, const CString& strRelative)
{
   CString strPath = strFolder + _T("\\") + strRelative;
   strPath.Replace('/', '\\');
   strPath.Replace(_T("\\.\\"), _T("\\"));
   return strPath;
}

bool CopyAssets(COpenSite& site, const CSiteChart& placed, const CString& strOut, CString& strError)
{
   CQuillonExtension& chart = *site.GetChart(placed.strId);
   for (int i = 0; i < chart.GetAssetCount(); ++i)
   {
      const CString strAsset = chart.GetAssetFileName(i);
      const CString strFolder = PublishSubFolder(site.GetProject().arrPublishFolders, strAsset);
      const CString strTarget = Join(strFolder.IsEmpty() ? strOut : Join(strOut, strFolder), FileName(strAsset));
      if (!CopyInto(strAsset, strTarget, strError))
      {
         strError = _T("chart ") + placed.strId + _T(": ") + strError;
         return false;
      }
   }
   return true;
}
}

bool WriteSitePages(COpenSite& site, const CString& strOut, CString& strError)
{
   CreateFolderTree(strOut);
   for (const CSitePageText& text : site.BuildPages())
   {
      const CString strPage = Join(strOut, text.pPage->strName + PageExtension(text.page));
      if (!WriteUtf8File(strPage, text.page.strText, strError))
         return false;
   }
   return true;
}

bool PublishSite(COpenSite& site, const CString& strOut, CString& strError)
{
   CSiteProject& project = site.GetProject();
   if (!CheckEntries(project, strError))
      return false;
   CreateFolderTree(strOut);
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& placed : page.arrCharts)
      {
         CQuillonExtension& chart = *site.GetChart(placed.strId);
         chart.SetPublishFolders(project.arrPublishFolders);
         chart.CopyFiles(strOut + _T("\\"), _T(""));
      }
   }
   if (!WriteSitePages(site, strOut, strError))
      return false;
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& placed : page.arrCharts)
      {
         if (!CopyAssets(site, placed, strOut, strError))
            return false;
      }
   }
   for (int i = 0; i < project.arrFiles.GetSize(); ++i)
   {
      if (!CopyInto(project.GetPath(project.arrFiles[i]), Join(strOut, project.arrFiles[i]), strError))
         return false;
   }
   return true;
}
