// The report of a chart's data: its summary and warnings for each data source, from the file
// or table as the readers read it and from the counted arrays of the chart script.
#include "codegen/DataReport.h"

#include "TestText.h"
#include "extension/ValueText.h"
#include "tests/support/IndexRows.h"
#include "tests/support/TestFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shows that every path in the report went through the function it was given.
CString ShowPath(const CString& strPath)
{
   return _T("<") + strPath + _T(">");
}

std::string Shown(const CString& strPath)
{
   return ToUtf8(ShowPath(strPath));
}

struct CReportText
{
   std::string strSummary;
   std::vector<std::string> arrWarnings;
};

CReportText TextOf(const CDataReport& report)
{
   CReportText text{ToUtf8(report.strSummary), {}};
   for (const CString& strWarning : report.arrWarnings)
      text.arrWarnings.push_back(ToUtf8(strWarning));
   return text;
}

CReportText Report(const CChartSettings& chart)
{
   return TextOf(ReportChartData(chart, ShowPath));
}

// The report of a chart whose script the module has written, its arrays counted.
CReportText ReportFromScript(CTestChart& chart)
{
   const CString strScript = chart.GetEndOfBodyHTML();
   CScriptArrayCounter counter(strScript, chart.m_arrDataSets.GetSize());
   counter.ReadUpTo(static_cast<LPCTSTR>(strScript) + strScript.GetLength());
   return TextOf(ReportChartData(chart, ShowPath, &counter));
}

// A chart of a local CSV file with ";", labels in column 0 and a data set per (title, column).
void SetCsvChart(CTestChart& chart, const std::string& strName, const std::string& strContent,
   const std::vector<std::pair<const char*, int>>& arrDataSets, int nLabelColumn = 0)
{
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strSeparator = _T(";");
   chart.m_strXColumn = IntToString(nLabelColumn);
   chart.m_strFileName = WriteTestFile("datareport_" + strName + ".csv", strContent);
   for (const auto& dataSet : arrDataSets)
      chart.m_arrDataSets.Add(AfxUtf8ToUtf16(dataSet.first) + _T("|") + IntToString(dataSet.second) + _T("|#2265A8|255|#2265A8"));
}

const char kNoDataSets[] = "no data sets, so the chart shows no values: add one with m_arrDataSets+=TITLE|COLUMN|#RRGGBB|255|#RRGGBB";
}  // namespace

