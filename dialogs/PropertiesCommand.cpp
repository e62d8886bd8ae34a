// The Properties operation: the property sheet is not built yet, so it shows nothing.
#include "extension/CQuillonExtension.h"

void CQuillonExtension::Properties(HWND) {}
