// Pictures out of the stand-in host: a bitmap saved as PNG, or as BMP when the file name says so.
#pragma once

#include "afx/core/CString.h"

#include <windows.h>

// False, with the reason in strError, when the bitmap cannot be read or the file written.
bool SavePicture(HBITMAP hBitmap, const CString& strPath, CString& strError);
