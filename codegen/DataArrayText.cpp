// A dataset's text: bytes in blocks while every character fits in one, UTF-16 from the first that does not.
#include "DataArrayText.h"

#include "TextScan.h"

#include <utility>

void CDataSetText::Preallocate(int nLength)
{
   if (m_bWide)
      m_strWide.Preallocate(nLength);
}

void CDataSetText::MoveTo(CString& str)
{
   if (m_bWide)
   {
      str += m_strWide;
      Release();
      return;
   }
   TCHAR szPiece[kArrayBufferLength];
   for (CBlock& block : m_arrBlocks)
   {
      for (size_t nDone = 0; nDone < block.nUsed;)
      {
         const size_t nPiece = std::min(block.nUsed - nDone, static_cast<size_t>(kArrayBufferLength));
         TextScan::CopyUnits(block.pBytes.get() + nDone, static_cast<int>(nPiece), szPiece);
         str.Append(szPiece, static_cast<int>(nPiece));
         nDone += nPiece;
      }
      block.pBytes.reset();
   }
   Release();
}

void CDataSetText::Release()
{
   std::vector<CBlock>().swap(m_arrBlocks);
   m_nNarrowLength = 0;
   const CString strGone(std::move(m_strWide));
   m_bWide = false;
}

// False, with nothing appended, once a character takes more than a byte: from then on the
// text is wide. The loops run without early exits, so that they work on many characters
// at once.
bool CDataSetText::AppendNarrow(LPCTSTR pch, int nLength)
{
   TCHAR chAll = 0;
   for (int i = 0; i < nLength; ++i)
      chAll |= pch[i];
   if (chAll > 0xFF)
   {
      Widen();
      return false;
   }
   m_nNarrowLength += static_cast<size_t>(nLength);
   while (nLength > 0)
   {
      if (m_arrBlocks.empty() || m_arrBlocks.back().nUsed == kBlockSize)
         m_arrBlocks.push_back({std::unique_ptr<char[]>(new char[kBlockSize]), 0});
      CBlock& block = m_arrBlocks.back();
      const int nPiece = std::min(nLength, static_cast<int>(kBlockSize - block.nUsed));
      char* const pOut = block.pBytes.get() + block.nUsed;
      for (int i = 0; i < nPiece; ++i)
         pOut[i] = static_cast<char>(pch[i]);
      block.nUsed += static_cast<size_t>(nPiece);
      pch += nPiece;
      nLength -= nPiece;
   }
   return true;
}

void CDataSetText::Widen()
{
   CString strWide;
   strWide.Preallocate(static_cast<int>(m_nNarrowLength));
   MoveTo(strWide);
   m_strWide = std::move(strWide);
   m_bWide = true;
}
