// CFile and CMemFile: reading, writing, seeking, lengths and the failures of opening.
#include "afx/core/CFile.h"
#include "afx/core/CMemFile.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace
{
// Runs one sequence of writes, seeks and reads over both a disk file and a memory file, so that
// the two must behave alike. Separate tests cover what differs: opening, sharing and access modes
// on disk, and attached read-only bytes in memory. Disk files are created under the build folder.
CString TempPath(const char* pszName)
{
   return AfxUtf8ToUtf16((std::string(CHARTJS_BINARY_DIR) + "/" + pszName).c_str());
}

// Writes, seeks and reads back through any CFile.
void ExerciseFile(CFile& file)
{
   file.Write("hello world", 11);
   EXPECT_EQ(11u, file.GetLength());
   // 11 - 5 = 6, the position of the "w" that the next write replaces.
   EXPECT_EQ(6u, file.Seek(-5, CFile::end));
   file.Write("W", 1);
   // Still 11: writing inside the file overwrites and does not lengthen it.
   EXPECT_EQ(11u, file.SeekToEnd());
   file.SeekToBegin();
   char buf[32] = {};
   // One byte less than the buffer keeps a terminating zero for the text comparison.
   EXPECT_EQ(11u, file.Read(buf, sizeof buf - 1));
   EXPECT_STREQ("hello World", buf);
   // Reading at the end gives 0 and raises nothing.
   EXPECT_EQ(0u, file.Read(buf, 4));
   EXPECT_EQ(2u, file.Seek(2, CFile::begin));
   // Counted from the current position: 2 + 3 = 5.
   EXPECT_EQ(5u, file.Seek(3, CFile::current));
   EXPECT_EQ(5u, file.GetPosition());
}
}  // namespace

TEST(CFile, WritesSeeksAndReadsADiskFile)
{
   const CString strPath = TempPath("cfile_unittest.bin");
   {
      CFile file(strPath, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
      ExerciseFile(file);
      file.Close();
      EXPECT_FALSE(file.IsOpen());
   }
   CFile file;
   ASSERT_TRUE(file.Open(strPath, CFile::modeRead));
   EXPECT_EQ(11u, file.GetLength());
   try
   {
      // The file was opened with modeRead alone, so the write must raise an exception.
      file.Write("x", 1);
      ADD_FAILURE() << "writing a file opened for reading";
   }
   catch (CFileException* e)
   {
      e->Delete();
   }
   file.Close();
   std::remove(AfxUtf16ToUtf8(strPath).c_str());
}

TEST(CFile, OpeningAMissingFileFails)
{
   const CString strPath = TempPath("no such folder/missing.csv");
   CFile file;
   CFileException e;
   EXPECT_FALSE(file.Open(strPath, CFile::modeRead, &e));
   EXPECT_FALSE(file.IsOpen());
   // The folder is missing as well as the file, so either cause is accepted.
   EXPECT_TRUE(e.m_cause == CFileException::fileNotFound || e.m_cause == CFileException::badPath) << e.m_cause;
   EXPECT_TRUE(e.m_strFileName == strPath);
   EXPECT_FALSE(e.GetMessageText().IsEmpty());
   try
   {
      // Open reports failure by its result, the constructor by throwing; both must give the same
      // cause.
      CFile thrown(strPath, CFile::modeRead);
      ADD_FAILURE() << "the constructor opened a missing file";
   }
   catch (CFileException* pe)
   {
      EXPECT_EQ(e.m_cause, pe->m_cause);
      pe->Delete();
   }
}

#ifdef _WIN32
TEST(CFile, NoShareFlagLocksOthersOut)
{
   const CString strPath = TempPath("cfile_share.csv");
   CFile holder(strPath, CFile::modeCreate | CFile::modeWrite);
   CFile other;
   // The holder named no share mode, so even a reader is kept out until it closes.
   EXPECT_FALSE(other.Open(strPath, CFile::modeRead));
   holder.Close();
   EXPECT_TRUE(other.Open(strPath, CFile::modeRead));
   other.Close();
   CFile shared(strPath, CFile::modeRead | CFile::shareDenyNone);
   // Two readers get along when both pass shareDenyNone.
   EXPECT_TRUE(other.Open(strPath, CFile::modeRead | CFile::shareDenyNone));
   other.Close();
   shared.Close();
   _wremove(strPath);
}
#endif

TEST(CMemFile, BehavesLikeAFile)
{
   CMemFile file;
   ExerciseFile(file);
}

TEST(CMemFile, AttachedBytesAreReadOnly)
{
   const BYTE bytes[] = {1, 2, 3};
   CMemFile file(bytes, sizeof bytes);
   BYTE buf[4] = {};
   // Four bytes are asked for, but only the three attached ones arrive.
   EXPECT_EQ(3u, file.Read(buf, 4));
   EXPECT_EQ(0, std::memcmp(bytes, buf, 3));
   try
   {
      file.Write(buf, 1);
      ADD_FAILURE() << "wrote into the caller's bytes";
   }
   catch (CFileException* e)
   {
      e->Delete();
   }
   try
   {
      // 3 - 4 would be position -1, which is refused with badSeek.
      file.Seek(-4, CFile::end);
      ADD_FAILURE() << "seeked before the start";
   }
   catch (CFileException* e)
   {
      EXPECT_EQ(CFileException::badSeek, e->m_cause);
      e->Delete();
   }
}
