// What a chart's data holds, told to the author beside the page: a summary line and the
// warnings where the chart will come out empty or wrong, read as the module's readers read it.
#pragma once

#include "afx/core/CString.h"

#include <cstddef>
#include <vector>

struct CChartSettings;

// The elements of one data array of a chart script.
struct CArrayCount
{
   int nElements = 0;
   // Unquoted elements other than null: the values the chart draws.
   int nNumbers = 0;
   // Quoted elements.
   int nTexts = 0;
   // Quoted elements one comma away from a number: 1,5 for 1.5.
   int nDecimalCommas = 0;
   bool bFirstIsText = false;
   // Whether some element is more than empty (null, or a quoted empty text), which shows
   // that the rows reach the array's column.
   bool bAnyValue = false;
};

// Counts the labels array and the nDataSets dataset arrays of a chart script with local
// data a stretch at a time, so that the counting can go along with the writing of the
// script and read each part while it is fresh. The script must outlive the counter.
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

struct CDataReport
{
   // "SOURCE: N labels, D data sets: 'TITLE' N values, ..." for local data; the source and
   // the columns it is asked for when the web server reads it.
   CString strSummary;
   std::vector<CString> arrWarnings;
};

// How a path from the settings is shown to the author, who may know it by another form.
typedef CString (*PFN_SHOWPATH)(const CString& strPath);

// Reads the chart's local data as the module does (online data is read by the web server
// when the page is asked for; only its settings are looked at). With pScriptArrays, the
// arrays of the chart script the module wrote for the chart, read to its end, a local CSV
// file's figures come from those where they tell enough, rather than from reading the file
// again. A database error met while reading is the module's message box, as in the page.
CDataReport ReportChartData(const CChartSettings& chart, PFN_SHOWPATH pfnShowPath,
   const CScriptArrayCounter* pScriptArrays = nullptr);
