// Numbers on the stand-in host's command line (see HostArguments.h).
#include "host/commands/HostArguments.h"

#include <cerrno>
#include <cwchar>

bool ParseWholeNumber(const wchar_t* pszText, int nMin, int nMax, int& nValue)
{
   wchar_t* pszEnd = nullptr;
   // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
   // refuse a good number.
   errno = 0;
   const long long llValue = std::wcstoll(pszText, &pszEnd, 10);
   if (pszEnd == pszText || *pszEnd != L'\0' || errno == ERANGE || llValue < nMin || llValue > nMax)
      return false;
   nValue = static_cast<int>(llValue);
   return true;
}
