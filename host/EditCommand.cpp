// chart-host edit: a stored chart opened in the module's Properties sheet and saved after OK.
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "RecordEdit.h"

namespace
{
const TCHAR kUsage[] = _T("edit RECORD");

int RunEdit(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc != 1)
      return PrintUsageError(kUsage);
   const CString strPath = GetAbsoluteWindowsPath(argv[0]);
   CString strMessage;
   switch (EditRecord(host, strPath, strMessage))
   {
   case EEditResult::kSaved:
      PrintLine(_T("saved ") + strPath);
      return kExitSuccess;
   case EEditResult::kUnchanged:
      PrintLine(_T("unchanged ") + strPath);
      return kExitSuccess;
   case EEditResult::kNoDisplay:
   case EEditResult::kFailed:
      break;
   }
   PrintError(strMessage);
   return kExitFailure;
}

CHostCommandRegistration s_edit(L"edit", kUsage, &RunEdit);
}  // namespace
