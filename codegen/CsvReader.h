// Reading a CSV file's clean lines piece by piece, for readers that keep no copy of the file.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/afxtypes.h"

#include <cstddef>
#include <vector>

// Receives the lines of a CSV source one by one, as ReadCsvFile would list them.
class CCsvLineSink
{
public:
   // Before the first line: false leaves the file unread, and the reading fails.
   virtual bool OnOpen(ULONGLONG nFileLength);
   // One line, never empty; the text lives only for the call.
   virtual void AddLine(LPCTSTR pch, int nLength) = 0;
   // The same for a line of ASCII bytes, which stand for the same UTF-16 units; by default
   // widened and handed to AddLine. The TextScan::kReadAhead bytes after the line may be
   // loaded.
   virtual void AddAsciiLine(const char* pch, int nLength);
   // After each piece of the file but the last: lets a sink size its output early.
   virtual void OnProgress(ULONGLONG nBytesRead, ULONGLONG nFileLength);

protected:
   ~CCsvLineSink() = default;

private:
   // Reused from line to line by AddAsciiLine.
   std::vector<TCHAR> m_arrWidened;
};

// The bytes read from a CSV file at a time.
constexpr size_t kCsvPieceSize = 16 * 1024;

// Hands the file's lines to the sink as ReadCsvFile takes them, reading nPieceSize bytes
// at a time. FALSE when the file cannot be opened or read, or the sink declines it; lines
// handed on before a read error then count for nothing. Exceptions of the standard library
// (out of memory, a text beyond its largest size) reach the caller.
BOOL ReadCsvLines(const CString& strPath, CCsvLineSink& sink, size_t nPieceSize = kCsvPieceSize);
