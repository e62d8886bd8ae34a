// chart-host toolbar: the module's toolbar picture, as the host gets it, saved as a picture file.
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "PictureFile.h"

namespace
{
// Takes the toolbar bitmap from the loaded module, saves it under the name given on the command
// line and turns the outcome into an exit code. The command is reached through the registration
// object at the end.
const TCHAR kUsage[] = _T("toolbar PICTURE");
const wchar_t kAbout[] = L"saves the picture that the website builder shows for the object on its toolbar as PICTURE:\n"
                         L"PNG, or BMP when the name ends in .bmp";

int RunToolbar(CModuleHost& host, int argc, wchar_t** argv)
{
   if (argc != 1)
      return PrintUsageError(kUsage);
   HBITMAP hBitmap = host.GetToolbarBitmap();
   if (hBitmap == nullptr)
   {
      PrintError(_T("the module gives no toolbar bitmap"));
      return kExitFailure;
   }
   CString strError;
   const CGivenPath picture = GetGivenPath(argv[0]);
   // The result is kept so that the bitmap, owned here, is deleted once on both paths, after its
   // last use.
   const bool bSaved = SavePicture(hBitmap, picture.strPath, strError);
   ::DeleteObject(hBitmap);
   if (!bSaved)
   {
      PrintError(NameAsGiven(strError, picture));
      return kExitFailure;
   }
   return kExitSuccess;
}

// Constructed before wmain runs, which is when the command list is searched.
CHostCommandRegistration s_toolbar(L"toolbar", kUsage, kAbout, &RunToolbar);
}
