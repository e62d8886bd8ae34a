// CSV local data: reading and data block generation against a raw read of the same file.
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"
#include "codegen/LocalData.h"
#include "extension/CQuillonExtension.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
   long nPeakKb;
   size_t nOutput;
};

// Rows of a label and three values, the shape of a typical exported sheet.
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

size_t RawRead(const CString& strPath)
{
   CFile file(strPath, CFile::modeRead | CFile::shareExclusive);
   std::vector<char> arrBytes(static_cast<size_t>(file.GetLength()));
   return file.Read(arrBytes.data(), static_cast<UINT>(arrBytes.size()));
}

size_t ReadLines(const CString& strPath)
{
   CStringArray arrLines;
   ReadCsvFile(strPath, arrLines);
   return static_cast<size_t>(arrLines.GetSize());
}

size_t WriteBlock(const CString& strPath)
{
   CBenchChart chart;
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = strPath;
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("Count|1|#C0C0C0|255|#808080"));
   chart.m_arrDataSets.Add(_T("Share|2|#C0C0C0|255|#808080"));
   CString strScript;
   AppendLocalDataBlock(chart, 2, strScript);
   return static_cast<size_t>(strScript.GetLength()) * sizeof(TCHAR);
}

// Runs the work in a child process, so that its peak resident size is its own.
Figures Measure(size_t (*pfnWork)(const CString&), const CString& strPath)
{
   int fds[2];
   if (pipe(fds) != 0)
      std::exit(1);
   const pid_t pid = fork();
   if (pid == 0)
   {
      close(fds[0]);
      const auto start = std::chrono::steady_clock::now();
      Figures figures = {0, 0, pfnWork != nullptr ? pfnWork(strPath) : 0};
      figures.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      rusage usage = {};
      getrusage(RUSAGE_SELF, &usage);
      figures.nPeakKb = usage.ru_maxrss;
      const bool bWritten = write(fds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
      _exit(bWritten ? 0 : 1);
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

void Report(const char* pszWhat, const char* pszCounted, double dMegabytes, const Figures& figures, long nBaseKb)
{
   std::printf("  %-22s %8.3f s %9.1f MB/s   peak +%7.1f MB", pszWhat, figures.dSeconds,
      dMegabytes / figures.dSeconds, static_cast<double>(figures.nPeakKb - nBaseKb) / 1024.0);
   std::printf("   %zu %s\n", figures.nOutput, pszCounted);
}
}  // namespace

int main(int argc, char** argv)
{
   const std::string strDir = argc > 1 ? argv[1] : ".";
   for (const size_t nMegabytes : {1u, 10u, 100u})
   {
      const std::string strPath = strDir + "/csv_bench_" + std::to_string(nMegabytes) + "mb.csv";
      WriteCsv(strPath, nMegabytes << 20);
      const CString strFile = AfxUtf8ToUtf16(strPath.c_str());
      const long nBaseKb = Measure(nullptr, strFile).nPeakKb;
      std::printf("%zu MB CSV (peak memory above a process of %.1f MB):\n", nMegabytes, nBaseKb / 1024.0);
      const double dMegabytes = static_cast<double>(nMegabytes);
      Report("raw read", "bytes", dMegabytes, Measure(RawRead, strFile), nBaseKb);
      Report("ReadCsvFile", "lines", dMegabytes, Measure(ReadLines, strFile), nBaseKb);
      Report("read + data block", "bytes of script", dMegabytes, Measure(WriteBlock, strFile), nBaseKb);
      std::remove(strPath.c_str());
   }
   return 0;
}
