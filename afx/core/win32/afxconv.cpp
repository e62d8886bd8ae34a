// The ANSI code page conversion on Windows: the system's own code page.
#include "afx/core/afxconv.h"

#include <windows.h>

CString AfxAnsiToUtf16(const char* pch, int nLength)
{
   if (!pch || nLength == 0)
      return CString();
   const int nSourceLength = nLength < 0 ? lstrlenA(pch) : nLength;
   const int nChars = MultiByteToWideChar(CP_ACP, 0, pch, nSourceLength, nullptr, 0);
   if (nChars <= 0)
      return CString();
   CString str;
   MultiByteToWideChar(CP_ACP, 0, pch, nSourceLength, str.GetBufferSetLength(nChars), nChars);
   return str;
}

int AfxAnsiToUtf16(const char* pch, int nLength, LPTSTR pszOut)
{
   if (!pch || nLength <= 0)
      return 0;
   return MultiByteToWideChar(CP_ACP, 0, pch, nLength, pszOut, nLength);
}

BOOL AfxAnsiIsSingleByte()
{
   CPINFO info = {};
   return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}
