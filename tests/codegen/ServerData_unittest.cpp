// Tests of the PHP data blocks: the exact text for ordinary settings, and hostile settings
// that must stay inside the PHP literal they are written into.
#include "codegen/ServerData.h"

#include "codegen/DataBlocks.h"

#include "afx/core/afxconv.h"
#include "tests/support/TestChart.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{
// The tests set the fields of a chart, let AppendDataBlock write the PHP block for its data source
// and examine the text; no PHP is run. Three tests compare a complete block, built from the line
// tables below, for online CSV, MySQL and JSON. The others search a block for single lines, to see
// how many data sets are written and how unusual settings are escaped or converted. A change to
// the generated PHP therefore has to be made in the tables and literals here too.
ChartPtr NewChart(int nSource)
{
   // The global function needs its qualifier: inside this one the plain name finds only the
   // overload that takes a source.
   ChartPtr pChart = ::NewChart();
   pChart->m_nDataSource = nSource;
   return pChart;
}

// Starts from an empty string, so the result is the block alone. The number of data sets is passed
// separately and may be smaller than what the chart holds.
CString Block(const CQuillonExtension& chart, int nDataSets)
{
   CString strScript;
   AppendDataBlock(chart, nDataSets, strScript);
   return strScript;
}

// The lines joined, each ended by CR LF.
CString Lines(std::initializer_list<LPCTSTR> lines)
{
   CString str;
   for (LPCTSTR psz : lines)
      str += CString(psz) + _T("\r\n");
   return str;
}

// Takes the constant tables below; an array does not convert to an initializer_list, so the
// overload above cannot serve them.
template <size_t N>
CString Lines(const LPCTSTR (&lines)[N])
{
   CString str;
   for (LPCTSTR psz : lines)
      str += CString(psz) + _T("\r\n");
   return str;
}

const LPCTSTR kJsText =
   _T("   $jsText = function ($v) { return substr(json_encode((string) $v, JSON_HEX_TAG | JSON_HEX_APOS | JSON_HEX_QUOT")
   _T(" | JSON_HEX_AMP | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE), 1, -1); };");
// Decides how a value is printed: an empty one as null, a JavaScript number as it stands, anything
// else as quoted text. So 1.5e3 stays bare, while 007 and 1,5 are quoted. The D modifier stops the
// pattern from accepting a number followed by a line break. The closure captures $jsText, so that
// line has to come first.
const LPCTSTR kJsValue =
   _T("   $jsValue = function ($v) use ($jsText) { $v = (string) $v; return $v === '' ? 'null' : ")
   _T("(preg_match('/^[-+]?((0|[1-9][0-9]*)(\\.[0-9]*)?|\\.[0-9]+)([eE][-+]?[0-9]+)?$/D', $v) ? $v : \"'\" . $jsText($v) . \"'\"); };");

