// The initial entries of a dialog's lists, read from a resource script of res/.
#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <vector>

// The texts of every "IDC_X, 0x403, <length>L, "<text>\0"," line of one control, in the
// script's order. An entry whose length does not count its text and NUL reads as
// "(length N does not fit "text")", so that the comparison with the expected texts fails.
inline std::vector<std::string> ReadListEntries(const std::string& strScriptName, const std::string& strControl)
{
   std::ifstream file(std::string(CHARTJS_SOURCE_DIR) + "/res/" + strScriptName);
   std::vector<std::string> entries;
   if (!file)
   {
      entries.push_back("(cannot open res/" + strScriptName + ")");
      return entries;
   }
   const std::regex entry("^\\s*" + strControl + ",\\s*0x403,\\s*([0-9]+)L,\\s*\"([^\"]*)\\\\0\",\\s*$");
   std::string strLine;
   while (std::getline(file, strLine))
   {
      if (!strLine.empty() && strLine.back() == '\r')
         strLine.pop_back();
      std::smatch match;
      if (!std::regex_match(strLine, match, entry))
         continue;
      const std::string strText = match[2];
      if (std::stoul(match[1]) == strText.size() + 1)
         entries.push_back(strText);
      else
         entries.push_back("(length " + match[1].str() + " does not fit \"" + strText + "\")");
   }
   return entries;
}
