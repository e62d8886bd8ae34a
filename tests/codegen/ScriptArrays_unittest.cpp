// The arrays of a chart script counted as the report counts them, a stretch at a time while
// the script is written: the same counts however the script is cut, and none for a script
// that is not as the module writes it.
#include "codegen/DataReport.h"

#include "extension/ValueText.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{
// Small chart scripts are put together from this head, a few array lines and the tail, and run
// through CScriptArrayCounter. The counter gets the whole script and the number of data sets, is
// told by ReadUpTo how far the text may be read, and hands out its totals through GetCounts at the
// end. The tests compare one single read with reads in stretches, and check that a malformed
// script yields no counts at all.
const CString kHead = _T("<script>\r\n   var id = '$ID$';\r\n");
const CString kTail = _T("   var ctx = document.getElementById('$ID$');\r\n");

struct CCounts
{
   // What GetCounts returned. The tests look at the other two members only after this has proved
   // true.
   bool bCounted = false;
   CArrayCount labels;
   std::vector<CArrayCount> arrDataSets;
};

// Reads to the end in one call, which makes it the reference for the stretched reads.
CCounts CountWhole(const CString& strScript, int nDataSets)
{
   CScriptArrayCounter counter(strScript, nDataSets);
   counter.ReadUpTo(static_cast<LPCTSTR>(strScript) + strScript.GetLength());
   CCounts counts;
   counts.bCounted = counter.GetCounts(counts.labels, counts.arrDataSets);
   return counts;
}

// Counted in stretches of nStretch units, as a writer that tells each place it has come to.
CCounts CountInStretches(const CString& strScript, int nDataSets, int nStretch)
{
   const LPCTSTR pBegin = strScript;
   const LPCTSTR pEnd = pBegin + strScript.GetLength();
   CScriptArrayCounter counter(strScript, nDataSets);
   for (LPCTSTR p = pBegin; p < pEnd;)
   {
      // The minimum keeps the last step inside the script: 10 units in stretches of 3 are told as
      // 3, 6, 9 and 10. The template argument is spelled out because nStretch and the pointer
      // difference have different types.
      p += std::min<ptrdiff_t>(nStretch, pEnd - p);
      counter.ReadUpTo(p);
   }
   CCounts counts;
   counts.bCounted = counter.GetCounts(counts.labels, counts.arrDataSets);
   return counts;
}

// Compares member by member, so a failure names the count that differs.
void ExpectSame(const CArrayCount& a, const CArrayCount& b)
{
   EXPECT_EQ(a.nElements, b.nElements);
   EXPECT_EQ(a.nNumbers, b.nNumbers);
   EXPECT_EQ(a.nTexts, b.nTexts);
   EXPECT_EQ(a.nDecimalCommas, b.nDecimalCommas);
   EXPECT_EQ(a.bFirstIsText, b.bFirstIsText);
   EXPECT_EQ(a.bAnyValue, b.bAnyValue);
}
}  // namespace

TEST(ScriptArrays, CountsEachKindOfElement)
{
   // The values hold one element of each kind: '1,5' is a text with a decimal comma, 2 a number,
   // null neither, and 'x' a plain text. That makes 4 elements, 1 number, 2 texts and 1 decimal
   // comma.
   const CString strScript = kHead + _T("   var labels = ['a', 'it\\'s', '', '$ID$'];\r\n")
                           + _T("   var dataset1 = ['1,5', 2, null, 'x'];\r\n") + _T("   var dataset2 = [];\r\n") + kTail;
   const CCounts counts = CountWhole(strScript, 2);
   // Must stop the test on failure, since the lines below index arrDataSets.
   ASSERT_TRUE(counts.bCounted);
   EXPECT_EQ(4, counts.labels.nElements);
   EXPECT_EQ(4, counts.labels.nTexts);
   EXPECT_TRUE(counts.labels.bAnyValue);
   const CArrayCount& values = counts.arrDataSets[0];
   EXPECT_EQ(4, values.nElements);
   EXPECT_EQ(1, values.nNumbers);
   EXPECT_EQ(2, values.nTexts);
   EXPECT_EQ(1, values.nDecimalCommas);
   EXPECT_TRUE(values.bFirstIsText);
   // An empty array is still a counted one; it just has no elements and no value.
   EXPECT_EQ(0, counts.arrDataSets[1].nElements);
   EXPECT_FALSE(counts.arrDataSets[1].bAnyValue);
}

