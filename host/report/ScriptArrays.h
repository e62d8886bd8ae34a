// What the data arrays of a chart script hold, counted from the script itself, so that
// render's summary does not read a large data file a second time.
#pragma once

#include "afx/core/CString.h"

#include <cstddef>
#include <vector>

// The elements of one array.
struct CArrayCount
{
   int nElements = 0;
   // Unquoted elements other than null: the values the chart draws.
   int nNumbers = 0;
   // Quoted elements.
   int nTexts = 0;
   // Quoted elements one comma away from a number, as IsDecimalComma tells.
   int nDecimalCommas = 0;
   bool bFirstIsText = false;
   // Whether some element is more than empty (null, or a quoted empty text), which shows
   // that the rows reach the array's column.
   bool bAnyValue = false;
};

// Whether the value would be a number with a point in place of its one comma: 1,5 for 1.5.
bool IsDecimalComma(CString strValue);

// Counts the labels array and the nDataSets dataset arrays of a chart script with local
// data a stretch at a time, so that the counting can go along with the writing of the
// script and read each part while it is fresh.
class CScriptArrayCounter
{
public:
   CScriptArrayCounter(const CString& strScript, int nDataSets);

   // Reads every element that starts before pLimit, a place in the script.
   void ReadUpTo(LPCTSTR pLimit);
   // Once the script is read to its end: false when it does not hold the arrays as the
   // module writes them.
   bool GetCounts(CArrayCount& labels, std::vector<CArrayCount>& arrDataSets) const;

private:
   enum class Step
   {
      open,
      first,
      element,
      next,
      done,
      failed,
   };

   Step TakeStep();
   Step CloseArray();
   // Steps over the text when the script goes on with it.
   template <size_t N>
   bool Skip(const TCHAR (&szLiteral)[N])
   {
      return Skip(szLiteral, N - 1);
   }
   bool Skip(LPCTSTR pch, size_t nLength);
   bool SkipOpen();
   bool ReadElement(CArrayCount& count, bool bLabels);
   bool ReadText(CArrayCount& count, bool bLabels);

   LPCTSTR m_pBegin;
   LPCTSTR m_pch;
   LPCTSTR m_pEnd;
   // The labels first, then one per data set.
   std::vector<CArrayCount> m_arrCounts;
   size_t m_nArray = 0;
   Step m_step = Step::open;
};
