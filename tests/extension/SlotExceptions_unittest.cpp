// No exception leaves a page-text slot: each allocation of a slot's work fails in turn, and
// the host still gets text, a whole page piece or none.
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"
#include "extension/CQuillonExtension.h"
#include "tests/support/TestChart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <string>

namespace
{
// While at 0 or more, the count of allocations left to succeed; the next one fails, once.
long g_nAllowed = -1;
bool g_bFailed = false;
}  // namespace

void* operator new(std::size_t nSize)
{
   if (g_nAllowed == 0)
   {
      g_nAllowed = -1;
      g_bFailed = true;
      throw std::bad_alloc();
   }
   if (g_nAllowed > 0)
      --g_nAllowed;
   if (void* p = std::malloc(nSize != 0 ? nSize : 1))
      return p;
   throw std::bad_alloc();
}

// Every other form goes through the one above, so that each allocation can be made to fail
// and each pair matches.
void* operator new[](std::size_t nSize)
{
   return ::operator new(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
   try
   {
      return ::operator new(nSize);
   }
   catch (const std::bad_alloc&)
   {
      return nullptr;
   }
}

void* operator new[](std::size_t nSize, const std::nothrow_t& nothrow) noexcept
{
   return ::operator new(nSize, nothrow);
}

void operator delete(void* p) noexcept
{
   std::free(p);
}

void operator delete[](void* p) noexcept
{
   std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
   std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
   std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
   std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
   std::free(p);
}

namespace
{
struct CSlot
{
   const char* pszName;
   std::function<CString(CQuillonExtension&)> call;
};

const CSlot kSlots[] = {
   {"GetHtml", [](CQuillonExtension& c) { return c.GetHtml(_T("")); }},
   {"GetCSS", [](CQuillonExtension& c) { return c.GetCSS(); }},
   {"GetHeaderHtml", [](CQuillonExtension& c) { return c.GetHeaderHtml(); }},
   {"GetEndOfBodyHTML", [](CQuillonExtension& c) { return c.GetEndOfBodyHTML(); }},
   {"GetBreakPointCSS", [](CQuillonExtension& c) { return c.GetBreakPointCSS(0, 0, 2, 0); }},
   {"GetAssetFileName", [](CQuillonExtension& c) { return c.GetAssetFileName(0); }},
};

CString WriteCsv()
{
   const CString strPath = AfxUtf8ToUtf16(CHARTJS_BINARY_DIR "/slotexceptions.csv");
   CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
   const char kRows[] = "Jan;10;1.5\r\nFeb;20;2.5\r\nMar;30;x\r\n";
   file.Write(kRows, sizeof kRows - 1);
   return strPath;
}

void Configure(CTestChart& chart, int nSource, const CString& strFile)
{
   chart.m_nDataSource = nSource;
   chart.m_strFileName = strFile;
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("North|1|#2265A8|200|#2265A8"));
   chart.m_arrDataSets.Add(_T("South|2|#EAB362|128|#CA4830"));
   chart.m_mapBreakpoints.SetAt(_T("2"), _T("14"));
}
}  // namespace

TEST(PageTextSlots, AnAllocationFailureAnywhereGivesTextNotAnException)
{
   const CString strCsv = WriteCsv();
   for (const int nSource : {kSourceCsvLocal, kSourceCsvOnline, kSourceMySql, kSourceJson})
   {
      CTestChart chart;
      Configure(chart, nSource, strCsv);
      // A chart whose data cannot be read: the page a failure in the middle of reading gives.
      CTestChart unread;
      Configure(unread, nSource, AfxUtf8ToUtf16(CHARTJS_BINARY_DIR "/slotexceptions-missing.csv"));
      for (const CSlot& slot : kSlots)
      {
         const std::set<CString> answers = {CString(), slot.call(chart), slot.call(unread)};
         // A failure while the data is read tells the author; that text is not looked at here.
         testing::internal::CaptureStderr();
         long nFailures = 0;
         for (long nAllowed = 0;; ++nAllowed)
         {
            CString strAnswer;
            g_bFailed = false;
            g_nAllowed = nAllowed;
            EXPECT_NO_THROW(strAnswer = slot.call(chart)) << slot.pszName << ", source " << nSource;
            g_nAllowed = -1;
            EXPECT_EQ(1u, answers.count(strAnswer))
               << slot.pszName << ", source " << nSource << ", allocation " << nAllowed << " failed";
            if (!g_bFailed)
               break;
            ++nFailures;
         }
         testing::internal::GetCapturedStderr();
         EXPECT_TRUE(nFailures > 0 || slot.call(chart).IsEmpty()) << slot.pszName << " allocates nothing";
      }
   }
}
