// render's summary and warnings (see RenderReport.h).
#include "host/report/RenderReport.h"

#include "host/output/HostOutput.h"
#include "host/module/RecordFile.h"
#include "host/report/ScriptArrays.h"

#include "codegen/AccessDatabase.h"
#include "codegen/CsvReader.h"
#include "codegen/DataArrayText.h"
#include "codegen/Escape.h"
#include "codegen/Format.h"
#include "codegen/LocalData.h"
#include "codegen/Tables.h"
#include "extension/CQuillonExtension.h"
#include "extension/DataSources.h"
#include "extension/IndexTable.h"

#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"

#include <windows.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// Separators a CSV file is often written with, in the order a hint names them.
const TCHAR kOtherCsvSeparators[] = {',', ';', '|'};
// Joins an Access row's values where a warning shows the row.
const TCHAR kAccessShownSeparator = ';';
// The catalogue's type of the tables the Data page offers, without saved queries and system tables.
const TCHAR kAccessTableType[] = _T("'TABLE'");

// What one column of the data holds, row by row.
struct CColumnTally
{
   CString strTitle;
   // How warnings name the column.
   CString strName;
   int nColumn = 0;
   int nNumbers = 0;
   int nTexts = 0;
   int nDecimalCommas = 0;
   bool bFirstIsText = false;
};

// Counts rows, fields and the values of the label column and of each data set's column.
class CDataTally : public CCsvLineSink
{
public:
   CDataTally(const CQuillonExtension& chart, TCHAR chSeparator);

   void AddLine(LPCTSTR pch, int nLength) override;
   // A row of the nCount values from nFirst on, as a table hands them over.
   void AddValues(const CStringArray& arrValues, int nFirst, int nCount);

   const TCHAR m_chSeparator;
   int m_nRows = 0;
   int m_nFields = 0;
   CString m_strFirstRow;
   CColumnTally m_labels;
   std::vector<CColumnTally> m_arrDataSets;

private:
   // row() gives the record's text, asked for the first record only; field(n) its value in
   // column n (not below 0), where it stands.
   // Templates rather than std::function, which would allocate for every record.
   template <typename TRow, typename TField>
   void AddRecord(const TRow& row, int nFields, const TField& field);
   bool IsNumber(CTextSpan value);

   // Kept from record to record, so that a record costs no allocation.
   std::vector<int> m_arrFieldStarts;
   std::vector<TCHAR> m_arrLiteral;
};

CDataTally::CDataTally(const CQuillonExtension& chart, TCHAR chSeparator) : m_chSeparator(chSeparator)
{
   m_labels.strName = _T("the label column (m_strXColumn)");
   m_labels.nColumn = ReadInt(chart.m_strXColumn);
   for (int i = 0; i < chart.m_arrDataSets.GetSize(); ++i)
   {
      CColumnTally tally;
      tally.strTitle = GetDataSetField(chart.m_arrDataSets[i], kDataSetTitle);
      tally.strName = _T("data set '") + tally.strTitle + _T("'");
      tally.nColumn = ReadInt(GetDataSetField(chart.m_arrDataSets[i], kDataSetColumn));
      m_arrDataSets.push_back(tally);
   }
}

template <typename TRow, typename TField>
void CDataTally::AddRecord(const TRow& row, int nFields, const TField& field)
{
   if (m_nRows++ == 0)
      m_strFirstRow = row();
   m_nFields = std::max(m_nFields, nFields);
   for (CColumnTally& tally : m_arrDataSets)
   {
      // The value as the module writes it into the page, read where it stands.
      const CTextSpan value = tally.nColumn < 0 ? CTextSpan{nullptr, nullptr} : ValueSpan(field(tally.nColumn));
      if (value.Length() == 0)
         continue;
      const bool bNumber = IsNumber(value);
      tally.nNumbers += bNumber;
      tally.nTexts += !bNumber;
      tally.nDecimalCommas += !bNumber && IsDecimalComma(CString(value.pch, value.Length()));
      tally.bFirstIsText = tally.bFirstIsText || (m_nRows == 1 && !bNumber);
   }
}

void CDataTally::AddLine(LPCTSTR pch, int nLength)
{
   m_arrFieldStarts.assign(1, 0);
   for (int i = 0; i < nLength; ++i)
      if (pch[i] == m_chSeparator)
         m_arrFieldStarts.push_back(i + 1);
   const int nFields = static_cast<int>(m_arrFieldStarts.size());
   AddRecord([&] { return CString(pch, nLength); }, nFields, [&](int nColumn) {
      const LPCTSTR pEnd = pch + nLength;
      if (nColumn >= nFields)
         return CTextSpan{pEnd, pEnd};
      const size_t nIndex = static_cast<size_t>(nColumn);
      return CTextSpan{pch + m_arrFieldStarts[nIndex], nColumn + 1 < nFields ? pch + m_arrFieldStarts[nIndex + 1] - 1 : pEnd};
   });
}

