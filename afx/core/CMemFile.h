// CMemFile: a CFile held in memory, either a growing buffer of its own or a caller's bytes.
#pragma once

#include "CFile.h"

#include <vector>

class CMemFile : public CFile
{
public:
   CMemFile() = default;
   // Reads the caller's bytes, which must outlive the file; writing is refused.
   CMemFile(const BYTE* pBuffer, UINT nBufferSize);

   void Attach(const BYTE* pBuffer, UINT nBufferSize);

   // A memory file is never opened by name.
   BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
   UINT Read(void* pBuffer, UINT nCount) override;
   void Write(const void* pBuffer, UINT nCount) override;
   ULONGLONG Seek(LONGLONG lOffset, UINT nFrom) override;
   ULONGLONG GetPosition() const override { return m_nPosition; }
   ULONGLONG GetLength() const override { return m_nLength; }
   void Flush() override {}
   void Close() override;
   void Abort() override { Close(); }

private:
   const BYTE* Data() const { return m_pAttached ? m_pAttached : m_data.data(); }

   std::vector<BYTE> m_data;
   const BYTE* m_pAttached = nullptr;
   size_t m_nLength = 0;
   size_t m_nPosition = 0;
};
