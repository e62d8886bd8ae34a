// Text conversions between UTF-16 and byte encodings: UTF-8 and the ANSI code page.
#pragma once

#include "CString.h"

#include <string>

// A length of -1 means "up to the first NUL". Invalid sequences become U+FFFD.
std::string AfxUtf16ToUtf8(LPCTSTR pch, int nLength = -1);
CString AfxUtf8ToUtf16(const char* pch, int nLength = -1);
// The same into pszOut, which holds at least nLength characters: UTF-8 never gives more
// UTF-16 units than bytes. Answers the characters written.
int AfxUtf8ToUtf16(const char* pch, int nLength, LPTSTR pszOut);

// The system's ANSI code page on Windows, Windows-1252 elsewhere. Empty when the
// bytes cannot be converted.
CString AfxAnsiToUtf16(const char* pch, int nLength = -1);
// The same into pszOut, which holds at least nLength characters: no ANSI code page gives
// more UTF-16 units than bytes. Answers the characters written, 0 when the bytes cannot be
// converted.
int AfxAnsiToUtf16(const char* pch, int nLength, LPTSTR pszOut);
#ifndef _WIN32
// Natively the ANSI code page is Windows-1252. Tests of the paths for code pages whose
// characters take one or two bytes switch to a stand-in for them: as in the East Asian
// code pages, bytes 0x81 to 0xFE lead a character whose second byte is 0x40 to 0xFE but
// 0x7F, and a lead byte without one becomes U+30FB.
void AfxSetAnsiDoubleByte(BOOL bDoubleByte);
#endif

// One byte of Windows-1252; the five bytes that code page leaves open keep their
// value, as the system's own conversion does.
TCHAR AfxCp1252ToUtf16(BYTE b);
