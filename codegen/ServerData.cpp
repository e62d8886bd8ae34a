// PHP data scripts (being built: writes nothing meanwhile).
#include "ServerData.h"

void AppendServerDataBlock(const CQuillonExtension&, int, CString&) {}
