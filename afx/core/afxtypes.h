// Basic Windows-style types shared by the portable core and the Win32 half.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
// The Win32 build takes the platform's own definitions so that both halves agree;
// windef.h brings the types only, not the API.
#include <windef.h>
#include <wtypes.h>
typedef wchar_t TCHAR;
#define _T(x) L##x
#else
typedef char16_t TCHAR;
typedef char16_t WCHAR;
#define _T(x) u##x

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef uint32_t COLORREF;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef intptr_t LPARAM;
typedef uintptr_t WPARAM;
typedef intptr_t LRESULT;

struct RECT
{
   LONG left;
   LONG top;
   LONG right;
   LONG bottom;
};

struct POINT
{
   LONG x;
   LONG y;
};

// Opaque handles: the native build has no window system, only their names.
typedef struct HWND__* HWND;
typedef struct HDC__* HDC;
typedef struct HBITMAP__* HBITMAP;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#endif

typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;

// An opaque place in a collection, as MFC's iterations hand it out; nullptr ends them.
struct CPositionTag;
typedef CPositionTag* POSITION;

static_assert(sizeof(TCHAR) == 2, "texts are UTF-16 on every build");
