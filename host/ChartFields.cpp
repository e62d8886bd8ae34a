// Setting a chart's fields by member name from the command line, through the field table.
#include "ChartFields.h"

#include "HostPath.h"
#include "extension/CQuillonExtension.h"

bool ApplyFieldAssignment(CQuillonExtension& chart, const CString& strAssignment, CString& strError)
{
   const int nEquals = strAssignment.Find(L'=');
   if (nEquals <= 0)
   {
      strError = _T("not FIELD=VALUE: ") + strAssignment;
      return false;
   }
   const bool bAppend = strAssignment[nEquals - 1] == L'+';
   const CString strName = strAssignment.Left(bAppend ? nEquals - 1 : nEquals);
   const CFieldEntry* pField = FindFieldEntry(strName);
   if (pField == nullptr || !pField->IsStored())
   {
      strError = _T("no such field: ") + strName;
      return false;
   }
   // A file is kept in the absolute Windows form the module opens it by.
   CString strValue = strAssignment.Mid(nEquals + 1);
   if (pField->bFileName)
      strValue = GetAbsoluteWindowsPath(strValue);
   if (!(bAppend ? pField->AppendValue(chart, strValue) : pField->ParseValue(chart, strValue)))
   {
      strError = _T("bad value for ") + strAssignment;
      return false;
   }
   return true;
}
