// AccessDriverPath natively: the driver shares the program's file system view.
#ifndef _WIN32
#include "AccessDatabase.h"

CString AccessDriverPath(const CString& strPath)
{
   return strPath;
}
#endif
