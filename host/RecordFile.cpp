// Chart records in files (see RecordFile.h).
#include "RecordFile.h"

#include "AtomicFile.h"
#include "HostOutput.h"

#include "afx/core/CArchive.h"
#include "afx/core/CFile.h"
#include "afx/core/afxexcept.h"
#include "extension/CQuillonExtension.h"

namespace
{
// One path serves both directions: nMode alone decides whether the chart's fields are read from
// the file or written to it.
void Serialize(CQuillonExtension& chart, CFile& file, UINT nMode)
{
   CArchive ar(&file, nMode);
   chart.Serialize(ar);
   // Closing hands the archive's buffered bytes to the file, so it has to come before the caller
   // closes or commits that file.
   ar.Close();
}
}

bool LoadRecord(CQuillonExtension& chart, const CString& strPath, CString& strError)
{
   try
   {
      CFile file(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
      Serialize(chart, file, CArchive::load);
      file.Close();
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strPath);
      return false;
   }
}

bool StoreRecord(CQuillonExtension& chart, const CString& strPath, CString& strError)
{
   try
   {
      CAtomicFile file(strPath);
      Serialize(chart, file, CArchive::store);
      // Reached only when the whole chart went through Serialize; an exception jumps past it to
      // the handler below.
      file.Commit();
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strPath);
      return false;
   }
}
