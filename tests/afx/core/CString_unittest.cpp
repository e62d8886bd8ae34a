// CString: the editing, searching and formatting operations the generators lean on.
#include "afx/core/CString.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

// Formats, edits and searches short strings and compares the results with literals. The format
// cases build their strings in lambdas that run while the table is filled, and the loop below
// compares them afterwards. The editing test puts one string through a chain of calls, so an
// expectation depends on the edits above it. The last test writes through a raw buffer and has to
// hand it back before it reads the string again.
TEST(CString, FormatCoversTheConversionsInUse)
{
   const struct
   {
      CString strActual;
      const TCHAR* pszExpected;
   } cases[] = {
      {[] { CString s; s.Format(_T("%d|%5d|%-3d|%05d"), -5, 42, 7, 3); return s; }(), _T("-5|   42|7  |00003")},
      {[] { CString s; s.Format(_T("#%02X%02X%02X"), 0x99, 0x6, 0x33); return s; }(), _T("#990633")},
      {[] { CString s; s.Format(_T("rgba(%d,%d,%d,%0.2f)|%g"), 1, 2, 3, 2.0 / 3, 1.5); return s; }(), _T("rgba(1,2,3,0.67)|1.5")},
      {[] { CString s; s.Format(_T("[%s][%5s][%-4s][%.2s]"), _T("\u00E9x"), _T("ab"), _T("c"), _T("xyz")); return s; }(), _T("[\u00E9x][   ab][c   ][xy]")},
      {[] { CString s; s.Format(_T("%S %c %u %x %%"), "nar", 'Z', 4000000000u, 255u); return s; }(), _T("nar Z 4000000000 ff %")},
      {[] { CString s(_T("a")); s.AppendFormat(_T("%d"), 12); return s; }(), _T("a12")},
   };
   for (const auto& c : cases)
      EXPECT_TRUE(c.strActual == c.pszExpected) << AfxUtf16ToUtf8(c.strActual);
}

TEST(CString, EditingAndSearching)
{
   CString s(_T("  \t a;b;;c \r\n"));
   s.Trim();
   EXPECT_TRUE(s == _T("a;b;;c"));
   EXPECT_EQ(1, s.Find(';'));
   // The search starts at index 2, past the separator at 1, so the next one is at 3.
   EXPECT_EQ(3, s.Find(';', 2));
   EXPECT_EQ(3, s.Find(_T(";;")));
   EXPECT_EQ(-1, s.Find(';', 99));
   EXPECT_EQ(4, s.ReverseFind(';'));
   EXPECT_TRUE(s.Mid(2) == _T("b;;c"));
   EXPECT_TRUE(s.Mid(2, 1) == _T("b"));
   EXPECT_TRUE(s.Mid(10).IsEmpty());
   EXPECT_TRUE(s.Left(99) == s);
   EXPECT_TRUE(s.Right(2) == _T(";c"));
   EXPECT_EQ(2, s.Replace(_T(";;"), _T("|")) + s.Replace(';', ','));
   EXPECT_TRUE(s == _T("a,b|c"));
   EXPECT_EQ(1, s.Remove('|'));
   s.Insert(0, _T(">"));
   // The string is ">a,bc" here; two characters from index 1, "a,", go and ">bc" remains.
   s.Delete(1, 2);
   EXPECT_TRUE(s == _T(">bc"));

   CString q(_T("'\"x\"'"));
   q.Trim(_T("'\""));
   EXPECT_TRUE(q == _T("x"));
   EXPECT_EQ(0, CString(_T("\u00C9TAT")).CompareNoCase(_T("\u00E9tat")));
   EXPECT_LT(CString(_T("a")).Compare(_T("b")), 0);
}

TEST(CString, BufferAccess)
{
   CString s;
   LPTSTR p = s.GetBuffer(8);
   p[0] = 'o';
   p[1] = 'k';
   p[2] = 0;
   // No length is passed, so the new length comes from the null written at p[2]: 2, not the 8
   // asked for.
   s.ReleaseBuffer();
   EXPECT_TRUE(s == _T("ok"));
   EXPECT_EQ(2, s.GetLength());
}
