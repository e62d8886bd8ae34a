// Tests of the escaping functions on hostile input, checked by table and, where the real
// interpreters are installed, by reading the escaped literals back with them.
#include "codegen/Escape.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
#ifndef _WIN32
// Gives two lower-case hex digits per byte, the form that Buffer.toString('hex') and bin2hex
// print. The read-back tests so compare plain ASCII lines, whatever quotes, line ends or control
// characters a text holds.
std::string HexBytes(const std::string& str)
{
   std::string out;
   char sz[4];
   // The unsigned type matters: a negative char such as 0xE2 would widen to ffffffe2, and the
   // four-byte buffer would cut it to "fff".
   for (unsigned char ch : str)
   {
      std::snprintf(sz, sizeof sz, "%02x", ch);
      out += sz;
   }
   return out;
}

// Texts with characters that could end or change a JavaScript or PHP literal, shared by both
// read-back tests. The empty text is there for JsValueLiteral, which turns it into null.
std::vector<CString> HostileTexts()
{
   return {
      _T("It's"),
      _T("C:\\temp\\"),
      _T("\\'"),
      _T("say \"hi\""),
      _T("a\r\nb"),
      _T("</script><script>alert(1)</script>"),
      _T("<!-- <?php echo 1; ?>"),
      _T("\u2028\u2029"),
      _T("tab\there\x01"),
      _T("$x {$y} ${z}"),
      _T("`a`]b["),
      _T("\u20AC \U0001F600 \u00E9"),
      _T(""),
   };
}

// Only exit status 0 counts as present. When the shell cannot find the program the status is not
// 0, and the calling test is skipped.
bool HaveProgram(const char* pszCheck)
{
   return std::system(pszCheck) == 0;
}

// Writes the source into the current directory, runs the interpreter on it and returns what it
// prints on standard output. The exit status is not looked at: a script that fails to parse shows
// up as output missing from the caller's comparison.
std::string RunScript(const char* pszInterpreter, const std::string& strFile, const std::string& strSource)
{
   {
      // The stream lives in its own block so that it is flushed and closed before the interpreter
      // opens the file. Binary mode keeps the line ends as the caller wrote them.
      std::ofstream file(strFile, std::ios::binary);
      file << strSource;
   }
   std::string strOutput;
   FILE* pipe = popen((std::string(pszInterpreter) + " " + strFile).c_str(), "r");
   if (!pipe)
      return strOutput;
   char buf[256];
   size_t n;
   // The buffer gets no closing NUL, so the count n says how much of it is text.
   while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
      strOutput.append(buf, n);
   pclose(pipe);
   std::remove(strFile.c_str());
   return strOutput;
}
#endif
}  // namespace

TEST(EscapeTest, JsString)
{
   // Both kinds of quote are escaped, so the result fits either literal. Replacing "<" keeps
   // "</script>" and "<!--" out of the page source, where the HTML parser would act on them even
   // inside a string. U+2028 and U+2029 are escaped because older engines end a line there.
   const struct
   {
      LPCTSTR pszIn;
      LPCTSTR pszOut;
   } cases[] = {
      {_T("chart.js"), _T("chart.js")},
      {_T("Sales 2020 (\u20AC) & more > less"), _T("Sales 2020 (\u20AC) & more > less")},
      {_T("It's"), _T("It\\'s")},
      {_T("C:\\temp\\"), _T("C:\\\\temp\\\\")},
      {_T("\\'"), _T("\\\\\\'")},
      {_T("say \"hi\""), _T("say \\\"hi\\\"")},
      {_T("a\r\nb"), _T("a\\r\\nb")},
      {_T("</script><script>"), _T("\\x3C/script>\\x3Cscript>")},
      {_T("<!--"), _T("\\x3C!--")},
      {_T("\u2028\u2029"), _T("\\u2028\\u2029")},
      {_T("tab\t\x01"), _T("tab\\x09\\x01")},
      {_T(""), _T("")},
   };
   for (const auto& c : cases)
      EXPECT_EQ(CString(c.pszOut), EscapeJsString(c.pszIn)) << ToUtf8(c.pszIn);
}