// Every block keeps its warnings from the page and hands them to the server's log.
const LPCTSTR kCaptureErrors[] = {
   _T("   $chart_errors = array();"),
   _T("   set_error_handler(function ($level, $message) use (&$chart_errors) { $chart_errors[$message] = true; return true; }")
   _T(", E_WARNING | E_NOTICE | E_USER_WARNING | E_USER_NOTICE | E_DEPRECATED | E_USER_DEPRECATED);"),
};
// The messages are array keys, so a warning repeated for a thousand rows is logged once. The
// page's own handler is restored before the log is written, and the placeholder tells which chart
// complained.
const LPCTSTR kLogErrors[] = {
   _T("   restore_error_handler();"),
   _T("   foreach (array_keys($chart_errors) as $chart_error)"),
   _T("   {"),
   _T("      error_log('chart $ID$: ' . $chart_error);"),
   _T("   }"),
};
// The online CSV and JSON sources are read the same way.
const LPCTSTR kReadSource[] = {
   _T("   $fp = fopen('php://temp', 'w+');"),
   _T("   if ($path === '')"),
   _T("   {"),
   _T("      trigger_error('no address to read the data from');"),
   _T("   }"),
   _T("   $deadline = microtime(true) + 10;"),
   _T("   $source = $path === '' ? false : @fopen($path, 'r', false, stream_context_create(array('http' => array('timeout' => 5))));"),
   _T("   if ($source !== false)"),
   _T("   {"),
   _T("      $copied = 0;"),
   _T("      $failure = '';"),
   _T("      while ($failure === '' && !feof($source))"),
   _T("      {"),
   _T("         $wait = min(5, $deadline - microtime(true));"),
   _T("         $wait > 0 && stream_set_timeout($source, (int) $wait, (int) (fmod($wait, 1) * 1000000));"),
   _T("         $chunk = $wait > 0 ? fread($source, 65536) : '';"),
   _T("         $copied += strlen($chunk);"),
   _T("         if (microtime(true) >= $deadline)"),
   _T("         {"),
   _T("            $failure = 'not read within 10 seconds';"),
   _T("         }"),
   _T("         elseif (stream_get_meta_data($source)['timed_out'])"),
   _T("         {"),
   _T("            $failure = 'reading timed out';"),
   _T("         }"),
   _T("         elseif ($copied > 4194304)"),
   _T("         {"),
   _T("            $failure = 'larger than 4194304 bytes, more than a chart reads';"),
   _T("         }"),
   _T("         fwrite($fp, $chunk);"),
   _T("      }"),
   _T("      if ($failure !== '')"),
   _T("      {"),
   _T("         trigger_error($path . ': ' . $failure);"),
   _T("         ftruncate($fp, 0);"),
   _T("      }"),
   _T("      fclose($source);"),
   _T("   }"),
   _T("   rewind($fp);"),
};

// Find gives -1 when the part is absent, and 0 is a match at the very start.
bool Contains(const CString& strText, const CString& strPart)
{
   return strText.Find(strPart) >= 0;
}
}  // namespace

TEST(ServerDataTest, OnlineCsvText)
{
   ChartPtr pChart = NewChart(kSourceCsvOnline);
   pChart->m_strUrl = _T("http://example.com/data.csv");
   // The column settings become indexes into the row: this one gives $row[0] for the labels, and
   // the second field of each data set below gives $row[1] and $row[2].
   pChart->m_strXColumn = _T("0");
   pChart->m_arrDataSets.Add(_T("Sales|1|#C0C0C0|255|#808080"));
   pChart->m_arrDataSets.Add(_T("Cost|2|#C0C0C0|255|#808080"));
   // The source is first copied to a temporary stream, which can be rewound. Each wait is at most
   // 5 seconds and never beyond the 10 second deadline: with 1.5 seconds left it is set as 1
   // second and 500000 microseconds. A failed copy is emptied, so no partial data is drawn. Then
   // fgets reads up to three bytes; if they are not the byte order mark, the stream is rewound,
   // otherwise reading goes on after the mark. No separator is set here, so the semicolon is used.
   const CString strExpected = Lines({
      _T("<?php"),
      _T("   $auto_detect_eol = @ini_set('auto_detect_line_endings', true);"),
      }) + Lines(kCaptureErrors) + Lines({
      _T("   $bom = \"\\xef\\xbb\\xbf\";"),
      _T("   $path = 'http://example.com/data.csv';"),
      }) + Lines(kReadSource) + Lines({
      _T("   if (fgets($fp, 4) !== $bom)"),
      _T("   {"),
      _T("      rewind($fp);"),
      _T("   }"),
      _T("   $labelArray = array();"),
      _T("   $dataArray1 = array();"),
      _T("   $dataArray2 = array();"),
      _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, ';', '\"', '\\\\')) !== false)"),
      _T("   {"),
      _T("      $labelArray[] = $row[0];"),
      _T("      $dataArray1[] = $row[1];"),
      _T("      $dataArray2[] = $row[2];"),
      _T("   }"),
      kJsText,
      kJsValue,
      _T("   $labels = implode(\"','\", array_map($jsText, $labelArray));"),
      _T("   $dataset1 = implode(',', array_map($jsValue, $dataArray1));"),
      _T("   $dataset2 = implode(',', array_map($jsValue, $dataArray2));"),
      _T("   echo \"   var labels = ['$labels'];\\r\\n\";"),
      _T("   echo \"   var dataset1 = [$dataset1];\\r\\n\";"),
      _T("   echo \"   var dataset2 = [$dataset2];\\r\\n\";"),
      _T("   fclose($fp);"),
      }) + Lines(kLogErrors) + Lines({
      _T("   if ($auto_detect_eol !== false)"),
      _T("   {"),
      _T("      @ini_set('auto_detect_line_endings', $auto_detect_eol);"),
      _T("   }"),
      _T("?>"),
   });
   // The whole block is compared, so the order of the statements and each line end count as well.
   EXPECT_EQ(strExpected, Block(*pChart, 2));
}

