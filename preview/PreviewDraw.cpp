// The editor preview (being built).
#include "extension/CQuillonExtension.h"

void CQuillonExtension::Draw(HDC, const RECT*) {}
