// The module's extension module record and its instance handle.
#pragma once

#include "afx/win/afxdll.h"

AFX_EXTENSION_MODULE& GetExtensionModule();
// The module's own instance: where its resources are and which file it was loaded from.
HINSTANCE GetModuleInstance();
