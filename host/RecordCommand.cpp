// chart-host record new|set: stored records of new charts, and records with changed settings.
#include "ChartFields.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "RecordFile.h"

#include <cwchar>

namespace
{
int RunNew(CModuleHost& host, const CString& strPath)
{
   CObjectHolder chart(host);
   CString strError;
   if (!StoreRecord(*chart.Get(), strPath, strError))
   {
      PrintError(strError);
      return 1;
   }
   return 0;
}

int RunSet(CModuleHost& host, const CString& strPath, int nCount, wchar_t** ppszAssignments)
{
   CObjectHolder chart(host);
   CString strError;
   if (!LoadRecord(*chart.Get(), strPath, strError))
   {
      PrintError(strError);
      return 1;
   }
   if (!ApplyFieldAssignments(*chart.Get(), nCount, ppszAssignments, strError))
   {
      PrintError(strError);
      return 2;
   }
   if (!StoreRecord(*chart.Get(), strPath, strError))
   {
      PrintError(strError);
      return 1;
   }
   return 0;
}

int RunRecord(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc == 2 && std::wcscmp(argv[0], L"new") == 0)
      return RunNew(host, GetAbsoluteWindowsPath(argv[1]));
   if (argc >= 2 && std::wcscmp(argv[0], L"set") == 0)
      return RunSet(host, GetAbsoluteWindowsPath(argv[1]), argc - 2, argv + 2);
   PrintError(_T("usage: record new FILE | record set FILE FIELD=VALUE..."));
   return 2;
}

CHostCommandRegistration s_record(L"record", L"record new FILE | record set FILE FIELD=VALUE...", &RunRecord);
}
