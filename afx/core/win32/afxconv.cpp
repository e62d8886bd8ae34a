// The ANSI code page conversion on Windows: the system's own code page.
#include "afx/core/afxconv.h"
#include "afx/core/afxwiden.h"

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

namespace
{
// The code page's unit for each byte when every character of it is one byte: converting
// byte by byte then gives what the system gives for the whole text, at the speed of a
// table, which matters for large data files.
struct CSingleByteTable
{
   CSingleByteTable()
   {
      CPINFO info = {};
      bSingleByte = GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
      for (int b = 0; bSingleByte && b < 256; ++b)
      {
         const char ch = static_cast<char>(b);
         bSingleByte = MultiByteToWideChar(CP_ACP, 0, &ch, 1, &chUnits[b], 1) == 1;
      }
   }

   bool bSingleByte = false;
   TCHAR chUnits[256] = {};
};

const CSingleByteTable& SingleByteTable()
{
   static const CSingleByteTable s_table;
   return s_table;
}
}  // namespace

int AfxAnsiToUtf16(const char* pch, int nLength, LPTSTR pszOut)
{
   if (!pch || nLength <= 0)
      return 0;
   const CSingleByteTable& table = SingleByteTable();
   if (table.bSingleByte)
      return AfxWidenBytes(pch, nLength, pszOut, table.chUnits);
   return MultiByteToWideChar(CP_ACP, 0, pch, nLength, pszOut, nLength);
}
