// Helpers for tests that need the visual styles off: the theme switch and a child run of the test program, named by --child.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

namespace wintest
{
// Sets ThemeActive for as long as it lives and puts the old value back afterwards. The
// library reads it when a process starts, so only processes started meanwhile see it.
class CThemeSwitch
{
public:
   explicit CThemeSwitch(const wchar_t* pszValue)
   {
      ::RegCreateKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_hKey,
                        nullptr);
      DWORD cb = sizeof(m_szOld);
      m_bHadValue = ::RegQueryValueExW(m_hKey, L"ThemeActive", nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(m_szOld), &cb) == ERROR_SUCCESS;
      Write(pszValue);
   }
   ~CThemeSwitch()
   {
      if (m_bHadValue)
         Write(m_szOld);
      else
         ::RegDeleteValueW(m_hKey, L"ThemeActive");
      ::RegCloseKey(m_hKey);
   }
   CThemeSwitch(const CThemeSwitch&) = delete;
   CThemeSwitch& operator=(const CThemeSwitch&) = delete;

private:
   static constexpr const wchar_t* kThemeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";

   void Write(const wchar_t* pszValue)
   {
      ::RegSetValueExW(m_hKey, L"ThemeActive", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                       static_cast<DWORD>((std::wcslen(pszValue) + 1) * sizeof(wchar_t)));
   }

   HKEY m_hKey = nullptr;
   WCHAR m_szOld[64] = L"";
   bool m_bHadValue = false;
};

inline std::wstring ThisProgram()
{
   WCHAR szProgram[MAX_PATH] = L"";
   ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
   return szProgram;
}

// The argument that starts a test program as the child of one of its own tests.
constexpr const wchar_t* kChildArgument = L"--child";

// True in a program that RunChild started.
inline bool IsChildRun()
{
   int nArgs = 0;
   LPWSTR* ppszArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
   bool bChild = false;
   for (int i = 1; i < nArgs && !bChild; ++i)
      bChild = std::wcscmp(ppszArgs[i], kChildArgument) == 0;
   ::LocalFree(ppszArgs);
   return bChild;
}

// Runs one child case of a test program in a fresh process, where UxTheme has not been
// loaded yet. True when exactly that one case ran and passed.
inline bool RunChild(const std::wstring& strProgram, const wchar_t* pszTest)
{
   WCHAR szReport[MAX_PATH] = L"";
   ::GetTempPathW(MAX_PATH, szReport);
   const std::wstring strReport = std::wstring(szReport) + L"chartjs-theme-" + std::to_wstring(::GetCurrentProcessId()) +
                                  L".xml";
   std::wstring strCommand = L"\"" + strProgram + L"\" " + kChildArgument + L" --gtest_filter=" + pszTest +
                             L" --gtest_output=xml:" + strReport;
   STARTUPINFOW si = {};
   si.cb = sizeof(si);
   PROCESS_INFORMATION pi = {};
   DWORD dwExit = 255;
   if (::CreateProcessW(nullptr, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
   {
      ::WaitForSingleObject(pi.hProcess, 60000);
      ::GetExitCodeProcess(pi.hProcess, &dwExit);
      ::CloseHandle(pi.hThread);
      ::CloseHandle(pi.hProcess);
   }

   std::string strXml;
   HANDLE hFile = ::CreateFileW(strReport.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
   if (hFile != INVALID_HANDLE_VALUE)
   {
      char szBuffer[4096];
      DWORD dwRead = 0;
      while (::ReadFile(hFile, szBuffer, sizeof(szBuffer), &dwRead, nullptr) && dwRead > 0)
         strXml.append(szBuffer, dwRead);
      ::CloseHandle(hFile);
      ::DeleteFileW(strReport.c_str());
   }
   return dwExit == 0 && strXml.find("<testsuites tests=\"1\" failures=\"0\"") != std::string::npos &&
          strXml.find("<skipped") == std::string::npos;
}
}  // namespace wintest

// Opens a case that runs only as the child of another test: in an ordinary run it is skipped.
#define CHILD_CASE_ONLY()     \
   if (!wintest::IsChildRun()) \
   GTEST_SKIP() << "runs only as the child of its parent test"
