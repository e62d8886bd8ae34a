// Texts in test failures: CString and its arrays as UTF-8, and GoogleTest's printer for CString.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"
#include "afx/core/afxconv.h"

#include <ostream>
#include <string>
#include <vector>

inline std::string ToUtf8(const CString& str)
{
   return AfxUtf16ToUtf8(str, str.GetLength());
}

// Found by GoogleTest beside CString, so that a failed comparison shows the text.
inline void PrintTo(const CString& str, std::ostream* pOut)
{
   *pOut << '"' << ToUtf8(str) << '"';
}

inline std::vector<std::string> Lines(const CStringArray& arr)
{
   std::vector<std::string> lines;
   for (int i = 0; i < arr.GetSize(); ++i)
      lines.push_back(ToUtf8(arr[i]));
   return lines;
}