// Stretches of many sizes, elements, escapes and the placeholder cut at every place.
TEST(ScriptArrays, StretchByStretchCountsAsTheWholeScript)
{
   CString strLabels = _T("   var labels = [");
   CString strValues = _T("   var dataset1 = [");
   for (int i = 0; i < 120000; ++i)
   {
      const CString strSeparator = i == 0 ? _T("") : _T(", ");
      // Every ninth label carries the placeholder and an escaped backslash, so that small
      // stretches cut through both.
      strLabels += strSeparator + (i % 9 == 0 ? CString(_T("'$ID$ \\\\ ")) : CString(_T("'row "))) + IntToString(i) + _T("'");
      // Multiples of 11 are null, and the remaining multiples of 13 are the text '3,25'; all
      // others are numbers.
      strValues += strSeparator + (i % 11 == 0 ? CString(_T("null")) : i % 13 == 0 ? CString(_T("'3,25'")) : IntToString(i));
   }
   const CString strScript = kHead + strLabels + _T("];\r\n") + strValues + _T("];\r\n") + kTail;
   const CCounts whole = CountWhole(strScript, 1);
   ASSERT_TRUE(whole.bCounted);
   EXPECT_EQ(120000, whole.labels.nElements);
   // From 0 to 119999 there are 10910 multiples of 11 and 9231 of 13. Of the latter, 840 are
   // multiples of 143 and already null, which leaves 8391 texts.
   EXPECT_EQ(120000 - 10910 - 8391, whole.arrDataSets[0].nNumbers);
   for (const int nStretch : {1, 2, 3, 7, 64, 1000, 256 * 1024})
   {
      const CCounts written = CountInStretches(strScript, 1, nStretch);
      ASSERT_TRUE(written.bCounted) << nStretch;
      ExpectSame(whole.labels, written.labels);
      ExpectSame(whole.arrDataSets[0], written.arrDataSets[0]);
   }
}

TEST(ScriptArrays, NoCountsForAScriptNotAsTheModuleWritesIt)
{
   // One data set is asked for each time. The faults are, in order: no arrays, no data set array,
   // the wrong data set number, a text left open, a bare word as a label, and a trailing comma.
   // The open text comes without kTail, whose quotes would otherwise close it.
   const CString cases[] = {
      kHead + kTail,
      kHead + _T("   var labels = ['a', 'b'];\r\n") + kTail,
      kHead + _T("   var labels = ['a', 'b'];\r\n   var dataset2 = [1, 2];\r\n") + kTail,
      kHead + _T("   var labels = ['a', 'b];\r\n   var dataset1 = [1, 2];\r\n"),
      kHead + _T("   var labels = [a];\r\n   var dataset1 = [1];\r\n") + kTail,
      kHead + _T("   var labels = ['a'];\r\n   var dataset1 = [1,];\r\n") + kTail,
   };
   for (const CString& strScript : cases)
   {
      EXPECT_FALSE(CountWhole(strScript, 1).bCounted);
      EXPECT_FALSE(CountInStretches(strScript, 1, 5).bCounted);
   }
}

namespace
{
// PlainLabels(0, 2) gives 'row 0', 'row 1' with no separator at either end, so the caller joins
// the runs.
CString PlainLabels(int nFrom, int nCount)
{
   CString str;
   for (int i = nFrom; i < nFrom + nCount; ++i)
      str += (i == nFrom ? _T("'row ") : _T(", 'row ")) + IntToString(i) + _T("'");
   return str;
}

// The factor varies the length of the numbers: 0, 37, 74 and so on up to 4403 for element 119.
CString PlainNumbers(int nFrom, int nCount)
{
   CString str;
   for (int i = nFrom; i < nFrom + nCount; ++i)
      str += (i == nFrom ? _T("") : _T(", ")) + IntToString(i * 37);
   return str;
}
}  // namespace