TEST(EscapeTest, JsValueLiteral)
{
   // Text that reads as a decimal number goes out bare, empty text becomes null and the rest
   // becomes a quoted string. "5." and ".5" still count as numbers, but "1e" has no exponent
   // digits and "." has no digit at all, so both are quoted.
   const struct
   {
      LPCTSTR pszIn;
      LPCTSTR pszOut;
   } cases[] = {
      {_T("12"), _T("12")},
      {_T("0"), _T("0")},
      {_T("-3.5"), _T("-3.5")},
      {_T("+7"), _T("+7")},
      {_T(".5"), _T(".5")},
      {_T("5."), _T("5.")},
      {_T("0.25"), _T("0.25")},
      {_T("1e3"), _T("1e3")},
      {_T("2.5E-4"), _T("2.5E-4")},
      {_T(""), _T("null")},
      // Leading zeros would be read as an octal literal (010 is 8).
      {_T("010"), _T("'010'")},
      {_T("1,5"), _T("'1,5'")},
      {_T(" 5"), _T("' 5'")},
      {_T("12 kg"), _T("'12 kg'")},
      {_T("NaN"), _T("'NaN'")},
      {_T("0x10"), _T("'0x10'")},
      {_T("1e"), _T("'1e'")},
      {_T("."), _T("'.'")},
      {_T("-"), _T("'-'")},
      {_T("1]);alert(1);//"), _T("'1]);alert(1);//'")},
      {_T("'"), _T("'\\''")},
      {_T("</script>"), _T("'\\x3C/script>'")},
   };
   for (const auto& c : cases)
      EXPECT_EQ(CString(c.pszOut), JsValueLiteral(c.pszIn)) << ToUtf8(c.pszIn);
}

// Long texts are checked a block of units at a time: a character in any place of a block,
// or of the short rest after the blocks, must come out as it does alone.
TEST(EscapeTest, JsValueLiteralOfLongTextEscapesEveryPlace)
{
   // The last three must come out unchanged: "~" lies just below the escaped 0x7F, and 0x9000 has
   // the top bit of a 16-bit unit set, so a signed comparison would take it for a small value.
   const struct
   {
      TCHAR ch;
      LPCTSTR pszOut;
   } cases[] = {
      {'\'', _T("\\'")},
      {'"', _T("\\\"")},
      {'\\', _T("\\\\")},
      {'<', _T("\\x3C")},
      {0x1F, _T("\\x1F")},
      {0x7F, _T("\\x7F")},
      {0x2028, _T("\\u2028")},
      {'~', _T("~")},
      {0xE9, _T("\u00E9")},
      {0x9000, _T("\u9000")},
   };
   // 19 is no multiple of 2, 4, 8 or 16, so blocks of any of these sizes leave a rest to be
   // checked as well.
   const int kLength = 19;
   for (const auto& c : cases)
      for (int i = 0; i < kLength; ++i)
      {
         CString strIn(_T('a'), kLength);
         strIn.SetAt(i, c.ch);
         // For i = 2 this is two "a", the expected form of the character and 16 more "a", within
         // quotes.
         const CString strOut =
            _T("'") + CString(_T('a'), i) + c.pszOut + CString(_T('a'), kLength - 1 - i) + _T("'");
         EXPECT_EQ(strOut, JsValueLiteral(strIn)) << "unit " << static_cast<int>(c.ch) << " at " << i;
      }
}

TEST(EscapeTest, Html)
{
   // Text that already looks escaped is escaped again, so "&amp;" is shown to the reader as typed.
   // Control characters become decimal references: a raw CR would be turned into a line feed by
   // the HTML parser. Characters beyond ASCII stay as they are.
   const struct
   {
      LPCTSTR pszIn;
      LPCTSTR pszOut;
   } cases[] = {
      {_T("Sales by month"), _T("Sales by month")},
      {_T("Sales & \"profit\" <2026> O'Brien"), _T("Sales &amp; &quot;profit&quot; &lt;2026&gt; O&#39;Brien")},
      {_T("&amp;"), _T("&amp;amp;")},
      {_T("</canvas><img src=x onerror=alert(1)>"), _T("&lt;/canvas&gt;&lt;img src=x onerror=alert(1)&gt;")},
      {_T("<?php echo 1; ?>"), _T("&lt;?php echo 1; ?&gt;")},
      {_T("a\r\nb\t\x01\x7F"), _T("a&#13;&#10;b&#9;&#1;&#127;")},
      {_T("\u2028 \u20AC \U0001F600"), _T("\u2028 \u20AC \U0001F600")},
      {_T(""), _T("")},
   };
   for (const auto& c : cases)
      EXPECT_EQ(CString(c.pszOut), EscapeHtml(c.pszIn)) << ToUtf8(c.pszIn);
}

