// The extension module record and the chain of modules searched for resources.
#pragma once

#include <windows.h>

struct AFX_EXTENSION_MODULE
{
   BOOL bInitialized;
   HMODULE hModule;
   HMODULE hResource;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Enters an extension module into the resource chain for as long as it lives.
class CDynLinkLibrary
{
public:
   explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
   ~CDynLinkLibrary();
   CDynLinkLibrary(const CDynLinkLibrary&) = delete;
   CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

   HMODULE m_hModule;
   HMODULE m_hResource;
   CDynLinkLibrary* m_pNextDLL;
};

// The first module of the chain that holds the resource, else the default resource module.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// The default resource module: the newest library in the chain, else the program itself.
HINSTANCE AfxGetResourceHandle();
