// A scratch folder under the Wine prefix's temporary folder, removed with everything in it.
#pragma once

#include "afx/core/CString.h"

#include <windows.h>

#include <string>

// Gives a test a private folder path and wipes whatever is there when the object is created and
// again when it is destroyed. The static helpers look at, count, read and write files at any path.
// CountFiles and RemoveTree both recurse through ForEachEntry, which visits one level at a time.
class CPublishTestFolder
{
public:
   CPublishTestFolder()
   {
      WCHAR szTemp[MAX_PATH] = L"";
      ::GetTempPathW(MAX_PATH, szTemp);
      // The process id keeps test programs running side by side apart. Objects in one process
      // share the path, so only one should be alive at a time. Process 42 gets a folder named
      // chartjs-publish-42.
      m_strPath.Format(_T("%schartjs-publish-%lu\\"), szTemp, ::GetCurrentProcessId());
      RemoveTree(m_strPath);
   }
   ~CPublishTestFolder() { RemoveTree(m_strPath); }
   // A copy's destructor would delete the folder while the original still uses it.
   CPublishTestFolder(const CPublishTestFolder&) = delete;
   CPublishTestFolder& operator=(const CPublishTestFolder&) = delete;

   // The folder's path with a trailing backslash; it does not exist until a test makes it.
   const CString& Path() const { return m_strPath; }

   static bool IsFolder(const CString& strPath)
   {
      const DWORD dwAttributes = ::GetFileAttributesW(strPath);
      // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would report a
      // missing path as a folder.
      return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
   }

   // The number of files in the folder and all folders below it.
   static int CountFiles(const CString& strFolder)
   {
      int nFiles = 0;
      ForEachEntry(strFolder, [&](const CString& strEntry, bool bFolder) {
         // Folders add only what they contain, so empty ones count as nothing, and a missing
         // folder gives 0.
         nFiles += bFolder ? CountFiles(strEntry) : 1;
      });
      return nFiles;
   }

   // The file's bytes; empty when it cannot be read.
   static std::string ReadBytes(const CString& strPath)
   {
      HANDLE hFile = ::CreateFileW(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      if (hFile == INVALID_HANDLE_VALUE)
         return std::string();
      std::string strBytes(::GetFileSize(hFile, nullptr), '\0');
      DWORD dwRead = 0;
      ::ReadFile(hFile, &strBytes[0], static_cast<DWORD>(strBytes.size()), &dwRead, nullptr);
      ::CloseHandle(hFile);
      // Cuts the buffer to what was really read; a failed read gives an empty string.
      strBytes.resize(dwRead);
      return strBytes;
   }

   static void WriteBytes(const CString& strPath, const std::string& strBytes)
   {
      // Replaces an existing file but creates no folders, so the parent folder must exist first.
      HANDLE hFile = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD dwWritten = 0;
      ::WriteFile(hFile, strBytes.data(), static_cast<DWORD>(strBytes.size()), &dwWritten, nullptr);
      ::CloseHandle(hFile);
   }

private:
   template <class TVisit>
   static void ForEachEntry(CString strFolder, TVisit visit)
   {
      strFolder.TrimRight(_T('\\'));
      WIN32_FIND_DATAW data;
      HANDLE hFind = ::FindFirstFileW(strFolder + _T("\\*"), &data);
      if (hFind == INVALID_HANDLE_VALUE)
         return;
      do
      {
         const CString strName = data.cFileName;
         // Without this test RemoveTree would follow ".." and delete the parent folder's contents.
         if (strName != _T(".") && strName != _T(".."))
            visit(strFolder + _T("\\") + strName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
      } while (::FindNextFileW(hFind, &data));
      ::FindClose(hFind);
   }

   static void RemoveTree(const CString& strFolder)
   {
      // RemoveDirectoryW removes only empty folders, so the contents go first, deepest level
      // before the rest.
      ForEachEntry(strFolder, [](const CString& strEntry, bool bFolder) {
         if (bFolder)
            RemoveTree(strEntry);
         else
            ::DeleteFileW(strEntry);
      });
      CString strPath = strFolder;
      strPath.TrimRight(_T('\\'));
      ::RemoveDirectoryW(strPath);
   }

   CString m_strPath;
};