// The row is shown with its values joined by the separator.
void CDataTally::AddValues(const CStringArray& arrValues, int nFirst, int nCount)
{
   nCount = std::min(nCount, arrValues.GetSize() - nFirst);
   auto row = [&] {
      CString strRow;
      for (int i = 0; i < nCount; ++i)
         strRow += (i == 0 ? CString() : CString(m_chSeparator)) + arrValues[nFirst + i];
      return strRow;
   };
   AddRecord(row, nCount, [&](int nColumn) {
      if (nColumn >= nCount)
         return CTextSpan{nullptr, nullptr};
      const CString& strValue = arrValues[nFirst + nColumn];
      return CTextSpan{strValue, static_cast<LPCTSTR>(strValue) + strValue.GetLength()};
   });
}

bool CDataTally::IsNumber(CTextSpan value)
{
   m_arrLiteral.resize(static_cast<size_t>(kJsEscapeMaxLength * value.Length() + kJsValueLiteralFrame));
   WriteJsValueLiteral(value.pch, value.Length(), m_arrLiteral.data());
   return m_arrLiteral[0] != '\'';
}

// What is found while the data is read, said after the summary line.
struct CReport
{
   CString strRecord;
   // The arrays of the chart script, when the module has written it already.
   const CScriptArrayCounter* pScriptArrays = nullptr;
   CString strSummary;
   std::vector<CString> arrWarnings;
};

void Warn(CReport& report, const CString& strText)
{
   report.arrWarnings.push_back(report.strRecord + _T(": ") + strText);
}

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
   Warn(report, column.strName + _T(" reads column ") + Number(column.nColumn) + _T(", past the last field: the rows have ")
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
   Warn(report, strText);
}

// A first row of texts above rows of numbers is a header, which the chart would show as
// a label without values.
bool LooksLikeHeader(const CDataTally& tally)
{
   return tally.m_nRows > 1 && std::any_of(tally.m_arrDataSets.begin(), tally.m_arrDataSets.end(),
      [](const CColumnTally& column) { return column.bFirstIsText && column.nNumbers > 0 && column.nTexts == 1; });
}

