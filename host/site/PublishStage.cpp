// The stage beside an output folder and its move into place (see PublishStage.h).
#include "host/site/PublishStage.h"

#include "host/output/AtomicFile.h"
#include "host/output/HostOutput.h"

#include "afx/core/afxexcept.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

// Builds a site in a stage folder beside the output and moves it into place file by file. Prepare
// empties and makes the stage, the caller writes into it, and Commit moves the files over, deletes
// what the previous list names but this run did not write, and stores the new list. That list is
// the only memory between runs, so it is read before it is replaced. A stage that was not
// committed is deleted by the destructor.
const TCHAR kPublishedListName[] = _T(".chart-host-published");

// Sorts the Windows error into the causes CFileException knows; any other code stays generic. The
// original number travels along, so nothing is lost by the grouping.
void ThrowWin32FileError(unsigned long nError, const CString& strPath)
{
   int nCause = CFileException::generic;
   switch (nError)
   {
   case ERROR_DISK_FULL:
   case ERROR_HANDLE_DISK_FULL:
      nCause = CFileException::diskFull;
      break;
   case ERROR_FILE_NOT_FOUND:
      nCause = CFileException::fileNotFound;
      break;
   case ERROR_PATH_NOT_FOUND:
   case ERROR_INVALID_NAME:
      nCause = CFileException::badPath;
      break;
   case ERROR_ACCESS_DENIED:
   case ERROR_SHARING_VIOLATION:
      nCause = CFileException::accessDenied;
      break;
   }
   AfxThrowFileException(nCause, static_cast<LONG>(nError), strPath);
}

