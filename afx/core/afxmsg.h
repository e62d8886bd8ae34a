// AfxMessageBox: tells the author something in a message box (on standard error natively).
#pragma once

#include "afxtypes.h"

#ifdef _WIN32
#include <winuser.h>
#else
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif

// Owned by the active window on Windows and kept clear of the field it speaks of: hWndField,
// or else the control with the focus. Answers the button pressed (IDOK natively).
int AfxMessageBox(LPCTSTR pszText, UINT nType = MB_OK, HWND hWndField = nullptr);
