// CSV local data: the chart script of a local CSV file against a raw read of the same file.
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"
#include "codegen/LocalData.h"
#include "extension/CQuillonExtension.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class CBenchChart : public CQuillonExtension
{
public:
   ~CBenchChart() = default;
};

struct Figures
{
   double dSeconds;
   long nPeakKb;     // resident memory at its highest above the start, in KiB
   long nVirtualKb;  // address space at its highest above the start, in KiB
   size_t nOutput;
};

// Rows of a label, two values and a note, the shape of a typical exported sheet.
void WriteCsv(const std::string& strPath, size_t nBytes)
{
   std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
   if (pFile == nullptr)
   {
      std::perror(strPath.c_str());
      std::exit(1);
   }
   char szRow[96];
   for (size_t nWritten = 0, i = 0; nWritten < nBytes; ++i)
   {
      const int n = std::snprintf(szRow, sizeof szRow, "Label %zu;%zu;%zu.%02zu;\"note %zu\"\r\n", i, i % 9973,
         i % 101, i % 100, i % 7);
      std::fwrite(szRow, 1, static_cast<size_t>(n), pFile);
      nWritten += static_cast<size_t>(n);
   }
   std::fclose(pFile);
}

// Each work keeps what it made until its process ends, so that freeing it is not timed.
std::vector<char> s_arrBytes;
CStringArray s_arrLines;
CString s_strScript;

size_t RawRead(const CString& strPath)
{
   CFile file(strPath, CFile::modeRead | CFile::shareExclusive);
   s_arrBytes.resize(static_cast<size_t>(file.GetLength()));
   return file.Read(s_arrBytes.data(), static_cast<UINT>(s_arrBytes.size()));
}

size_t ReadLines(const CString& strPath)
{
   ReadCsvFile(strPath, ';', s_arrLines);
   return static_cast<size_t>(s_arrLines.GetSize());
}

// The whole chart script, as the host asks for it: label column 0, values from columns 1
// and 2.
size_t ChartScript(const CString& strPath)
{
   CBenchChart chart;
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = strPath;
   chart.m_strSeparator = _T(";");
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("Count|1|#C0C0C0|255|#808080"));
   chart.m_arrDataSets.Add(_T("Share|2|#C0C0C0|255|#808080"));
   s_strScript = chart.GetEndOfBodyHTML();
   return static_cast<size_t>(s_strScript.GetLength()) * sizeof(TCHAR);
}

// A "Name:   123 kB" figure of /proc/self/status.
long StatusKb(const char* pszName)
{
   std::FILE* pFile = std::fopen("/proc/self/status", "r");
   if (pFile == nullptr)
      return -1;
   char szLine[256];
   long nKb = -1;
   const size_t nName = std::strlen(pszName);
   while (nKb < 0 && std::fgets(szLine, sizeof szLine, pFile) != nullptr)
      if (std::strncmp(szLine, pszName, nName) == 0 && szLine[nName] == ':')
         nKb = std::strtol(szLine + nName + 1, nullptr, 10);
   std::fclose(pFile);
   return nKb;
}

// Sets the resident high-water mark back to what is resident now.
void ResetPeak()
{
   std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
   if (pFile == nullptr)
      return;
   std::fputs("5", pFile);
   std::fclose(pFile);
}

