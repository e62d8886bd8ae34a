// A site written beside its output folder and put in place only once whole.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

// The pages and files of a build or publish go into a folder beside the output (OUT.partial),
// so that a full disk or a killed run leaves the output as it was. Commit moves them in, which
// needs no room on the disk, and removes what the last run wrote there that this one did not
// write again; the output folder keeps a list of what was written, and files it does not list
// are never touched.
class CPublishStage
{
public:
   explicit CPublishStage(const CString& strOut);
   // Removes the stage unless it was committed.
   ~CPublishStage();
   CPublishStage(const CPublishStage&) = delete;
   CPublishStage& operator=(const CPublishStage&) = delete;

   // Removes what a killed run left in the stage, and makes it; throws CFileException.
   void Prepare();
   // The folder to write into.
   const CString& GetFolder() const { return m_strStage; }
   // Moves every file into the output folder over the one there, with the leftover of an
   // earlier killed writer of that file, removes the files of the last run's list that this
   // run did not write, and writes the new list; arrRemoved learns their paths, relative to
   // the output. Throws CFileException.
   void Commit(CStringArray& arrRemoved);

private:
   CString m_strOut;
   CString m_strStage;
   bool m_bCommitted = false;
};

// The file in the output folder that lists what the last build or publish wrote there.
extern const TCHAR kPublishedListName[];
// Makes a folder and every folder above it; throws CFileException naming it when it cannot.
void CreateFolderTree(const CString& strFolder);
// Throws the CFileException for a Win32 error of the file calls on strPath.
[[noreturn]] void ThrowWin32FileError(unsigned long nError, const CString& strPath);
