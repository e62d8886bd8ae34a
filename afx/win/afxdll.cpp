// Extension module record and resource chain (see afxdll.h).
#include "afxdll.h"

namespace
{
// Holds the head of a linked list of modules, returned by reference so that callers can relink it.
// Each CDynLinkLibrary enters at the head and unlinks itself when destroyed, so the newest is
// searched first. Its constructor copies the record's handles, so AfxInitExtensionModule must come
// before it.
CDynLinkLibrary*& ChainHead()
{
   static CDynLinkLibrary* s_pHead = nullptr;
   return s_pHead;
}
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
   if (hModule == nullptr)
      return FALSE;
   state.hModule = hModule;
   state.hResource = hModule;
   state.bInitialized = TRUE;
   return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
   state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
   : m_hModule(state.hModule), m_hResource(state.hResource), m_pNextDLL(ChainHead())
{
   ChainHead() = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
   // Walking the links instead of the nodes lets the head be removed like any other entry.
   for (CDynLinkLibrary** pp = &ChainHead(); *pp != nullptr; pp = &(*pp)->m_pNextDLL)
   {
      if (*pp == this)
      {
         *pp = m_pNextDLL;
         return;
      }
   }
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
   for (CDynLinkLibrary* p = ChainHead(); p != nullptr; p = p->m_pNextDLL)
   {
      if (::FindResourceW(p->m_hResource, lpszName, lpszType) != nullptr)
         return p->m_hResource;
   }
   return AfxGetResourceHandle();
}

HINSTANCE AfxGetResourceHandle()
{
   if (ChainHead() != nullptr)
      return ChainHead()->m_hResource;
   return ::GetModuleHandleW(nullptr);
}
