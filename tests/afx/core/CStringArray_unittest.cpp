// CStringArray's stored form: the count in both widths, and loads that replace or stop short.
#include "afx/core/CArchive.h"
#include "afx/core/CMemFile.h"
#include "afx/core/CStringArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Stores arrays to bytes and loads them back, whole or cut, to pin the count's width and what a
// load leaves in the array. The load helper answers the exception's cause, or -1 when there was
// none.
std::vector<BYTE> Store(CStringArray& arr)
{
   CMemFile file;
   CArchive ar(&file, CArchive::store);
   arr.Serialize(ar);
   // Flushes the buffered bytes before the length is taken.
   ar.Close();
   std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
   file.SeekToBegin();
   file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
   return bytes;
}

int Load(CStringArray& arr, const std::vector<BYTE>& bytes)
{
   CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
   CArchive ar(&file, CArchive::load);
   try
   {
      arr.Serialize(ar);
   }
   catch (CArchiveException* e)
   {
      const int cause = e->m_cause;
      e->Delete();
      return cause;
   }
   return -1;
}
}  // namespace

TEST(CStringArray, LongArrayUsesTheWideCount)
{
   CStringArray arr;
   for (int i = 0; i < 0x10000; ++i)
      arr.Add(i == 0x8000 ? CString(_T("mid")) : CString());
   const std::vector<BYTE> bytes = Store(arr);
   // Six bytes of count, a four-byte header for each text, and two bytes for each character of
   // "mid".
   ASSERT_EQ(6u + 0x10000u * 4u + 3u * 2u, bytes.size());
   EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}), std::vector<BYTE>(bytes.begin(), bytes.begin() + 6));

   CStringArray loaded;
   // Loading must replace this element, not append after it.
   loaded.Add(_T("previous"));
   ASSERT_EQ(-1, Load(loaded, bytes));
   ASSERT_EQ(0x10000, loaded.GetSize());
   EXPECT_TRUE(loaded[0].IsEmpty());
   EXPECT_TRUE(loaded[0x8000] == _T("mid"));
}

TEST(CStringArray, CutLoadKeepsTheElementsRead)
{
   CStringArray arr;
   arr.Add(_T("a"));
   arr.Add(_T("b"));
   arr.Add(_T("c"));
   std::vector<BYTE> bytes = Store(arr);
   // Of 2 + 3 * 6 = 20 bytes 19 remain, so the cut falls inside the character "c".
   bytes.resize(bytes.size() - 1);
   CStringArray loaded;
   EXPECT_EQ(CArchiveException::endOfFile, Load(loaded, bytes));
   // The size counts the two complete elements, not the stored three.
   ASSERT_EQ(2, loaded.GetSize());
   EXPECT_TRUE(loaded[1] == _T("b"));
}
