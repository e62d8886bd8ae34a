// The loaded module as the host sees it: its exports, and chart objects made through them.
#pragma once

#include "extension/HostInterface.h"

#include <windows.h>

#include <new>
#include <string>

class CModuleHost
{
public:
   CModuleHost() = default;
   ~CModuleHost();
   CModuleHost(const CModuleHost&) = delete;
   CModuleHost& operator=(const CModuleHost&) = delete;

   // Loads the module and looks up its exports; on failure the reason is in GetError.
   bool Load(const std::wstring& strPath);
   const std::wstring& GetError() const { return m_strError; }
   HMODULE GetModule() const { return m_hModule; }

   CQuillonExtension* CreateObject() const { return m_pfnCreate(); }
   void DeleteObject(CQuillonExtension* pObject) const { m_pfnDelete(pObject); }
   HBITMAP GetToolbarBitmap() const { return m_pfnBitmap(); }
   int GetToolbarText(LPTSTR pszBuffer, int nMaxLength) const { return m_pfnText(pszBuffer, nMaxLength); }
   int GetDescription(LPTSTR pszBuffer, int nMaxLength) const { return m_pfnDescription(pszBuffer, nMaxLength); }

   // The module beside this program, unless CHARTJS_MODULE names another.
   static std::wstring DefaultModulePath();

private:
   template <class T>
   bool Resolve(T& pfn, const char* pszName);

   HMODULE m_hModule = nullptr;
   std::wstring m_strError;
   PFN_CREATEEXTENSIONOBJECT m_pfnCreate = nullptr;
   PFN_DELETEEXTENSIONOBJECT m_pfnDelete = nullptr;
   PFN_GETTOOLBARBITMAP m_pfnBitmap = nullptr;
   PFN_GETTOOLBARTEXT m_pfnText = nullptr;
   PFN_GETDESCRIPTION m_pfnDescription = nullptr;
};

// Owns one chart object for the length of a scope and deletes it through the module.
class CObjectHolder
{
public:
   // The module answers null when it has no memory for a chart.
   explicit CObjectHolder(const CModuleHost& host) : m_host(host), m_pObject(host.CreateObject())
   {
      if (m_pObject == nullptr)
         throw std::bad_alloc();
   }
   ~CObjectHolder() { m_host.DeleteObject(m_pObject); }
   CObjectHolder(const CObjectHolder&) = delete;
   CObjectHolder& operator=(const CObjectHolder&) = delete;

   CQuillonExtension* operator->() const { return m_pObject; }
   CQuillonExtension* Get() const { return m_pObject; }

private:
   const CModuleHost& m_host;
   CQuillonExtension* m_pObject;
};
