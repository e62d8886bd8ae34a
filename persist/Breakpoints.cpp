// Responsive breakpoints (being built).
#include "extension/CQuillonExtension.h"

void CQuillonExtension::LoadBreakpointData(int, int) {}
CString CQuillonExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }
