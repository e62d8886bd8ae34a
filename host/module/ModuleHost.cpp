// Loading the module and resolving its exports.
#include "host/module/ModuleHost.h"

#include "afx/win/afxunwind.h"

// Loads the module, looks up its exports as function pointers and unloads it with the host object.
// The pointers, and charts made through them, are usable only while the host lives, so charts must
// be deleted first.
CModuleHost::~CModuleHost()
{
   if (m_hModule != nullptr)
      ::FreeLibrary(m_hModule);
}

template <class T>
bool CModuleHost::Resolve(T& pfn, const char* pszName)
{
   pfn = reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, pszName)));
   if (pfn != nullptr)
      return true;
   m_strError = L"the module has no export " + std::wstring(pszName, pszName + std::char_traits<char>::length(pszName));
   return false;
}

bool CModuleHost::Load(const std::wstring& strPath)
{
   m_hModule = ::LoadLibraryW(strPath.c_str());
   if (m_hModule == nullptr)
   {
      m_strError = L"cannot load " + strPath + L" (error " + std::to_wstring(::GetLastError()) + L")";
      return false;
   }
   AfxShareUnwindTables(m_hModule);
   // Stops at the first missing export, which m_strError then names; the pointers after it stay
   // null.
   return Resolve(m_pfnCreate, CHARTJS_EXPORT_CREATE) && Resolve(m_pfnDelete, CHARTJS_EXPORT_DELETE)
      && Resolve(m_pfnBitmap, CHARTJS_EXPORT_BITMAP) && Resolve(m_pfnText, CHARTJS_EXPORT_TEXT)
      && Resolve(m_pfnDescription, CHARTJS_EXPORT_DESCRIPTION);
}

std::wstring CModuleHost::DefaultModulePath()
{
   wchar_t szPath[MAX_PATH];
   DWORD nLength = ::GetEnvironmentVariableW(L"CHARTJS_MODULE", szPath, MAX_PATH);
   // For a value that does not fit, the call answers the size needed, so the buffer is used only
   // below MAX_PATH.
   if (nLength > 0 && nLength < MAX_PATH)
      return szPath;
   nLength = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
   std::wstring strPath(szPath, nLength);
   return strPath.substr(0, strPath.find_last_of(L"\\/") + 1) + L"chartjs.uzqx";
}
