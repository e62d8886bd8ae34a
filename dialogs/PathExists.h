// PathExists: the test of a path before the Data page opens the file it names.
#pragma once

#include "afx/core/afxtypes.h"

// TRUE when the path exists and is a folder (bFolder non-zero) or a file (bFolder zero).
BOOL PathExists(LPCTSTR lpszPath, BOOL bFolder);
