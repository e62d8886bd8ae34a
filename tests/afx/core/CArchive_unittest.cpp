// CArchive: byte layout of numbers, counts and texts, both text forms, and end-of-data errors.
#include "afx/core/CArchive.h"
#include "afx/core/CMemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Checks the archive's stored bytes against literal byte lists and reads them back. One helper
// captures what a storing archive writes to a memory file; another runs a read over given bytes
// and turns an exception into its cause, with -1 for none. The tests combine the two, so that the
// layout is pinned independently of the round trip.
typedef std::vector<BYTE> Bytes;

Bytes Store(const std::function<void(CArchive&)>& write)
{
   CMemFile file;
   {
      CArchive ar(&file, CArchive::store);
      write(ar);
      // Closing flushes the archive's buffer; the file's length is right only after that.
      ar.Close();
   }
   Bytes bytes(static_cast<size_t>(file.GetLength()));
   file.SeekToBegin();
   file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
   return bytes;
}

// Runs read over the bytes and answers the cause of the CArchiveException it raised,
// or -1 when it raised none.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
   CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
   CArchive ar(&file, CArchive::load);
   try
   {
      read(ar);
   }
   catch (CArchiveException* e)
   {
      // The cause is copied out first, since Delete frees the exception.
      const int cause = e->m_cause;
      e->Delete();
      return cause;
   }
   return -1;
}

// For bytes that must load without an exception; a raised one fails the test here, and the text
// read so far is still returned.
CString LoadText(const Bytes& bytes)
{
   CString str;
   EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> str; }));
   return str;
}

Bytes Concat(Bytes head, const Bytes& tail)
{
   head.insert(head.end(), tail.begin(), tail.end());
   return head;
}

// Spells out each character as two bytes, low byte first: 0x3B1 gives B1 03.
Bytes Utf16Units(const CString& str)
{
   Bytes bytes;
   for (int i = 0; i < str.GetLength(); ++i)
   {
      bytes.push_back(static_cast<BYTE>(str[i] & 0xFF));
      bytes.push_back(static_cast<BYTE>(str[i] >> 8));
   }
   return bytes;
}
}  // namespace

TEST(CArchive, NumbersAreLittleEndian)
{
   const Bytes bytes = Store([](CArchive& ar) {
      ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << -2 << static_cast<COLORREF>(0x00CC8844);
   });
   // By item: AB, then 34 12, then -2 as FE FF FF FF, then the colour as 44 88 CC 00.
   EXPECT_EQ((Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x44, 0x88, 0xCC, 0x00}), bytes);

   BYTE by = 0;
   WORD w = 0;
   int n = 0;
   COLORREF clr = 0;
   EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> by >> w >> n >> clr; }));
   EXPECT_EQ(0xAB, by);
   EXPECT_EQ(0x1234, w);
   EXPECT_EQ(-2, n);
   EXPECT_EQ(0x00CC8844u, clr);
}

TEST(CArchive, CountsUseTheEscapedFormFromFFFF)
{
   // Up to 0xFFFE a count takes two bytes. 0xFFFF is the escape, so that count itself already
   // needs the escape plus four bytes.
   const struct
   {
      DWORD nCount;
      Bytes bytes;
   } cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
   };
   for (const auto& c : cases)
   {
      EXPECT_EQ(c.bytes, Store([&](CArchive& ar) { ar.WriteCount(c.nCount); })) << c.nCount;
      DWORD nRead = 0;
      EXPECT_EQ(-1, LoadCause(c.bytes, [&](CArchive& ar) { nRead = ar.ReadCount(); }));
      EXPECT_EQ(c.nCount, nRead);
   }
}

