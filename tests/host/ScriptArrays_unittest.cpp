// The arrays of a chart script counted as render counts them, a block at a time while the
// script is written: the same counts however the script is cut, and none for a script that
// is not as the module writes it.
#include "host/report/ScriptArrays.h"

#include "host/output/HostOutput.h"

#include "afx/core/CMemFile.h"
#include "codegen/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The counter reads a script with $ID$ still in it; only the bytes that WriteUtf8 puts out have
// the identifier in its place.
const CString kHead = _T("<script>\r\n   var id = '$ID$';\r\n");
const CString kTail = _T("   var ctx = document.getElementById('$ID$');\r\n");

struct CCounts
{
   // What GetCounts returned; the tests look at the other members only when it is true.
   bool bCounted = false;
   CArrayCount labels;
   std::vector<CArrayCount> arrDataSets;
};

// Reads to the end in one call, which gives the counts that a script read in blocks is held
// against. nDataSets is how many of the arrays dataset1, dataset2 and so on the script has to
// hold.
CCounts CountWhole(const CString& strScript, int nDataSets)
{
   CScriptArrayCounter counter(strScript, nDataSets);
   counter.ReadUpTo(static_cast<LPCTSTR>(strScript) + strScript.GetLength());
   CCounts counts;
   counts.bCounted = counter.GetCounts(counts.labels, counts.arrDataSets);
   return counts;
}

// Counted while WriteUtf8 writes the script, the identifier replaced; every place the writer
// tells of lies in the script.
CCounts CountWhileWriting(const CString& strScript, int nDataSets)
{
   // The counter and the writer both work with places in this one buffer, so the string must not
   // change until the counts are taken.
   const LPCTSTR pBegin = strScript;
   const LPCTSTR pEnd = pBegin + strScript.GetLength();
   CScriptArrayCounter counter(strScript, nDataSets);
   int nBlocks = 0;
   CMemFile file;
   const CString strId = _T("Chart1");
   // The writer tells how far it has come in the source, not in its output, where the six letters
   // of Chart1 replace the four of $ID$. So the counter can take the place as it is.
   WriteUtf8(file, strScript, &strId, [&](LPCTSTR pWritten) {
      EXPECT_TRUE(pWritten >= pBegin && pWritten <= pEnd);
      ++nBlocks;
      counter.ReadUpTo(pWritten);
   });
   // If the writer never called back, the range check above would pass without having run.
   EXPECT_GT(nBlocks, 0);
   CCounts counts;
   counts.bCounted = counter.GetCounts(counts.labels, counts.arrDataSets);
   return counts;
}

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
   // The escaped quote in it\'s does not end its text, and the empty text is an element like the
   // others, so all four labels are texts. In dataset1 null is an element but neither number nor
   // text: 4 elements, 1 number, 2 texts, and only '1,5' has a decimal comma.
   const CString strScript = kHead + _T("   var labels = ['a', 'it\\'s', '', '$ID$'];\r\n")
                           + _T("   var dataset1 = ['1,5', 2, null, 'x'];\r\n") + _T("   var dataset2 = [];\r\n") + kTail;
   const CCounts counts = CountWhole(strScript, 2);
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
   EXPECT_EQ(0, counts.arrDataSets[1].nElements);
   EXPECT_FALSE(counts.arrDataSets[1].bAnyValue);
}

// Several of the writer's blocks, elements and the placeholder cut at every place.
TEST(ScriptArrays, BlockByBlockCountsAsTheWholeScript)
{
   CString strLabels = _T("   var labels = [");
   CString strValues = _T("   var dataset1 = [");
   for (int i = 0; i < 120000; ++i)
   {
      const CString strSeparator = i == 0 ? _T("") : _T(", ");
      // Every ninth label holds the placeholder and an escaped backslash, sequences of several
      // characters that the end of a block can split.
      strLabels += strSeparator + (i % 9 == 0 ? CString(_T("'$ID$ \\\\ ")) : CString(_T("'row "))) + IntToString(i) + _T("'");
      strValues += strSeparator + (i % 11 == 0 ? CString(_T("null")) : i % 13 == 0 ? CString(_T("'3,25'")) : IntToString(i));
   }
   const CString strScript = kHead + strLabels + _T("];\r\n") + strValues + _T("];\r\n") + kTail;
   const CCounts whole = CountWhole(strScript, 1);
   const CCounts written = CountWhileWriting(strScript, 1);
   ASSERT_TRUE(whole.bCounted);
   ASSERT_TRUE(written.bCounted);
   EXPECT_EQ(120000, whole.labels.nElements);
   // From 0 to 119999 there are 10910 multiples of 11, written as null. Of the 9231 multiples of
   // 13, 840 are multiples of 11 too and so null already, which leaves 8391 texts '3,25' and
   // 100699 numbers.
   EXPECT_EQ(120000 - 10910 - 8391, whole.arrDataSets[0].nNumbers);
   ExpectSame(whole.labels, written.labels);
   ExpectSame(whole.arrDataSets[0], written.arrDataSets[0]);
}

TEST(ScriptArrays, NoCountsForAScriptNotAsTheModuleWritesIt)
{
   // In order: no arrays at all, labels without a data set, dataset2 where dataset1 is due, a text
   // that is never closed, a bare name as an element, and a comma with no element after it.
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
      EXPECT_FALSE(CountWhileWriting(strScript, 1).bCounted);
   }
}
