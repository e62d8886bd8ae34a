// Editing a stored chart in the module's own Properties sheet, as the host does when the author asks.
#pragma once

#include "host/output/HostPath.h"
#include "host/module/ModuleHost.h"

#include "afx/core/CString.h"

// Loads the record, shows the Properties sheet on the current display through the object's
// operation table, and after OK replaces the record through a temporary file beside it. A
// sheet that leaves the chart as it was (Cancel, or OK without a change) leaves the file byte
// for byte as it was. Says "saved RECORD" or "unchanged RECORD", naming it as given, or on
// standard error why not (no display, a record that cannot be read or written); answers the
// exit status.
int EditRecord(const CModuleHost& host, const CGivenPath& record);
