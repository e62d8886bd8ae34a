// The stored chart record (being built).
#include "extension/CQuillonExtension.h"

void CQuillonExtension::Serialize(CArchive&) {}
