// chart-host edit: a stored chart opened in the module's Properties sheet and saved after OK.
#include "HostCommand.h"
#include "HostPath.h"
#include "RecordEdit.h"

namespace
{
const TCHAR kUsage[] = _T("edit RECORD");

int RunEdit(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc != 1)
      return PrintUsageError(kUsage);
   return EditRecord(host, GetGivenPath(argv[0]));
}

CHostCommandRegistration s_edit(L"edit", kUsage, &RunEdit);
}  // namespace
