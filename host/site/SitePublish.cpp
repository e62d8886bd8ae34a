// Building and publishing a site (see SitePublish.h).
#include "host/site/SitePublish.h"

#include "host/output/HostOutput.h"
#include "host/site/PublishStage.h"

#include "extension/CQuillonExtension.h"

#include <algorithm>

namespace
{
CString FileName(const CString& strPath)
{
   // Either separator may come last, so the later one counts: "lib/js\a.js" gives "a.js". Without
   // a separator both searches give -1 and the whole text is returned.
   const int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
   return strPath.Mid(nSlash + 1);
}

// Relative, and without a ".." level: the path stays inside the folder it is joined to.
bool StaysInside(const CString& strRelative)
{
   // A leading separator or a colon would make the path start at a drive or share instead of the
   // folder it is joined to. An empty path is refused too.
   if (strRelative.IsEmpty() || strRelative[0] == '\\' || strRelative[0] == '/' || strRelative.Find(':') >= 0)
      return false;
   // With a separator at both ends, one search finds ".." as the first, a middle or the last
   // level: "a/.." becomes "\a\..\". A name such as "a..b" passes, while "a/../b" is refused
   // although it would end up inside.
   CString strLevels = _T("\\") + strRelative + _T("\\");
   strLevels.Replace('/', '\\');
   return strLevels.Find(_T("\\..\\")) < 0;
}

CString Field(const CString& strEntry, int nField)
{
   // Fields count from 0. For field 1 of "csv|data" the bar is found at 3, so the start is 4 and
   // the rest, "data", is returned. A field beyond the last gives an empty string.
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
   // An empty result, here or when no entry matches, puts the file directly into the output
   // folder; see CopyAssets.
   if (nDot < 0)
      return CString();
   CString strExtension = strName.Mid(nDot + 1);
   strExtension.MakeLower();
   CString strFolder;
   for (int i = 0; i < arrFolders.GetSize(); ++i)
   {
      CString strEntry = arrFolders[i];
      strEntry.MakeLower();
      // The loop goes on after a match, which is what lets a later entry override an earlier one.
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
      // An entry without "|" has an empty folder field and is refused here as well.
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

// A source that is not there is the author's to mend; any other failure is the target's.
bool CopyInto(const CString& strSource, const CString& strTarget, CString& strError)
{
   // CopyFileW creates no folders. The cut is made at the last backslash, so the target must come
   // from Join, which leaves no "/" in it.
   CreateFolderTree(strTarget.Left(strTarget.ReverseFind('\\')));
   // FALSE lets the copy replace a file already there, so several charts may bring the same asset.
   if (::CopyFileW(strSource, strTarget, FALSE))
      return true;
   // Kept at once, because the attribute query below can overwrite the thread's last error.
   const DWORD nError = ::GetLastError();
   if (::GetFileAttributesW(strSource) != INVALID_FILE_ATTRIBUTES)
      ThrowWin32FileError(nError, strTarget);
   strError = strSource + _T(": not found, so it cannot be published");
   return false;
}

CString Join(const CString& strFolder, const CString& strRelative)
{
   CString strPath = strFolder + _T("\\") + strRelative;
   strPath.Replace('/', '\\');
   // Drops the folder "." of entries like "php|.": joining C:\out with "." gives "C:\out\.", and
   // joining that with "a.php" gives "C:\out\a.php".
   strPath.Replace(_T("\\.\\"), _T("\\"));
   return strPath;
}

bool CopyAssets(COpenSite& site, const CSiteChart& placed, const CString& strOut, CString& strError)
{
   // Each chart placed on a page must be open in the site, since the pointer is used without a
   // test.
   CQuillonExtension& chart = *site.GetChart(placed.strId);
   for (int i = 0; i < chart.GetAssetCount(); ++i)
   {
      const CString strAsset = chart.GetAssetFileName(i);
      const CString strFolder = PublishSubFolder(site.GetProject().arrPublishFolders, strAsset);
      // Only the asset's file name is kept, whatever folder it comes from; two assets with the
      // same name and sub-folder share one target, and the later copy stays.
      const CString strTarget = Join(strFolder.IsEmpty() ? strOut : Join(strOut, strFolder), FileName(strAsset));
      if (!CopyInto(strAsset, strTarget, strError))
      {
         strError = _T("chart ") + placed.strId + _T(": ") + strError;
         return false;
      }
   }
   return true;
}

bool WritePages(COpenSite& site, const CString& strOut, CPageSizes& arrPageBytes, CString& strError)
{
   arrPageBytes.clear();
   for (const CSitePageText& text : site.BuildPages())
   {
      const CString strPage = Join(strOut, text.pPage->strName + PageExtension(text.page));
      // The entry is added before the write so that WriteUtf8File can fill it in. Sizes from an
      // earlier run were cleared above.
      arrPageBytes.push_back(0);
      if (!WriteUtf8File(strPage, text.page.strText, strError, &arrPageBytes.back()))
         return false;
   }
   return true;
}

// Every chart's folders and asset files, and the project's own files, beside the pages.
bool WriteFiles(COpenSite& site, const CString& strOut, CPageSizes& arrPageBytes, CString& strError)
{
   CSiteProject& project = site.GetProject();
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& placed : page.arrCharts)
      {
         CQuillonExtension& chart = *site.GetChart(placed.strId);
         // Set before CopyFiles, and for all charts before WritePages builds any page, so that
         // each chart works with the project's folder list.
         chart.SetPublishFolders(project.arrPublishFolders);
         chart.CopyFiles(strOut + _T("\\"), _T(""));
      }
   }
   if (!WritePages(site, strOut, arrPageBytes, strError))
      return false;
   for (const CSitePage& page : project.arrPages)
   {
      for (const CSiteChart& placed : page.arrCharts)
      {
         if (!CopyAssets(site, placed, strOut, strError))
            return false;
      }
   }
   // Copied last, so a file of the project replaces a chart's file or a page written to the same
   // place.
   for (int i = 0; i < project.arrFiles.GetSize(); ++i)
   {
      if (!CopyInto(project.GetPath(project.arrFiles[i]), Join(strOut, project.arrFiles[i]), strError))
         return false;
   }
   return true;
}

// Runs write into a stage beside strOut and moves what it wrote in once it is whole.
template <typename Write>
bool WriteStaged(const CString& strOut, CStringArray& arrRemoved, CString& strError, Write write)
{
   try
   {
      // Lives inside the try block, so the stage is destroyed before the error text is handled,
      // and a failure in Prepare or Commit is reported like one in write.
      CPublishStage stage(strOut);
      stage.Prepare();
      // When write returns false it has put the reason into strError itself; Commit is then
      // skipped and control goes on to the shared failure return.
      if (write(stage.GetFolder()))
      {
         stage.Commit(arrRemoved);
         return true;
      }
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strOut);
   }
   // The stage's name means nothing to the author: the files are told by their place in the output.
   strError.Replace(strOut + _T(".partial\\"), strOut + _T("\\"));
   return false;
}
}  // namespace

bool WriteSitePages(COpenSite& site, const CString& strOut, CStringArray& arrRemoved, CPageSizes& arrPageBytes,
   CString& strError)
{
   // The lambda captures by reference, which holds because WriteStaged calls it before returning.
   // CheckEntries is not needed here: WritePages uses neither the publish folders nor the
   // project's files.
   return WriteStaged(strOut, arrRemoved, strError,
      [&](const CString& strStage) { return WritePages(site, strStage, arrPageBytes, strError); });
}

bool PublishSite(COpenSite& site, const CString& strOut, CStringArray& arrRemoved, CPageSizes& arrPageBytes,
   CString& strError)
{
   // Tested before WriteStaged creates a stage, because the copying steps join these entries to
   // the folder without testing them again.
   if (!CheckEntries(site.GetProject(), strError))
      return false;
   return WriteStaged(strOut, arrRemoved, strError,
      [&](const CString& strStage) { return WriteFiles(site, strStage, arrPageBytes, strError); });
}
