// CArchive: the buffer, little-endian numbers, counts and both stored forms of texts.
#include "CArchive.h"

#include "afxconv.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// A length of 0xFF or more does not fit the one-byte form, so this value as the first byte
// announces a 16-bit field. kWordEscape plays the same part there and leads on to 32 bits.
const BYTE kByteEscape = 0xFF;
const WORD kUnicodeMark = 0xFFFE;
const WORD kWordEscape = 0xFFFF;
// Long texts are read this many units at a time, so that memory grows only as fast
// as the data actually arrives.
const DWORD kReadChunk = 0x1000;
}  // namespace

// The minimum of 16 bytes keeps a requested size of 0 from leaving an empty buffer, with which
// Write would flush and copy nothing forever.
CArchive::CArchive(CFile* pFile, UINT nMode, UINT nBufSize)
   : m_pFile(pFile), m_nMode(nMode), m_buffer(std::max(nBufSize, 16u))
{
}

CArchive::~CArchive()
{
   if (!m_pFile || !IsStoring())
      return;
   try
   {
      Flush();
   }
   catch (CException* e)
   {
      // An exception leaving a destructor would end the program, so it stops here; MFC-style
      // exceptions are thrown by pointer and the catcher deletes them.
      e->Delete();
   }
}

void CArchive::Fail(int cause) const
{
   AfxThrowArchiveException(cause, m_pFile ? static_cast<LPCTSTR>(m_pFile->GetFilePath()) : nullptr);
}

// Serves the request from the buffer and refills it from the file whenever it runs dry, so one
// call can span many refills. It stops early only when the file returns 0 bytes; ReadExact turns
// such a short result into an error.
UINT CArchive::Read(void* pBuffer, UINT nCount)
{
   if (!m_pFile)
      Fail(CArchiveException::generic);
   if (!IsLoading())
      Fail(CArchiveException::writeOnly);
   BYTE* pOut = static_cast<BYTE*>(pBuffer);
   UINT nDone = 0;
   while (nDone < nCount)
   {
      if (m_nCur == m_nMax)
      {
         m_nCur = 0;
         m_nMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
         if (m_nMax == 0)
            break;
      }
      const size_t nCopy = std::min(static_cast<size_t>(nCount - nDone), m_nMax - m_nCur);
      std::memcpy(pOut + nDone, m_buffer.data() + m_nCur, nCopy);
      m_nCur += nCopy;
      nDone += static_cast<UINT>(nCopy);
   }
   return nDone;
}

void CArchive::ReadExact(void* pBuffer, UINT nCount)
{
   if (Read(pBuffer, nCount) != nCount)
      Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* pBuffer, UINT nCount)
{
   if (!m_pFile)
      Fail(CArchiveException::generic);
   if (!IsStoring())
      Fail(CArchiveException::readOnly);
   const BYTE* pIn = static_cast<const BYTE*>(pBuffer);
   while (nCount > 0)
   {
      // Flushing waits until another byte needs room, so an exactly filled buffer stays in memory
      // until the next write, Flush, Close or the destructor.
      if (m_nCur == m_buffer.size())
         Flush();
      const size_t nCopy = std::min(static_cast<size_t>(nCount), m_buffer.size() - m_nCur);
      std::memcpy(m_buffer.data() + m_nCur, pIn, nCopy);
      m_nCur += nCopy;
      pIn += nCopy;
      nCount -= static_cast<UINT>(nCopy);
   }
}

void CArchive::Flush()
{
   if (!IsStoring() || m_nCur == 0)
      return;
   const size_t nBytes = m_nCur;
   // Emptied before the file call, so that if the write throws, the destructor does not send the
   // same bytes again.
   m_nCur = 0;
   m_pFile->Write(m_buffer.data(), static_cast<UINT>(nBytes));
}

void CArchive::Close()
{
   if (!m_pFile)
      return;
   Flush();
   m_pFile = nullptr;
}

void CArchive::Abort()
{
   // Discards stored bytes that were not flushed; with the file pointer cleared as well, the
   // destructor writes nothing and later reads and writes fail.
   m_nCur = m_nMax = 0;
   m_pFile = nullptr;
}

// nBytes must be at most 4, the size of the local array. Building from the last byte down gives
// the same value on any processor: bytes 2C 01 yield 0x01, then 0x01 << 8 | 0x2C = 300.
UINT CArchive::ReadUnsigned(UINT nBytes)
{
   BYTE bytes[4] = {};
   ReadExact(bytes, nBytes);
   UINT nValue = 0;
   for (UINT i = nBytes; i > 0; --i)
      nValue = nValue << 8 | bytes[i - 1];
   return nValue;
}

