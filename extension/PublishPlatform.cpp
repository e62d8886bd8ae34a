// Publishing where there is no Windows file system: no module resources, no folders.
#ifndef _WIN32
#include "PublishPlatform.h"

BOOL CreateFolder(LPCTSTR)
{
   return FALSE;
}

bool FindModuleResource(LPCTSTR, LPCTSTR, const void**, DWORD*)
{
   return false;
}
#endif
