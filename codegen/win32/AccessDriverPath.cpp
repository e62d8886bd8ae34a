// AccessDriverPath on Windows: the Unix path of the file when Wine runs the program.
#include "codegen/AccessDatabase.h"

#include "afx/core/afxconv.h"

#include <windows.h>

namespace
{
// Wine's own export; real Windows has no such function, so it is looked up at run time.
typedef char*(CDECL* WineGetUnixFileName)(LPCWSTR pszDosPath);
}  // namespace

CString AccessDriverPath(const CString& strPath)
{
   const HMODULE hKernel = GetModuleHandleW(L"kernel32.dll");
   const auto pfnGetUnixFileName = hKernel != nullptr
      ? reinterpret_cast<WineGetUnixFileName>(reinterpret_cast<void*>(GetProcAddress(hKernel, "wine_get_unix_file_name")))
      : nullptr;
   if (pfnGetUnixFileName == nullptr)
      return strPath;
   char* pszUnixPath = pfnGetUnixFileName(strPath);
   if (pszUnixPath == nullptr)
      return strPath;
   // Wine hands out the path in the Unix locale's encoding, UTF-8 on every current system.
   const CString strUnixPath = AfxUtf8ToUtf16(pszUnixPath);
   HeapFree(GetProcessHeap(), 0, pszUnixPath);
   return strUnixPath;
}
