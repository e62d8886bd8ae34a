// CMemFile: reading, writing and seeking within memory.
#include "CMemFile.h"

#include <algorithm>
#include <cstring>

// Serves the CFile interface from memory, with one position shared by reading, writing and
// seeking. Data comes from the caller's bytes when some are attached, and otherwise from m_data,
// whose size then equals m_nLength. Attach and Close both reset the file, and the base class
// handle is never opened.
CMemFile::CMemFile(const BYTE* pBuffer, UINT nBufferSize)
{
   Attach(pBuffer, nBufferSize);
}

void CMemFile::Attach(const BYTE* pBuffer, UINT nBufferSize)
{
   m_data.clear();
   m_pAttached = pBuffer;
   // A null pointer gives an empty file that can be written, whatever size was passed.
   m_nLength = pBuffer ? nBufferSize : 0;
   m_nPosition = 0;
}

BOOL CMemFile::Open(LPCTSTR pszFileName, UINT, CFileException* pError)
{
   if (pError)
   {
      pError->m_cause = CFileException::generic;
      pError->m_strFileName = pszFileName;
   }
   return FALSE;
}

UINT CMemFile::Read(void* pBuffer, UINT nCount)
{
   if (m_nPosition >= m_nLength)
      return 0;
   const size_t nRead = std::min(static_cast<size_t>(nCount), m_nLength - m_nPosition);
   std::memcpy(pBuffer, Data() + m_nPosition, nRead);
   m_nPosition += nRead;
   return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* pBuffer, UINT nCount)
{
   if (m_pAttached)
      AfxThrowFileException(CFileException::accessDenied);
   if (nCount == 0)
      return;
   const size_t nEnd = m_nPosition + nCount;
   // Only growth resizes, so writing in the middle keeps the bytes behind it. With 4 bytes held
   // and the position at 10, writing 2 extends the file to 12 and leaves bytes 4 to 9 zero.
   if (nEnd > m_data.size())
      m_data.resize(nEnd);
   std::memcpy(m_data.data() + m_nPosition, pBuffer, nCount);
   m_nPosition = nEnd;
   m_nLength = std::max(m_nLength, nEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG lOffset, UINT nFrom)
{
   LONGLONG lBase = 0;
   if (nFrom == current)
      lBase = static_cast<LONGLONG>(m_nPosition);
   else if (nFrom == end)
      lBase = static_cast<LONGLONG>(m_nLength);
   const LONGLONG lPosition = lBase + lOffset;
   if (lPosition < 0)
      AfxThrowFileException(CFileException::badSeek);
   // A position beyond the end is allowed; reading there gives nothing and writing
   // fills the gap with zero bytes.
   m_nPosition = static_cast<size_t>(lPosition);
   return static_cast<ULONGLONG>(lPosition);
}

void CMemFile::Close()
{
   m_data.clear();
   m_pAttached = nullptr;
   m_nLength = 0;
   m_nPosition = 0;
}
