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
   // Whether a text holds a CR, which a line of the file may have ended at or not.
   bool bCarriageReturn = false;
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

   Step TakeStep(LPCTSTR pLimit);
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
   // Reads the plain elements from here on many at a time, as they come in the usual
   // script, up to the first that needs a closer look; false when it read none.
   bool ReadRun(CArrayCount& count, LPCTSTR pLimit);
   bool ReadNumberRun(CArrayCount& count, LPCTSTR pLimit);
   bool ReadLabelRun(CArrayCount& count, LPCTSTR pLimit);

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
   // The values of every data set that the page embeds for the visitor's browser to draw;
   // none for data the web server reads.
   int nPoints = 0;
};

// The most points a chart embeds before its page is slow to show: a visitor's browser takes
// about five times as long to show the first frame as for a chart of 1,000 points from about
// 25,000 points on. Measured with bench/first_frame.js (headless Chromium, Chart.js 2.8.0,
// animation off, bars of one data set), the first frame against that of 1,000 points, medians
// of four runs of 5 to 11 loads each:
//     points    1,000          5,000  10,000  15,000  20,000  25,000  30,000  50,000   100,000
//     run 1     135 ms         1.8 x  2.4 x   3.2 x   4.1 x   4.5 x   5.5 x   9.1 x    16.4 x
//     run 2     251 ms                                3.9 x   4.3 x   4.6 x
//     run 3     183 ms         1.6 x  2.4 x           4.0 x   4.5 x           7.4 x    12.8 x
//     run 4     111 ms         1.8 x  2.7 x           4.3 x   5.1 x           10.0 x   18.1 x
// The ratio at a size moves with the machine's speed; 20,000 stays below five times in every
// run. The cost is the amount of data: a page of 20,000 points is about 0.4 MiB, and two data
// sets of 10,000 labels drew faster than one of 20,000.
const int kMaxVisitorPoints = 20000;

// The warning for a chart that embeds more than kMaxVisitorPoints, with nPageBytes, the size
// of the page text that carries them, and what to do; empty for a chart within the limit.
CString GetPageWeightWarning(const CDataReport& report, ULONGLONG nPageBytes);

// How a path from the settings is shown to the author, who may know it by another form.
typedef CString (*PFN_SHOWPATH)(const CString& strPath);

// Reads the chart's local data as the module does (online data is read by the web server
// when the page is asked for; only its settings are looked at). With pScriptArrays, the
// arrays of the chart script the module wrote for the chart, read to its end, a local CSV
// file's figures come from those where they tell enough, rather than from reading the file
// again. A database error met while reading is the module's message box, as in the page.
// The warnings about the data come first, then those about colours a visitor may not tell
// from the chart's background.
CDataReport ReportChartData(const CChartSettings& chart, PFN_SHOWPATH pfnShowPath,
   const CScriptArrayCounter* pScriptArrays = nullptr);