// Each case read from the file and from the chart script gives the same report, and the
// report names the file as the path function shows it.
TEST(DataReport, CsvFileSummaryAndWarnings)
{
   const struct
   {
      const char* pszName;
      std::string strContent;
      std::vector<std::pair<const char*, int>> arrDataSets;
      int nLabelColumn;
      // After "local CSV file PATH: ".
      std::string strSummary;
      std::vector<std::string> arrWarnings;
   } cases[] = {
      {"good", "Jan;1;2.5\nFeb;3;4\nMar;5;-6\n", {{"North", 1}, {"South", 2}}, 0,
         "3 labels, 2 data sets: 'North' 3 values, 'South' 3 values", {}},
      // Quotes, backslashes, brackets and separators where the script escapes them, and
      // empty values; none of them is a value drawn.
      {"escapes", "Jan ']\\, x;1;2\nFeb;;\"a, 'b']\"\nMar;'5, 6';-7\nApr;null;8e2\n", {{"North", 1}, {"South", 2}}, 0,
         "4 labels, 2 data sets: 'North' 1 value, 'South' 3 values", {}},
      {"header", "Month;North\nJan;1\nFeb;2\n", {{"North", 1}}, 0, "3 labels, 1 data set: 'North' 2 values",
         {"the first row (Month;North) looks like a header: the chart shows it as a label without values; remove it "
          "from the data"}},
      // Read as the web server reads it, a quoted separator moves no column: no header.
      {"quoted", "\"Congo; Dem. Rep.\";809\n\"Chad\";17\n", {{"Population", 1}}, 0,
         "2 labels, 1 data set: 'Population' 2 values", {}},
      {"quoted-header", "\"Month\";\"North\"\n\"Jan\";1\n\"Feb\";2\n", {{"North", 1}}, 0,
         "3 labels, 1 data set: 'North' 2 values",
         {"the first row (\"Month\";\"North\") looks like a header: the chart shows it as a label without values; "
          "remove it from the data"}},
      // A CR alone in a file of CR LF lines ends no line: the row runs on across it.
      {"lone-cr", "a;1\r\nb;2\r\nc;3\rd;4\r\n", {{"North", 1}}, 0, "3 labels, 1 data set: 'North' 2 values",
         {"row 3 holds a CR that ends no line, as the file's first line ends in LF: the row's fields run on across it, "
          "online as here; end every line of the file alike"}},
      {"lone-crs", "a;1\nb\r;2\n\"c\r\";3\n\"d\";\r4\ne\r;5\n", {{"North", 1}}, 0, "5 labels, 1 data set: 'North' 5 values",
         {"row 2 and 2 other rows hold a CR that ends no line, as the file's first line ends in LF: the row's fields "
          "run on across it, online as here; end every line of the file alike"}},
      {"decimal-comma", "Jan;1,5\nFeb;2,25\n", {{"North", 1}}, 0, "2 labels, 1 data set: 'North' 0 values",
         {"no value of data set 'North' (column 1) is a number, so the chart draws nothing for it; its values look "
          "like numbers with a decimal comma (1,5), where the page needs a decimal point (1.5)"}},
      {"texts", "Jan;many\nFeb;few\n", {{"North", 1}}, 0, "2 labels, 1 data set: 'North' 0 values",
         {"no value of data set 'North' (column 1) is a number, so the chart draws nothing for it"}},
      {"past-the-end", "Jan;1\nFeb;2\n", {{"North", 1}, {"South", 4}}, 0,
         "2 labels, 2 data sets: 'North' 2 values, 'South' 0 values",
         {"data set 'South' reads column 4, past the last field: the rows have 2 fields, columns 0 to 1 (separator ';')"}},
      {"label-past-the-end", "Jan;1\nFeb;2\n", {{"North", 1}}, 3, "2 labels, 1 data set: 'North' 2 values",
         {"the label column (m_strXColumn) reads column 3, past the last field: the rows have 2 fields, columns 0 to 1 "
          "(separator ';')"}},
      {"other-separator", "Jan,1\nFeb,2\n", {{"North", 1}}, 0, "2 labels, 1 data set: 'North' 0 values",
         {"data set 'North' reads column 1, past the last field: the rows have 1 field, columns 0 to 0 (separator ';')",
          "every row is one field with the separator ';', but the first row holds ',': if that separates the fields, "
          "set m_strSeparator=,"}},
      {"no-data-sets", "Jan;1\n", {}, 0, "1 label, 0 data sets", {kNoDataSets}},
      {"empty", "", {{"North", 1}}, 0, "0 labels, 1 data set: 'North' 0 values", {}},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      SetCsvChart(chart, c.pszName, c.strContent, c.arrDataSets, c.nLabelColumn);
      const std::string strSource = "local CSV file " + Shown(chart.m_strFileName);
      std::vector<std::string> arrWarnings = c.arrWarnings;
      if (c.strContent.empty())
         arrWarnings.insert(arrWarnings.begin(), strSource + " has no rows: the chart will be empty");
      const CReportText read = Report(chart);
      EXPECT_EQ(strSource + ": " + c.strSummary, read.strSummary) << c.pszName;
      EXPECT_EQ(arrWarnings, read.arrWarnings) << c.pszName;
      const CReportText counted = ReportFromScript(chart);
      EXPECT_EQ(read.strSummary, counted.strSummary) << c.pszName << ", from the script";
      EXPECT_EQ(read.arrWarnings, counted.arrWarnings) << c.pszName << ", from the script";
   }
}

