// ReadCsvFile: a local CSV file's lines, in one pass over its bytes.
#include "LocalData.h"

#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{
// Takes the line as a text of its own, without CRs and surrounding white space.
void AddLine(CString&& strLine, CStringArray& arrLines)
{
   strLine.Remove('\r');
   strLine.Trim();
   if (!strLine.IsEmpty())
      arrLines.ElementAt(arrLines.Add(CString())) = std::move(strLine);
}

// Byte-order mark first: the bytes after it are UTF-16LE, read unit by unit so that the
// host's byte order and alignment do not matter.
void AppendUtf16Lines(const unsigned char* p, size_t nUnits, CStringArray& arrLines)
{
   auto unit = [p](size_t i) { return static_cast<TCHAR>(p[2 * i] | p[2 * i + 1] << 8); };
   size_t nStart = 0;
   for (size_t i = 0;; ++i)
   {
      const TCHAR ch = i < nUnits ? unit(i) : 0;
      if (ch != '\n' && ch != 0)
         continue;
      CString strLine;
      LPTSTR pszLine = strLine.GetBufferSetLength(static_cast<int>(i - nStart));
      for (size_t j = nStart; j < i; ++j)
         *pszLine++ = unit(j);
      AddLine(std::move(strLine), arrLines);
      if (ch == 0)
         return;
      nStart = i + 1;
   }
}

// The ANSI text is split before it is converted: LF is the same byte in every ANSI code
// page and never part of a multi-byte character, so each line converts on its own.
void AppendAnsiLines(const char* p, size_t nLength, CStringArray& arrLines)
{
   const char* const pEnd = std::find(p, p + nLength, '\0');
   for (;;)
   {
      const char* const pLineEnd = std::find(p, pEnd, '\n');
      AddLine(AfxAnsiToUtf16(p, static_cast<int>(pLineEnd - p)), arrLines);
      if (pLineEnd == pEnd)
         return;
      p = pLineEnd + 1;
   }
}
}  // namespace

// A file shorter than two bytes cannot start with the mark and is taken as ANSI text.
void AppendCsvLines(const char* pData, size_t nLength, CStringArray& arrLines)
{
   const unsigned char* p = reinterpret_cast<const unsigned char*>(pData);
   if (nLength >= 2 && p[0] == 0xFF && p[1] == 0xFE)
      AppendUtf16Lines(p + 2, (nLength - 2) / 2, arrLines);
   else
      AppendAnsiLines(pData, nLength, arrLines);
}

BOOL ReadCsvFile(const CString& strPath, CStringArray& arrLines)
{
   std::vector<char> arrBytes;
   try
   {
      CFile file;
      if (!file.Open(strPath, CFile::modeRead | CFile::shareExclusive))
         return FALSE;
      arrBytes.resize(static_cast<size_t>(file.GetLength()));
      arrBytes.resize(file.Read(arrBytes.data(), static_cast<UINT>(arrBytes.size())));
      file.Close();
   }
   catch (CFileException* e)
   {
      e->Delete();
      return FALSE;
   }
   catch (const std::bad_alloc&)
   {
      return FALSE;
   }
   AppendCsvLines(arrBytes.data(), arrBytes.size(), arrLines);
   return TRUE;
}
