// PHP data blocks for online CSV, MySQL and JSON sources: the web server reads the source on
// every request and prints the labels and dataset arrays into the chart script.
#include "ServerData.h"

#include "Escape.h"
#include "Format.h"
#include "extension/ChartSettings.h"

namespace
{
// A source that accepts and then keeps silent must not hold the visitor's page for long.
const int kMySqlConnectTimeoutSeconds = 5;
const int kMySqlReadTimeoutSeconds = 10;
const int kStreamTimeoutSeconds = 5;
// Nor one that sends a byte now and then, each within the time-out of a read: the whole
// source is read within this time from the open, or not at all.
const int kSourceDeadlineSeconds = 10;
// A document beyond this is not read: decoding 50 MB of JSON takes more than PHP's usual
// 128 MB of memory, and the server then sends nothing of the page at all.
const int kMaxSourceBytes = 4 * 1024 * 1024;
const int kSourceReadBytes = 65536;

CString GetColumn(const CChartSettings& chart, int nDataSet)
{
   return GetDataSetField(chart.m_arrDataSets[nDataSet], kDataSetColumn);
}

// The assignment tail of a collect statement. A CSV row is indexed by number, read like the
// label column so that no setting text becomes PHP code; MySQL and JSON rows by name.
typedef CString (*RowElementText)(const CString& strColumn);

CString NumberedRowElement(const CString& strColumn)
{
   return _T("[] = $row[") + IntToString(ReadInt(strColumn)) + _T("];\r\n");
}

CString NamedRowElement(const CString& strColumn)
{
   return _T("[] = $row['") + EscapePhpSingleQuoted(strColumn) + _T("'];\r\n");
}

void AppendDeclarations(const CChartSettings& chart, CString& strScript)
{
   strScript += _T("   $labelArray = array();\r\n");
   for (int n = 1; n <= chart.m_arrDataSets.GetSize(); ++n)
      strScript += _T("   $dataArray") + IntToString(n) + _T(" = array();\r\n");
}

void AppendCollect(const CChartSettings& chart, int nDataSets, RowElementText RowElement, CString& strScript)
{
   strScript += _T("   {\r\n");
   strScript += _T("      $labelArray") + RowElement(chart.m_strXColumn);
   for (int i = 0; i < nDataSets; ++i)
      strScript += _T("      $dataArray") + IntToString(i + 1) + RowElement(GetColumn(chart, i));
   strScript += _T("   }\r\n");
}

// $jsText makes any value the content of a single-quoted script string that cannot end the
// string or the script element; $jsValue writes a number as it stands, an empty value as
// the chart's gap value null and anything else as one quoted string.
void AppendJoinAndPrint(int nDataSets, CString& strScript)
{
   strScript += _T("   $jsText = function ($v) { return substr(json_encode((string) $v, JSON_HEX_TAG | JSON_HEX_APOS")
                _T(" | JSON_HEX_QUOT | JSON_HEX_AMP | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE")
                _T(" | JSON_INVALID_UTF8_SUBSTITUTE), 1, -1); };\r\n");
   strScript += _T("   $jsValue = function ($v) use ($jsText) { $v = (string) $v; return $v === '' ? 'null'")
                _T(" : (preg_match('/^[-+]?((0|[1-9][0-9]*)(\\.[0-9]*)?|\\.[0-9]+)([eE][-+]?[0-9]+)?$/D', $v)")
                _T(" ? $v : \"'\" . $jsText($v) . \"'\"); };\r\n");
   strScript += _T("   $labels = implode(\"','\", array_map($jsText, $labelArray));\r\n");
   for (int n = 1; n <= nDataSets; ++n)
      strScript += _T("   $dataset") + IntToString(n) + _T(" = implode(',', array_map($jsValue, $dataArray")
                   + IntToString(n) + _T("));\r\n");
   strScript += _T("   echo \"   var labels = ['$labels'];\\r\\n\";\r\n");
   for (int n = 1; n <= nDataSets; ++n)
      strScript += _T("   echo \"   var dataset") + IntToString(n) + _T(" = [$dataset") + IntToString(n)
                   + _T("];\\r\\n\";\r\n");
}

// What goes wrong while the source is read (a warning, a missing column or member, a failed
// query, a deprecation that a later PHP raises on every row) is kept from the page, where it
// would break the script or show the server's messages, and goes to the server's log once per
// message with the chart's identifier. A handler sees what @ silences as well.
void AppendCaptureErrors(CString& strScript)
{
   strScript += _T("   $chart_errors = array();\r\n");
   strScript += _T("   set_error_handler(function ($level, $message) use (&$chart_errors) { $chart_errors[$message] = true; return true; }")
                _T(", E_WARNING | E_NOTICE | E_USER_WARNING | E_USER_NOTICE | E_DEPRECATED | E_USER_DEPRECATED);\r\n");
}

void AppendLogErrors(CString& strScript)
{
   strScript += _T("   restore_error_handler();\r\n");
   strScript += _T("   foreach (array_keys($chart_errors) as $chart_error)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      error_log('chart $ID$: ' . $chart_error);\r\n");
   strScript += _T("   }\r\n");
}

// PHP refuses a path holding NUL with an exception that @ does not silence, and an empty
// one as well: neither is opened, and the block logs that it has no address.
CString GetSourcePath(const CChartSettings& chart)
{
   return chart.m_strUrl.Find('\0') < 0 ? chart.m_strUrl : CString();
}

void AppendPath(const CChartSettings& chart, CString& strScript)
{
   strScript += _T("   $path = '") + EscapePhpSingleQuoted(GetSourcePath(chart)) + _T("';\r\n");
}

// The source is copied into a seekable temporary stream $fp: an http stream cannot rewind.
// Each read waits at most the time-out, and no longer than the deadline leaves; a copy cut
// short by either, or by the size limit, is no data at all. A file on the server takes no
// time-out, and is only held to the size.
void AppendReadSource(CString& strScript)
{
   const CString strDeadline = IntToString(kSourceDeadlineSeconds);
   const CString strMaxBytes = IntToString(kMaxSourceBytes);
   strScript += _T("   $fp = fopen('php://temp', 'w+');\r\n");
   strScript += _T("   if ($path === '')\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      trigger_error('no address to read the data from');\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("   $deadline = microtime(true) + ") + strDeadline + _T(";\r\n");
   strScript += _T("   $source = $path === '' ? false : @fopen($path, 'r', false, stream_context_create(array('http' => array('timeout' => ")
                + IntToString(kStreamTimeoutSeconds) + _T("))));\r\n");
   strScript += _T("   if ($source !== false)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      $copied = 0;\r\n");
   strScript += _T("      $failure = '';\r\n");
   strScript += _T("      while ($failure === '' && !feof($source))\r\n");
   strScript += _T("      {\r\n");
   strScript += _T("         $wait = min(") + IntToString(kStreamTimeoutSeconds) + _T(", $deadline - microtime(true));\r\n");
   strScript += _T("         $wait > 0 && stream_set_timeout($source, (int) $wait, (int) (fmod($wait, 1) * 1000000));\r\n");
   strScript += _T("         $chunk = $wait > 0 ? fread($source, ") + IntToString(kSourceReadBytes) + _T(") : '';\r\n");
   strScript += _T("         $copied += strlen($chunk);\r\n");
   strScript += _T("         if (microtime(true) >= $deadline)\r\n");
   strScript += _T("         {\r\n");
   strScript += _T("            $failure = 'not read within ") + strDeadline + _T(" seconds';\r\n");
   strScript += _T("         }\r\n");
   strScript += _T("         elseif (stream_get_meta_data($source)['timed_out'])\r\n");
   strScript += _T("         {\r\n");
   strScript += _T("            $failure = 'reading timed out';\r\n");
   strScript += _T("         }\r\n");
   strScript += _T("         elseif ($copied > ") + strMaxBytes + _T(")\r\n");
   strScript += _T("         {\r\n");
   strScript += _T("            $failure = 'larger than ") + strMaxBytes + _T(" bytes, more than a chart reads';\r\n");
   strScript += _T("         }\r\n");
   strScript += _T("         fwrite($fp, $chunk);\r\n");
   strScript += _T("      }\r\n");
   strScript += _T("      if ($failure !== '')\r\n");
   strScript += _T("      {\r\n");
   strScript += _T("         trigger_error($path . ': ' . $failure);\r\n");
   strScript += _T("         ftruncate($fp, 0);\r\n");
   strScript += _T("      }\r\n");
   strScript += _T("      fclose($source);\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("   rewind($fp);\r\n");
}

// PHP splits a line at one byte, and refuses anything longer: a character outside ASCII,
// several bytes in the page, takes the default as an empty setting does.
CString GetCsvSeparator(const CChartSettings& chart)
{
   const BOOL bUsable = !chart.m_strSeparator.IsEmpty() && chart.m_strSeparator[0] < 0x80;
   return bUsable ? chart.m_strSeparator.Left(1) : CString(_T(";"));
}

// The table is a quoted identifier and the filter the author's own condition; the whole
// statement then becomes the content of a double-quoted PHP string.
CString GetMySqlQuery(const CChartSettings& chart)
{
   CString strSql = _T("SELECT * FROM ") + QuoteMySqlIdentifier(chart.m_strMySqlTable);
   if (!chart.m_strMySqlFilter.IsEmpty())
      strSql += _T(" WHERE ") + chart.m_strMySqlFilter;
   return EscapePhpDoubleQuoted(strSql);
}
}  // namespace

// The byte-order mark is looked for in the copy. Line-ending detection is deprecated from
// PHP 8.1 on but still works; it takes effect for streams opened after it is set, and it is
// switched outside the error handler, which would log its deprecation on every request.
// fgetcsv is given the enclosure and escape it has always used by default: from PHP 8.4 on,
// leaving out the escape is deprecated.
void AppendOnlineCsvBlock(const CChartSettings& chart, int nDataSets, CString& strScript)
{
   strScript += _T("<?php\r\n");
   strScript += _T("   $auto_detect_eol = @ini_set('auto_detect_line_endings', true);\r\n");
   AppendCaptureErrors(strScript);
   strScript += _T("   $bom = \"\\xef\\xbb\\xbf\";\r\n");
   AppendPath(chart, strScript);
   AppendReadSource(strScript);
   strScript += _T("   if (fgets($fp, 4) !== $bom)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      rewind($fp);\r\n");
   strScript += _T("   }\r\n");
   AppendDeclarations(chart, strScript);
   strScript += _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, '") + EscapePhpSingleQuoted(GetCsvSeparator(chart))
                + _T("', '\"', '\\\\')) !== false)\r\n");
   AppendCollect(chart, nDataSets, NumberedRowElement, strScript);
   AppendJoinAndPrint(nDataSets, strScript);
   strScript += _T("   fclose($fp);\r\n");
   AppendLogErrors(strScript);
   strScript += _T("   if ($auto_detect_eol !== false)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      @ini_set('auto_detect_line_endings', $auto_detect_eol);\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("?>\r\n");
}

// mysqli throws by default since PHP 8.1: reporting is off inside the block and the site's
// own mode is back after it. A failed connection, database selection or query leaves the
// arrays empty; mysqli_error may only be asked once connected. A server without utf8mb4
// still gets utf8.
void AppendMySqlBlock(const CChartSettings& chart, int nDataSets, CString& strScript)
{
   strScript += _T("<?php\r\n");
   AppendCaptureErrors(strScript);
   strScript += _T("   $mysql_host = '") + EscapePhpSingleQuoted(chart.m_strMySqlServer) + _T("';\r\n");
   strScript += _T("   $mysql_user = '") + EscapePhpSingleQuoted(chart.m_strMySqlUser) + _T("';\r\n");
   strScript += _T("   $mysql_password = '") + EscapePhpSingleQuoted(chart.m_strMySqlPassword) + _T("';\r\n");
   strScript += _T("   $mysql_database = '") + EscapePhpSingleQuoted(chart.m_strMySqlDatabase) + _T("';\r\n");
   strScript += _T("   $mysql_report_mode = (new mysqli_driver())->report_mode;\r\n");
   strScript += _T("   mysqli_report(MYSQLI_REPORT_OFF);\r\n");
   strScript += _T("   $db = mysqli_init();\r\n");
   strScript += _T("   mysqli_options($db, MYSQLI_OPT_CONNECT_TIMEOUT, ") + IntToString(kMySqlConnectTimeoutSeconds) + _T(");\r\n");
   strScript += _T("   mysqli_options($db, MYSQLI_OPT_READ_TIMEOUT, ") + IntToString(kMySqlReadTimeoutSeconds) + _T(");\r\n");
   strScript += _T("   $connected = @mysqli_real_connect($db, $mysql_host, $mysql_user, $mysql_password);\r\n");
   strScript += _T("   $sql = \"") + GetMySqlQuery(chart) + _T("\";\r\n");
   AppendDeclarations(chart, strScript);
   strScript += _T("   $result = false;\r\n");
   strScript += _T("   if ($connected)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      mysqli_set_charset($db, 'utf8mb4') || mysqli_set_charset($db, 'utf8');\r\n");
   strScript += _T("      $result = mysqli_select_db($db, $mysql_database) ? mysqli_query($db, $sql) : false;\r\n");
   strScript += _T("      if ($result === false)\r\n");
   strScript += _T("      {\r\n");
   strScript += _T("         trigger_error(mysqli_error($db));\r\n");
   strScript += _T("      }\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("   while ($result && ($row = mysqli_fetch_array($result, MYSQLI_ASSOC)))\r\n");
   AppendCollect(chart, nDataSets, NamedRowElement, strScript);
   AppendJoinAndPrint(nDataSets, strScript);
   strScript += _T("   if ($connected)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      mysqli_close($db);\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("   mysqli_report($mysql_report_mode);\r\n");
   AppendLogErrors(strScript);
   strScript += _T("?>\r\n");
}

// An unreadable or malformed document gives no rows, and so does every member that is not
// itself an object: reading a member of a string would be a fatal error. An unreadable one
// has been logged already, when it was opened.
void AppendJsonBlock(const CChartSettings& chart, int nDataSets, CString& strScript)
{
   strScript += _T("<?php\r\n");
   AppendCaptureErrors(strScript);
   AppendPath(chart, strScript);
   AppendReadSource(strScript);
   strScript += _T("   $json  = stream_get_contents($fp);\r\n");
   strScript += _T("   fclose($fp);\r\n");
   strScript += _T("   $array = json_decode($json, true);\r\n");
   strScript += _T("   if ($json !== '' && !is_array($array))\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      trigger_error($path . ': not a JSON array or object');\r\n");
   strScript += _T("   }\r\n");
   AppendDeclarations(chart, strScript);
   strScript += _T("   foreach(is_array($array) ? array_filter($array, 'is_array') : array() as $row)\r\n");
   AppendCollect(chart, nDataSets, NamedRowElement, strScript);
   AppendJoinAndPrint(nDataSets, strScript);
   AppendLogErrors(strScript);
   strScript += _T("?>\r\n");
}
