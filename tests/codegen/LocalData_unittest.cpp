// Local data: CSV and Access readers and the embedded data block they feed.
#include "codegen/LocalData.h"

#include "codegen/DataBlocks.h"

#include "TestText.h"
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Only builds the path, in the build directory and with a prefix of its own; nothing is created,
// so tests can also name a file that does not exist.
CString TestPath(const std::string& strName)
{
   return AfxUtf8ToUtf16((std::string(CHARTJS_BINARY_DIR) + "/localdata_" + strName).c_str());
}

// Replaces a file of the same name and writes the bytes unchanged, NULs included. The CFile is
// closed on return, before a reader opens the path.
CString WriteFile(const std::string& strName, const std::string& strBytes)
{
   const CString strPath = TestPath(strName);
   CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
   file.Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
   return strPath;
}

// The UTF-16LE bytes of an ASCII or Latin text given in UTF-8, after a byte-order mark.
std::string Utf16File(const char* pszUtf8)
{
   const CString str = AfxUtf8ToUtf16(pszUtf8);
   std::string strBytes = "\xFF\xFE";
   for (int i = 0; i < str.GetLength(); ++i)
   {
      // Low byte first: U+00E9 is written as E9 00.
      strBytes += static_cast<char>(str[i] & 0xFF);
      strBytes += static_cast<char>(str[i] >> 8);
   }
   return strBytes;
}

// Checks the return value as well as handing back the lines as UTF-8. Pass FALSE where the read
// must fail; the array starts empty, so a failed read is then expected to give no lines.
std::vector<std::string> ReadCsv(const CString& strPath, BOOL bExpected = TRUE)
{
   CStringArray arr;
   EXPECT_EQ(bExpected, ReadCsvFile(strPath, ';', arr));
   return Lines(arr);
}

// The number of data sets is passed apart from the chart, so a test can ask for fewer than the
// chart holds.
std::string DataBlock(CTestChart& chart, int nDataSets)
{
   CString strScript;
   AppendDataBlock(chart, nDataSets, strScript);
   return ToUtf8(strScript);
}

// A CSV chart on the given file content, label column 0 and one data set per column.
struct CsvChart
{
   // The second part of a data set record is its column number. The separator stays as CTestChart
   // sets it, which splits at ";". All these charts use the one file block.csv, so a new CsvChart
   // overwrites the content of an earlier one: read a chart's block before making the next.
   CsvChart(const std::string& strContent, std::initializer_list<const char*> columns)
   {
      chart.m_nDataSource = kSourceCsvLocal;
      chart.m_strFileName = WriteFile("block.csv", strContent);
      chart.m_strXColumn = _T("0");
      for (const char* pszColumn : columns)
         chart.m_arrDataSets.Add(_T("Set|") + AfxUtf8ToUtf16(pszColumn) + _T("|#C0C0C0|255|#808080"));
   }

   CTestChart chart;
};
}  // namespace

TEST(ReadCsvFile, SplitsTrimsAndSkipsEmptyLines)
{
   // In "inner-cr" the second line is cut at the LF, and trimming takes the CRs at its end but
   // leaves the one in the middle. "nul" is given its length of 21 so that the bytes after the NUL
   // reach the file; reading stops at the NUL all the same. A single FF is half a byte-order mark
   // and reads as the letter U+00FF, and the odd last byte of a UTF-16 file is dropped.
   const struct
   {
      const char* pszName;
      std::string strBytes;
      std::vector<std::string> lines;
   } cases[] = {
      {"crlf", "a;1\r\nb;2\r\n\r\n \t \r\nc;3", {"a;1", "b;2", "c;3"}},
      {"lf", "a\nb\n", {"a", "b"}},
      // The first line end is a CR without an LF: every CR ends a line.
      {"cr", "x\ry\r\r\n\rz", {"x", "y", "z"}},
      // The first is CR LF: a CR alone stays inside its line.
      {"inner-cr", "x;1\r\ny\r;2\r\r\n\rz", {"x;1", "y\r;2", "z"}},
      {"padding", "  padded\t \n\n", {"padded"}},
      {"nul", std::string("before\nmid\0after\nmore", 21), {"before", "mid"}},
      {"empty", "", {}},
      {"one-byte", "z", {"z"}},
      {"lone-ff", "\xFF", {"\xC3\xBF"}},
      {"utf16", Utf16File("n;1\r\n\r\nm;2"), {"n;1", "m;2"}},
      {"utf16-odd", Utf16File("k") + "\x41", {"k"}},
      {"utf16-bom-only", "\xFF\xFE", {}},
      {"utf16-nul", Utf16File("a\nb") + std::string("\0\0c\0", 4), {"a", "b"}},
   };
   for (const auto& c : cases)
      EXPECT_EQ(c.lines, ReadCsv(WriteFile(c.pszName, c.strBytes))) << c.pszName;
}

