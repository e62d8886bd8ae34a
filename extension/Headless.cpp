// Draw and Properties where there is no window system: the native build paints and asks nothing.
#ifndef _WIN32
#include "CQuillonExtension.h"

void CQuillonExtension::Draw(HDC, const RECT*) {}
void CQuillonExtension::Properties(HWND) {}
#endif
