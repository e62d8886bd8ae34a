// The answer of a slot whose work raises an exception: none may reach the host.
#pragma once

#include "afx/core/afxexcept.h"

// An exception that left the module would end the website builder and lose the author's
// unsaved work. The slot answers as it does with nothing to give: empty text, or nothing
// done.
template <typename TWork>
auto AnswerSafely(TWork work) noexcept -> decltype(work())
{
   try
   {
      return work();
   }
   catch (CException* e)
   {
      e->Delete();
   }
   catch (...)
   {
   }
   return decltype(work())();
}