// One run of the work in a fresh child process, so that its peaks are its own and no
// earlier run's freed memory can hide them.
Figures MeasureOnce(size_t (*pfnWork)(const CString&), const CString& strPath)
{
   int fds[2];
   if (pipe(fds) != 0)
      std::exit(1);
   const pid_t pid = fork();
   if (pid == 0)
   {
      close(fds[0]);
      ResetPeak();
      const long nStartKb = StatusKb("VmRSS");
      const long nStartVirtualKb = StatusKb("VmSize");
      const auto start = std::chrono::steady_clock::now();
      Figures figures = {0, 0, 0, pfnWork(strPath)};
      figures.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      figures.nPeakKb = StatusKb("VmHWM") - nStartKb;
      figures.nVirtualKb = StatusKb("VmPeak") - nStartVirtualKb;
      const bool bWritten = write(fds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
      _exit(bWritten && nStartKb >= 0 ? 0 : 1);
   }
   close(fds[1]);
   Figures figures = {};
   const bool bRead = read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
   close(fds[0]);
   int nStatus = 0;
   waitpid(pid, &nStatus, 0);
   if (!bRead || nStatus != 0)
   {
      std::fprintf(stderr, "measurement failed\n");
      std::exit(1);
   }
   return figures;
}

// Keeps the best time of the runs so far and the highest peaks of any of them.
void AddRun(const Figures& run, int nRun, Figures& best)
{
   if (nRun == 0)
   {
      best = run;
      return;
   }
   best.dSeconds = std::min(best.dSeconds, run.dSeconds);
   best.nPeakKb = std::max(best.nPeakKb, run.nPeakKb);
   best.nVirtualKb = std::max(best.nVirtualKb, run.nVirtualKb);
}

void Report(const char* pszWhat, const char* pszCounted, double dMegabytes, const Figures& figures)
{
   std::printf("  %-14s %8.3f s %8.1f MB/s   peak +%7.1f MB resident, +%7.1f MB virtual   %zu %s\n", pszWhat,
      figures.dSeconds, dMegabytes / figures.dSeconds, figures.nPeakKb / 1024.0, figures.nVirtualKb / 1024.0,
      figures.nOutput, pszCounted);
}
// The figures of every size, as a table.
int ReportSizes(const std::string& strDir)
{
   std::printf("Targets: the chart script at 25 %% or more of the raw read's speed, peak memory at most 4 x the "
               "file size.\n");
   // The largest size stays under the 48 MB that a chart embeds.
   for (const size_t nMegabytes : {1u, 10u, 45u})
   {
      const std::string strPath = strDir + "/csv_bench_" + std::to_string(nMegabytes) + "mb.csv";
      WriteCsv(strPath, nMegabytes << 20);
      const CString strFile = AfxUtf8ToUtf16(strPath.c_str());
      // Small files run more often: a shared machine disturbs short runs most.
      const int nRuns = nMegabytes < 10 ? 21 : nMegabytes < 45 ? 9 : 3;
      const double dMegabytes = static_cast<double>(nMegabytes);
      std::printf("%zu MB CSV, best of %d runs:\n", nMegabytes, nRuns);
      // The works take turns, so that a busy moment of the machine does not fall on one of
      // them alone.
      Figures raw = {};
      Figures lines = {};
      Figures script = {};
      for (int i = 0; i < nRuns; ++i)
      {
         AddRun(MeasureOnce(RawRead, strFile), i, raw);
         AddRun(MeasureOnce(ReadLines, strFile), i, lines);
         AddRun(MeasureOnce(ChartScript, strFile), i, script);
      }
      Report("raw read", "bytes", dMegabytes, raw);
      Report("ReadCsvFile", "lines", dMegabytes, lines);
      Report("chart script", "bytes of script", dMegabytes, script);
      const double dFileKb = dMegabytes * 1024.0;
      std::printf("  chart script: %.1f %% of the raw read's speed; peak memory %.2f x the file size resident, "
                  "%.2f x virtual\n",
         100.0 * raw.dSeconds / script.dSeconds, script.nPeakKb / dFileKb, script.nVirtualKb / dFileKb);
      std::remove(strPath.c_str());
   }
   return 0;
}
}  // namespace

// With no mode, the table of every size. "make FILE BYTES" writes the benchmark's CSV file;
// "script FILE" prints one run's seconds, resident peak in KiB and script bytes, for bench/run.
int main(int argc, char** argv)
{
   const std::string strMode = argc > 1 ? argv[1] : "";
   if (strMode == "make" && argc == 4)
   {
      WriteCsv(argv[2], std::strtoull(argv[3], nullptr, 10));
      return 0;
   }
   if (strMode == "script" && argc == 3)
   {
      const Figures figures = MeasureOnce(ChartScript, AfxUtf8ToUtf16(argv[2]));
      std::printf("%.6f %ld %zu\n", figures.dSeconds, figures.nPeakKb, figures.nOutput);
      return 0;
   }
   return ReportSizes(argc > 1 ? argv[1] : ".");
}
