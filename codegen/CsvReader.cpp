// ReadCsvFile: a local CSV file's records, read piece by piece and split as the pieces arrive.
#include "CsvReader.h"

#include "CsvQuotes.h"
#include "LocalData.h"
#include "TextScan.h"
#include "Utf8Check.h"
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <vector>

bool CCsvLineSink::OnOpen(ULONGLONG)
{
   return true;
}

void CCsvLineSink::AddAsciiLine(const char* pch, int nLength)
{
   m_arrWidened.resize(static_cast<size_t>(nLength));
   TextScan::CopyUnits(pch, nLength, m_arrWidened.data());
   AddLine(m_arrWidened.data(), nLength);
}

void CCsvLineSink::AddQuotedRecord(LPCTSTR pch, int nLength, const CCsvField*, int)
{
   AddLine(pch, nLength);
}

void CCsvLineSink::OnProgress(ULONGLONG, ULONGLONG)
{
}

namespace
{
const BYTE kLineFeed = '\n';
const BYTE kCarriageReturn = '\r';

// Turns the bytes of a CSV file into its records. The first piece decides the byte-order
// mark and must hold three bytes unless it is the last; every other piece is used up to its
// last whole record, and the caller hands the rest on again at the start of the next piece.
// The kReadAhead bytes after a piece must be readable.
class CCsvLineSplitter
{
public:
   // Split's answer when a piece of a file without a mark holds a byte beyond ASCII, before
   // the text is known to be UTF-8 or ANSI: nothing is used until SetUtf8 tells.
   static constexpr size_t kNeedsEncoding = std::numeric_limits<size_t>::max();

   CCsvLineSplitter(CCsvLineSink& sink, TCHAR chSeparator)
      : m_sink(sink), m_chSeparator(chSeparator), m_simpleQuotes(chSeparator)
   {
   }

   // Answers how many of the nCount bytes were used: all of them when bLast.
   size_t Split(const BYTE* p, size_t nCount, bool bLast);
   // Whether a file without a mark is UTF-8 text, else ANSI.
   void SetUtf8(bool bUtf8) { m_encoding = bUtf8 ? Encoding::utf8 : Encoding::ansi; }
   // A NUL ends the text, whatever follows it.
   bool HasEnded() const { return m_bEnded; }

private:
   enum class Encoding
   {
      unknown,
      // Bytes without a mark, ASCII so far.
      unmarked,
      ansi,
      utf8,
      utf16,
   };

   size_t SplitBytes(const BYTE* p, size_t nCount, bool bLast);
   size_t SplitByteRecords(const BYTE* p, const BYTE* pEnd, bool bLast);
   // The units of the record whose first line runs from pLine to pLineEnd, line by line into
   // m_arrRecord, up to the line whose end no quotes hold; answers that line's end, or pEnd.
   const BYTE* GatherRecord(const BYTE* pLine, const BYTE* pLineEnd, bool bNonAscii, const BYTE* pEnd, CRecordScan& scan);
   // Appends the line's units to m_arrRecord.
   void AppendUnits(const BYTE* pch, const BYTE* pEnd, bool bNonAscii);
   size_t SplitUtf16(const BYTE* p, size_t nCount, bool bLast);
   size_t SplitTextRecords(LPTSTR pText, LPTSTR pEnd, bool bLast);
   // False until the text shows how its lines end: at the first line end, an LF, or a CR
   // when no LF follows it, as PHP's detection of line ends takes them.
   template <typename TChar>
   bool FindLineEnds(const TChar* p, const TChar* pEnd, bool bLast);
   void SplitPlainLines(const BYTE* p, const BYTE* pEnd);
   // Whether the line that starts a record holds only simple quotes, and goes on as a line.
   bool HasSimpleQuotes(const BYTE* pch, const BYTE* pEnd, bool bNonAscii) const;
   void AddByteLine(const BYTE* pch, const BYTE* pEnd, bool bNonAscii);
   void AddAsciiLine(const BYTE* pch, const BYTE* pEnd);
   void AddTextRecord(LPTSTR pch, LPTSTR pEnd, bool bQuoted);
   LPTSTR TextBuffer(size_t nLength);

