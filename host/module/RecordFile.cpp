// Chart records in files (see RecordFile.h).
#include "host/module/RecordFile.h"

#include "host/output/AtomicFile.h"
#include "host/output/HostOutput.h"

#include "afx/core/CArchive.h"
#include "afx/core/CFile.h"
#include "afx/core/afxexcept.h"
#include "extension/CQuillonExtension.h"

namespace
{
// Moves a chart's record between the object and a file, with nMode choosing the direction. Closing
// the archive here flushes its buffer while an exception can still reach the caller, and before
// the file is committed, read back or closed. LoadRecord and StoreRecord turn such exceptions into
// text in strError; WriteRecord lets them pass.
void Serialize(CQuillonExtension& chart, CFile& file, UINT nMode)
{
   CArchive ar(&file, nMode);
   chart.Serialize(ar);
   ar.Close();
}
}

bool LoadRecord(CQuillonExtension& chart, const CString& strPath, CString& strError)
{
   // Declared outside the try block so that the handler can still use it: a record cut at 120
   // bytes is reported as stopping after byte 120.
   ULONGLONG nLength = 0;
   try
   {
      CFile file(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
      nLength = file.GetLength();
      Serialize(chart, file, CArchive::load);
      file.Close();
      return true;
   }
   catch (CArchiveException* e)
   {
      // The archive reads every byte before it runs out, so the end of the file is where
      // the record stops.
      const bool bCut = e->m_cause == CArchiveException::endOfFile;
      strError = ExceptionText(e, strPath);
      if (bCut)
         strError.AppendFormat(_T(" (the record stops after byte %u)"), static_cast<UINT>(nLength));
      return false;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strPath);
      return false;
   }
}

bool LoadRecordOrReport(CQuillonExtension& chart, const CGivenPath& record)
{
   CString strError;
   if (LoadRecord(chart, record.strPath, strError))
      return true;
   PrintError(NameAsGiven(strError, record));
   return false;
}

void WriteRecord(CQuillonExtension& chart, CFile& file)
{
   Serialize(chart, file, CArchive::store);
}

bool StoreRecord(CQuillonExtension& chart, const CString& strPath, CString& strError)
{
   try
   {
      CAtomicFile file(strPath);
      Serialize(chart, file, CArchive::store);
      // An exception while serializing skips this call, so a half-written record is not committed.
      file.Commit();
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strPath);
      return false;
   }
}
