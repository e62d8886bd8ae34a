// A dataset's text: bytes while every character fits in one, UTF-16 from the first that does not.
#include "DataArrayText.h"

#include <utility>

void CDataSetText::Preallocate(int nLength)
{
   if (m_bWide)
      m_strWide.Preallocate(nLength);
   else
      m_strNarrow.reserve(static_cast<size_t>(nLength));
}

void CDataSetText::AppendTo(CString& str) const
{
   if (m_bWide)
   {
      str += m_strWide;
      return;
   }
   TCHAR szPiece[kArrayBufferLength];
   for (size_t nDone = 0; nDone < m_strNarrow.size();)
   {
      const size_t nPiece = std::min(m_strNarrow.size() - nDone, static_cast<size_t>(kArrayBufferLength));
      for (size_t i = 0; i < nPiece; ++i)
         szPiece[i] = static_cast<BYTE>(m_strNarrow[nDone + i]);
      str.Append(szPiece, static_cast<int>(nPiece));
      nDone += nPiece;
   }
}

void CDataSetText::Release()
{
   const CString strGone(std::move(m_strWide));
   const std::string strNarrowGone(std::move(m_strNarrow));
   m_bWide = false;
}

// False, with nothing appended, once a character takes more than a byte: from then on the
// text is wide. Both loops run without early exits, so that they work on many characters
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
   const size_t nStart = m_strNarrow.size();
   m_strNarrow.resize(nStart + static_cast<size_t>(nLength));
   char* const pOut = &m_strNarrow[nStart];
   for (int i = 0; i < nLength; ++i)
      pOut[i] = static_cast<char>(pch[i]);
   return true;
}

void CDataSetText::Widen()
{
   m_strWide.Preallocate(static_cast<int>(m_strNarrow.capacity()));
   AppendTo(m_strWide);
   const std::string strNarrowGone(std::move(m_strNarrow));
   m_bWide = true;
}
