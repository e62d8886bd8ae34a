// Editing a stored chart in the Properties sheet (see RecordEdit.h).
#include "host/module/RecordEdit.h"

#include "host/commands/ExitCodes.h"
#include "host/output/HostOutput.h"
#include "host/module/MessageBoxes.h"
#include "host/module/RecordFile.h"

#include "afx/core/CMemFile.h"
#include "extension/CQuillonExtension.h"

#include <vector>

namespace
{
const TCHAR kNoDisplay[] =
   _T("no display to show the Properties sheet on: run it in a desktop session (DISPLAY set) or under xvfb-run");

// What the host would store for the chart now, to tell whether the sheet changed it.
std::vector<BYTE> StoredBytes(CQuillonExtension& chart)
{
   CMemFile file;
   WriteRecord(chart, file);
   std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
   file.Seek(0, CFile::begin);
   file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
   return bytes;
}

int Fail(const CString& strError)
{
   PrintError(strError);
   return kExitFailure;
}

// Under Wine without a reachable X display no window can be made, and the sheet would end at
// once without telling the host, which learns nothing from Properties; a throw-away window
// tells beforehand.
bool CanOpenWindows()
{
   HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
   if (hWnd == nullptr)
      return false;
   ::DestroyWindow(hWnd);
   return true;
}
}  // namespace

int EditRecord(const CModuleHost& host, const CGivenPath& record)
{
   const CString& strPath = record.strPath;
   CObjectHolder chart(host);
   CString strError;
   if (!LoadRecord(*chart.Get(), strPath, strError))
      return Fail(NameAsGiven(strError, record));
   if (!CanOpenWindows())
      return Fail(kNoDisplay);
   // A person is at the sheet: the module's own boxes (an unreadable database) are theirs.
   ShowMessageBoxes();

   const std::vector<BYTE> before = StoredBytes(*chart.Get());
   chart->Properties(nullptr);
   if (StoredBytes(*chart.Get()) == before)
   {
      PrintLine(_T("unchanged ") + record.strGiven);
      return kExitSuccess;
   }
   if (!StoreRecord(*chart.Get(), strPath, strError))
      return Fail(NameAsGiven(strError, record));
   PrintLine(_T("saved ") + record.strGiven);
   return kExitSuccess;
}