TEST(CArchive, TextLengthFormsAndRoundTrip)
{
   // FF FE FF marks a Unicode text; the length follows in one byte up to 254, else FF and two
   // bytes, else FF FF FF and four bytes. The two-byte form stops at 0xFFFD, one short of the
   // count's limit, because the word 0xFFFE belongs to the Unicode mark.
   const struct
   {
      int nLength;
      Bytes header;
   } cases[] = {
      {0, {0xFF, 0xFE, 0xFF, 0x00}},
      {1, {0xFF, 0xFE, 0xFF, 0x01}},
      {254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
   };
   for (const auto& c : cases)
   {
      CString str;
      // Every seventh character is a Greek alpha, whose high byte is not zero, so a lost or
      // swapped byte shows up.
      for (int i = 0; i < c.nLength; ++i)
         str += static_cast<TCHAR>(i % 7 == 0 ? 0x3B1 : 0x41 + i % 26);
      const Bytes bytes = Store([&](CArchive& ar) { ar << str; });
      EXPECT_EQ(Concat(c.header, Utf16Units(str)), bytes) << c.nLength;
      EXPECT_TRUE(LoadText(bytes) == str) << c.nLength;
   }
}

TEST(CArchive, ReadsTextsWithoutTheUnicodeMarkAsAnsi)
{
   EXPECT_TRUE(LoadText(Bytes{0x03, 'a', 'b', 'c'}) == _T("abc"));
   EXPECT_TRUE(LoadText(Bytes{0x00}).IsEmpty());
   // FF announces a two-byte length, and 2C 01 is 0x012C, or 300.
   Bytes longText{0xFF, 0x2C, 0x01};
   longText.resize(3 + 300, 'x');
   EXPECT_TRUE(LoadText(longText) == CString(_T('x'), 300));
   // FF, then the word FFFF, leads to the four-byte length 2.
   Bytes hugeForm{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k'};
   EXPECT_TRUE(LoadText(hugeForm) == _T("ok"));
   // é is the same byte in every Western ANSI code page.
   EXPECT_TRUE(LoadText(Bytes{0x02, 0xE9, 't'}) == _T("\u00E9t"));
}

TEST(CArchive, ReadingPastTheEndRaisesEndOfFile)
{
   int n = 0;
   CString str;
   // The cuts fall inside a number, inside the characters, inside the Unicode mark and after a
   // count's escape.
   const struct
   {
      Bytes bytes;
      std::function<void(CArchive&)> read;
   } cases[] = {
      {{0x01, 0x02, 0x03}, [&](CArchive& ar) { ar >> n; }},
      {{0xFF, 0xFE, 0xFF, 0x05, 'a', 0}, [&](CArchive& ar) { ar >> str; }},
      {{0xFF, 0xFE}, [&](CArchive& ar) { ar >> str; }},
      {{0xFF, 0xFF}, [&](CArchive& ar) { ar.ReadCount(); }},
      // Lengths claiming about four billion characters, with almost nothing behind.
      {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, [&](CArchive& ar) { ar >> str; }},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [&](CArchive& ar) { ar >> str; }},
   };
   for (const auto& c : cases)
      EXPECT_EQ(CArchiveException::endOfFile, LoadCause(c.bytes, c.read));
}

// The cause names the mode the archive is in: reading from a storing one gives writeOnly, writing
// to a loading one gives readOnly.
TEST(CArchive, RefusesTheWrongDirection)
{
   CMemFile file;
   CArchive storing(&file, CArchive::store);
   int n = 0;
   try
   {
      storing >> n;
      ADD_FAILURE() << "reading a storing archive";
   }
   catch (CArchiveException* e)
   {
      EXPECT_EQ(CArchiveException::writeOnly, e->m_cause);
      e->Delete();
   }
   EXPECT_EQ(CArchiveException::readOnly, LoadCause(Bytes{}, [](CArchive& ar) { ar << 1; }));
}

TEST(CArchive, ItemsSpanningBufferRefillsReadWhole)
{
   // The items take 4 + 6 + 4 = 14 bytes.
   const Bytes bytes = Store([](CArchive& ar) { ar << 7 << CString(_T("x")) << 9; });
   CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
   CArchive ar(&file, CArchive::load, 16);
   int a = 0, b = 0;
   CString str;
   ar >> a >> str >> b;
   EXPECT_EQ(7, a);
   EXPECT_TRUE(str == _T("x"));
   EXPECT_EQ(9, b);
   BYTE extra;
   // A raw Read at the end answers 0 bytes, where the >> operators raise endOfFile.
   EXPECT_EQ(0u, ar.Read(&extra, 1));
}
