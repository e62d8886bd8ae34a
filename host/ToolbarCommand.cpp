// chart-host toolbar: the module's toolbar picture, as the host gets it, saved as a picture file.
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "PictureFile.h"

namespace
{
int RunToolbar(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc != 1)
   {
      PrintError(_T("usage: toolbar PICTURE"));
      return 2;
   }
   HBITMAP hBitmap = host.GetToolbarBitmap();
   if (hBitmap == nullptr)
   {
      PrintError(_T("the module gives no toolbar bitmap"));
      return 1;
   }
   CString strError;
   const bool bSaved = SavePicture(hBitmap, GetAbsoluteWindowsPath(argv[0]), strError);
   ::DeleteObject(hBitmap);
   if (!bSaved)
   {
      PrintError(strError);
      return 1;
   }
   return 0;
}

CHostCommandRegistration s_toolbar(L"toolbar", L"toolbar PICTURE", &RunToolbar);
}
