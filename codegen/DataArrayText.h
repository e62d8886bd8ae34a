// The texts the data arrays are written onto: buffered escaped elements, side by side in the script.
#pragma once

#include "Escape.h"
#include "FieldSpan.h"
#include "afx/core/CString.h"

#include <algorithm>
#include <vector>

// The length of a text literal, known without a scan.
template <size_t N>
constexpr int LiteralLength(const TCHAR (&)[N])
{
   return static_cast<int>(N - 1);
}

// Arrays written side by side into one text, each into a stretch of it about where the
// array ends up, so that none of them waits in a copy of its own: every page of fresh memory
// costs the system a page fault, far more than moving text that is already in place. Every
// array but the last writes into the room left before the next one's stretch; the last one
// grows with the text. The rooms are planned from the share of the source written so far,
// and the stretches move when an array outgrows its room, or when the rooms hold more than
// the last array has yet to write, before it reaches past where the text is going to end.
class CArrayRegions
{
public:
   // The arrays start empty at the text's end; nothing else may append to the text until
   // they are joined.
   CArrayRegions(CString& strText, size_t nArrays);

   size_t GetCount() const { return m_arrRegions.size(); }
   void Append(size_t nArray, LPCTSTR pch, int nLength);
   // nDone of the source's nTotal parts have gone into the arrays.
   void OnProgress(ULONGLONG nDone, ULONGLONG nTotal);
   // What the arrays hold in all.
   long long GetLength() const;
   // What the arrays are expected to hold in all once the whole source is written.
   double GetExpectedLength(ULONGLONG nDone, ULONGLONG nTotal) const;
   // The arrays one after the other, each followed by its text of arrAfter, at the text's end.
   void Join(const std::vector<CString>& arrAfter);
   // Empties every array.
   void Drop();

private:
   struct CRegion
   {
      int nStart;
      int nLength;
   };

   bool IsLast(size_t nArray) const { return nArray + 1 == m_arrRegions.size(); }
   int GetRoom(size_t nArray) const;
   double GetExpectedRest(size_t nArray) const;
   // The rooms' space beyond what their arrays are expected to need.
   double GetSpareRoom() const;
   // Gives every array but the last the room the rest of the source is expected to need,
   // and nArray nNeeded units more.
   void Plan(size_t nArray, int nNeeded);
   void MoveTo(const std::vector<int>& arrStarts);

   CString& m_strText;
   std::vector<CRegion> m_arrRegions;
   ULONGLONG m_nDone = 0;
   ULONGLONG m_nTotal = 0;
};

// One array of a CArrayRegions, as a text that CArrayText writes onto.
class CArrayRegion
{
public:
   CArrayRegion(CArrayRegions& regions, size_t nArray) : m_regions(regions), m_nArray(nArray) {}

   void Append(LPCTSTR pch, int nLength) { m_regions.Append(m_nArray, pch, nLength); }

private:
   CArrayRegions& m_regions;
   size_t m_nArray;
};

// Elements are gathered in a buffer of this many characters; longer fields are escaped in
// pieces, or straight onto the text, so that it has room for any of them.
const int kArrayBufferLength = 4 * 1024;
const int kArrayPieceLength = 256;

// One array being written onto its text. Elements gather in a buffer that moves onto the
// text a block at a time, so that writing one costs a few stores.
template <typename TText>
class CArrayText
{
public:
   explicit CArrayText(TText& text) : m_text(text), m_arrBuffer(kArrayBufferLength) {}

   TText& Text() { return m_text; }

   template <size_t N>
   void PutLiteral(const TCHAR (&szPiece)[N])
   {
      Commit(CopyLiteral(szPiece, Room(LiteralLength(szPiece))));
   }

   void Put(TCHAR ch)
   {
      *Room(1) = ch;
      ++m_nUsed;
   }

   // A short text between two quotes, after the separator unless it is the first element,
   // in one go; a long one in pieces.
   template <size_t N, typename TChar>
   void PutQuotedJsString(const TCHAR (&szSeparator)[N], bool bFirst, TCHAR chQuote, CSpan<TChar> text)
   {
      const int nLength = text.Length();
      if (nLength > kArrayPieceLength)
      {
         if (!bFirst)
            PutLiteral(szSeparator);
         Put(chQuote);
         PutJsString(text);
         Put(chQuote);
         return;
      }
      LPTSTR p = Room(LiteralLength(szSeparator) + 2 + kJsEscapeMaxLength * nLength + kJsByteSlack);
      if (!bFirst)
         p = CopyLiteral(szSeparator, p);
      *p++ = chQuote;
      p = WriteJsString(text.pch, nLength, p);
      *p++ = chQuote;
      Commit(p);
   }

   template <typename TChar>
   void PutJsString(CSpan<TChar> text)
   {
      for (const TChar* pch = text.pch; pch < text.pEnd;)
      {
         const int nPiece = std::min(kArrayPieceLength, static_cast<int>(text.pEnd - pch));
         Commit(WriteJsString(pch, nPiece, Room(kJsEscapeMaxLength * nPiece + kJsByteSlack)));
         pch += nPiece;
      }
   }

   // A value literal, after the separator unless it is the first element.
   template <size_t N, typename TChar>
   void PutJsValueLiteral(const TCHAR (&szSeparator)[N], bool bFirst, CSpan<TChar> value)
   {
      const int nLength = value.Length();
      if (nLength <= kArrayPieceLength)
      {
         LPTSTR p = Room(LiteralLength(szSeparator) + kJsEscapeMaxLength * nLength + kJsValueLiteralFrame + kJsByteSlack);
         if (!bFirst)
            p = CopyLiteral(szSeparator, p);
         Commit(WriteJsValueLiteral(value.pch, nLength, p));
         return;
      }
      if (!bFirst)
         PutLiteral(szSeparator);
      Flush();
      CString strLiteral;
      AppendJsValueLiteral(value.pch, nLength, strLiteral);
      m_text.Append(strLiteral, strLiteral.GetLength());
   }

   void Flush()
   {
      m_text.Append(m_arrBuffer.data(), static_cast<int>(m_nUsed));
      m_nUsed = 0;
   }

   // Forgets what the buffer holds.
   void Drop() { m_nUsed = 0; }

private:
   // Writes the literal without its terminator at p; returns the end.
   template <size_t N>
   static LPTSTR CopyLiteral(const TCHAR (&szPiece)[N], LPTSTR p)
   {
      for (size_t i = 0; i + 1 < N; ++i)
         *p++ = szPiece[i];
      return p;
   }

   LPTSTR Room(int nCount)
   {
      if (m_arrBuffer.size() - m_nUsed < static_cast<size_t>(nCount))
         Flush();
      return m_arrBuffer.data() + m_nUsed;
   }

   void Commit(LPTSTR pEnd) { m_nUsed = static_cast<size_t>(pEnd - m_arrBuffer.data()); }

   TText& m_text;
   std::vector<TCHAR> m_arrBuffer;
   size_t m_nUsed = 0;
};
