// RFX_Text: the current row's next output column into a CString member.
#include "CFieldExchange.h"

#include "CRecordset.h"

void RFX_Text(CFieldExchange* pFX, LPCTSTR, CString& strValue, int nMaxLength, int, short)
{
   if (pFX->m_nFieldType != CFieldExchange::outputColumn)
      return;
   pFX->m_rs.GetFieldValue(pFX->m_nColumn++, strValue);
   if (strValue.GetLength() > nMaxLength)
      strValue = strValue.Left(nMaxLength);
}
