// CFile: an unbuffered binary file on the operating system's file calls.
#pragma once

#include "CString.h"
#include "afxexcept.h"

class CFile
{
public:
   enum OpenFlags
   {
      modeRead = 0x0000,
      modeWrite = 0x0001,
      modeReadWrite = 0x0002,
      // No share flag means exclusive: opening fails while another program holds
      // the file, and others cannot open it meanwhile (Windows only).
      shareCompat = 0x0000,
      shareExclusive = 0x0010,
      shareDenyWrite = 0x0020,
      shareDenyRead = 0x0030,
      shareDenyNone = 0x0040,
      modeNoInherit = 0x0080,
      modeCreate = 0x1000,
      modeNoTruncate = 0x2000,
      typeText = 0x4000,
      typeBinary = 0x8000,
   };

   enum SeekPosition
   {
      begin = 0,
      current = 1,
      end = 2,
   };

   static const int hFileNull = -1;

   CFile() = default;
   // Opens the file or throws a CFileException.
   CFile(LPCTSTR pszFileName, UINT nOpenFlags);
   CFile(const CFile&) = delete;
   CFile& operator=(const CFile&) = delete;
   // Closes an open file, dropping any error.
   virtual ~CFile();

   // FALSE on failure, with the cause in *pError when given.
   virtual BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
   // The bytes read, fewer than nCount only at the end of the file.
   virtual UINT Read(void* pBuffer, UINT nCount);
   virtual void Write(const void* pBuffer, UINT nCount);
   // The new position from the start of the file.
   virtual ULONGLONG Seek(LONGLONG lOffset, UINT nFrom);
   void SeekToBegin() { Seek(0, begin); }
   ULONGLONG SeekToEnd() { return Seek(0, end); }
   virtual ULONGLONG GetPosition() const;
   virtual ULONGLONG GetLength() const;
   virtual void Flush();
   virtual void Close();
   // Closes without reporting errors.
   virtual void Abort();

   BOOL IsOpen() const { return m_hFile != hFileNull; }
   const CString& GetFilePath() const { return m_strFileName; }

protected:
   [[noreturn]] void ThrowOsError(int nErrno) const;

   int m_hFile = hFileNull;
   CString m_strFileName;
};
