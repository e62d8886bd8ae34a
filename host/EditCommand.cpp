// chart-host edit: a stored chart opened in the module's Properties sheet and saved after OK.
#include "HostCommand.h"
#include "HostPath.h"
#include "RecordEdit.h"

namespace
{
const TCHAR kUsage[] = _T("edit RECORD");
const wchar_t kAbout[] = L"opens the chart's Properties sheet on the current display, as the website builder does; OK\n"
                         L"saves a changed RECORD and prints \"saved RECORD\", Cancel or no change leaves it untouched\n"
                         L"and prints \"unchanged RECORD\"; without a display it says so and fails";

int RunEdit(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc != 1)
      return PrintUsageError(kUsage);
   return EditRecord(host, GetGivenPath(argv[0]));
}

CHostCommandRegistration s_edit(L"edit", kUsage, kAbout, &RunEdit);
}  // namespace