   CCsvLineSink& m_sink;
   const TCHAR m_chSeparator;
   const CSimpleQuotes m_simpleQuotes;
   Encoding m_encoding = Encoding::unknown;
   // LF or CR once known.
   TCHAR m_chLineEnd = 0;
   bool m_bEnded = false;
   CQuotedRecord m_record;
   // Reused for every piece; only ever grows, so that it is not cleared again each time.
   std::vector<TCHAR> m_arrText;
   // The units of a record of bytes that holds quotes.
   std::vector<TCHAR> m_arrRecord;
};

// The position after the last line end, 0 when there is none.
size_t AfterLastLineEnd(const BYTE* p, size_t nCount)
{
   while (nCount > 0 && p[nCount - 1] != kLineFeed)
      --nCount;
   return nCount;
}

size_t CCsvLineSplitter::Split(const BYTE* p, size_t nCount, bool bLast)
{
   if (m_encoding == Encoding::unknown)
   {
      if (nCount < 3 && !bLast)
         return 0;
      // A file too short for a mark is taken as 8-bit text. A UTF-8 mark is never meant as
      // ANSI text, whatever the code page: such a file is read as UTF-8.
      const bool bUtf16 = nCount >= 2 && p[0] == 0xFF && p[1] == 0xFE;
      const bool bUtf8 = nCount >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
      m_encoding = bUtf16 ? Encoding::utf16 : bUtf8 ? Encoding::utf8 : Encoding::unmarked;
      if (bUtf16)
         return 2 + SplitUtf16(p + 2, nCount - 2, bLast);
      if (bUtf8)
         return 3 + SplitBytes(p + 3, nCount - 3, bLast);
   }
   if (m_bEnded)
      return nCount;
   if (m_encoding == Encoding::utf16)
      return SplitUtf16(p, nCount, bLast);
   return SplitBytes(p, nCount, bLast);
}

template <typename TChar>
bool CCsvLineSplitter::FindLineEnds(const TChar* p, const TChar* pEnd, bool bLast)
{
   const TChar* const pFound = std::find_if(p, pEnd, [](TChar ch) {
      return ch == kLineFeed || ch == kCarriageReturn || ch == 0;
   });
   const bool bCarriageReturn = pFound != pEnd && *pFound == kCarriageReturn;
   if ((pFound == pEnd || (bCarriageReturn && pFound + 1 == pEnd)) && !bLast)
      return false;
   m_chLineEnd = bCarriageReturn && (pFound + 1 == pEnd || pFound[1] != kLineFeed) ? kCarriageReturn : kLineFeed;
   return true;
}

// Whole lines of plain text go on as lines; any other piece is read record by record.
size_t CCsvLineSplitter::SplitBytes(const BYTE* p, size_t nCount, bool bLast)
{
   const BYTE* const pEnd = p + nCount;
   if (m_chLineEnd == 0 && !FindLineEnds(p, pEnd, bLast))
      return 0;
   if (m_chLineEnd != kLineFeed)
      return SplitByteRecords(p, pEnd, bLast);
   const size_t nUsed = AfterLastLineEnd(p, nCount);
   const bool bEnds = bLast || TextScan::FindByte(p + nUsed, pEnd, 0) != pEnd;
   if (!bEnds && nUsed == 0)
      return 0;
   // The line end after the last line is looked at too, for a CR before it.
   const BYTE* const pLooked = bEnds ? pEnd : p + nUsed;
   const BYTE* const pLinesEnd = bEnds ? pEnd : p + nUsed - 1;
   const TextScan::EPlainText text = TextScan::CheckPlainAsciiText(p, pLooked);
   if (text == TextScan::EPlainText::notPlain
      || (text == TextScan::EPlainText::plainWithQuotes
         && !m_simpleQuotes.Hold(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(pLinesEnd))))
      return SplitByteRecords(p, pEnd, bLast);
   SplitPlainLines(p, pLinesEnd);
   return bEnds ? nCount : nUsed;
}

// Lines of plain ASCII text, as SplitByteRecords below would hand them on.
void CCsvLineSplitter::SplitPlainLines(const BYTE* p, const BYTE* pEnd)
{
   const char* const pText = reinterpret_cast<const char*>(p);
   const char* const pTextEnd = reinterpret_cast<const char*>(pEnd);
   TextScan::CByteFinder lineEnds(pText, pTextEnd, '\n');
   for (const char* pLine = pText;;)
   {
      const char* const pLineEnd = lineEnds.Next();
      AddAsciiLine(reinterpret_cast<const BYTE*>(pLine), reinterpret_cast<const BYTE*>(pLineEnd));
      if (pLineEnd == pTextEnd)
         return;
      pLine = pLineEnd + 1;
   }
}

// Every record that ends before pEnd, and the one that pEnd ends when bLast. A line of
// ASCII reads the same in every encoding here; line ends and quotes are the same bytes in
// each of them and never part of a character of more bytes, so other lines convert one by
// one, and a line with quotes is read for them once it is UTF-16.
size_t CCsvLineSplitter::SplitByteRecords(const BYTE* p, const BYTE* pEnd, bool bLast)
{
   const size_t nCount = static_cast<size_t>(pEnd - p);
   const BYTE* const pNul = TextScan::FindByte(p, pEnd, 0);
   const bool bEnds = bLast || pNul != pEnd;
   if (m_encoding == Encoding::unmarked && TextScan::HasNonAscii(p, pNul))
      return kNeedsEncoding;
   const BYTE chLineEnd = static_cast<BYTE>(m_chLineEnd);
   const BYTE* pRecord = p;
   for (;;)
   {
      TextScan::CLineMarks marks;
      const BYTE* pRecordEnd = TextScan::FindLineEnd(pRecord, pNul, chLineEnd, marks);
      CRecordScan scan(m_chSeparator);
      marks.bQuote = marks.bQuote && !HasSimpleQuotes(pRecord, pRecordEnd, marks.bNonAscii);
      if (marks.bQuote)
         pRecordEnd = GatherRecord(pRecord, pRecordEnd, marks.bNonAscii, pNul, scan);
      if (pRecordEnd == pNul && !bEnds)
         break;
      if (marks.bQuote)
         AddTextRecord(m_arrRecord.data(), m_arrRecord.data() + m_arrRecord.size(), scan.HasQuotedField());
      else
         AddByteLine(pRecord, pRecordEnd, marks.bNonAscii);
      if (pRecordEnd == pNul)
      {
         m_bEnded = pNul != pEnd;
         return nCount;
      }
      pRecord = pRecordEnd + 1;
   }
   return static_cast<size_t>(pRecord - p);
}

const BYTE* CCsvLineSplitter::GatherRecord(const BYTE* pLine, const BYTE* pLineEnd, bool bNonAscii, const BYTE* pEnd,
   CRecordScan& scan)
{
   const BYTE chLineEnd = static_cast<BYTE>(m_chLineEnd);
   m_arrRecord.clear();
   for (;;)
   {
      const size_t nStart = m_arrRecord.size();
      AppendUnits(pLine, pLineEnd, bNonAscii);
      if (!scan.ReadLine(m_arrRecord.data() + nStart, m_arrRecord.data() + m_arrRecord.size()) || pLineEnd == pEnd)
         return pLineEnd;
      m_arrRecord.push_back(m_chLineEnd);
      pLine = pLineEnd + 1;
      TextScan::CLineMarks marks;
      pLineEnd = TextScan::FindLineEnd(pLine, pEnd, chLineEnd, marks);
      bNonAscii = marks.bNonAscii;
   }
}

void CCsvLineSplitter::AppendUnits(const BYTE* pch, const BYTE* pEnd, bool bNonAscii)
{
   const size_t nStart = m_arrRecord.size();
   const int nCount = static_cast<int>(pEnd - pch);
   m_arrRecord.resize(nStart + static_cast<size_t>(nCount));
   const LPTSTR pOut = m_arrRecord.data() + nStart;
   const char* const p = reinterpret_cast<const char*>(pch);
   if (!bNonAscii)
   {
      TextScan::CopyUnits(p, nCount, pOut);
      return;
   }
   const int nLength = m_encoding == Encoding::utf8 ? AfxUtf8ToUtf16(p, nCount, pOut) : AfxAnsiToUtf16(p, nCount, pOut);
   m_arrRecord.resize(nStart + static_cast<size_t>(nLength));
}

// A code page of two bytes a character may hold a quote's neighbour in a character's second
// byte; UTF-8 does not.
bool CCsvLineSplitter::HasSimpleQuotes(const BYTE* pch, const BYTE* pEnd, bool bNonAscii) const
{
   return m_chLineEnd == kLineFeed && (!bNonAscii || m_encoding == Encoding::utf8)
      && m_simpleQuotes.Hold(reinterpret_cast<const char*>(pch), reinterpret_cast<const char*>(pEnd));
}

void CCsvLineSplitter::AddByteLine(const BYTE* pch, const BYTE* pEnd, bool bNonAscii)
{
   if (!bNonAscii)
      return AddAsciiLine(pch, pEnd);
   const char* const p = reinterpret_cast<const char*>(pch);
   const int nCount = static_cast<int>(pEnd - pch);
   const LPTSTR pText = TextBuffer(static_cast<size_t>(nCount));
   const int nLength = m_encoding == Encoding::utf8 ? AfxUtf8ToUtf16(p, nCount, pText) : AfxAnsiToUtf16(p, nCount, pText);
   AddTextRecord(pText, pText + nLength, false);
}

// The line without the white space around it, in bytes.
void CCsvLineSplitter::AddAsciiLine(const BYTE* pch, const BYTE* pEnd)
{
   TextScan::TrimSpace(pch, pEnd);
   if (pch != pEnd)
      m_sink.AddAsciiLine(reinterpret_cast<const char*>(pch), static_cast<int>(pEnd - pch));
}

void CCsvLineSplitter::AddTextRecord(LPTSTR pch, LPTSTR pEnd, bool bQuoted)
{
   TextScan::TrimSpace(pch, pEnd);
   if (pch == pEnd)
      return;
   const int nLength = static_cast<int>(pEnd - pch);
   if (!bQuoted)
      return m_sink.AddLine(pch, nLength);
   m_record.Read(pch, pEnd, m_chSeparator);
   m_sink.AddQuotedRecord(pch, nLength, m_record.GetFields(), m_record.GetFieldCount());
}

// Read unit by unit, so that the host's byte order and alignment do not matter; an odd
// last byte of the file is dropped.
size_t CCsvLineSplitter::SplitUtf16(const BYTE* p, size_t nCount, bool bLast)
{
   size_t nUnits = nCount / 2;
   const LPTSTR pText = TextBuffer(nUnits);
   for (size_t i = 0; i < nUnits; ++i)
   {
      pText[i] = static_cast<TCHAR>(p[2 * i] | p[2 * i + 1] << 8);
      if (pText[i] == 0)
      {
         m_bEnded = true;
         bLast = true;
         nUnits = i;
         break;
      }
   }
   const size_t nUsed = SplitTextRecords(pText, pText + nUnits, bLast);
   return bLast ? nCount : 2 * nUsed;
}

// The same as SplitByteRecords for UTF-16 text; answers the units used.
size_t CCsvLineSplitter::SplitTextRecords(LPTSTR pText, LPTSTR pEnd, bool bLast)
{
   if (m_chLineEnd == 0 && !FindLineEnds<TCHAR>(pText, pEnd, bLast))
      return 0;
   LPTSTR pRecord = pText;
   for (;;)
   {
      LPTSTR pRecordEnd = const_cast<LPTSTR>(TextScan::FindEither(pText, pRecord, pEnd, m_chLineEnd, kCsvQuote));
      CRecordScan scan(m_chSeparator);
      if (pRecordEnd != pEnd && *pRecordEnd == kCsvQuote)
         pRecordEnd = const_cast<LPTSTR>(FindRecordEnd(pRecord, pEnd, m_chLineEnd, scan));
      if (pRecordEnd == pEnd && !bLast)
         break;
      AddTextRecord(pRecord, pRecordEnd, scan.HasQuotedField());
      if (pRecordEnd == pEnd)
         return static_cast<size_t>(pEnd - pText);
      pRecord = pRecordEnd + 1;
   }
   return static_cast<size_t>(pRecord - pText);
}

LPTSTR CCsvLineSplitter::TextBuffer(size_t nLength)
{
   if (m_arrText.size() < nLength)
      m_arrText.resize(nLength);
   return m_arrText.data();
}

// Whether the file's bytes from those at p on, up to its length, are UTF-8 text: the rest is
// read and the file left where it was.
bool IsUtf8File(CFile& file, const BYTE* p, size_t nCount, ULONGLONG nLength)
{
   CUtf8Check check;
   check.Add(p, p + nCount);
   const ULONGLONG nPosition = file.GetPosition();
   std::vector<BYTE> arrPiece(kCsvPieceSize * 4);
   for (ULONGLONG nRead = nPosition; !check.IsDone() && nRead < nLength;)
   {
      const UINT nWanted = static_cast<UINT>(std::min<ULONGLONG>(arrPiece.size(), nLength - nRead));
      const UINT nGot = file.Read(arrPiece.data(), nWanted);
      check.Add(arrPiece.data(), arrPiece.data() + nGot);
      nRead += nGot;
      if (nGot < nWanted)
         break;
   }
   file.Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
   return check.IsUtf8();
}

// Reads up to the length the file had when it was opened, as one whole read would.
void SplitFile(CFile& file, CCsvLineSplitter& splitter, CCsvLineSink& sink, size_t nPieceSize)
{
   const ULONGLONG nLength = file.GetLength();
   // The piece, and the bytes after it that the splitter may look at.
   size_t nRoom = std::max<size_t>(nPieceSize, 1);
   std::vector<BYTE> arrBuffer(nRoom + TextScan::kReadAhead);
   size_t nPending = 0;
   for (ULONGLONG nRead = 0;;)
   {
      const size_t nWanted = static_cast<size_t>(std::min<ULONGLONG>(nRoom - nPending, nLength - nRead));
      const UINT nGot = file.Read(arrBuffer.data() + nPending, static_cast<UINT>(nWanted));
      nRead += nGot;
      const bool bLast = nGot < nWanted || nRead == nLength;
      const size_t nBytes = nPending + nGot;
      size_t nUsed = splitter.Split(arrBuffer.data(), nBytes, bLast);
      if (nUsed == CCsvLineSplitter::kNeedsEncoding)
      {
         splitter.SetUtf8(IsUtf8File(file, arrBuffer.data(), nBytes, nLength));
         nUsed = splitter.Split(arrBuffer.data(), nBytes, bLast);
      }
      if (bLast || splitter.HasEnded())
         return;
      sink.OnProgress(nRead, nLength);
      nPending = nBytes - nUsed;
      std::memmove(arrBuffer.data(), arrBuffer.data() + nUsed, nPending);
      // No record end in the whole buffer: the record is longer than a piece.
      if (nPending == nRoom)
      {
         nRoom *= 2;
         arrBuffer.resize(nRoom + TextScan::kReadAhead);
      }
   }
}

class CLineList : public CCsvLineSink
{
public:
   explicit CLineList(CStringArray& arrLines) : m_arrLines(arrLines) {}

