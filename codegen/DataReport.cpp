// ReportChartData: each data source's summary and warnings, in the order of the data source table; and the
// warning of a chart that embeds more points than a visitor's browser shows in reasonable time.
#include "DataReport.h"

#include "AccessDatabase.h"
#include "ContrastReport.h"
#include "DataTally.h"
#include "LocalData.h"
#include "extension/ChartSettings.h"
#include "extension/DataSources.h"
#include "extension/IndexTable.h"
#include "extension/ValueText.h"

#include "afx/core/CFile.h"
#include "afx/core/afxfileio.h"
#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"

#include <algorithm>
#include <iterator>

namespace
{
// Separators a CSV file is often written with, in the order a hint names them.
const TCHAR kOtherCsvSeparators[] = {',', ';', '|'};
// Joins an Access row's values where a warning shows the row.
const TCHAR kAccessShownSeparator = ';';

// What is found while the data is read.
struct CReport
{
   const CChartSettings& chart;
   PFN_SHOWPATH pfnShowPath;
   // The arrays of the chart script, when the module has written it already.
   const CScriptArrayCounter* pScriptArrays;
   CDataReport result;

   CString ShownPath(const CString& strPath) const { return pfnShowPath(strPath); }
   void Warn(const CString& strText) { result.arrWarnings.push_back(strText); }
};

CString Number(int n)
{
   return IntToString(n);
}

CString Count(int n, LPCTSTR pszThing)
{
   return Number(n) + _T(" ") + pszThing + (n == 1 ? _T("") : _T("s"));
}

void WarnColumnPastEnd(CReport& report, const CDataTally& tally, const CColumnTally& column)
{
   if (column.nColumn >= 0 && column.nColumn < tally.m_nFields)
      return;
   report.Warn(column.strName + _T(" reads column ") + Number(column.nColumn) + _T(", past the last field: the rows have ")
      + Count(tally.m_nFields, _T("field")) + _T(", columns 0 to ") + Number(tally.m_nFields - 1)
      + _T(" (separator '") + CString(tally.m_chSeparator) + _T("')"));
}

void WarnValues(CReport& report, const CColumnTally& column)
{
   if (column.nNumbers > 0 || column.nTexts == 0)
      return;
   CString strText = _T("no value of ") + column.strName + _T(" (column ") + Number(column.nColumn)
      + _T(") is a number, so the chart draws nothing for it");
   if (column.nDecimalCommas > 0)
      strText += _T("; its values look like numbers with a decimal comma (1,5), where the page needs a decimal point (1.5)");
   report.Warn(strText);
}

void WarnHeader(CReport& report, const CDataTally& tally)
{
   if (tally.LooksLikeHeader())
      report.Warn(_T("the first row (") + tally.m_strFirstRow
         + _T(") looks like a header: the chart shows it as a label without values; remove it from the data"));
}

CString Summary(const CDataTally& tally)
{
   CString strSummary = Count(tally.m_nRows, _T("label")) + _T(", ")
      + Count(static_cast<int>(tally.m_arrDataSets.size()), _T("data set"));
   for (size_t i = 0; i < tally.m_arrDataSets.size(); ++i)
   {
      const CColumnTally& column = tally.m_arrDataSets[i];
      strSummary += CString(i == 0 ? _T(": '") : _T(", '")) + column.strTitle + _T("' ") + Count(column.nNumbers, _T("value"));
   }
   return strSummary;
}

// bRead: the data could be read, so that no rows means an empty file or table.
void ReportTally(CReport& report, const CString& strSource, const CDataTally& tally, bool bRead)
{
   report.result.strSummary = strSource + _T(": ") + Summary(tally);
   for (const CColumnTally& column : tally.m_arrDataSets)
      report.result.nPoints += column.nNumbers;
   if (tally.m_nRows == 0)
   {
      if (bRead)
         report.Warn(strSource + _T(" has no rows: the chart will be empty"));
      return;
   }
   WarnColumnPastEnd(report, tally, tally.m_labels);
   for (const CColumnTally& column : tally.m_arrDataSets)
   {
      WarnColumnPastEnd(report, tally, column);
      WarnValues(report, column);
   }
   WarnHeader(report, tally);
}

// Without a file the module writes empty arrays and says nothing.
bool CheckLocalFile(CReport& report, const CString& strKind, const CString& strPath)
{
   if (strPath.IsEmpty())
      report.Warn(_T("no ") + strKind + _T(" named (m_strFileName): the chart will be empty"));
   else if (!AfxOsIsFile(strPath))
      report.Warn(_T("the ") + strKind + _T(" ") + report.ShownPath(strPath) + _T(" is not found: the chart will be empty"));
   else
      return true;
   return false;
}

// A file written with another separator than the chart's reads as one field a row.
void WarnSeparator(CReport& report, const CDataTally& tally)
{
   if (tally.m_nRows == 0 || tally.m_nFields != 1)
      return;
   for (const TCHAR chOther : kOtherCsvSeparators)
   {
      if (chOther == tally.m_chSeparator || tally.m_strFirstRow.Find(chOther) < 0)
         continue;
      report.Warn(_T("every row is one field with the separator '") + CString(tally.m_chSeparator)
         + _T("', but the first row holds '") + CString(chOther) + _T("': if that separates the fields, set m_strSeparator=")
         + CString(chOther));
      return;
   }
}

// The module leaves a file over its limit out of the page, and tells the author so itself.
bool IsTooLargeToEmbed(const CString& strPath)
{
   CFile file;
   return file.Open(strPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)
      && file.GetLength() > kMaxEmbeddedFileBytes;
}

// The web server reads a CR that ends no line inside the field as well, but the author meant
// a line end there, or did not see the CR.
void WarnCarriageReturns(CReport& report, const CDataTally& tally)
{
   if (tally.m_nCarriageReturnRows == 0)
      return;
   CString strRows = _T("row ") + Number(tally.m_nFirstCarriageReturnRow);
   if (tally.m_nCarriageReturnRows > 1)
      strRows += _T(" and ") + Count(tally.m_nCarriageReturnRows - 1, _T("other row"));
   report.Warn(strRows + (tally.m_nCarriageReturnRows > 1 ? _T(" hold") : _T(" holds"))
      + _T(" a CR that ends no line, as the file's first line ends in LF: the row's fields run on across it, online as")
        _T(" here; end every line of the file alike"));
}

// The summary counts what the page holds: nothing of a file too large to embed.
void ReportCsvFile(CReport& report)
{
   const CChartSettings& chart = report.chart;
   CDataTally tally(chart, GetCsvFileSeparator(chart));
   bool bRead = CheckLocalFile(report, _T("CSV file"), chart.m_strFileName);
   if (bRead && IsTooLargeToEmbed(chart.m_strFileName))
   {
      ReportTally(report, _T("local CSV file ") + report.ShownPath(chart.m_strFileName), tally, false);
      return;
   }
   const bool bCounted = bRead && report.pScriptArrays != nullptr && tally.TakeScriptCounts(*report.pScriptArrays);
   if (bRead && !bCounted && !ReadCsvLines(chart.m_strFileName, tally.m_chSeparator, tally))
   {
      report.Warn(_T("the CSV file ") + report.ShownPath(chart.m_strFileName) + _T(" cannot be read: the chart will be empty"));
      bRead = false;
   }
   ReportTally(report, _T("local CSV file ") + report.ShownPath(chart.m_strFileName), tally, bRead);
   WarnSeparator(report, tally);
   WarnCarriageReturns(report, tally);
}

// The tables as the Data page's list offers them; false when the catalogue cannot be read,
// and reading the table says why.
bool ListAccessTables(const CString& strPath, CStringArray& arrTables)
{
   try
   {
      return ReadAccessTableNames(strPath, arrTables);
   }
   catch (CDBException* e)
   {
      e->Delete();
      return false;
   }
}

// An empty or unknown table name makes a query the driver refuses with a message of its
// own, which does not say what the database holds.
bool CheckAccessTable(CReport& report)
{
   CStringArray arrTables;
   if (!ListAccessTables(report.chart.m_strFileName, arrTables))
      return true;
   const CString& strTable = report.chart.m_strAccessTable;
   // The driver, like the Data page's list, takes a table's name in any case.
   for (int i = 0; i < arrTables.GetSize(); ++i)
      if (arrTables[i].CompareNoCase(strTable) == 0)
         return true;
   CString strHas = arrTables.GetSize() == 0 ? _T("it has no tables") : _T("its tables: ");
   for (int i = 0; i < arrTables.GetSize(); ++i)
      strHas += (i == 0 ? CString() : CString(_T(", "))) + arrTables[i];
   report.Warn((strTable.IsEmpty() ? CString(_T("no Access table named (m_strAccessTable)"))
                                   : _T("the Access database has no table ") + strTable)
      + _T(", so the chart will be empty; ") + strHas);
   return false;
}

void ReportAccessTable(CReport& report)
{
   const CChartSettings& chart = report.chart;
   CDataTally tally(chart, kAccessShownSeparator);
   bool bRead = false;
   if (!CDatabase::IsDriverInstalled(kAccessDriverName))
      report.Warn(CString(_T("the Access driver \"")) + kAccessDriverName
         + _T("\" is not installed, so the chart will be empty: scripts/setup registers mdbtools under that name"));
   else if (CheckLocalFile(report, _T("Access database"), chart.m_strFileName) && CheckAccessTable(report))
   {
      CTableValues values;
      bRead = ReadAccessTable(chart.m_strFileName, chart.m_strAccessTable, values);
      for (int i = 0; values.nColumns > 0 && i < values.arrValues.GetSize(); i += values.nColumns)
         tally.AddValues(values.arrValues, i, values.nColumns);
   }
   ReportTally(report, _T("Access table ") + chart.m_strAccessTable + _T(" of ") + report.ShownPath(chart.m_strFileName),
      tally, bRead);
}

// A setting left empty, named so that the summary does not run two words together.
CString OrNone(const CString& str)
{
   return str.IsEmpty() ? CString(_T("(none)")) : str;
}

// "m_nDataSource=csv or access": the tokens of the data sources that bTakes takes.
template <typename TTakes>
CString SourceTokens(const TTakes& bTakes)
{
   const CFieldEntry& field = GetFieldEntry(&CChartSettings::m_nDataSource);
   CString strSources;
   for (int nSource = 0; nSource < kDataSourceCount; ++nSource)
   {
      if (bTakes(nSource))
         strSources += CString(strSources.IsEmpty() ? _T("m_nDataSource=") : _T(" or "))
            + field.GetIndexToken(nSource, nSource);
   }
   return strSources;
}

// A new record's data comes from MySQL: an author who names a file but not its source learns
// which sources read it.
CString FileSourceHint(const CReport& report)
{
   const CString& strFileName = report.chart.m_strFileName;
   if (strFileName.IsEmpty())
      return CString();
   return _T("; m_strFileName names ") + report.ShownPath(strFileName) + _T(", which only ")
      + SourceTokens([](int nSource) { return (GetDataInputs(nSource) & kInputFile) != 0; }) + _T(" reads");
}

// The web server reads online data when the page is asked for; here only the settings are seen.
void ReportOnline(CReport& report, const CString& strSource, bool bNoAddress, LPCTSTR pszNoAddress)
{
   const CChartSettings& chart = report.chart;
   CString& strSummary = report.result.strSummary;
   strSummary = strSource + _T(", read by the page's PHP on the web server: ")
      + Count(chart.m_arrDataSets.GetSize(), _T("data set"));
   for (int i = 0; i < chart.m_arrDataSets.GetSize(); ++i)
      strSummary += CString(i == 0 ? _T(": '") : _T(", '")) + GetDataSetField(chart.m_arrDataSets[i], kDataSetTitle)
         + _T("' column ") + GetDataSetField(chart.m_arrDataSets[i], kDataSetColumn);
   if (bNoAddress)
      report.Warn(pszNoAddress + FileSourceHint(report));
}

const TCHAR kNoUrl[] = _T("no address named (m_strUrl): the chart will be empty");

void ReportOnlineCsv(CReport& report)
{
   const CChartSettings& chart = report.chart;
   ReportOnline(report, _T("online CSV file ") + OrNone(chart.m_strUrl), chart.m_strUrl.IsEmpty(), kNoUrl);
}

void ReportMySqlTable(CReport& report)
{
   const CChartSettings& chart = report.chart;
   ReportOnline(report, _T("MySQL table ") + OrNone(chart.m_strMySqlTable) + _T(" of database ")
      + OrNone(chart.m_strMySqlDatabase) + _T(" on ") + OrNone(chart.m_strMySqlServer), chart.m_strMySqlTable.IsEmpty(),
      _T("no MySQL table named (m_strMySqlTable): the chart will be empty"));
}

void ReportJsonDocument(CReport& report)
{
   const CChartSettings& chart = report.chart;
   ReportOnline(report, _T("online JSON document ") + OrNone(chart.m_strUrl), chart.m_strUrl.IsEmpty(), kNoUrl);
}

// What the report tells of each data source, by index.
struct CSourceReport
{
   int nSource;
   void (*Report)(CReport& report);
};

constexpr CSourceReport kSourceReports[] = {
   {kSourceCsvLocal, ReportCsvFile},
   {kSourceCsvOnline, ReportOnlineCsv},
   {kSourceMySql, ReportMySqlTable},
   {kSourceAccess, ReportAccessTable},
   {kSourceJson, ReportJsonDocument},
};
static_assert(std::size(kSourceReports) == kDataSourceCount, "one report per data source");

static_assert(RowsInIndexOrder(kSourceReports, &CSourceReport::nSource), "row i reports data source i");

void ReportSource(CReport& report)
{
   const int nSource = report.chart.m_nDataSource;
   if (FindDataSource(nSource) == nullptr)
   {
      report.result.strSummary = _T("data source ") + Number(nSource) + _T(", none of the list");
      report.Warn(_T("m_nDataSource names no data source, so the page declares no data and the chart stays empty"));
      return;
   }
   kSourceReports[nSource].Report(report);
}

const ULONGLONG kKibibyte = 1 << 10;
const ULONGLONG kMebibyte = 1 << 20;

// "395 KiB", or from a mebibyte on "2.4 MiB", to a tenth.
CString ByteSize(ULONGLONG nBytes)
{
   if (nBytes < kMebibyte)
      return Number(static_cast<int>((nBytes + kKibibyte / 2) / kKibibyte)) + _T(" KiB");
   const int nTenths = static_cast<int>((nBytes * 10 + kMebibyte / 2) / kMebibyte);
   return Number(nTenths / 10) + _T(".") + Number(nTenths % 10) + _T(" MiB");
}
}  // namespace

