// The module's entry point and its five exports.
#include "ExtensionModule.h"
#include "afx/win/afxunwind.h"
#include "extension/HostInterface.h"
#include "extension/SlotGuard.h"

#include <cstring>
#include <new>

namespace
{
const TCHAR kToolbarText[] = _T("chart.js");
const TCHAR kDescription[] = _T("Easily add chart.js to your web pages");

CDynLinkLibrary* g_pLibrary = nullptr;

// The colour table's bytes after a bitmap resource's header.
DWORD ColorTableSize(const BITMAPINFOHEADER& header)
{
   DWORD nColors = header.biClrUsed;
   if (nColors == 0 && header.biBitCount <= 8)
      nColors = 1u << header.biBitCount;
   const DWORD nMasks = header.biCompression == BI_BITFIELDS ? 3 : 0;
   return (nColors + nMasks) * sizeof(RGBQUAD);
}

// A bitmap of the resource's own pixels, made by the graphics library alone: loading it
// through the window library makes a bitmap like the screen's, and asking for the screen
// makes Wine start its desktop process, for a host that only wants the picture.
HBITMAP LoadDibSection(HINSTANCE hInstance, LPCTSTR pszName)
{
   const HRSRC hResource = ::FindResourceW(hInstance, pszName, RT_BITMAP);
   const HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
   const auto* pInfo = static_cast<const BITMAPINFO*>(hData != nullptr ? ::LockResource(hData) : nullptr);
   if (pInfo == nullptr || pInfo->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
      return nullptr;
   const BITMAPINFOHEADER& header = pInfo->bmiHeader;
   const DWORD nOffset = header.biSize + ColorTableSize(header);
   const DWORD nStride = ((static_cast<DWORD>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
   const DWORD nBits = nStride * static_cast<DWORD>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
   if (nOffset + nBits > ::SizeofResource(hInstance, hResource))
      return nullptr;
   void* pBits = nullptr;
   const HBITMAP hBitmap = ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
   if (hBitmap != nullptr)
      ::memcpy(pBits, reinterpret_cast<const BYTE*>(pInfo) + nOffset, nBits);
   return hBitmap;
}

int CopyText(LPTSTR pszBuffer, int nMaxLength, LPCTSTR pszText)
{
   ::lstrcpynW(pszBuffer, pszText, nMaxLength);
   const unsigned nLength = static_cast<unsigned>(::lstrlenW(pszText));
   const unsigned nMax = static_cast<unsigned>(nMaxLength);
   return static_cast<int>(nLength < nMax ? nLength : nMax);
}
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
   switch (dwReason)
   {
   case DLL_PROCESS_ATTACH:
      if (!AfxInitExtensionModule(GetExtensionModule(), hInstance))
         return FALSE;
      g_pLibrary = new (std::nothrow) CDynLinkLibrary(GetExtensionModule());
      if (g_pLibrary == nullptr)
         return FALSE;
      AfxShareUnwindTables(::GetModuleHandleW(nullptr));
      return TRUE;
   case DLL_PROCESS_DETACH:
      delete g_pLibrary;
      g_pLibrary = nullptr;
      AfxTermExtensionModule(GetExtensionModule());
      return TRUE;
   default:
      return TRUE;
   }
}

CHARTJS_EXPORT CQuillonExtension* CreateExtensionObject()
{
   // The defaults' own texts need memory too, and nothing may leave an export.
   return AnswerSafely([] { return new CQuillonExtension(); });
}

CHARTJS_EXPORT void DeleteExtensionObject(CQuillonExtension* pObject)
{
   if (pObject != nullptr)
      pObject->Destroy(1);
}

CHARTJS_EXPORT HBITMAP GetToolbarBitmap()
{
   LPCTSTR pszName = MAKEINTRESOURCEW(IDB_TOOLBAR);
   return LoadDibSection(AfxFindResourceHandle(pszName, RT_BITMAP), pszName);
}

CHARTJS_EXPORT int GetToolbarText(LPTSTR pszBuffer, int nMaxLength)
{
   return CopyText(pszBuffer, nMaxLength, kToolbarText);
}

CHARTJS_EXPORT int GetDescription(LPTSTR pszBuffer, int nMaxLength)
{
   return CopyText(pszBuffer, nMaxLength, kDescription);
}