// Where the script tells all, the file is not read again: a file changed after the script
// was written shows the script's figures. Where it cannot (a header row, columns it cannot
// see), the file is read.
TEST(DataReport, CountsFromTheScriptOnlyWhereItTellsAll)
{
   CTestChart chart;
   SetCsvChart(chart, "script", "Jan;1;2\nFeb;3;4\n", {{"North", 1}, {"South", 2}});
   const CString strScript = chart.GetEndOfBodyHTML();
   CScriptArrayCounter counter(strScript, 2);
   counter.ReadUpTo(static_cast<LPCTSTR>(strScript) + strScript.GetLength());
   WriteTestFile("datareport_script.csv", "Jan;1;2\nFeb;3;4\nMar;5;6\n");
   const CReportText counted = TextOf(ReportChartData(chart, ShowPath, &counter));
   EXPECT_NE(std::string::npos, counted.strSummary.find(": 2 labels, 2 data sets: 'North' 2 values, 'South' 2 values"))
      << counted.strSummary;

   CTestChart header;
   SetCsvChart(header, "script-header", "Month;North\nJan;1\n", {{"North", 1}});
   const CString strHeaderScript = header.GetEndOfBodyHTML();
   CScriptArrayCounter headerCounter(strHeaderScript, 1);
   headerCounter.ReadUpTo(static_cast<LPCTSTR>(strHeaderScript) + strHeaderScript.GetLength());
   WriteTestFile("datareport_script-header.csv", "Month;North\nJan;1\nFeb;2\n");
   const CReportText text = TextOf(ReportChartData(header, ShowPath, &headerCounter));
   EXPECT_NE(std::string::npos, text.strSummary.find(": 3 labels, 1 data set: 'North' 2 values")) << text.strSummary;

   // A script that is not the chart's own tells nothing: the file is read.
   CScriptArrayCounter unfinished(strScript, 2);
   const CReportText unread = TextOf(ReportChartData(chart, ShowPath, &unfinished));
   EXPECT_NE(std::string::npos, unread.strSummary.find(": 3 labels, 2 data sets")) << unread.strSummary;
}

TEST(DataReport, CsvFileNotNamedOrNotFound)
{
   CTestChart chart;
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_arrDataSets.Add(_T("A|1|#000000|255|#000000"));
   EXPECT_EQ(std::vector<std::string>{"no CSV file named (m_strFileName): the chart will be empty"}, Report(chart).arrWarnings);
   chart.m_strFileName = TestFilePath("datareport_gone.csv");
   const CReportText text = Report(chart);
   EXPECT_EQ("local CSV file " + Shown(chart.m_strFileName) + ": 0 labels, 1 data set: 'A' 0 values", text.strSummary);
   EXPECT_EQ(std::vector<std::string>{"the CSV file " + Shown(chart.m_strFileName) + " is not found: the chart will be empty"},
      text.arrWarnings);
   // A folder is no file either.
   chart.m_strFileName = TestFilePath("");
   EXPECT_EQ(std::vector<std::string>{"the CSV file " + Shown(chart.m_strFileName) + " is not found: the chart will be empty"},
      Report(chart).arrWarnings);
}

namespace
{
void SetAccessChart(CTestChart& chart, const char* pszTable)
{
   chart.m_nDataSource = kSourceAccess;
   chart.m_strFileName = AfxUtf8ToUtf16(CHARTJS_MDB_DIR "/sample.mdb");
   chart.m_strAccessTable = AfxUtf8ToUtf16(pszTable);
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("Revenue|1|#000000|255|#000000"));
}
}  // namespace

// The table's rows as the module reads them; a missing or unknown table is told with the
// tables the database has, and the driver takes a name in any case.
TEST(DataReport, AccessTable)
{
   const std::string strTables = "its tables: Sales, Order Details, Empty, Long Text";
   const struct
   {
      const char* pszTable;
      std::string strSummary;
      std::vector<std::string> arrWarnings;
   } cases[] = {
      {"Sales", "5 labels, 1 data set: 'Revenue' 5 values", {}},
      {"sales", "5 labels, 1 data set: 'Revenue' 5 values", {}},
      {"Empty", "0 labels, 1 data set: 'Revenue' 0 values", {"@ has no rows: the chart will be empty"}},
      {"", "0 labels, 1 data set: 'Revenue' 0 values",
         {"no Access table named (m_strAccessTable), so the chart will be empty; " + strTables}},
      {"Sale", "0 labels, 1 data set: 'Revenue' 0 values",
         {"the Access database has no table Sale, so the chart will be empty; " + strTables}},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      SetAccessChart(chart, c.pszTable);
      const std::string strSource = "Access table " + std::string(c.pszTable) + " of " + Shown(chart.m_strFileName);
      std::vector<std::string> arrWarnings;
      for (const std::string& strWarning : c.arrWarnings)
         arrWarnings.push_back(strWarning[0] == '@' ? strSource + strWarning.substr(1) : strWarning);
      const CReportText text = Report(chart);
      EXPECT_EQ(strSource + ": " + c.strSummary, text.strSummary) << c.pszTable;
      EXPECT_EQ(arrWarnings, text.arrWarnings) << c.pszTable;
   }
}

