// chart-host preview: listed with the other commands, though the Linux-side launcher runs it.
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"

namespace
{
// The chart is drawn by headless Chromium on the Linux side (bin/chart-host, host/preview),
// which this Windows program cannot start.
int RunPreview(CModuleHost&, int, wchar_t**)
{
   PrintError(_T("preview draws the chart in Chromium outside Wine: run bin/chart-host preview RECORD PICTURE.png"));
   return kExitUsage;
}

CHostCommandRegistration s_preview(L"preview", L"preview RECORD PICTURE.png [--size WxH]",
   L"draws the chart of RECORD as a visitor's browser does, 600x400 unless --size says otherwise:\n"
   L"bin/chart-host runs it in headless Chromium outside Wine",
   &RunPreview);
}
