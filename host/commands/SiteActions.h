// The site sub-commands that change a project, as actions on an open project: run one by one
// by their commands, which open and save the project around them, or many by site apply.
#pragma once

#include "host/commands/HostCommand.h"

// Opens the project argv[0], applies the action to the arguments after it and saves the
// project once the action has succeeded.
int RunSiteAction(CModuleHost& host, PFN_SITEACTION pfnAction, int argc, wchar_t** argv);
