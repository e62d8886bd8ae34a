// chart-host edit: a stored chart opened in the module's Properties sheet and saved after OK.
#include "host/commands/HostCommand.h"
#include "host/output/HostPath.h"
#include "host/module/RecordEdit.h"

int RunEdit(CModuleHost& host, int, wchar_t** argv)
{
   return EditRecord(host, GetGivenPath(argv[0]));
}
