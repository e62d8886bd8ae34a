// render's summary and warnings: the module's report of a chart's data, printed with the record's name.
#include "host/report/RenderReport.h"

#include "host/module/RecordFile.h"
#include "host/output/HostOutput.h"

#include "codegen/DataReport.h"
#include "extension/CQuillonExtension.h"

namespace
{
void PrintWarnings(const CDataReport& report, const CString& strName)
{
   for (const CString& strWarning : report.arrWarnings)
      PrintWarning(strName + _T(": ") + strWarning);
}
}  // namespace

void ReportRecord(const CModuleHost& host, const CGivenPath& record)
{
   CObjectHolder holder(host);
   CString strError;
   if (LoadRecord(*holder.Get(), record.strPath, strError))
      ReportChart(*holder.Get(), record.strGiven, nullptr);
}

void ReportChart(const CQuillonExtension& chart, const CString& strName, const CScriptArrayCounter* pScriptArrays)
{
   const CDataReport report = ReportChartData(chart, GetShownPath, pScriptArrays);
   PrintError(strName + _T(": ") + report.strSummary);
   PrintWarnings(report, strName);
}

void WarnOfChart(const CQuillonExtension& chart, const CString& strName)
{
   PrintWarnings(ReportChartData(chart, GetShownPath), strName);
}
