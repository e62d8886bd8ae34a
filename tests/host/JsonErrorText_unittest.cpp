// A damaged project file is told in an author's words: line, column, what was expected, what
// was found and the text there, from the JSON library's own parse errors.
#include "host/site/JsonErrorText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
std::string Describe(const std::string& strText)
{
   try
   {
      const nlohmann::json parsed = nlohmann::json::parse(strText);
      return parsed.dump();
   }
   catch (const nlohmann::json::parse_error& e)
   {
      return DescribeJsonError(strText, e.byte, e.what());
   }
}

TEST(JsonErrorText, SaysWhereWhatWasExpectedAndTheTextThere)
{
   const struct
   {
      const char* pszText;
      const char* pszSaid;
   } kCases[] = {
      {"{\n  \"pages\": [],\n  files: []\n}",
         "line 3, column 4: expected a name in double quotes, found a word that is no value (texts need double quotes; "
         "true, false and null are lower case); the text there: \"  files: []\""},
      {"{\"pages\" []}", "line 1, column 10: expected a colon (:) after the name, found '['; the text there: \"{\"pages\" []}\""},
      {"{\"a\": [1, 2}", "line 1, column 12: expected a comma or the ] that ends the list, found '}'; "
                         "the text there: \"{\"a\": [1, 2}\""},
      {"{\"a\": 1,}", "line 1, column 9: expected a name in double quotes, found '}'; the text there: \"{\"a\": 1,}\""},
      {"{\"a\": \"x", "line 1, column 9: a text without its closing quote; the text there: \"{\"a\": \"x\""},
      {"{\"a\": 1}\n}", "line 2, column 1: expected nothing after the last }, found '}'; the text there: \"}\""},
      {"", "line 1, column 1: expected a value, found the end of the file"},
   };
   for (const auto& c : kCases)
      EXPECT_EQ(Describe(c.pszText), c.pszSaid) << c.pszText;
}

// A long line is shown around the fault only, and line breaks never enter the message.
TEST(JsonErrorText, ShowsOnlyTheTextNearTheFault)
{
   const std::string strText = "{\"title\": \"" + std::string(200, 'x') + "\" \"width\": 5}\n";
   const std::string strSaid = Describe(strText);
   EXPECT_EQ(strSaid.find('\n'), std::string::npos) << strSaid;
   EXPECT_NE(strSaid.find("line 1, column 220: expected a comma or the } that ends the entry"), std::string::npos) << strSaid;
   EXPECT_NE(strSaid.find("the text there: \"" + std::string(22, 'x') + "\" \"width\": 5}\""), std::string::npos) << strSaid;
}
}  // namespace
