// What render tells a person about each record: one summary line of the data the chart
// shows, and a warning wherever the chart will come out empty or wrong or draws a colour a
// visitor may not tell from its background.
#pragma once

#include "host/output/HostPath.h"
#include "host/module/ModuleHost.h"

#include "afx/core/CString.h"
#include "codegen/DataReport.h"

class CQuillonExtension;
class CScriptArrayCounter;

// Prints the module's report of the chart's data, "RECORD: SOURCE: N labels, D data sets: ...",
// with its warnings on standard error, naming the record as given, and gives it back. Says
// nothing of a record that cannot be read, whose report is empty: rendering it names the fault.
CDataReport ReportRecord(const CModuleHost& host, const CGivenPath& record);
// The same of a chart already loaded; with pScriptArrays, the arrays of the chart script the
// module wrote for it, read to its end, a local CSV file's figures are counted from those
// where they tell enough, rather than from reading the file again.
CDataReport ReportChart(const CQuillonExtension& chart, const CString& strName, const CScriptArrayCounter* pScriptArrays);
// Only the warnings, each naming the chart strName, for a command that builds many charts
// and whose success says nothing of each.
CDataReport WarnOfChart(const CQuillonExtension& chart, const CString& strName);
// Once the chart's page is written, nPageBytes long: the warning of a chart that embeds more
// points than a visitor's browser shows in reasonable time, naming the chart strName.
void WarnOfPageWeight(const CDataReport& report, const CString& strName, ULONGLONG nPageBytes);
