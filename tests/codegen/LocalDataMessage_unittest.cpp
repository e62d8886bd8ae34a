// Access errors met while the page is generated reach the author in a message box.
#include "codegen/LocalData.h"

#include "TestText.h"
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
#ifdef _WIN32
// Watches this thread's message boxes: takes their text and icon, then presses OK.
class CMessageWatch
{
public:
   CMessageWatch()
   {
      s_pWatch = this;
      m_hHook = SetWindowsHookExW(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
   }
   ~CMessageWatch()
   {
      UnhookWindowsHookEx(m_hHook);
      s_pWatch = nullptr;
   }

   std::string Shown() const { return m_strShown; }
   int Boxes() const { return m_nBoxes; }
   int ExclamationBoxes() const { return m_nExclamation; }

private:
   static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
   {
      if (nCode == HCBT_ACTIVATE && s_pWatch != nullptr)
         s_pWatch->Take(reinterpret_cast<HWND>(wParam));
      return CallNextHookEx(nullptr, nCode, wParam, lParam);
   }

   static BOOL CALLBACK TakeChild(HWND hChild, LPARAM lParam)
   {
      CMessageWatch& watch = *reinterpret_cast<CMessageWatch*>(lParam);
      wchar_t szClass[32] = {};
      GetClassNameW(hChild, szClass, 32);
      if (lstrcmpiW(szClass, L"Static") != 0)
         return TRUE;
      if ((GetWindowLongW(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      {
         const HICON hIcon = reinterpret_cast<HICON>(SendMessageW(hChild, STM_GETICON, 0, 0));
         watch.m_nExclamation += hIcon == LoadIconW(nullptr, IDI_EXCLAMATION) ? 1 : 0;
         return TRUE;
      }
      wchar_t szText[2048] = {};
      GetWindowTextW(hChild, szText, 2048);
      watch.m_strShown += AfxUtf16ToUtf8(szText) + "\n";
      return TRUE;
   }

   // Only dialogs are message boxes here, and a box can be activated more than once; it
   // is taken the first time.
   void Take(HWND hwnd)
   {
      wchar_t szClass[32] = {};
      GetClassNameW(hwnd, szClass, 32);
      if (lstrcmpW(szClass, L"#32770") != 0 || hwnd == m_hLast)
         return;
      m_hLast = hwnd;
      ++m_nBoxes;
      EnumChildWindows(hwnd, TakeChild, reinterpret_cast<LPARAM>(this));
      PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
   }

   static CMessageWatch* s_pWatch;
   HHOOK m_hHook;
   HWND m_hLast = nullptr;
   std::string m_strShown;
   int m_nBoxes = 0;
   int m_nExclamation = 0;
};
CMessageWatch* CMessageWatch::s_pWatch = nullptr;
#else
// Without a window system the message box text goes to standard error, among whatever
// the driver writes there; one box per call here.
class CMessageWatch
{
public:
   CMessageWatch() { testing::internal::CaptureStderr(); }
   ~CMessageWatch() { Shown(); }

   std::string Shown()
   {
      if (m_bCapturing)
         m_strShown = testing::internal::GetCapturedStderr();
      m_bCapturing = false;
      return m_strShown;
   }
   int Boxes() { return Shown().empty() ? 0 : 1; }
   // The icon cannot be seen here.
   int ExclamationBoxes() { return Boxes(); }

private:
   bool m_bCapturing = true;
   std::string m_strShown;
};
#endif

const char kSample[] = CHARTJS_MDB_DIR "/sample.mdb";

CString NotADatabase()
{
   const CString strPath = AfxUtf8ToUtf16(CHARTJS_BINARY_DIR "/localdata_not-a-database.mdb");
   CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
   file.Write("plain text\n", 11);
   return strPath;
}
}  // namespace

TEST(ReadAccessTable, ShowsDatabaseErrorsWithTheExclamationIcon)
{
   const CString strNotMdb = NotADatabase();
   const struct
   {
      CString strPath;
      const char* pszTable;
      BOOL bOpened;
      std::string strMessage;
   } cases[] = {
      {AfxUtf8ToUtf16(kSample), "Missing", TRUE, "Couldn't parse SQL"},
      {AfxUtf8ToUtf16(kSample), "Sales]; DROP TABLE Sales; --", TRUE, "Couldn't parse SQL"},
      {strNotMdb, "Sales", FALSE, "The file \"" + ToUtf8(strNotMdb) + "\" could not be opened as an Access database."},
      {AfxUtf8ToUtf16(CHARTJS_MDB_DIR "/missing.mdb"), "Sales", FALSE, "could not be opened as an Access database."},
   };
   for (const auto& c : cases)
   {
      CTableValues values;
      CMessageWatch watch;
      EXPECT_EQ(c.bOpened, ReadAccessTable(c.strPath, AfxUtf8ToUtf16(c.pszTable), values));
      EXPECT_EQ(0, values.arrValues.GetSize()) << c.pszTable;
      EXPECT_NE(std::string::npos, watch.Shown().find(c.strMessage)) << watch.Shown();
      EXPECT_EQ(1, watch.Boxes());
      EXPECT_EQ(1, watch.ExclamationBoxes());
   }
}

TEST(ReadAccessTable, ShowsNothingWhenAllGoesWell)
{
   CTableValues values;
   CMessageWatch watch;
   EXPECT_TRUE(ReadAccessTable(AfxUtf8ToUtf16(kSample), _T("Sales"), values));
   EXPECT_EQ(5 * 5, values.arrValues.GetSize());
   EXPECT_EQ(0, watch.Boxes()) << watch.Shown();
}

// A file beyond what a chart embeds is not read: the author is told its size and the
// limit, and the arrays are empty. The file is sparse, so it costs no disk.
TEST(AppendCsvFileBlock, TellsTheAuthorWhenTheFileIsTooLargeToEmbed)
{
   const std::string strPath = CHARTJS_BINARY_DIR "/localdata_too-large.csv";
   {
      std::ofstream file(strPath, std::ios::binary);
      file << "a;1\r\n";
      file.seekp(static_cast<std::streamoff>(kMaxEmbeddedFileBytes) + 100);
      file << "z;2\r\n";
   }
   CTestChart chart;
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = AfxUtf8ToUtf16(strPath.c_str());
   chart.m_arrDataSets.Add(_T("A|1|#FF0000|255|#00FF00"));
   CString strScript;
   CMessageWatch watch;
   AppendCsvFileBlock(chart, 1, strScript);
   EXPECT_EQ("   var labels = [];\r\n   var dataset1 = [];\r\n", ToUtf8(strScript));
   EXPECT_NE(std::string::npos, watch.Shown().find("The data file " + strPath + " is 49 MB; a chart embeds files "
                                                   "of up to 48 MB. The chart is shown without its data."))
      << watch.Shown();
   EXPECT_EQ(1, watch.Boxes());
   EXPECT_EQ(1, watch.ExclamationBoxes());
   std::remove(strPath.c_str());
}