TEST(ServerDataTest, MySqlText)
{
   ChartPtr pChart = NewChart(kSourceMySql);
   pChart->m_strMySqlServer = _T("localhost");
   pChart->m_strMySqlUser = _T("web");
   pChart->m_strMySqlPassword = _T("secret");
   pChart->m_strMySqlDatabase = _T("shop");
   pChart->m_strMySqlTable = _T("sales");
   // The filter is taken as SQL and follows WHERE as it is; only the table name gets backticks.
   pChart->m_strMySqlFilter = _T("year = 2020");
   pChart->m_strXColumn = _T("month");
   pChart->m_arrDataSets.Add(_T("Sales|amount|#C0C0C0|255|#808080"));
   // Reporting is switched off before connecting, because mysqli may otherwise throw where this
   // code expects false, and the page's mode is put back at the end. The timeouts need the handle
   // from mysqli_init and have to be set before the connection is made. $result starts as false,
   // so without a connection the row loop is skipped and the arrays are still printed. The @ does
   // not keep a warning from the handler installed above, so a failed connection still reaches the
   // log.
   const CString strExpected = Lines({_T("<?php")}) + Lines(kCaptureErrors) + Lines({
      _T("   $mysql_host = 'localhost';"),
      _T("   $mysql_user = 'web';"),
      _T("   $mysql_password = 'secret';"),
      _T("   $mysql_database = 'shop';"),
      _T("   $mysql_report_mode = (new mysqli_driver())->report_mode;"),
      _T("   mysqli_report(MYSQLI_REPORT_OFF);"),
      _T("   $db = mysqli_init();"),
      _T("   mysqli_options($db, MYSQLI_OPT_CONNECT_TIMEOUT, 5);"),
      _T("   mysqli_options($db, MYSQLI_OPT_READ_TIMEOUT, 10);"),
      _T("   $connected = @mysqli_real_connect($db, $mysql_host, $mysql_user, $mysql_password);"),
      _T("   $sql = \"SELECT * FROM `sales` WHERE year = 2020\";"),
      _T("   $labelArray = array();"),
      _T("   $dataArray1 = array();"),
      _T("   $result = false;"),
      _T("   if ($connected)"),
      _T("   {"),
      _T("      mysqli_set_charset($db, 'utf8mb4') || mysqli_set_charset($db, 'utf8');"),
      _T("      $result = mysqli_select_db($db, $mysql_database) ? mysqli_query($db, $sql) : false;"),
      _T("      if ($result === false)"),
      _T("      {"),
      _T("         trigger_error(mysqli_error($db));"),
      _T("      }"),
      _T("   }"),
      _T("   while ($result && ($row = mysqli_fetch_array($result, MYSQLI_ASSOC)))"),
      _T("   {"),
      _T("      $labelArray[] = $row['month'];"),
      _T("      $dataArray1[] = $row['amount'];"),
      _T("   }"),
      kJsText,
      kJsValue,
      _T("   $labels = implode(\"','\", array_map($jsText, $labelArray));"),
      _T("   $dataset1 = implode(',', array_map($jsValue, $dataArray1));"),
      _T("   echo \"   var labels = ['$labels'];\\r\\n\";"),
      _T("   echo \"   var dataset1 = [$dataset1];\\r\\n\";"),
      _T("   if ($connected)"),
      _T("   {"),
      _T("      mysqli_close($db);"),
      _T("   }"),
      _T("   mysqli_report($mysql_report_mode);"),
      }) + Lines(kLogErrors) + Lines({
      _T("?>"),
   });
   EXPECT_EQ(strExpected, Block(*pChart, 1));
}

