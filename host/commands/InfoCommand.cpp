// chart-host info: what the host shows of the object type before any chart exists.
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"

// The texts and the version are printed before the bitmap is asked for, so a module that gives no
// bitmap still shows those three lines, then an error and kExitFailure.
int RunInfo(CModuleHost& host, int, wchar_t**)
{
   TCHAR szText[256];
   host.GetToolbarText(szText, 256);
   PrintLine(CString(_T("toolbar text: ")) + szText);
   host.GetDescription(szText, 256);
   PrintLine(CString(_T("description: ")) + szText);

   CObjectHolder chart(host);
   CString strLine;
   strLine.Format(_T("version: %d"), chart->GetVersion());
   PrintLine(strLine);

   HBITMAP hBitmap = host.GetToolbarBitmap();
   BITMAP bm = {};
   // GetObjectW answers 0 when it cannot describe the handle, so the sizes below are read only
   // from a filled bm.
   if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
   {
      PrintError(_T("the module gives no toolbar bitmap"));
      return kExitFailure;
   }
   strLine.Format(_T("toolbar bitmap: %d x %d, %d bits per pixel"), bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
   PrintLine(strLine);
   ::DeleteObject(hBitmap);
   return kExitSuccess;
}
