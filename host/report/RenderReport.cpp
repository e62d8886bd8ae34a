// render's summary and warnings: the module's report of a chart's data, printed with the record's name.
#include "host/report/RenderReport.h"

#include "host/module/RecordFile.h"
#include "host/output/HostOutput.h"

#include "extension/CQuillonExtension.h"

namespace
{
// Prints what ReportChartData finds in a chart to standard error, each line led by the record's
// name. ReportRecord loads a record into a chart of its own and hands it to ReportChart, which
// prints the summary and then the warnings; WarnOfChart prints the warnings alone. Both return the
// report, which WarnOfPageWeight needs once the page's size is known.
void PrintWarnings(const CDataReport& report, const CString& strName)
{
   for (const CString& strWarning : report.arrWarnings)
      PrintWarning(strName + _T(": ") + strWarning);
}
}  // namespace

CDataReport ReportRecord(const CModuleHost& host, const CGivenPath& record)
{
   CObjectHolder holder(host);
   CString strError;
   // When loading fails, nothing is printed here and the caller gets a default-constructed report.
   if (!LoadRecord(*holder.Get(), record.strPath, strError))
      return CDataReport();
   return ReportChart(*holder.Get(), record.strGiven, nullptr);
}

CDataReport ReportChart(const CQuillonExtension& chart, const CString& strName, const CScriptArrayCounter* pScriptArrays)
{
   const CDataReport report = ReportChartData(chart, GetShownPath, pScriptArrays);
   // The summary takes the error channel to stay out of standard output, and does not add to the
   // warning count.
   PrintError(strName + _T(": ") + report.strSummary);
   PrintWarnings(report, strName);
   return report;
}

CDataReport WarnOfChart(const CQuillonExtension& chart, const CString& strName)
{
   const CDataReport report = ReportChartData(chart, GetShownPath);
   PrintWarnings(report, strName);
   return report;
}

void WarnOfPageWeight(const CDataReport& report, const CString& strName, ULONGLONG nPageBytes)
{
   const CString strWarning = GetPageWeightWarning(report, nPageBytes);
   if (!strWarning.IsEmpty())
      PrintWarning(strName + _T(": ") + strWarning);
}
