// AfxMessageBox without a window system: the text goes to standard error.
#ifndef _WIN32
#include "afxmsg.h"

#include "afxconv.h"

#include <cstdio>

int AfxMessageBox(LPCTSTR pszText, UINT, HWND)
{
   const std::string strText = AfxUtf16ToUtf8(pszText);
   std::fprintf(stderr, "%s\n", strText.c_str());
   return IDOK;
}
#endif
