// CFile: opening, reading, writing and seeking, with errors raised as CFileException.
#include "CFile.h"

#include "afxfileio.h"

#include <cerrno>

// Wraps an operating system file handle: reads, writes and seeks check that the handle is open,
// call the system and turn a failure into a CFileException carrying an error code and the file
// name. Open records the name and the handle that the other methods share; hFileNull marks a
// closed file, and Close and Abort restore it. This constructor throws on failure, whereas Open
// reports through its result and *pError, so the local exception object here only carries the
// details to the throw.
CFile::CFile(LPCTSTR pszFileName, UINT nOpenFlags)
{
   CFileException e;
   if (!Open(pszFileName, nOpenFlags, &e))
      AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
   if (IsOpen())
      Abort();
}

BOOL CFile::Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
   // Reopening first drops the earlier handle, without reporting errors from closing it, since
   // overwriting m_hFile would leak it.
   if (IsOpen())
      Abort();
   m_strFileName = pszFileName;
   m_hFile = AfxOsOpenFile(pszFileName, nOpenFlags);
   if (IsOpen())
      return TRUE;
   // Saved at once, because the text assignment below may change errno.
   const int nErrno = errno;
   if (pError)
   {
      pError->m_cause = CFileException::ErrnoToException(nErrno);
      pError->m_lOsError = nErrno;
      pError->m_strFileName = pszFileName;
   }
   return FALSE;
}

void CFile::ThrowOsError(int nErrno) const
{
   AfxThrowFileException(CFileException::ErrnoToException(nErrno), nErrno, m_strFileName);
}

UINT CFile::Read(void* pBuffer, UINT nCount)
{
   if (!IsOpen())
      AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
   BYTE* pNext = static_cast<BYTE*>(pBuffer);
   UINT nDone = 0;
   // One system call may deliver less than asked, so reading goes on until the count is met or a
   // call returns 0, the end of the file.
   while (nDone < nCount)
   {
      const int nRead = AfxOsReadFile(m_hFile, pNext + nDone, nCount - nDone);
      if (nRead < 0)
         ThrowOsError(errno);
      if (nRead == 0)
         break;
      nDone += static_cast<UINT>(nRead);
   }
   return nDone;
}

void CFile::Write(const void* pBuffer, UINT nCount)
{
   if (!IsOpen())
      AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
   const BYTE* pNext = static_cast<const BYTE*>(pBuffer);
   for (UINT nDone = 0; nDone < nCount;)
   {
      const int nWritten = AfxOsWriteFile(m_hFile, pNext + nDone, nCount - nDone);
      if (nWritten < 0)
         ThrowOsError(errno);
      // No progress without an error counts as a full disk; otherwise the loop could spin forever.
      if (nWritten == 0)
         AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
      nDone += static_cast<UINT>(nWritten);
   }
}

ULONGLONG CFile::Seek(LONGLONG lOffset, UINT nFrom)
{
   if (!IsOpen())
      AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
   const LONGLONG lPosition = AfxOsSeekFile(m_hFile, lOffset, static_cast<int>(nFrom));
   if (lPosition < 0)
      AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
   return static_cast<ULONGLONG>(lPosition);
}

ULONGLONG CFile::GetPosition() const
{
   if (!IsOpen())
      AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
   const LONGLONG lPosition = AfxOsSeekFile(m_hFile, 0, current);
   if (lPosition < 0)
      AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
   return static_cast<ULONGLONG>(lPosition);
}

ULONGLONG CFile::GetLength() const
{
   if (!IsOpen())
      AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
   const LONGLONG lLength = AfxOsFileLength(m_hFile);
   if (lLength < 0)
      ThrowOsError(errno);
   return static_cast<ULONGLONG>(lLength);
}

void CFile::Flush()
{
   if (IsOpen() && AfxOsFlushFile(m_hFile) != 0)
      ThrowOsError(errno);
}

void CFile::Close()
{
   if (!IsOpen())
      return;
   const int nResult = AfxOsCloseFile(m_hFile);
   // Cleared before the error is raised, so the destructor does not close the same handle twice.
   m_hFile = hFileNull;
   if (nResult != 0)
      ThrowOsError(errno);
}

void CFile::Abort()
{
   if (!IsOpen())
      return;
   AfxOsCloseFile(m_hFile);
   m_hFile = hFileNull;
}
