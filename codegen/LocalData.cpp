// Local data readers and the embedded data block (being built: answers empty data meanwhile).
#include "LocalData.h"

BOOL ReadCsvFile(const CString&, CStringArray&) { return FALSE; }
BOOL ReadAccessTable(const CString&, const CString&, CStringArray&) { return FALSE; }
void AppendLocalDataBlock(const CQuillonExtension&, int, CString&) {}
