// Unix and relative paths made absolute Windows paths (see HostPath.h).
#include "HostPath.h"

#include "afx/core/afxconv.h"

#include <windows.h>

#include <vector>

namespace
{
// Wine's own export, absent on Windows, so looked up at run time. It answers a path on
// the process heap, or null when no drive reaches the file.
typedef LPWSTR(CDECL* PFN_WINE_GET_DOS_FILE_NAME)(LPCSTR pszUnixPath);

bool GetDosFileName(const CString& strUnixPath, CString& strDosPath)
{
   const HMODULE hKernel = ::GetModuleHandleW(L"kernel32.dll");
   const auto pfnGetDosFileName = hKernel != nullptr
      ? reinterpret_cast<PFN_WINE_GET_DOS_FILE_NAME>(reinterpret_cast<void*>(::GetProcAddress(hKernel, "wine_get_dos_file_name")))
      : nullptr;
   if (pfnGetDosFileName == nullptr)
      return false;
   // Unix file names are UTF-8 on every current system.
   LPWSTR pszDosPath = pfnGetDosFileName(AfxUtf16ToUtf8(strUnixPath).c_str());
   if (pszDosPath == nullptr)
      return false;
   strDosPath = pszDosPath;
   ::HeapFree(::GetProcessHeap(), 0, pszDosPath);
   return true;
}

CString GetFullPath(const CString& strPath)
{
   const DWORD nLength = ::GetFullPathNameW(strPath, 0, nullptr, nullptr);
   if (nLength == 0)
      return strPath;
   std::vector<wchar_t> buffer(nLength);
   const DWORD nWritten = ::GetFullPathNameW(strPath, nLength, buffer.data(), nullptr);
   return nWritten == 0 || nWritten >= nLength ? strPath : CString(buffer.data());
}
}  // namespace

CString GetAbsoluteWindowsPath(const CString& strPath)
{
   if (strPath.IsEmpty())
      return strPath;
   CString strDosPath;
   if (strPath[0] == L'/' && GetDosFileName(strPath, strDosPath))
      return strDosPath;
   return GetFullPath(strPath);
}
