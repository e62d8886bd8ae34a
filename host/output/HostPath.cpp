// Unix and relative paths made absolute Windows paths, and named back as given (see HostPath.h).
#include "host/output/HostPath.h"

#include "afx/core/afxconv.h"

#include <windows.h>

#include <vector>

namespace
{
// Wine's own export, absent on Windows, so looked up at run time. It answers a path on
// the process heap, or null when no drive reaches the file.
typedef LPWSTR(CDECL* PFN_WINE_GET_DOS_FILE_NAME)(LPCSTR pszUnixPath);
typedef LPSTR(CDECL* PFN_WINE_GET_UNIX_FILE_NAME)(LPCWSTR pszDosPath);

template <typename PFN>
PFN GetWineExport(LPCSTR pszName)
{
   const HMODULE hKernel = ::GetModuleHandleW(L"kernel32.dll");
   return hKernel != nullptr ? reinterpret_cast<PFN>(reinterpret_cast<void*>(::GetProcAddress(hKernel, pszName))) : nullptr;
}

bool GetDosFileName(const CString& strUnixPath, CString& strDosPath)
{
   const auto pfnGetDosFileName = GetWineExport<PFN_WINE_GET_DOS_FILE_NAME>("wine_get_dos_file_name");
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

bool IsAbsoluteWindowsPath(const CString& strPath)
{
   return strPath.GetLength() > 2 && strPath[1] == L':' && strPath[2] == L'\\';
}

// Where a file name ends inside a message: the punctuation that messages put after names.
bool IsNameEnd(TCHAR ch)
{
   return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L':' || ch == L',' || ch == L')' || ch == L'"' || ch == L'\'';
}

CString WithoutTrailingSeparators(CString strPath)
{
   strPath.TrimRight(_T("\\/"));
   return strPath;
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

CGivenPath GetGivenPath(const CString& strTyped)
{
   return {strTyped, GetAbsoluteWindowsPath(strTyped)};
}

CString NameAsGiven(const CString& strText, const CGivenPath& path)
{
   const CString strPath = WithoutTrailingSeparators(path.strPath);
   const CString strGiven = WithoutTrailingSeparators(path.strGiven);
   if (strPath.IsEmpty() || strGiven.IsEmpty())
      return strText;
   // A name given in the Unix form goes on in it inside the folder it names.
   const bool bUnix = strGiven.Find(L'\\') < 0;
   CString strResult;
   int nFrom = 0;
   for (int nAt = strText.Find(strPath); nAt >= 0; nAt = strText.Find(strPath, nFrom))
   {
      int nEnd = nAt + strPath.GetLength();
      // Z:\\tmp\\a is not a part of Z:\\tmp\\ab.rec.
      if (nEnd < strText.GetLength() && strText[nEnd] != L'\\' && !IsNameEnd(strText[nEnd]))
      {
         strResult += strText.Mid(nFrom, nEnd - nFrom);
         nFrom = nEnd;
         continue;
      }
      strResult += strText.Mid(nFrom, nAt - nFrom) + strGiven;
      for (; nEnd < strText.GetLength() && !IsNameEnd(strText[nEnd]); ++nEnd)
         strResult += bUnix && strText[nEnd] == L'\\' ? L'/' : strText[nEnd];
      nFrom = nEnd;
   }
   return strResult + strText.Mid(nFrom);
}

CString GetShownPath(const CString& strWindowsPath)
{
   const auto pfnGetUnixFileName = GetWineExport<PFN_WINE_GET_UNIX_FILE_NAME>("wine_get_unix_file_name");
   if (pfnGetUnixFileName == nullptr || !IsAbsoluteWindowsPath(strWindowsPath))
      return strWindowsPath;
   LPSTR pszUnixPath = pfnGetUnixFileName(strWindowsPath);
   if (pszUnixPath == nullptr)
      return strWindowsPath;
   const CString strUnixPath = AfxUtf8ToUtf16(pszUnixPath);
   ::HeapFree(::GetProcessHeap(), 0, pszUnixPath);
   return strUnixPath;
}
