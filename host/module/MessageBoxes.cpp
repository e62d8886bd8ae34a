// The module's message boxes redirected through its import table (see MessageBoxes.h).
#include "host/module/MessageBoxes.h"

#include "host/output/HostOutput.h"

namespace
{
typedef int(WINAPI* PFN_MESSAGEBOXW)(HWND, LPCWSTR, LPCWSTR, UINT);

bool s_bShowBoxes = false;

// The program's own import may be redirected too, so the real box is looked up anew.
int ShowMessageBox(HWND hwndOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
   const auto pfnMessageBox = reinterpret_cast<PFN_MESSAGEBOXW>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "MessageBoxW")));
   return pfnMessageBox(hwndOwner, pszText, pszCaption, nType);
}

int WINAPI PrintMessageBox(HWND hwndOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
   if (s_bShowBoxes)
      return ShowMessageBox(hwndOwner, pszText, pszCaption, nType);
   PrintWarning(pszText != nullptr ? pszText : L"");
   const UINT nButtons = nType & MB_TYPEMASK;
   return nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL ? IDYES : IDOK;
}

template <class T>
T* At(HMODULE hModule, DWORD nOffset)
{
   return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(hModule) + nOffset);
}

void Replace(ULONG_PTR& nSlot, void* pfn)
{
   DWORD nProtection = 0;
   if (!::VirtualProtect(&nSlot, sizeof nSlot, PAGE_READWRITE, &nProtection))
      return;
   nSlot = reinterpret_cast<ULONG_PTR>(pfn);
   ::VirtualProtect(&nSlot, sizeof nSlot, nProtection, &nProtection);
}

// The module imports by name; its name table (OriginalFirstThunk) runs beside the slots
// that the loader filled in (FirstThunk).
void ReplaceImport(HMODULE hModule, const IMAGE_IMPORT_DESCRIPTOR& import, const char* pszName, void* pfn)
{
   if (import.OriginalFirstThunk == 0)
      return;
   auto* pNames = At<IMAGE_THUNK_DATA>(hModule, import.OriginalFirstThunk);
   auto* pSlots = At<IMAGE_THUNK_DATA>(hModule, import.FirstThunk);
   for (; pNames->u1.AddressOfData != 0; ++pNames, ++pSlots)
   {
      if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
         continue;
      const auto* pByName = At<IMAGE_IMPORT_BY_NAME>(hModule, static_cast<DWORD>(pNames->u1.AddressOfData));
      if (::lstrcmpA(reinterpret_cast<const char*>(pByName->Name), pszName) == 0)
         Replace(pSlots->u1.Function, pfn);
   }
}
}  // namespace

// The module is built for Unicode: MessageBoxW is the one box it can show.
void PrintMessageBoxes(HMODULE hModule)
{
   const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(hModule);
   const auto* pNt = At<IMAGE_NT_HEADERS>(hModule, static_cast<DWORD>(pDos->e_lfanew));
   const IMAGE_DATA_DIRECTORY& directory = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
   if (directory.VirtualAddress == 0)
      return;
   for (auto* pImport = At<IMAGE_IMPORT_DESCRIPTOR>(hModule, directory.VirtualAddress); pImport->Name != 0; ++pImport)
   {
      if (::lstrcmpiA(At<const char>(hModule, pImport->Name), "user32.dll") == 0)
         ReplaceImport(hModule, *pImport, "MessageBoxW", reinterpret_cast<void*>(&PrintMessageBox));
   }
}

void ShowMessageBoxes()
{
   s_bShowBoxes = true;
}