void CreateFolderTree(const CString& strFolder)
{
   // Makes the levels from the top down, as CreateDirectoryW makes only the last one: Z:\a\b is
   // handled as Z:, Z:\a and Z:\a\b. The search starts at 1 so that a leading backslash does not
   // yield an empty level. When no separator is left, the whole path is the last level.
   for (int n = strFolder.Find('\\', 1);; n = strFolder.Find('\\', n + 1))
   {
      const CString strLevel = n < 0 ? strFolder : strFolder.Left(n);
      // A drive ("Z:") is there already, and cannot be made.
      const bool bDrive = strLevel.GetLength() == 2 && strLevel[1] == ':';
      if (!bDrive && !::CreateDirectoryW(strLevel, nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
         ThrowWin32FileError(::GetLastError(), strLevel);
      if (n < 0)
         return;
   }
}

namespace
{
// Calls onEntry(name, bFolder) for every file and folder directly in strFolder.
template <typename TOnEntry>
void ForEachEntry(const CString& strFolder, const TOnEntry& onEntry)
{
   WIN32_FIND_DATAW found;
   const HANDLE hFind = ::FindFirstFileW(strFolder + _T("\\*"), &found);
   // A folder that is missing or cannot be listed counts as empty, so RemoveTree may be called for
   // a stage that does not exist.
   if (hFind == INVALID_HANDLE_VALUE)
      return;
   do
   {
      const CString strName = found.cFileName;
      if (strName != _T(".") && strName != _T(".."))
         onEntry(strName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
   } while (::FindNextFileW(hFind, &found));
   ::FindClose(hFind);
}

// Every file and folder under strFolder, as paths relative to strRoot with "\" between folders.
void ListFiles(const CString& strRoot, const CString& strRelative, std::vector<CString>& arrFiles,
   std::vector<CString>& arrFolders)
{
   const CString strFolder = strRelative.IsEmpty() ? strRoot : strRoot + _T("\\") + strRelative;
   ForEachEntry(strFolder, [&](const CString& strName, bool bFolder) {
      const CString strPath = strRelative.IsEmpty() ? strName : strRelative + _T("\\") + strName;
      if (!bFolder)
         arrFiles.push_back(strPath);
      else
      {
         // Noted before going deeper, so a parent always precedes its subfolders in the list.
         arrFolders.push_back(strPath);
         ListFiles(strRoot, strPath, arrFiles, arrFolders);
      }
   });
}

// Empties the folder first, because RemoveDirectoryW takes only empty ones. Failures are not
// reported; what could not be deleted stays.
void RemoveTree(const CString& strFolder)
{
   ForEachEntry(strFolder, [&](const CString& strName, bool bFolder) {
      const CString strPath = strFolder + _T("\\") + strName;
      if (bFolder)
         RemoveTree(strPath);
      else
         ::DeleteFileW(strPath);
   });
   ::RemoveDirectoryW(strFolder);
}

// Ignores case as Windows file names do. If the list has Index.html and this run wrote index.html,
// both are one file, and an exact comparison would delete the page just written.
bool Contains(const std::vector<CString>& arrNames, const CString& strName)
{
   return std::any_of(arrNames.begin(), arrNames.end(), [&](const CString& str) { return str.CompareNoCase(strName) == 0; });
}

// A listed path that is relative and has no ".." level; the list is a file anyone can edit.
bool StaysInside(const CString& strRelative)
{
   return !strRelative.IsEmpty() && strRelative[0] != '\\' && strRelative.Find(':') < 0
      && (_T("\\") + strRelative + _T("\\")).Find(_T("\\..\\")) < 0;
}

// The list of the last run, one relative path a line; empty when there is none.
CStringArray ReadList(const CString& strFile)
{
   CStringArray arrFiles;
   if (::GetFileAttributesW(strFile) == INVALID_FILE_ATTRIBUTES)
      return arrFiles;
   const std::string strText = ReadFileBytes(strFile);
   for (std::size_t nStart = 0; nStart < strText.size();)
   {
      std::size_t nEnd = strText.find('\n', nStart);
      if (nEnd == std::string::npos)
         nEnd = strText.size();
      CString strLine = FromUtf8(strText.substr(nStart, nEnd - nStart));
      // Converted before the check, which looks for backslashes only.
      strLine.Replace('/', '\\');
      if (StaysInside(strLine))
         arrFiles.Add(strLine);
      nStart = nEnd + 1;
   }
   return arrFiles;
}

void WriteList(const CString& strFile, const std::vector<CString>& arrFiles)
{
   std::string strText;
   for (CString strLine : arrFiles)
   {
      strLine.Replace('\\', '/');
      strText += ToUtf8(strLine) + "\n";
   }
   CAtomicFile file(strFile, CAtomicFile::durableRegenerable);
   file.Write(strText.data(), static_cast<UINT>(strText.size()));
   file.Commit();
}
}  // namespace

// strOut must not end in a separator: Z:\site gets the stage Z:\site.partial beside it, but with a
// trailing backslash the stage would lie inside the output.
CPublishStage::CPublishStage(const CString& strOut) : m_strOut(strOut), m_strStage(strOut + _T(".partial"))
{
}

CPublishStage::~CPublishStage()
{
   if (!m_bCommitted)
      RemoveTree(m_strStage);
}

void CPublishStage::Prepare()
{
   // Commit moves whatever the stage holds, so a leftover file would be published with the new
   // ones.
   RemoveTree(m_strStage);
   CreateFolderTree(m_strStage);
}

void CPublishStage::Commit(CStringArray& arrRemoved)
{
   std::vector<CString> arrWritten;
   std::vector<CString> arrFolders;
   ListFiles(m_strStage, CString(), arrWritten, arrFolders);
   // The list reads the same after every run of the same site.
   std::sort(arrWritten.begin(), arrWritten.end());
   // Needed even when the stage holds no files, since the list is written here.
   CreateFolderTree(m_strOut);
   // Folders come before what they hold; an empty one is a chart's publish folder.
   for (const CString& strFolder : arrFolders)
      CreateFolderTree(m_strOut + _T("\\") + strFolder);
   for (const CString& strFile : arrWritten)
   {
      const CString strTarget = m_strOut + _T("\\") + strFile;
      // A plain rename within one volume, as the stage lies beside the output. A failure throws at
      // once; files moved before it stay in the output, and the old list stays in place.
      if (!::MoveFileExW(m_strStage + _T("\\") + strFile, strTarget, MOVEFILE_REPLACE_EXISTING))
         ThrowWin32FileError(::GetLastError(), strTarget);
      ::DeleteFileW(CAtomicFile::GetTempPath(strTarget));
   }
   const CString strList = m_strOut + _T("\\") + kPublishedListName;
   const CStringArray arrListed = ReadList(strList);
   for (int i = 0; i < arrListed.GetSize(); ++i)
   {
      // With index.html and old.html listed and only index.html written, old.html is deleted and
      // reported. A file that is already gone or cannot be deleted is not reported.
      if (!Contains(arrWritten, arrListed[i]) && ::DeleteFileW(m_strOut + _T("\\") + arrListed[i]))
         arrRemoved.Add(arrListed[i]);
   }
   WriteList(strList, arrWritten);
   m_bCommitted = true;
   RemoveTree(m_strStage);
}
