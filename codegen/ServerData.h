// PHP that fetches online CSV, MySQL or JSON data on the web server and prints it as arrays.
#pragma once

#include "afx/core/CString.h"

class CQuillonExtension;

// Appends the PHP block that declares labels and the first nDataSets dataset arrays.
void AppendServerDataBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript);
