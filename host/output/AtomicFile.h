// CAtomicFile: an output file that replaces its target only once every byte of it is written.
#pragma once

#include "afx/core/CFile.h"

#include <memory>
#include <vector>

// Writes go to a temporary file beside the target, in the same folder so that the rename
// stays on one volume; Commit closes it, then renames it over the target.
// Until then the target keeps its old bytes, and a writer killed meanwhile leaves at most
// the temporary file, which the next writer of that target overwrites. Every failure is a
// CFileException naming the target, as CFile raises them; a CArchive stores through it
// as through any CFile. Write goes straight to the system: hand it blocks, not characters.
class CAtomicFile : public CFile
{
public:
   // Whether Commit first waits until the bytes are on the disk, so that not even a power
   // failure loses them: the author's own data needs it. Page texts and pictures, which the
   // next run makes again, need only never be seen cut, which the rename after a whole,
   // checked write gives; waiting took most of the time of a run over many small charts.
   enum Durability
   {
      durableOnDisk,
      durableRegenerable,
   };

   // Opens the temporary file, or throws.
   explicit CAtomicFile(const CString& strTarget, Durability nDurability = durableOnDisk);
   // Removes the temporary file unless the target was replaced.
   ~CAtomicFile() override;

   // The temporary file's name for a target.
   static CString GetTempPath(const CString& strTarget);

   // Flushes (when durable) and closes the temporary file: the last step where a full
   // disk shows.
   void Seal();
   // Seals, then renames over the target.
   void Commit();
   // Drops what was written; the target stays as it was.
   void Discard();

private:
   CString m_strTemp;
   const Durability m_nDurability;
   bool m_bSealed = false;
   bool m_bCommitted = false;
};

// Output files that belong together, such as the page texts of one chart: all of them
// replace their targets, or none does when a write fails.
class CAtomicFileSet
{
public:
   explicit CAtomicFileSet(CAtomicFile::Durability nDurability = CAtomicFile::durableOnDisk)
      : m_nDurability(nDurability)
   {
   }

   // Opens one more file, or throws.
   CAtomicFile& Add(const CString& strTarget);
   // The bytes written into the files so far.
   ULONGLONG GetLength() const;
   // Seals every file before renaming any; only a failed rename, which needs no room on
   // the disk, can leave some targets replaced and the others as they were.
   void CommitAll();

private:
   const CAtomicFile::Durability m_nDurability;
   std::vector<std::unique_ptr<CAtomicFile>> m_arrFiles;
};