TEST(DataReport, AccessDatabaseNotFound)
{
   CTestChart chart;
   SetAccessChart(chart, "Sales");
   chart.m_strFileName = TestFilePath("datareport_gone.mdb");
   EXPECT_EQ(std::vector<std::string>{"the Access database " + Shown(chart.m_strFileName) + " is not found: the chart will be empty"},
      Report(chart).arrWarnings);
}

// Run on its own by DataReport.cmake, with a driver manager that lists no driver: the
// manager reads its list once a program.
TEST(DataReportWithoutDriver, AccessTellsTheDriverIsMissing)
{
   CTestChart chart;
   SetAccessChart(chart, "Sales");
   EXPECT_EQ(std::vector<std::string>{"the Access driver \"Microsoft Access Driver (*.mdb)\" is not installed, so the chart "
                                      "will be empty: scripts/setup registers mdbtools under that name"},
      Report(chart).arrWarnings);
}

// Online data is read by the web server: the report names the source and the columns asked
// for, and a setting that leaves the chart empty.
TEST(DataReport, OnlineSourcesAndASourceOutsideTheList)
{
   const struct
   {
      const char* pszName;
      int nSource;
      const TCHAR* pszUrl;
      const TCHAR* pszMySqlTable;
      const TCHAR* pszFileName;
      std::string strSummary;
      std::vector<std::string> arrWarnings;
   } cases[] = {
      {"online CSV", kSourceCsvOnline, _T("http://example.com/d.csv"), _T(""), _T(""),
         "online CSV file http://example.com/d.csv, read by the page's PHP on the web server: 1 data set: 'North' column 2", {}},
      {"MySQL", kSourceMySql, _T(""), _T("sales"), _T(""),
         "MySQL table sales of database site on db, read by the page's PHP on the web server: 1 data set: 'North' column 2", {}},
      {"JSON without address", kSourceJson, _T(""), _T(""), _T(""),
         "online JSON document (none), read by the page's PHP on the web server: 1 data set: 'North' column 2",
         {"no address named (m_strUrl): the chart will be empty"}},
      {"MySQL without table, a file named", kSourceMySql, _T(""), _T(""), _T("/data/d.csv"),
         "MySQL table (none) of database site on db, read by the page's PHP on the web server: 1 data set: 'North' column 2",
         {"no MySQL table named (m_strMySqlTable): the chart will be empty; m_strFileName names </data/d.csv>, which only "
          "m_nDataSource=csv or access reads"}},
      {"outside the list", 7, _T(""), _T("sales"), _T(""), "data source 7, none of the list",
         {"m_nDataSource names no data source, so the page declares no data and the chart stays empty"}},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      chart.m_nDataSource = c.nSource;
      chart.m_strUrl = c.pszUrl;
      chart.m_strMySqlServer = _T("db");
      chart.m_strMySqlDatabase = _T("site");
      chart.m_strMySqlTable = c.pszMySqlTable;
      chart.m_strFileName = c.pszFileName;
      chart.m_arrDataSets.Add(_T("North|2|#2265A8|255|#2265A8"));
      const CReportText text = Report(chart);
      EXPECT_EQ(c.strSummary, text.strSummary) << c.pszName;
      EXPECT_EQ(c.arrWarnings, text.arrWarnings) << c.pszName;
   }
}

