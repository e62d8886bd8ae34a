// The texts the data arrays are written onto: buffered escaped elements, datasets as bytes.
#pragma once

#include "Escape.h"
#include "FieldSpan.h"
#include "afx/core/CString.h"

#include <algorithm>
#include <memory>
#include <vector>

// The length of a text literal, known without a scan.
template <size_t N>
constexpr int LiteralLength(const TCHAR (&)[N])
{
   return static_cast<int>(N - 1);
}

// A dataset's elements until they join the script: kept as bytes while every character
// fits in one, the usual case for numbers, which halves the memory they hold meanwhile.
// The bytes sit in blocks, so that they never move while they grow and each block is
// given back as soon as it has joined the script: a large file's script then needs
// little more memory than the script itself.
class CDataSetText
{
public:
   int GetLength() const { return m_bWide ? m_strWide.GetLength() : static_cast<int>(m_nNarrowLength); }
   void Append(LPCTSTR pch, int nLength)
   {
      if (!m_bWide && AppendNarrow(pch, nLength))
         return;
      m_strWide.Append(pch, nLength);
   }
   // Room for nLength characters once the text is wide; blocks need none.
   void Preallocate(int nLength);
   // Appends the text to str, freeing it on the way.
   void MoveTo(CString& str);
   // Frees the memory at once; emptying would keep its capacity.
   void Release();

private:
   // Large enough that the system heap gives each block its own pages and takes them back
   // when it is freed.
   static const size_t kBlockSize = 1024 * 1024;

   // A block's bytes are written once, never cleared first.
   struct CBlock
   {
      std::unique_ptr<char[]> pBytes;
      size_t nUsed;
   };

   bool AppendNarrow(LPCTSTR pch, int nLength);
   void Widen();

   std::vector<CBlock> m_arrBlocks;
   size_t m_nNarrowLength = 0;
   CString m_strWide;
   bool m_bWide = false;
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