CString GetPageWeightWarning(const CDataReport& report, ULONGLONG nPageBytes)
{
   if (report.nPoints <= kMaxVisitorPoints)
      return CString();
   return _T("the chart embeds ") + Count(report.nPoints, _T("point")) + _T(" in a page text of ") + ByteSize(nPageBytes)
      + _T(", more than the ") + Number(kMaxVisitorPoints)
      + _T(" a visitor's browser shows in reasonable time: give it fewer rows, or let the web server read the data (")
      + SourceTokens([](int nSource) { return FindDataSource(nSource)->bServer; })
      + _T(") with a query or filter that sends fewer");
}

CDataReport ReportChartData(const CChartSettings& chart, PFN_SHOWPATH pfnShowPath, const CScriptArrayCounter* pScriptArrays)
{
   CReport report{chart, pfnShowPath, pScriptArrays, CDataReport()};
   ReportSource(report);
   if (chart.m_arrDataSets.GetSize() == 0)
      report.Warn(_T("no data sets, so the chart shows no values: add one with m_arrDataSets+=TITLE|COLUMN|#RRGGBB|255|#RRGGBB"));
   // Then the colours a visitor may not tell from the background.
   for (const CString& strWarning : GetContrastWarnings(chart))
      report.result.arrWarnings.push_back(strWarning);
   return report.result;
}