TEST(ReadCsvFile, Utf16AndAnsiFilesGiveTheSameRecords)
{
   // The bytes FC, E9 and E0 are not valid UTF-8 where they stand, so the second file has to be
   // read in the ANSI code page.
   const std::vector<std::string> expected = {"Zürich;12", "déjà vu;3"};
   const CString strUtf16 = WriteFile("same16.csv", Utf16File("Zürich;12\r\ndéjà vu;3\r\n"));
   const CString strAnsi = WriteFile("same8.csv", "Z\xFCrich;12\r\nd\xE9j\xE0 vu;3\r\n");
   EXPECT_EQ(expected, ReadCsv(strUtf16));
   EXPECT_EQ(expected, ReadCsv(strAnsi));
}

TEST(ReadCsvFile, FailsWithoutLinesWhenTheFileCannotBeOpened)
{
   CStringArray arr;
   // An entry put in beforehand shows that a failed read leaves the array as it was, neither
   // emptied nor added to.
   arr.Add(_T("kept"));
   EXPECT_FALSE(ReadCsvFile(TestPath("missing.csv"), ';', arr));
   EXPECT_EQ(std::vector<std::string>{"kept"}, Lines(arr));
   // A path that exists but is a directory must fail in the same way.
   EXPECT_FALSE(ReadCsvFile(AfxUtf8ToUtf16(CHARTJS_BINARY_DIR), ';', arr));
   EXPECT_EQ(1, arr.GetSize());
}

#ifdef _WIN32
// Only Windows has share modes: the file a program holds open reads as no data.
TEST(ReadCsvFile, FailsWhileAnotherProgramHoldsTheFile)
{
   const CString strPath = WriteFile("locked.csv", "a;1\n");
   {
      // The holder denies nothing, so the refusal comes from the sharing that ReadCsvFile itself
      // asks for. The block closes the holder, after which the same file reads normally.
      CFile holder(strPath, CFile::modeRead | CFile::shareDenyNone);
      EXPECT_EQ(std::vector<std::string>{}, ReadCsv(strPath, FALSE));
   }
   EXPECT_EQ(std::vector<std::string>{"a;1"}, ReadCsv(strPath));
}
#endif

TEST(LocalDataBlock, WritesLabelsAndOneArrayPerDataSet)
{
   // The chart has two data sets in both calls; the count passed decides how many arrays are
   // written.
   CsvChart c("Jan;10;1.5\r\nFeb;20;-2\r\n", {"1", "2"});
   EXPECT_EQ("   var labels = ['Jan', 'Feb'];\r\n"
             "   var dataset1 = [10, 20];\r\n"
             "   var dataset2 = [1.5, -2];\r\n",
      DataBlock(c.chart, 2));
   EXPECT_EQ("   var labels = ['Jan', 'Feb'];\r\n   var dataset1 = [10, 20];\r\n", DataBlock(c.chart, 1));
}

TEST(LocalDataBlock, NoDataGivesEmptyArrays)
{
   CsvChart c("", {"1", "1"});
   // The arrays are still declared when the file is missing, one for each data set asked for, so
   // script that names them does not fail on an undefined variable.
   c.chart.m_strFileName = TestPath("missing.csv");
   EXPECT_EQ("   var labels = [];\r\n   var dataset1 = [];\r\n   var dataset2 = [];\r\n", DataBlock(c.chart, 2));
}

TEST(LocalDataBlock, StripsQuotesAndKeepsHostileTextInsideItsElement)
{
   // The same field serves as label and as value. A label is always a string, so an empty one is
   // '' where the value is null, and "'12'" gives the text '12' but the number 12. For " 7 "
   // trimming the line takes the outer blanks; the label keeps the one before the separator, while
   // the value loses its own and becomes a number.
   const struct
   {
      const char* pszField;
      const char* pszLabel;
      const char* pszValue;
   } cases[] = {
      {"'North'", "'North'", "'North'"},
      {"\"North\"", "'North'", "'North'"},
      // Quoted, as fgetcsv reads it: nothing between the quotes, then the rest of the field.
      {"\"\"x'\"", "'x\\'\\\"'", "'x\\'\\\"'"},
      {"'12'", "'12'", "12"},
      {"O'Neil", "'O\\'Neil'", "'O\\'Neil'"},
      {"", "''", "null"},
      {" 7 ", "'7 '", "7"},
      {"12,5", "'12,5'", "'12,5'"},
      {"1);alert(1", "'1);alert(1'", "'1);alert(1'"},
      {"</script><script>", "'\\x3C/script>\\x3Cscript>'", "'\\x3C/script>\\x3Cscript>'"},
      {"a\\", "'a\\\\'", "'a\\\\'"},
   };
   for (const auto& t : cases)
   {
      CsvChart c(std::string(t.pszField) + "|" + t.pszField + "\n", {"1"});
      // None of the fields holds a "|", so those with a comma or a semicolon stay whole.
      c.chart.m_strSeparator = _T("|");
      EXPECT_EQ(std::string("   var labels = [") + t.pszLabel + "];\r\n   var dataset1 = [" + t.pszValue + "];\r\n",
         DataBlock(c.chart, 1))
         << t.pszField;
   }
}

TEST(LocalDataBlock, ColumnsAndSeparators)
{
   // An empty separator means a comma. Column numbers are read from their leading digits: " 1x" is
   // 1, and "Month", which has none, is 0. A column outside the line, be it 2, -1 or 99999999999,
   // gives '' as a label and null as a value. In the last row the value is trimmed before its
   // apostrophes are taken off, so " '7' " becomes 7, while the label keeps the blanks inside its
   // apostrophes.
   const struct
   {
      const char* pszContent;
      const char* pszSeparator;
      const char* pszXColumn;
      const char* pszColumn;
      const char* pszBlock;
   } cases[] = {
      {"a; 1\nc\n", "; ", "0", "1", "   var labels = ['a', 'c'];\r\n   var dataset1 = [1, null];\r\n"},
      {"a; 1,x\nc\n", "", "1", "0", "   var labels = ['x', ''];\r\n   var dataset1 = ['a; 1', 'c'];\r\n"},
      {"a; 1\nc\n", ";", "2", "1", "   var labels = ['', ''];\r\n   var dataset1 = [1, null];\r\n"},
      {"a; 1\nc\n", ";", "Month", " 1x", "   var labels = ['a', 'c'];\r\n   var dataset1 = [1, null];\r\n"},
      {"a; 1\nc\n", ";", "-1", "99999999999", "   var labels = ['', ''];\r\n   var dataset1 = [null, null];\r\n"},
      {"' a '; '7' ;x\n", ";", "0", "1", "   var labels = [' a '];\r\n   var dataset1 = [7];\r\n"},
   };
   for (const auto& t : cases)
   {
      CsvChart c(t.pszContent, {t.pszColumn});
      c.chart.m_strSeparator = AfxUtf8ToUtf16(t.pszSeparator);
      c.chart.m_strXColumn = AfxUtf8ToUtf16(t.pszXColumn);
      EXPECT_EQ(t.pszBlock, DataBlock(c.chart, 1)) << t.pszSeparator << " " << t.pszXColumn;
   }
}

// Read as PHP's fgetcsv reads the file online: a quoted field holds separators, line ends and
// doubled quotes and is taken as it is; the first line end tells whether a CR alone ends a
// line; a file without a mark whose bytes are UTF-8 is UTF-8.
TEST(LocalDataBlock, QuotedFieldsLineEndsAndUnmarkedUtf8ReadAsOnline)
{
   // Double quotes protect what they hold: "'x'" keeps its apostrophes and " 7 " keeps its blanks,
   // so it is text and not the number 7. An empty quoted value is still null. In "mixed" the first
   // line ends in CR LF, so the CR in "5\rd" belongs to the field and the 6 after it is still
   // column 2.
   const struct
   {
      const char* pszName;
      std::string strContent;
      const char* pszSeparator;
      const char* pszBlock;
   } cases[] = {
      {"quoted separators", "\"Congo, Dem. Rep.\",809,58.3\r\n\"Chad\",17,52.5\r\n", ",",
         "   var labels = ['Congo, Dem. Rep.', 'Chad'];\r\n   var dataset1 = [809, 17];\r\n   var dataset2 = [58.3, 52.5];\r\n"},
      {"a quoted separator", "\"a;b\";1;2\n", ";", "   var labels = ['a;b'];\r\n   var dataset1 = [1];\r\n   var dataset2 = [2];\r\n"},
      {"doubled quotes", "\"say \"\"hi\"\"\";\"1\";'2'\n", ";",
         "   var labels = ['say \\\"hi\\\"'];\r\n   var dataset1 = [1];\r\n   var dataset2 = [2];\r\n"},
      {"taken as it is", "\"'x'\";\" 7 \";\"\"\n", ";",
         "   var labels = ['\\'x\\''];\r\n   var dataset1 = [' 7 '];\r\n   var dataset2 = [null];\r\n"},
      {"quoted line break", "\"two\r\nlines\";1;2\r\nnext;3;4\r\n", ";",
         "   var labels = ['two\\r\\nlines', 'next'];\r\n   var dataset1 = [1, 3];\r\n   var dataset2 = [2, 4];\r\n"},
      {"CR only", "a;1;2\rb;3;4", ";", "   var labels = ['a', 'b'];\r\n   var dataset1 = [1, 3];\r\n   var dataset2 = [2, 4];\r\n"},
      {"mixed", "a;1;2\r\nc;5\rd;6\r\n", ";",
         "   var labels = ['a', 'c'];\r\n   var dataset1 = [1, '5\\rd'];\r\n   var dataset2 = [2, 6];\r\n"},
      {"UTF-8 without mark", "Tr\xC3\xA8s;1;2\n", ";",
         "   var labels = ['Tr\xC3\xA8s'];\r\n   var dataset1 = [1];\r\n   var dataset2 = [2];\r\n"},
   };
   for (const auto& c : cases)
   {
      CsvChart chart(c.strContent, {"1", "2"});
      chart.chart.m_strSeparator = AfxUtf8ToUtf16(c.pszSeparator);
      EXPECT_EQ(c.pszBlock, DataBlock(chart.chart, 2)) << c.pszName;
   }
}

namespace
{
// The UTF-16LE file of a UTF-8 text of any bytes, NULs too.
std::string Utf16FileOf(const std::string& strUtf8)
{
   // The length is passed along so that the conversion does not stop at a NUL.
   const CString str = AfxUtf8ToUtf16(strUtf8.data(), static_cast<int>(strUtf8.size()));
   std::string strBytes = "\xFF\xFE";
   for (int i = 0; i < str.GetLength(); ++i)
   {
      strBytes += static_cast<char>(str[i] & 0xFF);
      strBytes += static_cast<char>(str[i] >> 8);
   }
   return strBytes;
}

// Record 0 is "Row 0;'x';0.0" and record 1 is "Row 1;1.1". Each seventh record has an extra field,
// so column 1 holds text in some records and numbers in others, and column 2 is often missing.
// Each fifth ends in LF alone, the first among them, and the rest in CR LF.
std::string ManyRecords()
{
   std::string str;
   for (int i = 0; i < 3000; ++i)
      str += "Row " + std::to_string(i) + (i % 7 == 0 ? ";'x';" : ";") + std::to_string(i % 13) + "." + std::to_string(i) +
             (i % 5 == 0 ? "\n" : "\r\n");
   return str;
}
}  // namespace

// Lines of ASCII bytes are read without first being turned into UTF-16; what they give must
// be what the same text gives from a UTF-16 file.
TEST(LocalDataBlock, ByteFilesGiveTheBlockOfTheirUtf16Text)
{
   const std::string strLong(300, 'w');
   const std::string strLongLine = "a;" + std::string(40000, '1') + ";" + std::string(20000, 'q') + "\n";
   // The two readings are compared with each other, so no expected block is written down; exact
   // texts are the business of the tests above. The rows mix ASCII lines with others and go to the
   // edges of the number form (007, 5., +2, 1.2.3). They also use the quote, the backslash and the
   // tab as separators, and "§", which is two bytes in UTF-8 but one unit in UTF-16.
   const struct
   {
      std::string strText;
      const char* pszSeparator;
   } cases[] = {
      {"Jan;10;1.5\r\nFeb;20;-2\r\n", ";"},
      {"a\r;1\r\r\nb;\r2\n\rc;3\r", ";"},
      {"x\r;1\nthe last line without a CR;2;3\n", ";"},
      {"'x<y';\"3\";a\\b\n\"\"q'\";'7';</script>\n", ";"},
      {"a\x01;\x7F;1\n\tb\x1F;2;\x0B\n", ";"},
      {"  a ; 7 ;  8.5 \n\t b\t;0.5;.5\n  \n\n", ";"},
      {"x;007;1e5\ny;0.0;-3\nz;5.;+2\nw;0;00.5\nv;1.2.3;.\n", ";"},
      {strLong + ";" + strLong + ";" + std::string(300, '9') + "\n", ";"},
      {strLongLine + strLongLine, ";"},
      {"a\nb;;\n;;;\n;\n", ";"},
      {"Zürich;12\nBern;3\n\xC3\xA9t\xC3\xA9;4\r\n", ";"},
      {"a;1\nb\0;2\nc;3\n", ";"},
      {ManyRecords(), ";"},
      {"a,1,2\nb,,3\n", ""},
      {"\"Jan\";\"1\";\"2.5\"\r\n\"Feb\";3;\"x\"\r\n", ";"},
      {"\"a;b\";1;\"2\"\n\"c\r\nd\";3;4\r\n \"e\" ;\"\"\"5\";\"6\\\"\"\n", ";"},
      {"a;1;2\rb;\"3\r4\";5\r\nc;6", ";"},
      {"a;1;2\r\nb\r;3\r;4\r\n", ";"},
      {"\"Zu\xCC\x88rich, CH\";1\n", ","},
      {"\"x\"\n\"y\"\n\"*\"a\"1\n\"b\\\"c\\1\n", "\""},
      {"\"*\"\\a\\1\n\"b\\c\"\\1\n", "\\"},
      {"a\t1\t2\n", "\t"},
      {"a§1§2\nb§3§x\n", "§"},
   };
   for (const auto& t : cases)
   {
      // The first digit is the label column and the other two are the data sets' columns, so
      // "2|0|1" takes labels from column 2. The second order makes the reader fetch fields in
      // another order than they stand in the line.
      for (const char* pszColumns : {"0|1|2", "2|0|1"})
      {
         const std::string strColumns = pszColumns;
         // The UTF-8 mark settles the encoding, so both files hold the same text.
         CsvChart bytes("\xEF\xBB\xBF" + t.strText, {strColumns.substr(2, 1).c_str(), strColumns.substr(4, 1).c_str()});
         bytes.chart.m_strSeparator = AfxUtf8ToUtf16(t.pszSeparator);
         bytes.chart.m_strXColumn = AfxUtf8ToUtf16(strColumns.substr(0, 1).c_str());
         const std::string strBlock = DataBlock(bytes.chart, 2);
         // Only the file name changes; separator and columns stay, so a difference can come only
         // from how the file is read. The first block must be taken before this.
         bytes.chart.m_strFileName = WriteFile("block16.csv", Utf16FileOf(t.strText));
         EXPECT_EQ(DataBlock(bytes.chart, 2), strBlock) << t.strText.substr(0, 40) << " " << pszColumns;
      }
   }
}

namespace
{
const char kSample[] = CHARTJS_MDB_DIR "/sample.mdb";

typedef std::vector<std::vector<std::string>> Rows;

// ReadAccessTable fills one flat array, row after row; this cuts it into rows of nColumns. 25
// values in 5 columns give 5 rows.
Rows RowsOf(const CTableValues& values)
{
   Rows rows;
   const std::vector<std::string> arrValues = Lines(values.arrValues);
   // With no columns the step would be 0 and the loop would not advance, hence the check. The
   // min() keeps a last row that is too short from reaching past the end.
   for (size_t i = 0; values.nColumns > 0 && i < arrValues.size(); i += static_cast<size_t>(values.nColumns))
      rows.emplace_back(arrValues.begin() + static_cast<std::ptrdiff_t>(i),
         arrValues.begin() + static_cast<std::ptrdiff_t>(std::min(arrValues.size(), i + static_cast<size_t>(values.nColumns))));
   return rows;
}

Rows ReadAccess(const char* pszPath, const char* pszTable, BOOL bExpected = TRUE)
{
   CTableValues values;
   EXPECT_EQ(bExpected, ReadAccessTable(AfxUtf8ToUtf16(pszPath), AfxUtf8ToUtf16(pszTable), values));
   return RowsOf(values);
}
}  // namespace

// A value holding the characters that once joined a row, ";" among them, stays one value.
TEST(ReadAccessTable, ReadsEveryValueOfEveryRow)
{
   // Empty values keep their place in the row, so each row has all five columns. The Greek text
   // shows that characters outside the Latin code page survive.
   const Rows expected = {
      {"January", "120", "80.5", "Zürich", "first"},
      {"February", "-15", "0.25", "Ελλάδα", ""},
      {"March", "300", "", "", ""},
      {"", "7", "1", "", ""},
      {"O'Neil; Ltd", "42", "2.5", "x", "last;"},
   };
   EXPECT_EQ(expected, ReadAccess(kSample, "Sales"));
   EXPECT_EQ((Rows{{"Tea", "3"}, {"Café", "12"}}), ReadAccess(kSample, "Order Details"));
   // A table without rows is no failure: ReadAccess still expects TRUE.
   EXPECT_EQ(Rows{}, ReadAccess(kSample, "Empty"));
}

// Braces would end or wrap the value in the connection text; such a path reaches the driver
// unchanged.
TEST(ReadAccessTable, OpensAPathWithBraces)
{
   const std::string strFolder = std::string(CHARTJS_BINARY_DIR) + "/localdata_{braces}";
   const std::string strCopy = strFolder + "/sample.mdb";
   std::filesystem::create_directories(strFolder);
   // copy_file throws when its target exists, so the copy of an earlier run has to go first.
   // Removing a file that is not there is no error.
   std::filesystem::remove(strCopy);
   std::filesystem::copy_file(kSample, strCopy);
   EXPECT_EQ(2u, ReadAccess(strCopy.c_str(), "Order Details").size());
}

#ifdef _WIN32
// The driver runs outside Wine's view of drives: it must be given the file's Unix path.
TEST(ReadAccessTable, OpensADrivePath)
{
   wchar_t szPath[MAX_PATH] = {};
   ASSERT_NE(0u, GetFullPathNameW(AfxUtf8ToUtf16(kSample), MAX_PATH, szPath, nullptr));
   // Without a drive letter in the path the test would pass without checking anything about
   // drives.
   ASSERT_EQ(L':', szPath[1]);
   CTableValues values;
   EXPECT_TRUE(ReadAccessTable(szPath, _T("Order Details"), values));
   EXPECT_EQ((Rows{{"Tea", "3"}, {"Café", "12"}}), RowsOf(values));
}
#endif

// A ";" inside a value neither splits it nor moves the columns after it; ordinary values
// come out as they always did.
TEST(LocalDataBlock, AccessValuesStayWhole)
{
   // Were the last row joined with ";" and split again, column 1 would be " Ltd" and column 4
   // would be "x" instead of 42 and "last;". Empty database values follow the rule for CSV fields:
   // '' as a label, null as a value.
   CTestChart chart;
   chart.m_nDataSource = kSourceAccess;
   chart.m_strFileName = AfxUtf8ToUtf16(kSample);
   chart.m_strAccessTable = _T("Sales");
   chart.m_strSeparator = _T(";");
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("Revenue|1|#C0C0C0|255|#808080"));
   chart.m_arrDataSets.Add(_T("Note|4|#C0C0C0|255|#808080"));
   EXPECT_EQ("   var labels = ['January', 'February', 'March', '', 'O\\'Neil; Ltd'];\r\n"
             "   var dataset1 = [120, -15, 300, 7, 42];\r\n"
             "   var dataset2 = ['first', null, null, null, 'last;'];\r\n",
      DataBlock(chart, 2));
}

TEST(LocalDataBlock, AccessValuesIgnoreTheSeparatorSetting)
{
   CTestChart chart;
   chart.m_nDataSource = kSourceAccess;
   chart.m_strFileName = AfxUtf8ToUtf16(kSample);
   chart.m_strAccessTable = _T("Order Details");
   // The values come from the table already apart, so a comma here must change nothing: column 1
   // is still the quantity.
   chart.m_strSeparator = _T(",");
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("Quantity|1|#C0C0C0|255|#808080"));
   EXPECT_EQ("   var labels = ['Tea', 'Café'];\r\n   var dataset1 = [3, 12];\r\n", DataBlock(chart, 1));
}