TEST(ServerDataTest, JsonText)
{
   ChartPtr pChart = NewChart(kSourceJson);
   pChart->m_strUrl = _T("https://example.com/data.json");
   pChart->m_strXColumn = _T("name");
   pChart->m_arrDataSets.Add(_T("Score|score|#C0C0C0|255|#808080"));
   // Reading that failed leaves an empty text, which is excluded from the JSON check so that one
   // failure is not reported twice. Entries that are not arrays are filtered out, since the loop
   // takes columns by name from each row. If the text is no array at all, the loop runs over an
   // empty one.
   const CString strExpected = Lines({_T("<?php")}) + Lines(kCaptureErrors) + Lines({
      _T("   $path = 'https://example.com/data.json';"),
      }) + Lines(kReadSource) + Lines({
      _T("   $json  = stream_get_contents($fp);"),
      _T("   fclose($fp);"),
      _T("   $array = json_decode($json, true);"),
      _T("   if ($json !== '' && !is_array($array))"),
      _T("   {"),
      _T("      trigger_error($path . ': not a JSON array or object');"),
      _T("   }"),
      _T("   $labelArray = array();"),
      _T("   $dataArray1 = array();"),
      _T("   foreach(is_array($array) ? array_filter($array, 'is_array') : array() as $row)"),
      _T("   {"),
      _T("      $labelArray[] = $row['name'];"),
      _T("      $dataArray1[] = $row['score'];"),
      _T("   }"),
      kJsText,
      kJsValue,
      _T("   $labels = implode(\"','\", array_map($jsText, $labelArray));"),
      _T("   $dataset1 = implode(',', array_map($jsValue, $dataArray1));"),
      _T("   echo \"   var labels = ['$labels'];\\r\\n\";"),
      _T("   echo \"   var dataset1 = [$dataset1];\\r\\n\";"),
      }) + Lines(kLogErrors) + Lines({
      _T("?>"),
   });
   EXPECT_EQ(strExpected, Block(*pChart, 1));
}

// A pie chart writes every data set's array but collects and prints the first only; no data
// sets at all still print the labels.
TEST(ServerDataTest, WrittenDataSetCount)
{
   ChartPtr pChart = NewChart(kSourceJson);
   for (LPCTSTR psz : {_T("A|a"), _T("B|b"), _T("C|c")})
      pChart->m_arrDataSets.Add(psz);
   // Three data sets are in the chart but only one is asked for, which is the pie's situation.
   const CString strPie = Block(*pChart, 1);
   // The declaration of the third array shows that all three are prepared, whatever the count.
   EXPECT_TRUE(Contains(strPie, _T("   $dataArray3 = array();\r\n")));
   EXPECT_TRUE(Contains(strPie, _T("      $dataArray1[] = $row['a'];\r\n")));
   // The brackets matter: the declaration of $dataArray2 is expected, only the line that would
   // fill it is not.
   EXPECT_FALSE(Contains(strPie, _T("$dataArray2[]")));
   EXPECT_FALSE(Contains(strPie, _T("$dataset2")));

   pChart->m_arrDataSets.RemoveAll();
   const CString strNone = Block(*pChart, 0);
   EXPECT_TRUE(Contains(strNone, _T("   echo \"   var labels = ['$labels'];\\r\\n\";\r\n")));
   EXPECT_FALSE(Contains(strNone, _T("$dataArray1")));
   // Searched without the dollar sign, so that it covers the printed script variable as well as
   // the PHP one.
   EXPECT_FALSE(Contains(strNone, _T("dataset1")));
}

