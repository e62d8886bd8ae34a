// CAtomicFile and CAtomicFileSet: the target changes only when the whole new file is written.
#include "host/output/AtomicFile.h"

#include "afx/core/CArchive.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Each test uses file names of its own in this folder, so that no test finds what another one
// left.
std::string TempPath(const char* pszName)
{
   return std::string(CHARTJS_BINARY_DIR) + "/" + pszName;
}

CString Wide(const std::string& str)
{
   return AfxUtf8ToUtf16(str.c_str());
}

void WriteBytes(const std::string& strPath, const std::string& strBytes)
{
   // The stream is a temporary that closes at the end of the statement, so the bytes are on file
   // before the caller goes on.
   std::ofstream(strPath, std::ios::binary) << strBytes;
}

// The file's bytes, or "(none)" when it does not exist.
std::string ReadBytes(const std::string& strPath)
{
   // An empty file gives an empty string, which keeps it apart from a missing one.
   std::ifstream in(strPath, std::ios::binary);
   if (!in)
      return "(none)";
   return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempOf(const std::string& strPath)
{
   // Must stay the name that CAtomicFile gives its temporary file. With another suffix the checks
   // for "(none)" would look at a path nobody writes and pass without testing anything.
   return strPath + ".partial";
}
}  // namespace

TEST(CAtomicFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile)
{
   const std::string strPath = TempPath("atomic_commit.bin");
   WriteBytes(strPath, "old bytes");
   {
      CAtomicFile file(Wide(strPath));
      file.Write("new ", 4);
      // Read while the writer is still open, with 4 of the 9 bytes handed over.
      EXPECT_EQ("old bytes", ReadBytes(strPath)) << "the target changed before the commit";
      file.Write("bytes", 5);
      file.Commit();
   }
   EXPECT_EQ("new bytes", ReadBytes(strPath));
   EXPECT_EQ("(none)", ReadBytes(TempOf(strPath)));
   std::remove(strPath.c_str());
}

TEST(CAtomicFile, AnUncommittedFileLeavesTheOldTargetOrNone)
{
   struct Case
   {
      const char* pszName;
      bool bOldTarget;
   };
   for (const Case& c : {Case{"atomic_keep.bin", true}, Case{"atomic_none.bin", false}})
   {
      const std::string strPath = TempPath(c.pszName);
      if (c.bOldTarget)
         WriteBytes(strPath, "old bytes");
      {
         CAtomicFile file(Wide(strPath));
         file.Write("new bytes", 9);
         // Sealed but not committed when the block ends: the destructor has to drop the temporary
         // file, and Seal alone must not touch the target.
         file.Seal();
      }
      EXPECT_EQ(c.bOldTarget ? "old bytes" : "(none)", ReadBytes(strPath)) << c.pszName;
      EXPECT_EQ("(none)", ReadBytes(TempOf(strPath))) << c.pszName;
      std::remove(strPath.c_str());
   }
}

TEST(CAtomicFile, AnArchiveStoreThatFailsKeepsTheOldRecord)
{
   const std::string strPath = TempPath("atomic_archive.rec");
   WriteBytes(strPath, "old record");
   try
   {
      CAtomicFile file(Wide(strPath));
      // Declared after the file, so unwinding destroys the archive first, while the file it points
      // to still exists.
      CArchive ar(&file, CArchive::store);
      ar << 100 << CString(_T("half a record"));
      AfxThrowArchiveException(CArchiveException::generic, Wide(strPath));
   }
   catch (CException* e)
   {
      // MFC exceptions are thrown as pointers, and the handler that ends one has to free it with
      // Delete.
      e->Delete();
   }
   EXPECT_EQ("old record", ReadBytes(strPath));
   EXPECT_EQ("(none)", ReadBytes(TempOf(strPath)));
   std::remove(strPath.c_str());
}

TEST(CAtomicFile, AStaleTemporaryFileOfAKilledWriterIsOverwritten)
{
   const std::string strPath = TempPath("atomic_stale.bin");
   // The leftover is longer than the three new bytes, so a writer that opened it without
   // truncating would leave its tail after "new".
   WriteBytes(TempOf(strPath), "left by a killed writer, longer than the new bytes");
   {
      CAtomicFile file(Wide(strPath));
      file.Write("new", 3);
      file.Commit();
   }
   EXPECT_EQ("new", ReadBytes(strPath));
   std::remove(strPath.c_str());
}

TEST(CAtomicFile, ATargetThatCannotBeOpenedIsNamedInTheError)
{
   const std::string strPath = TempPath("no-such-folder/atomic.bin");
   try
   {
      CAtomicFile file(Wide(strPath));
      // FAIL returns from the test, and is reached only if the constructor did not throw.
      FAIL() << "opened a file in a missing folder";
   }
   catch (CFileException* e)
   {
      // The error has to carry the target's path as the caller gave it, not the path of the
      // temporary file.
      EXPECT_EQ(Wide(strPath), e->m_strFileName);
      e->Delete();
   }
}

TEST(CAtomicFileSet, NoTargetChangesWhenOneFileOfTheSetFails)
{
   const std::string strFirst = TempPath("atomic_set.html");
   WriteBytes(strFirst, "old html");
   try
   {
      // The set lives inside the try block, so it is destroyed, and its temporary files with it,
      // before the checks below.
      CAtomicFileSet files;
      files.Add(Wide(strFirst)).Write("new html", 8);
      // The test accepts the exception from this Add or from CommitAll; in both cases the first
      // file, already written in full, must not reach its target.
      files.Add(Wide(TempPath("no-such-folder/atomic_set.js")));
      files.CommitAll();
      FAIL() << "a set with a file in a missing folder was committed";
   }
   catch (CFileException* e)
   {
      e->Delete();
   }
   EXPECT_EQ("old html", ReadBytes(strFirst));
   EXPECT_EQ("(none)", ReadBytes(TempOf(strFirst)));
   std::remove(strFirst.c_str());
}

TEST(CAtomicFileSet, CommitAllReplacesEveryTarget)
{
   const std::string strFirst = TempPath("atomic_all.css");
   // Only the first target is given old bytes, so the set both replaces a file and creates one.
   const std::string strSecond = TempPath("atomic_all.js");
   WriteBytes(strFirst, "old css");
   {
      CAtomicFileSet files;
      files.Add(Wide(strFirst)).Write("new css", 7);
      files.Add(Wide(strSecond)).Write("new js", 6);
      files.CommitAll();
   }
   EXPECT_EQ("new css", ReadBytes(strFirst));
   EXPECT_EQ("new js", ReadBytes(strSecond));
   std::remove(strFirst.c_str());
   std::remove(strSecond.c_str());
}