// Plain elements are read many at a time; whatever stands among them, and wherever the
// stretches cut, the counts are those of the elements one by one, and a fault is found.
TEST(ScriptArrays, PlainRunsCountAsElementByElement)
{
   const int kPlain = 60;
   // Each row is set between two plain runs, so the counter has to leave a run and find its way
   // back into one. The three counts cover the inserted elements only.
   const struct
   {
      const TCHAR* pszLabels;
      const TCHAR* pszValues;
      // False where the separator or an element is wrong: "1,2" lacks the blank, and "1, , 2"
      // lacks an element.
      bool bCounted;
      int nLabels;
      int nValues;
      // Among the values, what stands without quotes and is not null counts as a number, even 2n3.
      int nNumbers;
   } cases[] = {
      {_T("'x', ', ', 'y'"), _T("1"), true, 3, 1, 1},
      {_T("', '"), _T("1"), true, 1, 1, 1},
      {_T("'a]b', 'c'"), _T("1"), true, 2, 1, 1},
      {_T("'', ''"), _T("1"), true, 2, 1, 1},
      {_T("'it\\'s', 'a\\\\', '\\', '"), _T("1"), true, 3, 1, 1},
      {_T("'a'"), _T("1, 2n3, 4"), true, 1, 3, 3},
      {_T("'a'"), _T("1, 2'3, 4"), true, 1, 3, 3},
      {_T("'a'"), _T("null, null, 5"), true, 1, 3, 1},
      {_T("'a'"), _T("'1,5', 7, '8'"), true, 1, 3, 1},
      {_T("'a'"), _T("1,  2"), true, 1, 2, 2},
      {_T("'a'"), _T("1,2"), false, 0, 0, 0},
      {_T("'a'"), _T("1, , 2"), false, 0, 0, 0},
      {_T("'a'"), _T("1,, 2"), false, 0, 0, 0},
      {_T("'a' 'b'"), _T("1"), false, 0, 0, 0},
      {_T("'a',  'b'"), _T("1"), false, 0, 0, 0},
      {_T("'a', b"), _T("1"), false, 0, 0, 0},
   };
   for (const auto& c : cases)
   {
      const CString strScript = kHead + _T("   var labels = [") + PlainLabels(0, kPlain) + _T(", ") + c.pszLabels + _T(", ")
         + PlainLabels(kPlain, kPlain) + _T("];\r\n   var dataset1 = [") + PlainNumbers(0, kPlain) + _T(", ") + c.pszValues
         + _T(", ") + PlainNumbers(kPlain, kPlain) + _T("];\r\n") + kTail;
      // The largest size exceeds the script, so it reads everything in one call.
      for (const int nStretch : {1, 5, 19, 64, 1 << 20})
      {
         const CCounts counts = CountInStretches(strScript, 1, nStretch);
         ASSERT_EQ(c.bCounted, counts.bCounted) << ToUtf8(c.pszLabels) << " " << ToUtf8(c.pszValues) << " " << nStretch;
         if (!c.bCounted)
            continue;
         // Both runs add 60 each, so the first row expects 123 labels.
         EXPECT_EQ(2 * kPlain + c.nLabels, counts.labels.nElements) << ToUtf8(c.pszLabels) << " " << nStretch;
         EXPECT_EQ(2 * kPlain + c.nLabels, counts.labels.nTexts) << ToUtf8(c.pszLabels) << " " << nStretch;
         EXPECT_EQ(2 * kPlain + c.nValues, counts.arrDataSets[0].nElements) << ToUtf8(c.pszValues) << " " << nStretch;
         EXPECT_EQ(2 * kPlain + c.nNumbers, counts.arrDataSets[0].nNumbers) << ToUtf8(c.pszValues) << " " << nStretch;
      }
   }
}