TEST(EscapeTest, PhpStrings)
{
   // In single quotes PHP treats only the backslash and the apostrophe specially; in double quotes
   // "$" would also start a variable. "?>" needs no escape, since it does not end PHP code inside
   // a string.
   const struct
   {
      LPCTSTR pszIn;
      LPCTSTR pszSingle;
      LPCTSTR pszDouble;
   } cases[] = {
      {_T("localhost"), _T("localhost"), _T("localhost")},
      {_T("it's"), _T("it\\'s"), _T("it's")},
      {_T("a\\b\\"), _T("a\\\\b\\\\"), _T("a\\\\b\\\\")},
      {_T("\\'"), _T("\\\\\\'"), _T("\\\\'")},
      {_T("say \"x\""), _T("say \"x\""), _T("say \\\"x\\\"")},
      {_T("$x {$y} ${z}"), _T("$x {$y} ${z}"), _T("\\$x {\\$y} \\${z}")},
      {_T("?> <?php"), _T("?> <?php"), _T("?> <?php")},
      {_T("a\r\nb"), _T("a\r\nb"), _T("a\\r\\nb")},
   };
   for (const auto& c : cases)
   {
      EXPECT_EQ(CString(c.pszSingle), EscapePhpSingleQuoted(c.pszIn)) << ToUtf8(c.pszIn);
      EXPECT_EQ(CString(c.pszDouble), EscapePhpDoubleQuoted(c.pszIn)) << ToUtf8(c.pszIn);
   }
}

TEST(EscapeTest, Identifiers)
{
   // The closing mark is doubled inside the name. A name of one backtick thus gives four: the
   // outer pair and the doubled one.
   EXPECT_EQ(CString(_T("`sales`")), QuoteMySqlIdentifier(_T("sales")));
   EXPECT_EQ(CString(_T("`a``b`")), QuoteMySqlIdentifier(_T("a`b")));
   EXPECT_EQ(CString(_T("`x`` WHERE 1=1; DROP TABLE t; -- ```")),
             QuoteMySqlIdentifier(_T("x` WHERE 1=1; DROP TABLE t; -- `")));
   EXPECT_EQ(CString(_T("````")), QuoteMySqlIdentifier(_T("`")));
   EXPECT_EQ(CString(_T("``")), QuoteMySqlIdentifier(_T("")));

   // Only "]" is doubled here, because an opening bracket inside the name does not end it.
   EXPECT_EQ(CString(_T("[Sales 2020]")), QuoteAccessIdentifier(_T("Sales 2020")));
   EXPECT_EQ(CString(_T("[a]]b]")), QuoteAccessIdentifier(_T("a]b")));
   EXPECT_EQ(CString(_T("[x]]; DELETE FROM t; --]")), QuoteAccessIdentifier(_T("x]; DELETE FROM t; --")));
   EXPECT_EQ(CString(_T("[[a]")), QuoteAccessIdentifier(_T("[a")));
   EXPECT_EQ(CString(_T("[]")), QuoteAccessIdentifier(_T("")));
}

// The escaped texts, read back by the script engine, give the original texts again.
TEST(EscapeTest, JsStringsReadBackByNode)
{
#ifdef _WIN32
   GTEST_SKIP() << "no script engine under Wine; the native build reads the literals back";
#else
   if (!HaveProgram("node --version >/dev/null 2>&1"))
      GTEST_SKIP() << "node is not installed: cannot read the literals back";
   std::string strSource = "const s = [\n";
   std::string strExpected;
   for (const CString& str : HostileTexts())
   {
      // Each text goes in twice: EscapeJsString needs the quotes added here, JsValueLiteral brings
      // its own. Hence the two expected lines per text.
      strSource += "'" + ToUtf8(EscapeJsString(str)) + "', " + ToUtf8(JsValueLiteral(str)) + ",\n";
      strExpected += HexBytes(ToUtf8(str)) + "\n" + HexBytes(ToUtf8(str)) + "\n";
   }
   // null stands for the empty text and is turned back into it; String() would also bring back a
   // bare number.
   strSource += "];\nfor (const x of s) console.log(Buffer.from(x === null ? '' : String(x), 'utf8').toString('hex'));\n";
   EXPECT_EQ(strExpected, RunScript("node", "escape_roundtrip.js", strSource));
#endif
}

TEST(EscapeTest, PhpStringsReadBackByPhp)
{
#ifdef _WIN32
   GTEST_SKIP() << "no PHP under Wine; the native build reads the literals back";
#else
   if (!HaveProgram("php --version >/dev/null 2>&1"))
      GTEST_SKIP() << "php is not installed: cannot read the literals back";
   // The variables have values, so a "$" left unescaped prints "interpolated" and the comparison
   // fails.
   std::string strSource = "<?php\n$y = 'interpolated'; $z = 'interpolated';\n";
   std::string strExpected;
   for (const CString& str : HostileTexts())
   {
      strSource += "echo bin2hex('" + ToUtf8(EscapePhpSingleQuoted(str)) + "'), \"\\n\";\n";
      strSource += "echo bin2hex(\"" + ToUtf8(EscapePhpDoubleQuoted(str)) + "\"), \"\\n\";\n";
      strExpected += HexBytes(ToUtf8(str)) + "\n" + HexBytes(ToUtf8(str)) + "\n";
   }
   // The closing word shows that the script ran to its end.
   strSource += "echo 'end';\n";
   EXPECT_EQ(strExpected + "end", RunScript("php", "escape_roundtrip.php", strSource));
#endif
}
