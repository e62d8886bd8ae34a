// chart-host record new|show|set: stored records of new charts, their settings in readable form, and records
// with changed settings.
#include "host/settings/ChartFields.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/module/RecordFile.h"
#include "host/site/SiteNames.h"

#include "extension/ChartSettings.h"

#include <algorithm>
#include <cwchar>

namespace
{
// The file calls say only that the file is not found when its folder is missing.
bool CheckFolderExists(const CGivenPath& record)
{
   const DWORD nAttributes = ::GetFileAttributesW(record.strPath.Left(record.strPath.ReverseFind(L'\\')));
   if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return true;
   const CString& strGiven = record.strGiven;
   PrintError(strGiven.Left(std::max(strGiven.ReverseFind(L'/'), strGiven.ReverseFind(L'\\')) + 1)
      + _T(": no such folder, so the record cannot be made there: make the folder first"));
   return false;
}

int RunNew(CModuleHost& host, const CGivenPath& record)
{
   CString strError;
   if (!CheckDeviceFileName(record.strPath.Mid(record.strPath.ReverseFind(L'\\') + 1), _T("record file"), strError))
   {
      PrintError(record.strGiven + _T(": ") + strError);
      return kExitUsage;
   }
   if (!CheckFolderExists(record))
      return kExitFailure;
   CObjectHolder chart(host);
   if (!StoreRecord(*chart.Get(), record.strPath, strError))
   {
      PrintError(NameAsGiven(strError, record));
      return kExitFailure;
   }
   return kExitSuccess;
}

// Warns of the values and data set lines that record set would refuse (the sheet takes a
// number typed outside its spin's range), so that the author knows the text shown needs
// mending before it goes back.
void CheckShownValues(const CQuillonExtension& chart)
{
   CString strError;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (field.IsStored() && !CheckOfferedValue(field, chart, strError))
         PrintWarning(strError + _T(": record set refuses it"));
   }
   for (int i = 0; i < chart.m_arrDataSets.GetSize(); ++i)
   {
      if (!CheckDataSetLine(chart.m_arrDataSets[i], strError))
         PrintWarning(strError);
   }
}

int RunShow(CModuleHost& host, const CGivenPath& record)
{
   CObjectHolder chart(host);
   if (!LoadRecordOrReport(*chart.Get(), record))
      return kExitFailure;
   CStringArray arrLines;
   FormatFieldAssignments(*chart.Get(), arrLines);
   for (int i = 0; i < arrLines.GetSize(); ++i)
      PrintLine(arrLines[i]);
   CheckShownValues(*chart.Get());
   return kExitSuccess;
}

int RunSet(CModuleHost& host, const CGivenPath& record, int nCount, wchar_t** ppszAssignments)
{
   CObjectHolder chart(host);
   if (!LoadRecordOrReport(*chart.Get(), record))
      return kExitFailure;
   CString strError;
   if (!ApplyFieldAssignments(*chart.Get(), nCount, ppszAssignments, strError))
   {
      PrintError(strError);
      return kExitUsage;
   }
   if (!StoreRecord(*chart.Get(), record.strPath, strError))
   {
      PrintError(NameAsGiven(strError, record));
      return kExitFailure;
   }
   return kExitSuccess;
}

// A record that is not there yet is made by record new, which the author may not know.
bool CheckRecordExists(const CGivenPath& record)
{
   if (::GetFileAttributesW(record.strPath) != INVALID_FILE_ATTRIBUTES)
      return true;
   PrintError(record.strGiven + _T(": no such record: make one with chart-host record new ") + record.strGiven);
   return false;
}
}  // namespace

int RunRecordNew(CModuleHost& host, int, wchar_t** argv)
{
   return RunNew(host, GetGivenPath(argv[0]));
}

int RunRecordShow(CModuleHost& host, int, wchar_t** argv)
{
   const CGivenPath record = GetGivenPath(argv[0]);
   return CheckRecordExists(record) ? RunShow(host, record) : kExitFailure;
}

int RunRecordSet(CModuleHost& host, int argc, wchar_t** argv)
{
   const CGivenPath record = GetGivenPath(argv[0]);
   return CheckRecordExists(record) ? RunSet(host, record, argc - 1, argv + 1) : kExitFailure;
}
