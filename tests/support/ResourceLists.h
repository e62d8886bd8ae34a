// The initial entries of a dialog's lists and the texts of its labels, read from a resource script of res/.
#pragma once

#include <algorithm>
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

// The texts of one dialog template's labels and check boxes, in the script's order, without
// their access key marks and closing colons: "&Data source:" reads as "Data source".
inline std::vector<std::string> ReadDialogLabels(const std::string& strScriptName, const std::string& strDialog)
{
   std::ifstream file(std::string(CHARTJS_SOURCE_DIR) + "/res/" + strScriptName);
   std::vector<std::string> labels;
   if (!file)
   {
      labels.push_back("(cannot open res/" + strScriptName + ")");
      return labels;
   }
   const std::regex head("^" + strDialog + "\\s+DIALOGEX\\b.*");
   const std::regex label("^\\s*(LTEXT|AUTOCHECKBOX|CHECKBOX)\\s+\"([^\"]+)\",.*");
   bool bInDialog = false;
   std::string strLine;
   while (std::getline(file, strLine))
   {
      if (!strLine.empty() && strLine.back() == '\r')
         strLine.pop_back();
      if (!bInDialog)
      {
         bInDialog = std::regex_match(strLine, head);
         continue;
      }
      if (strLine == "END")
         break;
      std::smatch match;
      if (!std::regex_match(strLine, match, label))
         continue;
      std::string strText = match[2];
      strText.erase(std::remove(strText.begin(), strText.end(), '&'), strText.end());
      if (!strText.empty() && strText.back() == ':')
         strText.pop_back();
      labels.push_back(strText);
   }
   return labels;
}
