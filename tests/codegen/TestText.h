// Test helpers for generated page text: counting pieces, over the shared chart and text helpers.
#pragma once

#include "tests/support/TestChart.h"
#include "tests/support/TestStrings.h"

#include <string>

// Number of non-overlapping occurrences of strPiece in strText.
inline int CountOf(const std::string& strText, const std::string& strPiece)
{
   int n = 0;
   for (size_t pos = strText.find(strPiece); pos != std::string::npos; pos = strText.find(strPiece, pos + strPiece.size()))
      ++n;
   return n;
}
