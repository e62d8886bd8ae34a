// The extension module record, filled when the module is loaded.
#include "ExtensionModule.h"

AFX_EXTENSION_MODULE& GetExtensionModule()
{
   static AFX_EXTENSION_MODULE s_module = {FALSE, nullptr, nullptr};
   return s_module;
}

HINSTANCE GetModuleInstance()
{
   AFX_EXTENSION_MODULE& module = GetExtensionModule();
   if (module.bInitialized)
      return module.hModule;
   // Linked into a test program instead of the module: the program holds the resources.
   HMODULE hModule = nullptr;
   ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&GetModuleInstance), &hModule);
   return hModule;
}