void WarnHeader(CReport& report, const CDataTally& tally)
{
   if (LooksLikeHeader(tally))
      Warn(report, _T("the first row (") + tally.m_strFirstRow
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
   report.strSummary = strSource + _T(": ") + Summary(tally);
   if (tally.m_nRows == 0)
   {
      if (bRead)
         Warn(report, strSource + _T(" has no rows: the chart will be empty"));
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

bool FileExists(const CString& strPath)
{
   const DWORD nAttributes = ::GetFileAttributesW(strPath);
   return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Without a file the module writes empty arrays and says nothing.
bool CheckLocalFile(CReport& report, const CString& strKind, const CString& strPath)
{
   if (strPath.IsEmpty())
      Warn(report, _T("no ") + strKind + _T(" named (m_strFileName): the chart will be empty"));
   else if (!FileExists(strPath))
      Warn(report, _T("the ") + strKind + _T(" ") + GetShownPath(strPath) + _T(" is not found: the chart will be empty"));
   else
      return true;
   return false;
}

// Whether ODBC lists a driver of that name; the driver manager reads its list afresh.
bool IsDriverInstalled(LPCTSTR pszName)
{
   SQLHENV hEnv = SQL_NULL_HENV;
   if (!SQL_SUCCEEDED(::SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv)))
      return false;
   ::SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
   bool bFound = false;
   SQLWCHAR szDriver[256];
   SQLWCHAR szAttributes[1024];
   SQLSMALLINT nDriverLength = 0;
   SQLSMALLINT nAttributesLength = 0;
   SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
   while (!bFound && SQL_SUCCEEDED(::SQLDriversW(hEnv, nDirection, szDriver, 256, &nDriverLength, szAttributes, 1024,
             &nAttributesLength)))
   {
      bFound = ::lstrcmpiW(reinterpret_cast<LPCWSTR>(szDriver), pszName) == 0;
      nDirection = SQL_FETCH_NEXT;
   }
   ::SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
   return bFound;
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
      Warn(report, _T("every row is one field with the separator '") + CString(tally.m_chSeparator)
         + _T("', but the first row holds '") + CString(chOther) + _T("': if that separates the fields, set m_strSeparator=")
         + CString(chOther));
      return;
   }
}

// The tally from the arrays of the chart script, when they tell all the file would: not
// how many fields the rows have, so every column must show a value somewhere and one
// beyond the first, nor the text of a first row that looks like a header; not an empty or
// unread file either.
bool TallyScript(const CScriptArrayCounter& scriptArrays, CDataTally& tally)
{
   CArrayCount labels;
   std::vector<CArrayCount> arrDataSets;
   if (!scriptArrays.GetCounts(labels, arrDataSets) || arrDataSets.size() != tally.m_arrDataSets.size()
      || labels.nElements == 0 || !labels.bAnyValue || tally.m_labels.nColumn < 0)
      return false;
   CDataTally counted(tally);
   // The rows reach every column, so this many fields at least: enough to tell that no
   // column lies past them.
   counted.m_nFields = tally.m_labels.nColumn + 1;
   counted.m_nRows = labels.nElements;
   for (size_t i = 0; i < arrDataSets.size(); ++i)
   {
      CColumnTally& column = counted.m_arrDataSets[i];
      const CArrayCount& count = arrDataSets[i];
      if (column.nColumn < 0 || !count.bAnyValue || count.nElements != labels.nElements)
         return false;
      column.nNumbers = count.nNumbers;
      column.nTexts = count.nTexts;
      column.nDecimalCommas = count.nDecimalCommas;
      column.bFirstIsText = count.bFirstIsText;
      counted.m_nFields = std::max(counted.m_nFields, column.nColumn + 1);
   }
   if (counted.m_nFields == 1 || LooksLikeHeader(counted))
      return false;
   tally.m_nRows = counted.m_nRows;
   tally.m_nFields = counted.m_nFields;
   tally.m_arrDataSets = counted.m_arrDataSets;
   return true;
}

void ReportCsvFile(const CQuillonExtension& chart, CReport& report)
{
   CDataTally tally(chart, GetCsvFileSeparator(chart));
   bool bRead = CheckLocalFile(report, _T("CSV file"), chart.m_strFileName);
   const bool bCounted = bRead && report.pScriptArrays != nullptr && TallyScript(*report.pScriptArrays, tally);
   if (bRead && !bCounted && !ReadCsvLines(chart.m_strFileName, tally))
   {
      Warn(report, _T("the CSV file ") + GetShownPath(chart.m_strFileName) + _T(" cannot be read: the chart will be empty"));
      bRead = false;
   }
   ReportTally(report, _T("local CSV file ") + GetShownPath(chart.m_strFileName), tally, bRead);
   WarnSeparator(report, tally);
}

// The database's tables as the Data page's list offers them; false when the catalogue cannot
// be read, and reading the table says why.
bool ListAccessTables(const CString& strPath, std::vector<CString>& arrTables)
{
   try
   {
      CDatabase db;
      if (!OpenAccessDatabase(db, strPath))
         return false;
      CTables tables(&db);
      tables.m_strTypeParam = kAccessTableType;
      if (!tables.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
         return false;
      for (; !tables.IsEOF(); tables.MoveNext())
         arrTables.push_back(tables.m_strTableName);
      return true;
   }
   catch (CDBException* e)
   {
      e->Delete();
      return false;
   }
}

// An empty or unknown table name makes a query the driver refuses with a message of its
// own, which does not say what the database holds.
bool CheckAccessTable(CReport& report, const CQuillonExtension& chart)
{
   std::vector<CString> arrTables;
   if (!ListAccessTables(chart.m_strFileName, arrTables))
      return true;
   const CString& strTable = chart.m_strAccessTable;
   // The driver, like the Data page's list, takes a table's name in any case.
   if (std::any_of(arrTables.begin(), arrTables.end(), [&](const CString& s) { return s.CompareNoCase(strTable) == 0; }))
      return true;
   CString strHas = arrTables.empty() ? _T("it has no tables") : _T("its tables: ");
   for (size_t i = 0; i < arrTables.size(); ++i)
      strHas += (i == 0 ? CString() : CString(_T(", "))) + arrTables[i];
   Warn(report, (strTable.IsEmpty() ? CString(_T("no Access table named (m_strAccessTable)"))
                                    : _T("the Access database has no table ") + strTable)
      + _T(", so the chart will be empty; ") + strHas);
   return false;
}

void ReportAccessTable(const CQuillonExtension& chart, CReport& report)
{
   CDataTally tally(chart, kAccessShownSeparator);
   bool bRead = false;
   if (!IsDriverInstalled(kAccessDriverName))
      Warn(report, CString(_T("the Access driver \"")) + kAccessDriverName
         + _T("\" is not installed, so the chart will be empty: scripts/setup registers mdbtools under that name"));
   else if (CheckLocalFile(report, _T("Access database"), chart.m_strFileName) && CheckAccessTable(report, chart))
   {
      CTableValues values;
      bRead = ReadAccessTable(chart.m_strFileName, chart.m_strAccessTable, values);
      for (int i = 0; values.nColumns > 0 && i < values.arrValues.GetSize(); i += values.nColumns)
         tally.AddValues(values.arrValues, i, values.nColumns);
   }
   ReportTally(report, _T("Access table ") + chart.m_strAccessTable + _T(" of ") + GetShownPath(chart.m_strFileName), tally, bRead);
}

// A setting left empty, named so that the summary does not run two words together.
CString OrNone(const CString& str)
{
   return str.IsEmpty() ? CString(_T("(none)")) : str;
}

// A new record's data comes from MySQL: an author who names a file but not its source learns
// which sources read it.
CString FileSourceHint(const CQuillonExtension& chart)
{
   if (chart.m_strFileName.IsEmpty())
      return CString();
   const CFieldEntry& field = GetFieldEntry(&CChartSettings::m_nDataSource);
   CString strSources;
   for (int nSource = 0; nSource < kDataSourceCount; ++nSource)
   {
      if ((GetDataInputs(nSource) & kInputFile) != 0)
         strSources += CString(strSources.IsEmpty() ? _T("m_nDataSource=") : _T(" or "))
            + field.GetIndexToken(nSource, nSource);
   }
   return _T("; m_strFileName names ") + GetShownPath(chart.m_strFileName) + _T(", which only ") + strSources + _T(" reads");
}

// The web server reads online data when the page is asked for; here only the settings are seen.
void ReportOnline(const CQuillonExtension& chart, const CString& strSource, BOOL bNoAddress, LPCTSTR pszNoAddress,
   CReport& report)
{
   CString& strSummary = report.strSummary;
   strSummary = strSource + _T(", read by the page's PHP on the web server: ")
      + Count(chart.m_arrDataSets.GetSize(), _T("data set"));
   for (int i = 0; i < chart.m_arrDataSets.GetSize(); ++i)
      strSummary += CString(i == 0 ? _T(": '") : _T(", '")) + GetDataSetField(chart.m_arrDataSets[i], kDataSetTitle)
         + _T("' column ") + GetDataSetField(chart.m_arrDataSets[i], kDataSetColumn);
   if (bNoAddress)
      Warn(report, pszNoAddress + FileSourceHint(chart));
}

const TCHAR kNoUrl[] = _T("no address named (m_strUrl): the chart will be empty");

void ReportOnlineCsv(const CQuillonExtension& chart, CReport& report)
{
   ReportOnline(chart, _T("online CSV file ") + OrNone(chart.m_strUrl), chart.m_strUrl.IsEmpty(), kNoUrl, report);
}

void ReportMySqlTable(const CQuillonExtension& chart, CReport& report)
{
   ReportOnline(chart, _T("MySQL table ") + OrNone(chart.m_strMySqlTable) + _T(" of database ")
      + OrNone(chart.m_strMySqlDatabase) + _T(" on ") + OrNone(chart.m_strMySqlServer), chart.m_strMySqlTable.IsEmpty(),
      _T("no MySQL table named (m_strMySqlTable): the chart will be empty"), report);
}

void ReportJsonDocument(const CQuillonExtension& chart, CReport& report)
{
   ReportOnline(chart, _T("online JSON document ") + OrNone(chart.m_strUrl), chart.m_strUrl.IsEmpty(), kNoUrl, report);
}

// What render tells of each data source, by index.
struct CSourceReport
{
   int nSource;
   void (*Report)(const CQuillonExtension& chart, CReport& report);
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

void ReportSource(const CQuillonExtension& chart, CReport& report)
{
   if (chart.m_nDataSource < 0 || chart.m_nDataSource >= kDataSourceCount)
   {
      report.strSummary = _T("data source ") + Number(chart.m_nDataSource) + _T(", none of the list");
      Warn(report, _T("m_nDataSource names no data source, so the page declares no data and the chart stays empty"));
      return;
   }
   kSourceReports[chart.m_nDataSource].Report(chart, report);
}

CReport MakeReport(const CQuillonExtension& chart, const CString& strName,
   const CScriptArrayCounter* pScriptArrays = nullptr)
{
   CReport report;
   report.strRecord = strName;
   report.pScriptArrays = pScriptArrays;
   ReportSource(chart, report);
   if (chart.m_arrDataSets.GetSize() == 0)
      Warn(report, _T("no data sets, so the chart shows no values: add one with m_arrDataSets+=TITLE|COLUMN|#RRGGBB|255|#RRGGBB"));
   return report;
}

void PrintWarnings(const CReport& report)
{
   for (const CString& strWarning : report.arrWarnings)
      PrintWarning(strWarning);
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
   const CReport report = MakeReport(chart, strName, pScriptArrays);
   PrintError(strName + _T(": ") + report.strSummary);
   PrintWarnings(report);
}

void WarnOfChart(const CQuillonExtension& chart, const CString& strName)
{
   PrintWarnings(MakeReport(chart, strName));
}
