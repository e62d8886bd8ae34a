// UTF-8 output of the stand-in host.
#include "HostOutput.h"

#include <windows.h>

#include <cstdio>

std::string ToUtf8(const CString& str)
{
   if (str.IsEmpty())
      return std::string();
   const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), nullptr, 0, nullptr, nullptr);
   std::string strUtf8(static_cast<size_t>(nBytes), '\0');
   ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), &strUtf8[0], nBytes, nullptr, nullptr);
   return strUtf8;
}

void PrintLine(const CString& str)
{
   std::string strLine = ToUtf8(str) + "\n";
   std::fwrite(strLine.data(), 1, strLine.size(), stdout);
}

void PrintError(const CString& str)
{
   std::string strLine = "chart-host: " + ToUtf8(str) + "\n";
   std::fwrite(strLine.data(), 1, strLine.size(), stderr);
}

bool WriteUtf8File(const CString& strPath, const CString& strText)
{
   FILE* pFile = ::_wfopen(strPath, L"wb");
   if (pFile == nullptr)
      return false;
   const std::string strUtf8 = ToUtf8(strText);
   const bool bWritten = std::fwrite(strUtf8.data(), 1, strUtf8.size(), pFile) == strUtf8.size();
   return std::fclose(pFile) == 0 && bWritten;
}
