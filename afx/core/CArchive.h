// CArchive: buffered binary storing and loading of numbers and texts over a CFile.
#pragma once

#include "CFile.h"
#include "CString.h"
#include "afxexcept.h"

#include <vector>

// Numbers are little-endian. Texts are written in the Unicode form
//    FF FE FF, the length (1 byte < 0xFF; FF + 16 bits < 0xFFFE; FF FFFF + 32 bits),
//    then the UTF-16 code units,
// and read in that form or in the older one without the FF FE FF mark, whose
// characters are single bytes of the ANSI code page.
// Reading past the end of the data raises CArchiveException::endOfFile.
class CArchive
{
public:
   enum Mode
   {
      store = 0,
      load = 1,
   };

   CArchive(CFile* pFile, UINT nMode, UINT nBufSize = 4096);
   CArchive(const CArchive&) = delete;
   CArchive& operator=(const CArchive&) = delete;
   // A storing archive that was not closed writes what it holds, dropping errors.
   ~CArchive();

   BOOL IsLoading() const { return (m_nMode & load) != 0; }
   BOOL IsStoring() const { return (m_nMode & load) == 0; }
   CFile* GetFile() const { return m_pFile; }

   // The bytes read, fewer than nCount only at the end of the data.
   UINT Read(void* pBuffer, UINT nCount);
   void Write(const void* pBuffer, UINT nCount);
   // Writes the buffered bytes to the file.
   void Flush();
   // Flushes a storing archive and detaches it from the file, which stays open.
   void Close();
   void Abort();

   // Element counts: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
   void WriteCount(DWORD nCount);
   DWORD ReadCount();

   CArchive& operator<<(BYTE by);
   CArchive& operator<<(WORD w);
   CArchive& operator<<(int i);
   CArchive& operator<<(UINT u);
   CArchive& operator<<(const CString& str);
   CArchive& operator>>(BYTE& by);
   CArchive& operator>>(WORD& w);
   CArchive& operator>>(int& i);
   CArchive& operator>>(UINT& u);
   CArchive& operator>>(CString& str);
#ifdef _WIN32
   // LONG and DWORD are distinct types only on Windows.
   CArchive& operator<<(LONG l) { return *this << static_cast<int>(l); }
   CArchive& operator<<(DWORD dw) { return *this << static_cast<UINT>(dw); }
   CArchive& operator>>(LONG& l);
   CArchive& operator>>(DWORD& dw);
#endif

private:
   // Raises the archive error, naming the file when it has a name.
   [[noreturn]] void Fail(int cause) const;
   void ReadExact(void* pBuffer, UINT nCount);
   DWORD ReadLength(bool& bUnicode);
   void WriteLength(DWORD nLength);
   UINT ReadUnsigned(UINT nBytes);
   void WriteUnsigned(UINT nValue, UINT nBytes);

   CFile* m_pFile;
   UINT m_nMode;
   std::vector<BYTE> m_buffer;
   size_t m_nCur = 0;  // next byte of the buffer to read or write
   size_t m_nMax = 0;  // end of the bytes loaded into the buffer
};