// Each setting, however hostile, must come out as the one statement it belongs to.
TEST(ServerDataTest, SettingsStayInsideTheirLiterals)
{
   // In single-quoted PHP, backslash and quote are each escaped, so x\' becomes x\\\'. The query
   // stands in double quotes, where $ and the double quote are escaped too. A table name first has
   // its backticks doubled for SQL, so `sales` inside a name becomes ``sales``. An empty filter
   // leaves out WHERE altogether, and a table that is not set shows as an empty pair of backticks.
   const struct
   {
      int nSource;
      // A pointer to member lets one loop set whichever setting the row is about; the other
      // settings keep what a new chart has.
      CString CQuillonExtension::*pField;
      // For CSV the leading number of a column counts: " 3 apples" is 3, and text without one is
      // 0. Of a separator only the first character is used, so ",;" gives a comma. The section
      // sign falls back to the semicolon, even with a comma behind it: it takes two bytes in
      // UTF-8, and fgetcsv wants a single one.
      LPCTSTR pszValue;
      // The complete statement with its indentation, but without the line end.
      LPCTSTR pszLine;
   } cases[] = {
      {kSourceMySql, &CQuillonExtension::m_strMySqlPassword, _T("it's"), _T("   $mysql_password = 'it\\'s';")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlPassword, _T("ends\\"), _T("   $mysql_password = 'ends\\\\';")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlServer, _T("h'; echo 1; //"), _T("   $mysql_host = 'h\\'; echo 1; //';")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlUser, _T("o'neil"), _T("   $mysql_user = 'o\\'neil';")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlDatabase, _T("db'x"), _T("   $mysql_database = 'db\\'x';")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlTable, _T("my `sales` 2020"),
       _T("   $sql = \"SELECT * FROM `my ``sales`` 2020`\";")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlTable, _T("t$x\""), _T("   $sql = \"SELECT * FROM `t\\$x\\\"`\";")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlFilter, _T(""), _T("   $sql = \"SELECT * FROM ``\";")},
      {kSourceMySql, &CQuillonExtension::m_strMySqlFilter, _T("name = \"{$x}\" ?> */ \\"),
       _T("   $sql = \"SELECT * FROM `` WHERE name = \\\"{\\$x}\\\" ?> */ \\\\\";")},
      {kSourceMySql, &CQuillonExtension::m_strXColumn, _T("it's"), _T("      $labelArray[] = $row['it\\'s'];")},
      {kSourceCsvOnline, &CQuillonExtension::m_strUrl, _T("http://h/a'?>*/$x.csv"), _T("   $path = 'http://h/a\\'?>*/$x.csv';")},
      {kSourceJson, &CQuillonExtension::m_strUrl, _T("x\\'; phpinfo(); //"), _T("   $path = 'x\\\\\\'; phpinfo(); //';")},
      {kSourceJson, &CQuillonExtension::m_strXColumn, _T("a']; echo 1; //"), _T("      $labelArray[] = $row['a\\']; echo 1; //'];")},
      // A CSV column is read as a number, whatever text it holds.
      {kSourceCsvOnline, &CQuillonExtension::m_strXColumn, _T("Month"), _T("      $labelArray[] = $row[0];")},
      {kSourceCsvOnline, &CQuillonExtension::m_strXColumn, _T(" 3 apples"), _T("      $labelArray[] = $row[3];")},
      {kSourceCsvOnline, &CQuillonExtension::m_strXColumn, _T("0]; echo 1; //"), _T("      $labelArray[] = $row[0];")},
      {kSourceCsvOnline, &CQuillonExtension::m_strSeparator, _T(""), _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, ';', '\"', '\\\\')) !== false)")},
      {kSourceCsvOnline, &CQuillonExtension::m_strSeparator, _T(",;"), _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, ',', '\"', '\\\\')) !== false)")},
      {kSourceCsvOnline, &CQuillonExtension::m_strSeparator, _T("\u00A7,"), _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, ';', '\"', '\\\\')) !== false)")},
      {kSourceCsvOnline, &CQuillonExtension::m_strSeparator, _T("'"), _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, '\\'', '\"', '\\\\')) !== false)")},
      {kSourceCsvOnline, &CQuillonExtension::m_strSeparator, _T("\\"), _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, '\\\\', '\"', '\\\\')) !== false)")},
   };
   for (const auto& c : cases)
   {
      ChartPtr pChart = NewChart(c.nSource);
      (*pChart).*c.pField = c.pszValue;
      // With CR LF added, text left over behind the statement would make the search fail. No data
      // set is needed, since the label column is written even for a count of 0.
      EXPECT_TRUE(Contains(Block(*pChart, 0), CString(c.pszLine) + _T("\r\n"))) << "expected line: " << AfxUtf16ToUtf8(c.pszLine);
   }
}

