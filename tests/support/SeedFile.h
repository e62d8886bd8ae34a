// Seed files for the fuzzers: bytes written into the corpus folder a seed program is given.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// False when the file cannot be written whole.
inline bool WriteSeed(const std::string& strFolder, const std::string& strName, const std::vector<unsigned char>& bytes)
{
   const std::string strPath = strFolder + "/" + strName;
   FILE* pFile = std::fopen(strPath.c_str(), "wb");
   if (!pFile)
      return false;
   const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
   return std::fclose(pFile) == 0 && bWritten;
}
