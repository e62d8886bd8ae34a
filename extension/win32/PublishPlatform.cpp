// Publishing on Windows: folders through the file system, resources from the module's own instance.
#include "extension/PublishPlatform.h"

#include "ExtensionModule.h"

#include <windows.h>

// Creates one folder level per call, so the parent must already exist, and finds resources in the
// module that GetModuleInstance returns.
BOOL CreateFolder(LPCTSTR pszPath)
{
   return ::CreateDirectoryW(pszPath, nullptr);
}

bool FindModuleResource(LPCTSTR pszName, LPCTSTR pszType, const void** ppData, DWORD* pnSize)
{
   HINSTANCE hInstance = GetModuleInstance();
   HRSRC hResource = ::FindResourceW(hInstance, pszName, pszType);
   if (hResource == nullptr)
      return false;
   HGLOBAL hData = ::LoadResource(hInstance, hResource);
   const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
   // Both outputs are written only past this point, so on false the caller's variables keep their
   // values.
   if (pData == nullptr)
      return false;
   *ppData = pData;
   *pnSize = ::SizeofResource(hInstance, hResource);
   return true;
}