// PHP cannot take an address holding NUL (a crafted record): it opens nothing, as an empty one.
TEST(ServerDataTest, AddressHoldingNulOpensNothing)
{
   for (int nSource : {kSourceCsvOnline, kSourceJson})
   {
      ChartPtr pChart = NewChart(nSource);
      // The length is given because construction from the bare literal would stop at the NUL,
      // after 8 units. The 19 are the 8 of the file name, the NUL and the 10 behind it.
      pChart->m_strUrl = CString(_T("data.csv\0http://h/x"), 19);
      // Makes sure the NUL really got into the setting; otherwise the test would check an ordinary
      // address.
      ASSERT_EQ(19, pChart->m_strUrl.GetLength());
      const CString strBlock = Block(*pChart, 0);
      EXPECT_TRUE(Contains(strBlock, _T("   $path = '';\r\n"))) << nSource;
      // The part behind the NUL must not turn up elsewhere in the block either.
      EXPECT_FALSE(Contains(strBlock, _T("http://h/x"))) << nSource;
   }
}

TEST(ServerDataTest, DataSetColumns)
{
   // CSV columns go through a number here too: an empty one is 0, "1]; system('x'); //" keeps only
   // its 1, and 99999999999 is held at 2147483647, the largest 32-bit int. MySQL and JSON columns
   // stay text and are escaped as a quoted key.
   const struct
   {
      int nSource;
      LPCTSTR pszColumn;
      LPCTSTR pszLine;
   } cases[] = {
      {kSourceCsvOnline, _T("2"), _T("      $dataArray1[] = $row[2];")},
      {kSourceCsvOnline, _T(""), _T("      $dataArray1[] = $row[0];")},
      {kSourceCsvOnline, _T("1]; system('x'); //"), _T("      $dataArray1[] = $row[1];")},
      {kSourceCsvOnline, _T("99999999999"), _T("      $dataArray1[] = $row[2147483647];")},
      {kSourceMySql, _T("o'clock"), _T("      $dataArray1[] = $row['o\\'clock'];")},
      {kSourceJson, _T("a\\"), _T("      $dataArray1[] = $row['a\\\\'];")},
   };
   for (const auto& c : cases)
   {
      ChartPtr pChart = NewChart(c.nSource);
      // The column is the second field of the record. Fields are divided by a bar, so a column in
      // this table must not contain one.
      pChart->m_arrDataSets.Add(CString(_T("Title|")) + c.pszColumn + _T("|#C0C0C0|255|#808080"));
      // One data set is asked for, because with 0 the line that fills $dataArray1 would not be
      // written.
      EXPECT_TRUE(Contains(Block(*pChart, 1), CString(c.pszLine) + _T("\r\n"))) << "expected line: " << AfxUtf16ToUtf8(c.pszLine);
   }
}
