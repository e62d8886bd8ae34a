// CAtomicFile: the temporary file beside the target and its rename (see AtomicFile.h).
#include "host/output/AtomicFile.h"

#include "afx/core/afxfileio.h"

#include <cerrno>

CAtomicFile::CAtomicFile(const CString& strTarget, Durability nDurability)
   : m_strTemp(GetTempPath(strTarget)), m_nDurability(nDurability)
{
   // Wine truncates a file it creates in place of any old one, a new one too, and ext4 then
   // writes the file out whole when it is closed: the temporary file is opened as it is, and
   // emptied only when a killed writer left one.
   auto open = [this, &strTarget](UINT nFlags)
   {
      CFileException e;
      if (!Open(m_strTemp, modeCreate | modeWrite | typeBinary | nFlags, &e))
         AfxThrowFileException(e.m_cause, e.m_lOsError, strTarget);
   };
   open(modeNoTruncate);
   if (GetLength() != 0)
   {
      Close();
      open(0);
   }
   // Errors name the file the user asked for, not the temporary one.
   m_strFileName = strTarget;
}

CAtomicFile::~CAtomicFile()
{
   if (!m_bCommitted)
      Discard();
}

CString CAtomicFile::GetTempPath(const CString& strTarget)
{
   return strTarget + _T(".partial");
}

void CAtomicFile::Seal()
{
   if (m_bSealed)
      return;
   if (m_nDurability == durableOnDisk)
      Flush();
   Close();
   m_bSealed = true;
}

void CAtomicFile::Commit()
{
   Seal();
   if (AfxOsReplaceFile(m_strTemp, m_strFileName) != 0)
      ThrowOsError(errno);
   m_bCommitted = true;
}

void CAtomicFile::Discard()
{
   Abort();
   AfxOsRemoveFile(m_strTemp);
}

CAtomicFile& CAtomicFileSet::Add(const CString& strTarget)
{
   m_arrFiles.push_back(std::make_unique<CAtomicFile>(strTarget, m_nDurability));
   return *m_arrFiles.back();
}

ULONGLONG CAtomicFileSet::GetLength() const
{
   ULONGLONG nBytes = 0;
   for (const std::unique_ptr<CAtomicFile>& pFile : m_arrFiles)
      nBytes += pFile->GetLength();
   return nBytes;
}

void CAtomicFileSet::CommitAll()
{
   for (const std::unique_ptr<CAtomicFile>& pFile : m_arrFiles)
      pFile->Seal();
   for (const std::unique_ptr<CAtomicFile>& pFile : m_arrFiles)
      pFile->Commit();
}