// Every data source's summary opens with where its data is read, so that a new source cannot
// be reported as one outside the list.
TEST(DataReport, EverySourceNamesWhereItsDataIs)
{
   struct CSourceName
   {
      int nSource;
      const char* pszOpening;
   };
   static constexpr CSourceName kSourceNames[] = {
      {kSourceCsvLocal, "local CSV file "},
      {kSourceCsvOnline, "online CSV file "},
      {kSourceMySql, "MySQL table "},
      {kSourceAccess, "Access table "},
      {kSourceJson, "online JSON document "},
   };
   static_assert(OneRowPerIndex(kSourceNames, &CSourceName::nSource, kDataSourceCount), "one row per data source, in order");
   for (const CSourceName& row : kSourceNames)
   {
      CTestChart chart;
      chart.m_nDataSource = row.nSource;
      chart.m_arrDataSets.Add(_T("North|2|#2265A8|255|#2265A8"));
      const std::string strSummary = Report(chart).strSummary;
      EXPECT_EQ(0u, strSummary.rfind(row.pszOpening, 0)) << row.nSource << ": " << strSummary;
   }
}

namespace
{
// Rows "L<i>;<i>;<i>", the value of row nTextRow a text.
std::string NumberedRows(int nRows, int nTextRow = -1)
{
   std::string strRows;
   for (int i = 0; i < nRows; ++i)
   {
      const std::string strValue = i == nTextRow ? "many" : std::to_string(i);
      strRows += "L" + std::to_string(i) + ";" + strValue + ";" + strValue + "\n";
   }
   return strRows;
}
}  // namespace

// The points are the values of every data set, counted from the file and from the script
// alike; only a chart beyond the limit is warned of, with the page's size.
TEST(DataReport, PointsAndThePageWeightWarning)
{
   const ULONGLONG nMebibyte = 1 << 20;
   const struct
   {
      const char* pszName;
      int nRows;
      int nDataSets;
      int nTextRow;
      int nPoints;
   } cases[] = {
      {"at the limit", kMaxVisitorPoints, 1, -1, kMaxVisitorPoints},
      {"one past", kMaxVisitorPoints + 1, 1, -1, kMaxVisitorPoints + 1},
      {"two data sets add up", kMaxVisitorPoints / 2 + 1, 2, -1, kMaxVisitorPoints + 2},
      {"a text is no point", kMaxVisitorPoints + 1, 1, 7, kMaxVisitorPoints},
   };
   for (const auto& c : cases)
   {
      CTestChart chart;
      std::vector<std::pair<const char*, int>> arrDataSets = {{"North", 1}, {"South", 2}};
      arrDataSets.resize(static_cast<size_t>(c.nDataSets));
      SetCsvChart(chart, "points", NumberedRows(c.nRows, c.nTextRow), arrDataSets);
      const CDataReport read = ReportChartData(chart, ShowPath);
      EXPECT_EQ(c.nPoints, read.nPoints) << c.pszName;
      const CString strScript = chart.GetEndOfBodyHTML();
      CScriptArrayCounter counter(strScript, chart.m_arrDataSets.GetSize());
      counter.ReadUpTo(static_cast<LPCTSTR>(strScript) + strScript.GetLength());
      EXPECT_EQ(c.nPoints, ReportChartData(chart, ShowPath, &counter).nPoints) << c.pszName << ", from the script";
      const std::string strWarning = ToUtf8(GetPageWeightWarning(read, 5 * nMebibyte / 2));
      if (c.nPoints <= kMaxVisitorPoints)
      {
         EXPECT_EQ("", strWarning) << c.pszName;
         continue;
      }
      EXPECT_EQ("the chart embeds " + std::to_string(c.nPoints) + " points in a page text of 2.5 MiB, more than the "
            + std::to_string(kMaxVisitorPoints) + " a visitor's browser shows in reasonable time: give it fewer rows, "
            "or let the web server read the data (m_nDataSource=csvonline or mysql or json) with a query or filter "
            "that sends fewer",
         strWarning)
         << c.pszName;
      EXPECT_NE(std::string::npos, ToUtf8(GetPageWeightWarning(read, 404585)).find(" in a page text of 395 KiB, "))
         << c.pszName;
   }

   // The web server reads online data: the page embeds none of it.
   CTestChart online;
   online.m_nDataSource = kSourceCsvOnline;
   online.m_strUrl = _T("http://example.com/d.csv");
   online.m_arrDataSets.Add(_T("North|1|#2265A8|255|#2265A8"));
   const CDataReport report = ReportChartData(online, ShowPath);
   EXPECT_EQ(0, report.nPoints);
   EXPECT_EQ("", ToUtf8(GetPageWeightWarning(report, 0)));
}