void CArchive::WriteUnsigned(UINT nValue, UINT nBytes)
{
   BYTE bytes[4];
   for (UINT i = 0; i < nBytes; ++i)
      bytes[i] = static_cast<BYTE>(nValue >> (8 * i));
   Write(bytes, nBytes);
}

CArchive& CArchive::operator<<(BYTE by)
{
   WriteUnsigned(by, 1);
   return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
   WriteUnsigned(w, 2);
   return *this;
}

CArchive& CArchive::operator<<(int i)
{
   WriteUnsigned(static_cast<UINT>(i), 4);
   return *this;
}

CArchive& CArchive::operator<<(UINT u)
{
   WriteUnsigned(u, 4);
   return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
   by = static_cast<BYTE>(ReadUnsigned(1));
   return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
   w = static_cast<WORD>(ReadUnsigned(2));
   return *this;
}

CArchive& CArchive::operator>>(int& i)
{
   i = static_cast<int>(ReadUnsigned(4));
   return *this;
}

CArchive& CArchive::operator>>(UINT& u)
{
   u = ReadUnsigned(4);
   return *this;
}

#ifdef _WIN32
CArchive& CArchive::operator>>(LONG& l)
{
   l = static_cast<LONG>(ReadUnsigned(4));
   return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
   dw = ReadUnsigned(4);
   return *this;
}
#endif

void CArchive::WriteCount(DWORD nCount)
{
   // 0xFFFF itself takes the long form, since as 16 bits it would read back as the escape: 65535
   // becomes FF FF, then FF FF 00 00.
   if (nCount < kWordEscape)
   {
      *this << static_cast<WORD>(nCount);
      return;
   }
   *this << kWordEscape << static_cast<UINT>(nCount);
}

DWORD CArchive::ReadCount()
{
   WORD wCount;
   *this >> wCount;
   if (wCount != kWordEscape)
      return wCount;
   UINT nCount;
   *this >> nCount;
   return nCount;
}

void CArchive::WriteLength(DWORD nLength)
{
   if (nLength < kByteEscape)
   {
      *this << static_cast<BYTE>(nLength);
      return;
   }
   *this << kByteEscape;
   // 0xFFFE is excluded too, as it would read back as the Unicode mark. A length of 300 is stored
   // as FF 2C 01, and 65534 as FF FF FF FE FF 00 00.
   if (nLength < kUnicodeMark)
   {
      *this << static_cast<WORD>(nLength);
      return;
   }
   *this << kWordEscape << static_cast<UINT>(nLength);
}

// After the Unicode mark the length follows in the same escaped form; a second
// mark there is taken as a length, as the form's original readers do.
DWORD CArchive::ReadLength(bool& bUnicode)
{
   bUnicode = false;
   BYTE byLength;
   *this >> byLength;
   if (byLength < kByteEscape)
      return byLength;
   WORD wLength;
   *this >> wLength;
   if (wLength == kUnicodeMark)
   {
      bUnicode = true;
      *this >> byLength;
      if (byLength < kByteEscape)
         return byLength;
      *this >> wLength;
   }
   if (wLength < kWordEscape)
      return wLength;
   UINT nLength;
   *this >> nLength;
   return nLength;
}

// "Ab" becomes FF FE FF, 02, 41 00, 62 00. The mark is written even for an empty text, which is
// stored as FF FE FF 00.
CArchive& CArchive::operator<<(const CString& str)
{
   *this << kByteEscape << kUnicodeMark;
   const DWORD nLength = static_cast<DWORD>(str.GetLength());
   WriteLength(nLength);
   for (DWORD i = 0; i < nLength; ++i)
      *this << static_cast<WORD>(str[static_cast<int>(i)]);
   return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
   bool bUnicode = false;
   const DWORD nLength = ReadLength(bUnicode);
   if (bUnicode)
   {
      CString::Storage text;
      std::vector<BYTE> bytes;
      for (DWORD nDone = 0; nDone < nLength;)
      {
         const DWORD nChunk = std::min(nLength - nDone, kReadChunk);
         bytes.resize(nChunk * 2);
         ReadExact(bytes.data(), nChunk * 2);
         for (DWORD i = 0; i < nChunk; ++i)
            text += static_cast<TCHAR>(bytes[2 * i] | bytes[2 * i + 1] << 8);
         nDone += nChunk;
      }
      str = CString(text.c_str(), static_cast<int>(text.size()));
      return *this;
   }
   std::string bytes;
   for (DWORD nDone = 0; nDone < nLength;)
   {
      const DWORD nChunk = std::min(nLength - nDone, kReadChunk);
      bytes.resize(bytes.size() + nChunk);
      ReadExact(&bytes[bytes.size() - nChunk], nChunk);
      nDone += nChunk;
   }
   str = AfxAnsiToUtf16(bytes.data(), static_cast<int>(bytes.size()));
   return *this;
}
