// The operating system's file calls behind CFile: C run-time files on Windows, POSIX elsewhere.
#pragma once

#include "afxtypes.h"

// Each answers -1 on failure, with the C library's error number in errno.
int AfxOsOpenFile(LPCTSTR pszFileName, UINT nOpenFlags);
int AfxOsReadFile(int hFile, void* pBuffer, UINT nCount);
int AfxOsWriteFile(int hFile, const void* pBuffer, UINT nCount);
LONGLONG AfxOsSeekFile(int hFile, LONGLONG lOffset, int nFrom);
LONGLONG AfxOsFileLength(int hFile);
int AfxOsFlushFile(int hFile);
int AfxOsCloseFile(int hFile);
// Renames over an existing file in one step, so that no one sees the target missing.
int AfxOsReplaceFile(LPCTSTR pszFrom, LPCTSTR pszTo);
int AfxOsRemoveFile(LPCTSTR pszFileName);
// Whether the path names a file that exists, not a folder.
BOOL AfxOsIsFile(LPCTSTR pszPath);
