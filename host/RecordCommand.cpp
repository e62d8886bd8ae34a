// chart-host record new|show|set: stored records of new charts, their settings in readable form, and records
// with changed settings.
#include "ChartFields.h"
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "RecordFile.h"

#include "extension/ChartSettings.h"

#include <algorithm>
#include <cwchar>

namespace
{
const wchar_t kUsage[] = L"record new FILE | record show FILE | record set FILE [FIELD=VALUE | --from SETTINGS]...   "
                         L"(colours as #RRGGBB, #RGB or 0x00BBGGRR, the raw COLORREF; see fields)";
const wchar_t kAbout[] =
   L"new writes FILE, a chart record with the default settings, in place of any file of that name.\n"
   L"show prints each field as FIELD=VALUE, one a line, each data set as m_arrDataSets+=LINE and\n"
   L"each font size the record keeps for a breakpoint as m_mapBreakpoints[B]=SIZE.\n"
   L"set changes the record: FIELD=VALUE sets a field, m_arrDataSets+=LINE adds a data set,\n"
   L"m_arrDataSets= removes them all, and --from SETTINGS takes such lines from a file, as show\n"
   L"prints them. Lists take their entries' names or numbers, and 0/1 fields true or false;\n"
   L"fields lists every field with the values it takes.";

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
   if (!CheckFolderExists(record))
      return kExitFailure;
   CObjectHolder chart(host);
   CString strError;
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

int RunRecord(CModuleHost& host, int argc, wchar_t** argv)
{
   const CGivenPath record = GetGivenPath(argc >= 2 ? argv[1] : L"");
   if (argc == 2 && std::wcscmp(argv[0], L"new") == 0)
      return RunNew(host, record);
   const bool bShow = argc == 2 && std::wcscmp(argv[0], L"show") == 0;
   const bool bSet = argc >= 2 && std::wcscmp(argv[0], L"set") == 0;
   if (!bShow && !bSet)
      return PrintUsageError(kUsage);
   if (!CheckRecordExists(record))
      return kExitFailure;
   return bShow ? RunShow(host, record) : RunSet(host, record, argc - 2, argv + 2);
}

CHostCommandRegistration s_record(L"record", kUsage, kAbout, &RunRecord);
}
