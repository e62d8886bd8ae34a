// Cross-module frame look-up for the statically linked unwinder (see afxunwind.h).
#include "afxunwind.h"

#include <vector>

namespace
{
typedef const void* (*FindFrameFn)(void* pc, void* bases);

std::vector<FindFrameFn>& ForeignFinders()
{
   static std::vector<FindFrameFn> s_finders;
   return s_finders;
}
}

extern "C" const void* __real__Unwind_Find_FDE(void* pc, void* bases);

// This module's own look-up, exported so that the other module's wrapper can ask it.
extern "C" __declspec(dllexport) const void* AfxFindFrameDescription(void* pc, void* bases)
{
   return __real__Unwind_Find_FDE(pc, bases);
}

// Linked in place of the run-time's look-up (-Wl,--wrap=_Unwind_Find_FDE).
extern "C" const void* __wrap__Unwind_Find_FDE(void* pc, void* bases)
{
   if (const void* pFde = __real__Unwind_Find_FDE(pc, bases))
      return pFde;
   for (FindFrameFn pfn : ForeignFinders())
   {
      if (const void* pFde = pfn(pc, bases))
         return pFde;
   }
   return nullptr;
}

void AfxShareUnwindTables(HMODULE hOtherModule)
{
   // The first throw fills this run-time's lazily built register size table; a foreign
   // unwinder that reaches our frames before that would find it empty and abort.
   try
   {
      throw 0;
   }
   catch (int)
   {
   }
   if (hOtherModule == nullptr)
      return;
   auto pfn = reinterpret_cast<FindFrameFn>(
      reinterpret_cast<void*>(::GetProcAddress(hOtherModule, "AfxFindFrameDescription")));
   if (pfn != nullptr && pfn != &AfxFindFrameDescription)
      ForeignFinders().push_back(pfn);
}
