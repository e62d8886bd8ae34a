// Chart records in files (see RecordFile.h).
#include "RecordFile.h"

#include "afx/core/CArchive.h"
#include "afx/core/CFile.h"
#include "afx/core/afxexcept.h"
#include "extension/CQuillonExtension.h"

namespace
{
bool SerializeRecord(CQuillonExtension& chart, const CString& strPath, bool bStoring, CString& strError)
{
   const UINT nOpenFlags = bStoring ? CFile::modeCreate | CFile::modeWrite | CFile::typeBinary
                                    : CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary;
   try
   {
      CFile file(strPath, nOpenFlags);
      CArchive ar(&file, bStoring ? CArchive::store : CArchive::load);
      chart.Serialize(ar);
      ar.Close();
      file.Close();
      return true;
   }
   catch (CException* e)
   {
      TCHAR szMessage[512] = {0};
      e->GetErrorMessage(szMessage, 512);
      e->Delete();
      // File and archive errors name their file already.
      const CString strMessage(szMessage);
      strError = strMessage.Find(strPath) == 0 ? strMessage : strPath + _T(": ") + strMessage;
      return false;
   }
}
}

bool LoadRecord(CQuillonExtension& chart, const CString& strPath, CString& strError)
{
   return SerializeRecord(chart, strPath, false, strError);
}

bool StoreRecord(CQuillonExtension& chart, const CString& strPath, CString& strError)
{
   return SerializeRecord(chart, strPath, true, strError);
}
