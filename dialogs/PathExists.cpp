// PathExists: a path's kind from its file attributes.
#include "PathExists.h"

#include <windows.h>

BOOL PathExists(LPCTSTR lpszPath, BOOL bFolder)
{
   const DWORD dwAttributes = ::GetFileAttributesW(lpszPath);
   if (dwAttributes == INVALID_FILE_ATTRIBUTES)
      return FALSE;
   const BOOL bIsFolder = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
   return bFolder ? bIsFolder : !bIsFolder;
}
