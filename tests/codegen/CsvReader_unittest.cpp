// Local CSV data read in pieces: lines cut at any byte, and large files with long fields.
#include "codegen/CsvReader.h"
#include "codegen/Escape.h"
#include "codegen/LocalData.h"

#include "TestText.h"
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
CString WriteFile(const std::string& strName, const std::string& strBytes)
{
   const CString strPath = AfxUtf8ToUtf16((std::string(CHARTJS_BINARY_DIR) + "/csvreader_" + strName).c_str());
   CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
   file.Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
   return strPath;
}

// A byte-order mark and the UTF-16LE units of the text.
std::string Utf16File(const std::u16string& str)
{
   std::string strBytes = "\xFF\xFE";
   for (const char16_t ch : str)
   {
      strBytes += static_cast<char>(ch & 0xFF);
      strBytes += static_cast<char>(ch >> 8);
   }
   return strBytes;
}

// A record with a quoted field is listed as its fields after its text: "TEXT = <a>|b",
// each quoted field between angle brackets.
class CLines : public CCsvLineSink
{
public:
   void AddLine(LPCTSTR pch, int nLength) override { m_lines.push_back(ToUtf8(CString(pch, nLength))); }
   void AddQuotedRecord(LPCTSTR pch, int nLength, const CCsvField* pFields, int nFields) override
   {
      std::string strRecord = ToUtf8(CString(pch, nLength)) + " =";
      for (int i = 0; i < nFields; ++i)
      {
         const std::string strField = ToUtf8(CString(pFields[i].text.pch, pFields[i].text.Length()));
         strRecord += (i == 0 ? " " : "|") + (pFields[i].bQuoted ? "<" + strField + ">" : strField);
      }
      m_lines.push_back(strRecord);
   }

   std::vector<std::string> m_lines;
};
}  // namespace

// Pieces as small as one byte cut CR LF pairs, UTF-16 units, UTF-8 sequences and surrogate
// pairs, quoted fields and the first line end, and leave lines longer than a piece. Only the
// first UTF-8 mark is a mark; an invalid byte is U+FFFD. A file without a mark is UTF-8 when
// its bytes are, wherever its first byte beyond ASCII stands.
TEST(ReadCsvLines, PiecesOfAnySizeGiveTheSameLines)
{
   const std::string strLong(40, 'x');
   const struct
   {
      const char* pszName;
      std::string strBytes;
      std::vector<std::string> lines;
   } cases[] = {
      // The first line end tells: CR LF, so a CR alone stays in its field.
      {"ansi", "a;1\r\nb;2\r\n\r\n \t \r\nc\rd;3\r\n  e  ", {"a;1", "b;2", "c\rd;3", "e"}},
      {"cr-only", "a;1\rb;2\r\r c\n;3 \r", {"a;1", "b;2", "c\n;3"}},
      {"quotes", "\"a;b\";1\n \"say \"\"hi\"\"\" ;2\n\"two\r\nlines\";3\r\n\"x\"y;\"\";\"a\\\";b\";4\n",
         {"\"a;b\";1 = <a;b>|1", "\"say \"\"hi\"\"\" ;2 = <say \"hi\" >|2", "\"two\r\nlines\";3 = <two\r\nlines>|3",
          "\"x\"y;\"\";\"a\\\";b\";4 = <xy>|<>|<a\\\";b>|4"}},
      // A quote inside a field stands for itself; a field open at the end runs to it.
      {"unclosed", "12\" pizza;1\n\"a;2\n\nb;3\n", {"12\" pizza;1", "\"a;2\n\nb;3 = <a;2\n\nb;3>"}},
      {"simple-quotes", "\"Jan\";\"1\"\r\n\"Feb\";2\r\n", {"\"Jan\";\"1\"", "\"Feb\";2"}},
      {"utf8-unmarked", std::string(40, 'x') + "\nTr\xC3\xA8s;1\n\xF0\x9F\x98\x80;2\n", {std::string(40, 'x'), "Tr\xC3\xA8s;1", "\xF0\x9F\x98\x80;2"}},
      {"utf8-then-not", "Tr\xC3\xA8s;1\n" + std::string(50, 'y') + "\n\xE8;2\n",
         {"Tr\xC3\x83\xC2\xA8s;1", std::string(50, 'y'), "\xC3\xA8;2"}},
      {"utf8-overlong", "\xC0\xAF;1\n", {"\xC3\x80\xC2\xAF;1"}},
      {"utf8-cut", "\xC3\xA8;\xE2\x82", {"\xC3\x83\xC2\xA8;\xC3\xA2\xE2\x80\x9A"}},
      {"utf8-nul", std::string("\xC3\xA8;1\n\0\xE8", 8), {"\xC3\xA8;1"}},
      {"long", strLong + "\r\n\r\n" + strLong + strLong + "\ny\n", {strLong, strLong + strLong, "y"}},
      {"nul", std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {"cp1252", "Z\xFCrich;1\r\n", {"Z\xC3\xBCrich;1"}},
      {"one-byte", "z", {"z"}},
      {"empty", "", {}},
      {"utf16", Utf16File(u"a;\U0001F600\r\n\r\n\u00E9t\u00E9;2\r\n last \r"),
         {"a;\xF0\x9F\x98\x80", "\xC3\xA9t\xC3\xA9;2", "last"}},
      {"utf16-odd", Utf16File(u"k\nm") + "\x41", {"k", "m"}},
      {"utf16-nul", Utf16File(std::u16string(u"a\nb\0c\nd", 7)), {"a", "b"}},
      {"utf16-mark-only", Utf16File(u""), {}},
      {"utf8", "\xEF\xBB\xBF\xEF\xBB\xBF" "Answer;1\r\nTr\xC3\xA8s satisfait;\xF0\x9F\x98\x80\r\n\xFF;2\r\n",
         {"\xEF\xBB\xBF" "Answer;1", "Tr\xC3\xA8s satisfait;\xF0\x9F\x98\x80", "\xEF\xBF\xBD;2"}},
      {"utf8-nul", std::string("\xEF\xBB\xBF" "a\nb\0c\nd", 10), {"a", "b"}},
      {"utf8-mark-only", "\xEF\xBB\xBF", {}},
      {"utf8-mark-cut", "\xEF\xBB", {"\xC3\xAF\xC2\xBB"}},
   };
   for (const auto& c : cases)
   {
      const CString strPath = WriteFile(c.pszName, c.strBytes);
      for (const size_t nPiece : {1, 2, 3, 4, 5, 7, 8, 13, 64, 4096})
      {
         CLines lines;
         EXPECT_TRUE(ReadCsvLines(strPath, ';', lines, nPiece));
         EXPECT_EQ(c.lines, lines.m_lines) << c.pszName << ", pieces of " << nPiece;
      }
   }
}

TEST(ReadCsvLines, FailsWhenTheFileCannotBeOpened)
{
   CLines lines;
   EXPECT_FALSE(ReadCsvLines(AfxUtf8ToUtf16(CHARTJS_BINARY_DIR "/csvreader_missing.csv"), ';', lines));
   EXPECT_TRUE(lines.m_lines.empty());
}

// Enough records to fill the file's first pieces many times over, so that the arrays are
// sized from a sample and gathered in many blocks; fields longer than the pieces labels
// and values are escaped in; and, late in the file, a value beyond one byte (the euro
// sign of the ANSI code page).
TEST(LocalDataBlock, LargeFilesAndLongFieldsKeepEveryRecord)
{
   const std::string strLongLabel = std::string(250, 'a') + "<'\"\\" + std::string(300, 'b') + "\xE9";
   const std::string strLongNumber = "1" + std::string(400, '0');
   const std::string strLongText = std::string(255, 'c') + "</script>" + std::string(300, 'd');
   std::string strFile;
   std::string strLabels;
   std::string strValues;
   for (int i = 0; i < 30000; ++i)
   {
      const std::string strNumber = std::to_string(i);
      std::string strLabel = "L" + strNumber;
      std::string strValue = strNumber;
      if (i % 1000 == 7)
      {
         strLabel = strLongLabel;
         strValue = i % 2000 == 7 ? strLongNumber : strLongText;
      }
      if (i == 20000)
         strValue = "\x80 5";
      strFile += strLabel + ";" + strValue + "\r\n";
      const char* pszSeparator = i == 0 ? "" : ", ";
      strLabels += pszSeparator + ToUtf8(_T("'") + EscapeJsString(AfxAnsiToUtf16(strLabel.c_str())) + _T("'"));
      strValues += pszSeparator + ToUtf8(JsValueLiteral(AfxAnsiToUtf16(strValue.c_str())));
   }
   CTestChart chart;
   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = WriteFile("large.csv", strFile);
   chart.m_strSeparator = _T(";");
   chart.m_strXColumn = _T("0");
   chart.m_arrDataSets.Add(_T("Set|1|#C0C0C0|255|#808080"));
   chart.m_arrDataSets.Add(_T("Set|0|#C0C0C0|255|#808080"));
   CString strScript = _T("before\r\n");
   AppendCsvFileBlock(chart, 2, strScript);
   strLabels = "[" + strLabels + "];\r\n";
   const std::string strExpected = "before\r\n   var labels = " + strLabels + "   var dataset1 = [" + strValues +
      "];\r\n   var dataset2 = " + strLabels;
   EXPECT_TRUE(strExpected == ToUtf8(strScript));
   EXPECT_EQ(strExpected.size(), ToUtf8(strScript).size());
}
