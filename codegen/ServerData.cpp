// PHP data blocks for online CSV, MySQL and JSON sources: the web server reads the source on
// every request and prints the labels and dataset arrays into the chart script.
#include "ServerData.h"

#include "Escape.h"
#include "Format.h"
#include "extension/CQuillonExtension.h"

namespace
{
CString GetColumn(const CQuillonExtension& chart, int nDataSet)
{
   return GetField(chart.m_arrDataSets[nDataSet], 1, '|');
}

// The assignment tail of a collect statement. A CSV row is indexed by number, read like the
// label column so that no setting text becomes PHP code; MySQL and JSON rows by name.
CString RowElement(const CQuillonExtension& chart, const CString& strColumn)
{
   if (chart.m_nDataSource == kSourceCsvOnline)
      return _T("[] = $row[") + IntToString(ReadInt(strColumn)) + _T("];\r\n");
   return _T("[] = $row['") + EscapePhpSingleQuoted(strColumn) + _T("'];\r\n");
}

void AppendDeclarations(const CQuillonExtension& chart, CString& strScript)
{
   strScript += _T("   $labelArray = array();\r\n");
   for (int n = 1; n <= chart.m_arrDataSets.GetSize(); ++n)
      strScript += _T("   $dataArray") + IntToString(n) + _T(" = array();\r\n");
}

void AppendCollect(const CQuillonExtension& chart, int nDataSets, CString& strScript)
{
   strScript += _T("   {\r\n");
   strScript += _T("      $labelArray") + RowElement(chart, chart.m_strXColumn);
   for (int i = 0; i < nDataSets; ++i)
      strScript += _T("      $dataArray") + IntToString(i + 1) + RowElement(chart, GetColumn(chart, i));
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

// PHP splits a line at one byte, and refuses anything longer: a character outside ASCII,
// several bytes in the page, takes the default as an empty setting does.
CString GetCsvSeparator(const CQuillonExtension& chart)
{
   const BOOL bUsable = !chart.m_strSeparator.IsEmpty() && chart.m_strSeparator[0] < 0x80;
   return bUsable ? chart.m_strSeparator.Left(1) : CString(_T(";"));
}

// The source is copied into a seekable temporary stream first: an http stream cannot
// rewind, so the byte-order mark is looked for in the copy. Line-ending detection exists
// only before PHP 8.1, where touching it is deprecated. PHP 8 throws on an empty path
// rather than failing, so no source is opened then.
void AppendCsvBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript)
{
   strScript += _T("<?php\r\n");
   strScript += _T("   $bom = \"\\xef\\xbb\\xbf\";\r\n");
   strScript += _T("   $path = '") + EscapePhpSingleQuoted(chart.m_strUrl) + _T("';\r\n");
   strScript += _T("   $auto_detect_eol = PHP_VERSION_ID < 80100 ? ini_set('auto_detect_line_endings', true) : false;\r\n");
   strScript += _T("   $fp = fopen('php://temp', 'w+');\r\n");
   strScript += _T("   $source = $path === '' ? false : @fopen($path, 'r');\r\n");
   strScript += _T("   if ($source !== false)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      stream_copy_to_stream($source, $fp);\r\n");
   strScript += _T("      fclose($source);\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("   rewind($fp);\r\n");
   strScript += _T("   if (fgets($fp, 4) !== $bom)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      rewind($fp);\r\n");
   strScript += _T("   }\r\n");
   AppendDeclarations(chart, strScript);
   strScript += _T("   while(!feof($fp) && ($row = fgetcsv($fp, 0, '") + EscapePhpSingleQuoted(GetCsvSeparator(chart))
                + _T("')) !== false)\r\n");
   AppendCollect(chart, nDataSets, strScript);
   AppendJoinAndPrint(nDataSets, strScript);
   strScript += _T("   fclose($fp);\r\n");
   strScript += _T("   if ($auto_detect_eol !== false)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      ini_set('auto_detect_line_endings', $auto_detect_eol);\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("?>\r\n");
}

// The table is a quoted identifier and the filter the author's own condition; the whole
// statement then becomes the content of a double-quoted PHP string.
CString GetMySqlQuery(const CQuillonExtension& chart)
{
   CString strSql = _T("SELECT * FROM ") + QuoteMySqlIdentifier(chart.m_strMySqlTable);
   if (!chart.m_strMySqlFilter.IsEmpty())
      strSql += _T(" WHERE ") + chart.m_strMySqlFilter;
   return EscapePhpDoubleQuoted(strSql);
}

// mysqli throws by default since PHP 8.1; with reporting off a failed connection or database
// selection leaves the arrays empty, and a failed query still ends the page with its error.
void AppendMySqlBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript)
{
   strScript += _T("<?php\r\n");
   strScript += _T("   $mysql_host = '") + EscapePhpSingleQuoted(chart.m_strMySqlServer) + _T("';\r\n");
   strScript += _T("   $mysql_user = '") + EscapePhpSingleQuoted(chart.m_strMySqlUser) + _T("';\r\n");
   strScript += _T("   $mysql_password = '") + EscapePhpSingleQuoted(chart.m_strMySqlPassword) + _T("';\r\n");
   strScript += _T("   $mysql_database = '") + EscapePhpSingleQuoted(chart.m_strMySqlDatabase) + _T("';\r\n");
   strScript += _T("   mysqli_report(MYSQLI_REPORT_OFF);\r\n");
   strScript += _T("   $db = @mysqli_connect($mysql_host, $mysql_user, $mysql_password);\r\n");
   strScript += _T("   $connected = $db && mysqli_select_db($db, $mysql_database) && mysqli_set_charset($db, 'utf8mb4');\r\n");
   strScript += _T("   $sql = \"") + GetMySqlQuery(chart) + _T("\";\r\n");
   AppendDeclarations(chart, strScript);
   strScript += _T("   $result = false;\r\n");
   strScript += _T("   if ($connected)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      $result = mysqli_query($db, $sql) or die('SQL QUERY ERROR: ' . mysqli_error($db));\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("   while ($result && ($row = mysqli_fetch_array($result, MYSQLI_ASSOC)))\r\n");
   AppendCollect(chart, nDataSets, strScript);
   AppendJoinAndPrint(nDataSets, strScript);
   strScript += _T("   if ($db)\r\n");
   strScript += _T("   {\r\n");
   strScript += _T("      mysqli_close($db);\r\n");
   strScript += _T("   }\r\n");
   strScript += _T("?>\r\n");
}

// An unreadable or malformed document gives no rows, and so does every member that is not
// itself an object: reading a member of a string would be a fatal error. As for CSV, an
// empty path reads nothing.
void AppendJsonBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript)
{
   strScript += _T("<?php\r\n");
   strScript += _T("   $path = '") + EscapePhpSingleQuoted(chart.m_strUrl) + _T("';\r\n");
   strScript += _T("   $json  = $path === '' ? false : @file_get_contents($path);\r\n");
   strScript += _T("   $array = json_decode($json, true);\r\n");
   AppendDeclarations(chart, strScript);
   strScript += _T("   foreach(is_array($array) ? array_filter($array, 'is_array') : array() as $row)\r\n");
   AppendCollect(chart, nDataSets, strScript);
   AppendJoinAndPrint(nDataSets, strScript);
   strScript += _T("?>\r\n");
}
}  // namespace

void AppendServerDataBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript)
{
   switch (chart.m_nDataSource)
   {
   case kSourceCsvOnline:
      AppendCsvBlock(chart, nDataSets, strScript);
      break;
   case kSourceMySql:
      AppendMySqlBlock(chart, nDataSets, strScript);
      break;
   case kSourceJson:
      AppendJsonBlock(chart, nDataSets, strScript);
      break;
   }
}
