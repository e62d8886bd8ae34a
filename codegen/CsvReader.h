// Reading a CSV file's clean records piece by piece, for readers that keep no copy of the file.
#pragma once

#include "FieldSpan.h"

#include "afx/core/CString.h"
#include "afx/core/afxtypes.h"

#include <cstddef>
#include <vector>

// One field of a record that holds a quoted field.
struct CCsvField
{
   CTextSpan text;
   // Whether the field starts with a quote: its text is then the text between the quotes
   // ("" one "), with what follows the closing quote, and taken as it is.
   bool bQuoted;
};

// Receives the records of a CSV source one by one, as ReadCsvFile would list them.
class CCsvLineSink
{
public:
   // Before the first record: false leaves the file unread, and the reading fails.
   virtual bool OnOpen(ULONGLONG nFileLength);
   // A record none of whose fields is quoted, never empty: its fields are the pieces between
   // separators. The text lives only for the call.
   virtual void AddLine(LPCTSTR pch, int nLength) = 0;
   // The same for a line of ASCII bytes, which stand for the same UTF-16 units; by default
   // widened and handed to AddLine. The TextScan::kReadAhead bytes after the line may be
   // loaded.
   virtual void AddAsciiLine(const char* pch, int nLength);
   // A record with a quoted field: its text as the file has it, which may hold line ends
   // inside quotes, and its fields. By default the text is handed to AddLine.
   virtual void AddQuotedRecord(LPCTSTR pch, int nLength, const CCsvField* pFields, int nFields);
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

// Hands the file's records to the sink as ReadCsvFile takes them with the separator, reading
// nPieceSize bytes at a time. FALSE when the file cannot be opened or read, or the sink
// declines it; records handed on before a read error then count for nothing. Exceptions of
// the standard library (out of memory, a text beyond its largest size) reach the caller.
BOOL ReadCsvLines(const CString& strPath, TCHAR chSeparator, CCsvLineSink& sink, size_t nPieceSize = kCsvPieceSize);
