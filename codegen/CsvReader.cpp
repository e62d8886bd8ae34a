// ReadCsvFile: a local CSV file's lines, read piece by piece and split as the pieces arrive.
#include "CsvReader.h"

#include "LocalData.h"
#include "TextScan.h"
#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"

#include <algorithm>
#include <cstring>
#include <exception>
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

void CCsvLineSink::OnProgress(ULONGLONG, ULONGLONG)
{
}

namespace
{
const BYTE kLineFeed = '\n';

// Turns the bytes of a CSV file into its lines. The first piece decides the encoding and
// must hold three bytes unless it is the last; every other piece is used up to its last
// line end, and the caller hands the rest on again at the start of the next piece. The
// kReadAhead bytes after a piece must be readable.
class CCsvLineSplitter
{
public:
   explicit CCsvLineSplitter(CCsvLineSink& sink) : m_sink(sink) {}

   // Answers how many of the nCount bytes were used: all of them when bLast.
   size_t Split(const BYTE* p, size_t nCount, bool bLast);
   // A NUL ends the text, whatever follows it.
   bool HasEnded() const { return m_bEnded; }

private:
   enum class Encoding
   {
      unknown,
      ansi,
      utf8,
      utf16,
   };

   size_t SplitBytes(const BYTE* p, size_t nCount, bool bLast);
   size_t SplitUtf16(const BYTE* p, size_t nCount, bool bLast);
   void SplitPlainLines(const BYTE* p, const BYTE* pEnd);
   void SplitByteLines(const BYTE* p, const BYTE* pEnd);
   // bCarriageReturns: whether the line may hold a CR that trimming leaves.
   void AddAsciiLine(const BYTE* pch, const BYTE* pEnd, bool bCarriageReturns);
   void AddConvertedLine(const BYTE* pch, const BYTE* pEnd);
   void SplitText(LPTSTR pch, LPTSTR pEnd);
   // pFirstCarriageReturn: the line's first CR; null or past the line when it has none.
   void AddLine(LPTSTR pch, LPTSTR pEnd, LPTSTR pFirstCarriageReturn);
   LPTSTR TextBuffer(size_t nLength);

