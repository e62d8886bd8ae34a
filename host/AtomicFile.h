// CAtomicFile: an output file that replaces its target only once every byte of it is on disk.
#pragma once

#include "afx/core/CFile.h"

#include <memory>
#include <vector>

// Writes go to a temporary file beside the target, in the same folder so that the rename
// stays on one volume; Commit flushes and closes it, then renames it over the target.
// Until then the target keeps its old bytes, and a writer killed meanwhile leaves at most
// the temporary file, which the next writer of that target overwrites. Every failure is a
// CFileException naming the target, as CFile raises them; a CArchive stores through it
// as through any CFile. Write goes straight to the system: hand it blocks, not characters.
class CAtomicFile : public CFile
{
public:
   // Opens the temporary file, or throws.
   explicit CAtomicFile(const CString& strTarget);
   // Removes the temporary file unless the target was replaced.
   ~CAtomicFile() override;

   // The temporary file's name for a target.
   static CString GetTempPath(const CString& strTarget);

   // Flushes and closes the temporary file: the last step where a full disk shows.
   void Seal();
   // Seals, then renames over the target.
   void Commit();
   // Drops what was written; the target stays as it was.
   void Discard();

private:
   CString m_strTemp;
   bool m_bSealed = false;
   bool m_bCommitted = false;
};

// Output files that belong together, such as the page texts of one chart: all of them
// replace their targets, or none does when a write fails.
class CAtomicFileSet
{
public:
   // Opens one more file, or throws.
   CAtomicFile& Add(const CString& strTarget);
   // Seals every file before renaming any; only a failed rename, which needs no room on
   // the disk, can leave some targets replaced and the others as they were.
   void CommitAll();

private:
   std::vector<std::unique_ptr<CAtomicFile>> m_arrFiles;
};
