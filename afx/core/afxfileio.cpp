// The file calls on POSIX systems; share modes do not exist there and are ignored.
#ifndef _WIN32
#include "afxfileio.h"

#include "CFile.h"
#include "afxconv.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int AfxOsOpenFile(LPCTSTR pszFileName, UINT nOpenFlags)
{
   int nFlags = O_CLOEXEC;
   // The two lowest bits choose the access; modeRead is 0 and therefore falls to the default.
   switch (nOpenFlags & 3)
   {
   case CFile::modeWrite:
      nFlags |= O_WRONLY;
      break;
   case CFile::modeReadWrite:
      nFlags |= O_RDWR;
      break;
   default:
      nFlags |= O_RDONLY;
      break;
   }
   if (nOpenFlags & CFile::modeCreate)
      nFlags |= (nOpenFlags & CFile::modeNoTruncate) ? O_CREAT : O_CREAT | O_TRUNC;
   const std::string strPath = AfxUtf16ToUtf8(pszFileName);
   const int hFile = open(strPath.c_str(), nFlags, 0666);
   // POSIX lets a folder be opened for reading, so the type is checked afterwards. errno is set
   // after close, which could overwrite it.
   struct stat st;
   if (hFile >= 0 && fstat(hFile, &st) == 0 && S_ISDIR(st.st_mode))
   {
      close(hFile);
      errno = EISDIR;
      return -1;
   }
   return hFile;
}

// May answer fewer bytes than asked for, and 0 at the end of the file.
int AfxOsReadFile(int hFile, void* pBuffer, UINT nCount)
{
   return static_cast<int>(read(hFile, pBuffer, nCount));
}

int AfxOsWriteFile(int hFile, const void* pBuffer, UINT nCount)
{
   return static_cast<int>(write(hFile, pBuffer, nCount));
}

// nFrom goes through unchanged because CFile's begin, current and end have the values of SEEK_SET,
// SEEK_CUR and SEEK_END.
LONGLONG AfxOsSeekFile(int hFile, LONGLONG lOffset, int nFrom)
{
   return lseek(hFile, static_cast<off_t>(lOffset), nFrom);
}

LONGLONG AfxOsFileLength(int hFile)
{
   struct stat st;
   return fstat(hFile, &st) == 0 ? st.st_size : -1;
}

int AfxOsFlushFile(int hFile)
{
   return fsync(hFile);
}

int AfxOsCloseFile(int hFile)
{
   return close(hFile);
}

// rename replaces the target atomically, but only within one file system.
int AfxOsReplaceFile(LPCTSTR pszFrom, LPCTSTR pszTo)
{
   return std::rename(AfxUtf16ToUtf8(pszFrom).c_str(), AfxUtf16ToUtf8(pszTo).c_str());
}

int AfxOsRemoveFile(LPCTSTR pszFileName)
{
   return unlink(AfxUtf16ToUtf8(pszFileName).c_str());
}

// Follows symbolic links, and a path that cannot be examined answers FALSE.
BOOL AfxOsIsFile(LPCTSTR pszPath)
{
   struct stat status;
   return stat(AfxUtf16ToUtf8(pszPath).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}
#endif
