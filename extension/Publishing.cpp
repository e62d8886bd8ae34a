// Publish folders and asset files: sub-folders by file name extension, folder trees, resource copies.
#include "CQuillonExtension.h"
#include "Publishing.h"
#include "PublishPlatform.h"
#include "ValueText.h"

#include "afx/core/CFile.h"

namespace
{
const TCHAR kScriptAsset[] = _T("chart.min.js");
const TCHAR kScriptType[] = _T("JS");
const TCHAR kScriptProbe[] = _T("x.js");
const TCHAR kStyleAsset[] = _T("chart.min.css");
const TCHAR kStyleType[] = _T("CSS");
const TCHAR kStyleProbe[] = _T("x.css");

// The extension with its dot, as the C library's path splitter finds it: from the last
// dot of the name part, after the last folder separator, to the end.
CString GetExtension(const CString& strFileName)
{
   int nNameStart = 0;
   for (int i = 0; i < strFileName.GetLength(); ++i)
   {
      const TCHAR ch = strFileName[i];
      if (ch == _T('\\') || ch == _T('/') || (i == 1 && ch == _T(':')))
         nNameStart = i + 1;
   }
   const int nDot = strFileName.ReverseFind(_T('.'));
   if (nDot < nNameStart)
      return CString();
   return strFileName.Mid(nDot);
}

// Puts the asset into the folder for its kind of file, under the publish folder.
void PublishAsset(CQuillonExtension& chart, LPCTSTR pszPublishFolder, LPCTSTR pszProbe, LPCTSTR pszName,
                  LPCTSTR pszType)
{
   CString strFolder = pszPublishFolder;
   strFolder += chart.PrepareImagesFolder(pszPublishFolder, pszProbe);
   CopyResourceFile(pszName, pszType, strFolder);
}
}

CString CQuillonExtension::GetPublishSubFolder(LPCTSTR pszFileName)
{
   CString strExtension = GetExtension(pszFileName);
   if (strExtension.IsEmpty())
      return CString();
   strExtension.MakeLower();
   strExtension.Delete(0);

   CString strSubFolder;
   for (int i = 0; i < m_arrPublishFolders.GetSize(); ++i)
   {
      CString strEntry = m_arrPublishFolders[i];
      strEntry.MakeLower();
      // Every match replaces the one before: the last entry for an extension counts.
      if (GetField(strEntry, 0, _T('|')) == strExtension)
         strSubFolder = GetField(strEntry, 1, _T('|'));
   }
   return strSubFolder;
}

CString CQuillonExtension::PrepareImagesFolder(LPCTSTR pszPublishFolder, LPCTSTR pszFileName)
{
   CString strSubFolder = GetPublishSubFolder(pszFileName);
   CreateFolderTree(CString(pszPublishFolder) + strSubFolder);
   if (!strSubFolder.IsEmpty())
      strSubFolder += _T('\\');
   return strSubFolder;
}

int CQuillonExtension::CopyFiles(LPCTSTR pszPublishFolder, LPCTSTR)
{
   PublishAsset(*this, pszPublishFolder, kScriptProbe, kScriptAsset, kScriptType);
   PublishAsset(*this, pszPublishFolder, kStyleProbe, kStyleAsset, kStyleType);
   return 1;
}

int CreateFolderTree(LPCTSTR pszPath)
{
   const CString strPath = pszPath;
   // Creating the drive itself or a folder that exists fails harmlessly on the way down.
   for (int nSlash = strPath.Find(_T('\\'), 1); nSlash >= 0; nSlash = strPath.Find(_T('\\'), nSlash + 1))
      CreateFolder(strPath.Left(nSlash));
   return CreateFolder(strPath) ? 1 : 0;
}

int CopyResourceFile(LPCTSTR pszName, LPCTSTR pszType, LPCTSTR pszFolder)
{
   const void* pData = nullptr;
   DWORD nSize = 0;
   if (!FindModuleResource(pszName, pszType, &pData, &nSize))
      return 1;

   CString strPath = pszFolder;
   strPath.TrimRight(_T('\\'));
   strPath += _T('\\');
   strPath += pszName;
   strPath.MakeLower();
   try
   {
      CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
      file.Write(pData, nSize);
      file.Flush();
      file.Close();
   }
   catch (CFileException* e)
   {
      e->Delete();
      return 0;
   }
   return 1;
}
