// Fuzz target for the site project file: any text either holds a project or is refused with a
// reason, never a crash; a project that is read is written and read back the same.
#include "host/site/SiteProject.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
   CSiteProject project;
   std::string strError;
   if (!ParseProject(std::string(reinterpret_cast<const char*>(pData), nSize), project, strError))
   {
      if (strError.empty())
         std::abort();
      return 0;
   }
   const std::string strText = ProjectText(project);
   CSiteProject copy;
   if (!ParseProject(strText, copy, strError) || ProjectText(copy) != strText)
      std::abort();
   return 0;
}
