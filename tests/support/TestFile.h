// Data files a test writes into its build folder, named so that tests do not share them.
#pragma once

#include "afx/core/CFile.h"
#include "afx/core/CString.h"
#include "afx/core/afxconv.h"

#include <string>

// The path of strName in the build folder.
inline CString TestFilePath(const std::string& strName)
{
   return AfxUtf8ToUtf16((std::string(CHARTJS_BINARY_DIR) + "/" + strName).c_str());
}

// Writes the bytes as the file strName in the build folder, replacing it; answers its path.
inline CString WriteTestFile(const std::string& strName, const std::string& strBytes)
{
   const CString strPath = TestFilePath(strName);
   CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
   file.Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
   return strPath;
}
