// The file calls on Windows: the C run-time's descriptors, opened with its share modes.
#include "afx/core/afxfileio.h"

#include "afx/core/CFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace
{
// The share modes are values of one field under the mask 0x70, not separate bits, so the masked
// value is compared as a whole. An open that names none of the three modes listed gets _SH_DENYRW
// and so has the file to itself.
int ShareFlag(UINT nOpenFlags)
{
   switch (nOpenFlags & 0x70)
   {
   case CFile::shareDenyWrite:
      return _SH_DENYWR;
   case CFile::shareDenyRead:
      return _SH_DENYRD;
   case CFile::shareDenyNone:
      return _SH_DENYNO;
   default:
      return _SH_DENYRW;
   }
}

// The system calls that stand in for the C run-time's, replacing and writing, bring their
// errors to the errno that CFileException reads.
int ErrnoFromLastError(DWORD dwError)
{
   switch (dwError)
   {
   case ERROR_FILE_NOT_FOUND:
   case ERROR_PATH_NOT_FOUND:
      return ENOENT;
   case ERROR_DISK_FULL:
   case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
   case ERROR_ACCESS_DENIED:
   case ERROR_SHARING_VIOLATION:
   case ERROR_LOCK_VIOLATION:
   case ERROR_WRITE_PROTECT:
      return EACCES;
   // Codes not listed still set errno: a move to another volume fails with ERROR_NOT_SAME_DEVICE
   // and arrives as EIO.
   default:
      return EIO;
   }
}
}  // namespace

int AfxOsOpenFile(LPCTSTR pszFileName, UINT nOpenFlags)
{
   // Without _O_BINARY the run-time would translate line ends and treat Ctrl+Z as the end of the
   // file, so byte counts and offsets would no longer match the disk.
   int nFlags = _O_BINARY;
   switch (nOpenFlags & 3)
   {
   case CFile::modeWrite:
      nFlags |= _O_WRONLY;
      break;
   case CFile::modeReadWrite:
      nFlags |= _O_RDWR;
      break;
   default:
      nFlags |= _O_RDONLY;
      break;
   }
   // modeCreate alone empties an existing file; together with modeNoTruncate it keeps the contents
   // and creates the file only when it is absent.
   if (nOpenFlags & CFile::modeCreate)
      nFlags |= (nOpenFlags & CFile::modeNoTruncate) ? _O_CREAT : _O_CREAT | _O_TRUNC;
   if (nOpenFlags & CFile::modeNoInherit)
      nFlags |= _O_NOINHERIT;
   int hFile = -1;
   const errno_t nError = _wsopen_s(&hFile, pszFileName, nFlags, ShareFlag(nOpenFlags), _S_IREAD | _S_IWRITE);
   if (nError != 0)
   {
      // _wsopen_s hands back its error code; storing it in errno gives opening the same contract
      // as the other calls here, -1 with the reason in errno.
      errno = nError;
      return -1;
   }
   return hFile;
}

int AfxOsReadFile(int hFile, void* pBuffer, UINT nCount)
{
   return _read(hFile, pBuffer, nCount);
}

// The C run-time's _write takes a short write, which a nearly full disk gives, for a failure
// without an error number. Every file is binary, so the system call writes the same bytes, says
// how many it wrote, and the next call why it can write no more.
int AfxOsWriteFile(int hFile, const void* pBuffer, UINT nCount)
{
   DWORD nWritten = 0;
   if (::WriteFile(reinterpret_cast<HANDLE>(_get_osfhandle(hFile)), pBuffer, nCount, &nWritten, nullptr))
      return static_cast<int>(nWritten);
   errno = ErrnoFromLastError(::GetLastError());
   return -1;
}

LONGLONG AfxOsSeekFile(int hFile, LONGLONG lOffset, int nFrom)
{
   return _lseeki64(hFile, lOffset, nFrom);
}

LONGLONG AfxOsFileLength(int hFile)
{
   return _filelengthi64(hFile);
}

int AfxOsFlushFile(int hFile)
{
   return _commit(hFile);
}

int AfxOsCloseFile(int hFile)
{
   return _close(hFile);
}

int AfxOsReplaceFile(LPCTSTR pszFrom, LPCTSTR pszTo)
{
   // Write-through makes the call wait until the move has reached the disk.
   if (::MoveFileExW(pszFrom, pszTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return 0;
   errno = ErrnoFromLastError(::GetLastError());
   return -1;
}

int AfxOsRemoveFile(LPCTSTR pszFileName)
{
   return _wremove(pszFileName);
}

BOOL AfxOsIsFile(LPCTSTR pszPath)
{
   const DWORD dwAttributes = ::GetFileAttributesW(pszPath);
   return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