   CCsvLineSink& m_sink;
   Encoding m_encoding = Encoding::unknown;
   bool m_bEnded = false;
   // Reused for every piece; only ever grows, so that it is not cleared again each time.
   std::vector<TCHAR> m_arrText;
   std::vector<BYTE> m_arrBytes;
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
      // A file too short for a mark is taken as ANSI text. A UTF-8 mark is never meant as
      // ANSI text, whatever the code page: such a file is read as UTF-8.
      const bool bUtf16 = nCount >= 2 && p[0] == 0xFF && p[1] == 0xFE;
      const bool bUtf8 = nCount >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
      m_encoding = bUtf16 ? Encoding::utf16 : bUtf8 ? Encoding::utf8 : Encoding::ansi;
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

// Lines up to the last line end; the rest waits for the next piece, unless the piece is the
// last or a NUL ends the text in it.
size_t CCsvLineSplitter::SplitBytes(const BYTE* p, size_t nCount, bool bLast)
{
   const BYTE* const pEnd = p + nCount;
   const size_t nUsed = AfterLastLineEnd(p, nCount);
   bLast = bLast || TextScan::FindByte(p + nUsed, pEnd, 0) != pEnd;
   if (!bLast && nUsed == 0)
      return 0;
   // The line end after the last line is looked at too, for a CR before it.
   const BYTE* const pLooked = bLast ? pEnd : p + nUsed;
   const BYTE* const pLinesEnd = bLast ? pEnd : p + nUsed - 1;
   if (TextScan::IsPlainAsciiText(p, pLooked))
      SplitPlainLines(p, pLinesEnd);
   else
      SplitByteLines(p, pLinesEnd);
   return bLast || m_bEnded ? nCount : nUsed;
}

// Lines of plain ASCII text, as SplitByteLines below would hand them on.
void CCsvLineSplitter::SplitPlainLines(const BYTE* p, const BYTE* pEnd)
{
   const char* const pText = reinterpret_cast<const char*>(p);
   const char* const pTextEnd = reinterpret_cast<const char*>(pEnd);
   TextScan::CByteFinder lineEnds(pText, pTextEnd, '\n');
   for (const char* pLine = pText;;)
   {
      const char* const pLineEnd = lineEnds.Next();
      AddAsciiLine(reinterpret_cast<const BYTE*>(pLine), reinterpret_cast<const BYTE*>(pLineEnd), false);
      if (pLineEnd == pTextEnd)
         return;
      pLine = pLineEnd + 1;
   }
}

// Every piece between line ends is a line, the one after the last line end too. An ASCII line
// reads the same in every encoding here; LF is the same byte in each of them and never part
// of a character of more bytes, so other lines convert one by one.
void CCsvLineSplitter::SplitByteLines(const BYTE* p, const BYTE* pEnd)
{
   for (;;)
   {
      TextScan::CLineMarks marks;
      const BYTE* const pLineEnd = TextScan::FindLineEnd(p, pEnd, marks);
      // The usual CR before the line end goes with the trimming.
      const unsigned nInnerCarriageReturns = marks.nCarriageReturns - (pLineEnd != p && pLineEnd[-1] == '\r');
      if (marks.bNonAscii)
         AddConvertedLine(p, pLineEnd);
      else
         AddAsciiLine(p, pLineEnd, nInnerCarriageReturns != 0);
      if (pLineEnd == pEnd)
         return;
      if (*pLineEnd == 0)
      {
         m_bEnded = true;
         return;
      }
      p = pLineEnd + 1;
   }
}

// The line as AddLine below leaves it, in bytes.
void CCsvLineSplitter::AddAsciiLine(const BYTE* pch, const BYTE* pEnd, bool bCarriageReturns)
{
   TextScan::TrimSpace(pch, pEnd);
   if (pch == pEnd)
      return;
   if (bCarriageReturns && std::find(pch, pEnd, '\r') != pEnd)
   {
      m_arrBytes.assign(pch, pEnd);
      const size_t nLength = static_cast<size_t>(std::remove(m_arrBytes.begin(), m_arrBytes.end(), '\r') - m_arrBytes.begin());
      m_arrBytes.resize(nLength + TextScan::kReadAhead);
      pch = m_arrBytes.data();
      pEnd = pch + nLength;
   }
   m_sink.AddAsciiLine(reinterpret_cast<const char*>(pch), static_cast<int>(pEnd - pch));
}

void CCsvLineSplitter::AddConvertedLine(const BYTE* pch, const BYTE* pEnd)
{
   const char* const p = reinterpret_cast<const char*>(pch);
   const int nCount = static_cast<int>(pEnd - pch);
   const LPTSTR pText = TextBuffer(static_cast<size_t>(nCount));
   const int nLength = m_encoding == Encoding::ansi ? AfxAnsiToUtf16(p, nCount, pText) : AfxUtf8ToUtf16(p, nCount, pText);
   AddLine(pText, pText + nLength, std::find(pText, pText + nLength, static_cast<TCHAR>('\r')));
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
   if (bLast)
   {
      SplitText(pText, pText + nUnits);
      return nCount;
   }
   LPTSTR pEnd = pText + nUnits;
   while (pEnd > pText && pEnd[-1] != kLineFeed)
      --pEnd;
   if (pEnd == pText)
      return 0;
   SplitText(pText, pEnd - 1);
   return 2 * static_cast<size_t>(pEnd - pText);
}

// The next LF or CR from pch on, or pEnd, in a text that starts at pText.
LPTSTR FindLineBreak(LPTSTR pText, LPTSTR pch, LPTSTR pEnd)
{
   return const_cast<LPTSTR>(TextScan::FindEither(pText, pch, pEnd, '\n', '\r'));
}

// Every piece between line ends is a line, the one after the last line end too.
void CCsvLineSplitter::SplitText(LPTSTR pch, LPTSTR pEnd)
{
   const LPTSTR pText = pch;
   LPTSTR pFirstCarriageReturn = nullptr;
   for (LPTSTR p = pch;; ++p)
   {
      p = FindLineBreak(pText, p, pEnd);
      if (p != pEnd && *p == '\r')
      {
         if (pFirstCarriageReturn == nullptr)
            pFirstCarriageReturn = p;
         // CR LF, the usual line end, needs no second search.
         if (p + 1 == pEnd || p[1] != '\n')
            continue;
         ++p;
      }
      AddLine(pch, p, pFirstCarriageReturn);
      if (p == pEnd)
         return;
      pch = p + 1;
      pFirstCarriageReturn = nullptr;
   }
}

// The line without its CRs and surrounding white space. CR is white space itself, so
// trimming first and dropping the inner CRs after gives the same text; a CR that ends the
// line goes with the trimming.
void CCsvLineSplitter::AddLine(LPTSTR pch, LPTSTR pEnd, LPTSTR pFirstCarriageReturn)
{
   TextScan::TrimSpace(pch, pEnd);
   if (pch == pEnd)
      return;
   if (pFirstCarriageReturn != nullptr && pFirstCarriageReturn < pEnd)
      pEnd = std::remove(std::max(pch, pFirstCarriageReturn), pEnd, static_cast<TCHAR>('\r'));
   m_sink.AddLine(pch, static_cast<int>(pEnd - pch));
}

LPTSTR CCsvLineSplitter::TextBuffer(size_t nLength)
{
   if (m_arrText.size() < nLength)
      m_arrText.resize(nLength);
   return m_arrText.data();
}

// Reads up to the length the file had when it was opened, as one whole read would.
void SplitFile(CFile& file, CCsvLineSink& sink, size_t nPieceSize)
{
   const ULONGLONG nLength = file.GetLength();
   CCsvLineSplitter splitter(sink);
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
      const size_t nUsed = splitter.Split(arrBuffer.data(), nBytes, bLast);
      if (bLast || splitter.HasEnded())
         return;
      sink.OnProgress(nRead, nLength);
      nPending = nBytes - nUsed;
      std::memmove(arrBuffer.data(), arrBuffer.data() + nUsed, nPending);
      // No line end in the whole buffer: the line is longer than a piece.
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

BOOL ReadCsvLines(const CString& strPath, CCsvLineSink& sink, size_t nPieceSize)
{
   try
   {
      CFile file;
      if (!file.Open(strPath, CFile::modeRead | CFile::shareExclusive) || !sink.OnOpen(file.GetLength()))
         return FALSE;
      SplitFile(file, sink, nPieceSize);
      file.Close();
      return TRUE;
   }
   catch (CFileException* e)
   {
      e->Delete();
   }
   return FALSE;
}

void AppendCsvLines(const char* pData, size_t nLength, CStringArray& arrLines)
{
   CLineList lines(arrLines);
   std::vector<BYTE> arrBytes(pData, pData + nLength);
   arrBytes.resize(nLength + TextScan::kReadAhead);
   CCsvLineSplitter(lines).Split(arrBytes.data(), nLength, true);
}

BOOL ReadCsvFile(const CString& strPath, CStringArray& arrLines)
{
   const int nKept = arrLines.GetSize();
   CLineList lines(arrLines);
   try
   {
      if (ReadCsvLines(strPath, lines))
         return TRUE;
   }
   catch (const std::exception&)
   {
   }
   arrLines.SetSize(nKept);
   return FALSE;
}