   void AddLine(LPCTSTR pch, int nLength) override
   {
      m_arrLines.ElementAt(m_arrLines.Add(CString())) = CString(pch, nLength);
   }

private:
   CStringArray& m_arrLines;
};
}  // namespace

BOOL ReadCsvLines(const CString& strPath, TCHAR chSeparator, CCsvLineSink& sink, size_t nPieceSize)
{
   try
   {
      CFile file;
      if (!file.Open(strPath, CFile::modeRead | CFile::shareExclusive) || !sink.OnOpen(file.GetLength()))
         return FALSE;
      CCsvLineSplitter splitter(sink, chSeparator);
      SplitFile(file, splitter, sink, nPieceSize);
      file.Close();
      return TRUE;
   }
   catch (CFileException* e)
   {
      e->Delete();
   }
   return FALSE;
}

void AppendCsvLines(const char* pData, size_t nLength, TCHAR chSeparator, CStringArray& arrLines)
{
   CLineList lines(arrLines);
   std::vector<BYTE> arrBytes(pData, pData + nLength);
   arrBytes.resize(nLength + TextScan::kReadAhead);
   CCsvLineSplitter splitter(lines, chSeparator);
   if (splitter.Split(arrBytes.data(), nLength, true) != CCsvLineSplitter::kNeedsEncoding)
      return;
   CUtf8Check check;
   check.Add(arrBytes.data(), arrBytes.data() + nLength);
   splitter.SetUtf8(check.IsUtf8());
   splitter.Split(arrBytes.data(), nLength, true);
}

BOOL ReadCsvFile(const CString& strPath, TCHAR chSeparator, CStringArray& arrLines)
{
   const int nKept = arrLines.GetSize();
   CLineList lines(arrLines);
   try
   {
      if (ReadCsvLines(strPath, chSeparator, lines))
         return TRUE;
   }
   catch (const std::exception&)
   {
   }
   arrLines.SetSize(nKept);
   return FALSE;
}
