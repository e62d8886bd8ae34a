// Editing a stored chart in the module's own Properties sheet, as the host does when the author asks.
#pragma once

#include "ModuleHost.h"

#include "afx/core/CString.h"

enum class EEditResult
{
   kSaved,      // OK changed the chart; the record holds the new settings
   kUnchanged,  // Cancel, or OK without a change: the record file was not touched
   kNoDisplay,  // no window can be opened here
   kFailed,     // the record could not be read or written
};

// Loads the record, shows the Properties sheet on the current display through the object's
// operation table, and after OK replaces the record through a temporary file beside it. A
// sheet that leaves the chart as it was leaves the file byte for byte as it was. strMessage
// says why for kNoDisplay and kFailed.
EEditResult EditRecord(const CModuleHost& host, const CString& strPath, CString& strMessage);
