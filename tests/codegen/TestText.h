// Test helpers for generated page text: UTF-8 views for readable failures, and a chart
// object that a test may own on the stack.
#pragma once

#include "afx/core/CString.h"
#include "extension/CQuillonExtension.h"

#include <string>

// UTF-16 to UTF-8, surrogate pairs joined; a lone surrogate is written as it stands.
inline std::string ToUtf8(const CString& str)
{
   std::string out;
   for (int i = 0; i < str.GetLength(); ++i)
   {
      unsigned long c = static_cast<unsigned short>(str[i]);
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < str.GetLength())
         c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned short>(str[++i]) - 0xDC00);
      if (c < 0x80)
         out += static_cast<char>(c);
      else if (c < 0x800)
      {
         out += static_cast<char>(0xC0 | c >> 6);
         out += static_cast<char>(0x80 | (c & 0x3F));
      }
      else if (c < 0x10000)
      {
         out += static_cast<char>(0xE0 | c >> 12);
         out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
         out += static_cast<char>(0x80 | (c & 0x3F));
      }
      else
      {
         out += static_cast<char>(0xF0 | c >> 18);
         out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
         out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
         out += static_cast<char>(0x80 | (c & 0x3F));
      }
   }
   return out;
}

// The host frees chart objects through their first slot; a test keeps one by value.
class CTestChart : public CQuillonExtension
{
public:
   ~CTestChart() = default;
};

// Number of non-overlapping occurrences of strPiece in strText.
inline int CountOf(const std::string& strText, const std::string& strPiece)
{
   int n = 0;
   for (size_t pos = strText.find(strPiece); pos != std::string::npos; pos = strText.find(strPiece, pos + strPiece.size()))
      ++n;
   return n;
}
