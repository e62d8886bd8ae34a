// The arrays written side by side into one text: whatever the plans and moves, the joined
// text is each array's own text in turn.
#include "codegen/DataArrayText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
const CString kBefore = _T("   var labels = [");

// How many units array nArray gets from part nPart of a source of nParts.
typedef std::function<int(size_t nArray, int nPart, int nParts)> PartLength;

struct CRegionCase
{
   const char* pszName;
   size_t nArrays;
   int nParts;
   // Whether the source tells the arrays how far it has got.
   bool bProgress;
   PartLength length;
   // The part before which everything written is dropped; -1 for none.
   int nDropBefore;
};

// Units that tell array, part and place apart, so that a piece out of place shows.
CString PartText(size_t nArray, int nPart, int nLength)
{
   CString str;
   for (int i = 0; i < nLength; ++i)
      str += static_cast<TCHAR>('A' + nArray * 5 + (nPart * 3 + i) % 26);
   return str;
}

// Writes the case part by part, each array's piece at once, and answers the joined text;
// strExpected is what it must be.
CString WriteCase(const CRegionCase& c, CString& strExpected)
{
   CString strText = kBefore;
   CArrayRegions regions(strText, c.nArrays);
   std::vector<CString> arrWritten(c.nArrays);
   for (int nPart = 0; nPart < c.nParts; ++nPart)
   {
      if (nPart == c.nDropBefore)
      {
         regions.Drop();
         arrWritten.assign(c.nArrays, CString());
      }
      for (size_t i = 0; i < c.nArrays; ++i)
      {
         const CString strPiece = PartText(i, nPart, c.length(i, nPart, c.nParts));
         regions.Append(i, strPiece, strPiece.GetLength());
         arrWritten[i] += strPiece;
      }
      if (c.bProgress)
         regions.OnProgress(static_cast<ULONGLONG>(nPart) + 1, static_cast<ULONGLONG>(c.nParts));
   }
   std::vector<CString> arrAfter;
   strExpected = kBefore;
   for (size_t i = 0; i < c.nArrays; ++i)
   {
      arrAfter.push_back(_T("];\r\n") + CString('0' + static_cast<int>(i), 1 + static_cast<int>(i)) + _T(" = ["));
      strExpected += arrWritten[i] + arrAfter.back();
   }
   regions.Join(arrAfter);
   return strText;
}

int Steady(size_t nArray, int, int)
{
   static const int kLengths[] = {16, 6, 7, 9, 3, 12, 1, 5};
   return kLengths[nArray % 8];
}

// Rooms double while nothing tells how far the source has got, shrink when an array turns
// out shorter than planned and grow when it turns out longer; arrays move up and down,
// by less than their length too.
const CRegionCase kCases[] = {
   {"no progress", 3, 400, false, Steady, -1},
   {"steady", 3, 5000, true, Steady, -1},
   {"one array", 1, 500, true, Steady, -1},
   {"many arrays", 8, 3000, true, Steady, -1},
   {"first grows later", 3, 5000, true, [](size_t n, int p, int) { return n == 0 && p > 1500 ? 40 : Steady(n, p, 0); },
      -1},
   {"first shrinks later", 3, 5000, true, [](size_t n, int p, int) { return n == 0 && p > 300 ? 2 : 60 - 50 * (n > 0); },
      -1},
   {"middle grows late", 4, 5000, true, [](size_t n, int p, int) { return n == 1 && p > 4600 ? 90 : Steady(n, p, 0); },
      -1},
   {"last shrinks", 3, 5000, true, [](size_t n, int p, int) { return n == 2 && p > 100 ? 0 : Steady(n, p, 0); }, -1},
   {"middle empty", 3, 2000, true, [](size_t n, int p, int) { return n == 1 ? 0 : Steady(n, p, 0); }, -1},
   {"one piece longer than any room", 3, 2000, true,
      [](size_t n, int p, int) { return n == 1 && p == 1000 ? 200000 : Steady(n, p, 0); }, -1},
   {"bursts", 3, 3000, true, [](size_t n, int p, int) { return (p * 7919 + static_cast<int>(n) * 104729) % 97 == 0 ? 3000 : 1; },
      -1},
   {"dropped halfway", 3, 4000, true, Steady, 2000},
   {"dropped, no progress", 3, 400, false, Steady, 200},
};
}  // namespace

TEST(CArrayRegions, JoinsEachArrayWhole)
{
   for (const CRegionCase& c : kCases)
   {
      CString strExpected;
      const CString strText = WriteCase(c, strExpected);
      ASSERT_EQ(strExpected.GetLength(), strText.GetLength()) << c.pszName;
      EXPECT_TRUE(strExpected == strText) << c.pszName;
   }
}

// A text with nothing in its arrays still gets every text after them.
TEST(CArrayRegions, EmptyArraysJoinTheirTexts)
{
   CString strText = kBefore;
   CArrayRegions regions(strText, 3);
   regions.OnProgress(1, 1);
   regions.Join({_T("]; a = ["), _T("]; b = ["), _T("];")});
   EXPECT_TRUE(strText == kBefore + _T("]; a = []; b = [];"));
}
