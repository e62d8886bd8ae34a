// File names as a person types them, Unix or Windows form, made into what the module keeps.
#pragma once

#include "afx/core/CString.h"

// The absolute Windows form of a path: an absolute Unix path through Wine's own mapping
// (Z:\home\...), a relative one against the current folder; empty text stays empty.
CString GetAbsoluteWindowsPath(const CString& strPath);
