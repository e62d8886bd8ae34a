// Publishing helpers: folder trees and the module's asset resources written out as files.
#pragma once

#include "afx/core/CString.h"

// Creates a folder and every folder above it; answers whether the last creation succeeded.
// Only backslashes separate levels.
int CreateFolderTree(LPCTSTR pszPath);
// Writes the module resource of this name and type into a file of the same name, lower
// case, in the folder. 1 when written or when there is no such resource, 0 on a file error.
int CopyResourceFile(LPCTSTR pszName, LPCTSTR pszType, LPCTSTR pszFolder);
