// chart-host's exit statuses, the same for every command.
#pragma once

enum
{
   kExitSuccess = 0,
   kExitFailure = 1,     // the command ran and failed: a file, a record, a picture
   kExitUsage = 2,       // the arguments are not what the command takes
   kExitNoModule = 3,    // the module cannot be loaded
   kExitOutOfMemory = 4,
};
