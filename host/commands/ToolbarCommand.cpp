// chart-host toolbar: the module's toolbar picture, as the host gets it, saved as a picture file.
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/output/PictureFile.h"

int RunToolbar(CModuleHost& host, int, wchar_t** argv)
{
   HBITMAP hBitmap = host.GetToolbarBitmap();
   if (hBitmap == nullptr)
   {
      PrintError(_T("the module gives no toolbar bitmap"));
      return kExitFailure;
   }
   CString strError;
   const CGivenPath picture = GetGivenPath(argv[0]);
   const bool bSaved = SavePicture(hBitmap, picture.strPath, strError);
   ::DeleteObject(hBitmap);
   if (!bSaved)
   {
      PrintError(NameAsGiven(strError, picture));
      return kExitFailure;
   }
   return kExitSuccess;
}
