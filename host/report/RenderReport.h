// What render tells a person about each record: one summary line of the data the chart
// shows, and a warning wherever the chart will come out empty or wrong.
#pragma once

#include "host/output/HostPath.h"
#include "host/module/ModuleHost.h"

#include "afx/core/CString.h"

class CQuillonExtension;
class CScriptArrayCounter;

// Prints the module's report of the chart's data, "RECORD: SOURCE: N labels, D data sets: ...",
// with its warnings on standard error, naming the record as given. Says nothing of a record
// that cannot be read: rendering it names the fault.
void ReportRecord(const CModuleHost& host, const CGivenPath& record);
// The same of a chart already loaded; with pScriptArrays, the arrays of the chart script the
// module wrote for it, read to its end, a local CSV file's figures are counted from those
// where they tell enough, rather than from reading the file again.
void ReportChart(const CQuillonExtension& chart, const CString& strName, const CScriptArrayCounter* pScriptArrays);
// Only the warnings, each naming the chart strName, for a command that builds many charts
// and whose success says nothing of each.
void WarnOfChart(const CQuillonExtension& chart, const CString& strName);
