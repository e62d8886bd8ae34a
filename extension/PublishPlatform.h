// The platform's side of publishing: making one folder and reading the module's own resources.
#pragma once

#include "afx/core/CString.h"

// One folder, whose parent must exist; FALSE when it cannot be made or is there already.
BOOL CreateFolder(LPCTSTR pszPath);
// The bytes of a module resource, which live as long as the module; false when there is none.
bool FindModuleResource(LPCTSTR pszName, LPCTSTR pszType, const void** ppData, DWORD* pnSize);
