// ReadAccessTable: the rows of one table of a local Access database as ";"-joined lines.
#include "LocalData.h"

#include "AccessDatabase.h"
#include "Escape.h"
#include "afx/core/afxmsg.h"
#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"
#include "afx/db/CRecordset.h"

#include <exception>

namespace
{
CString JoinRow(const CRecordset& rs)
{
   CString strRecord;
   for (short i = 0; i < rs.GetODBCFieldCount(); ++i)
   {
      CString strValue;
      rs.GetFieldValue(i, strValue);
      strRecord += strValue;
      strRecord += kAccessValueSeparator;
   }
   strRecord.TrimRight(kAccessValueSeparator);
   return strRecord;
}
}  // namespace

BOOL ReadAccessTable(const CString& strPath, const CString& strTable, CStringArray& arrLines)
{
   BOOL bOpened = FALSE;
   try
   {
      CDatabase db;
      bOpened = OpenAccessDatabase(db, strPath);
      if (!bOpened)
         return FALSE;
      CRecordset rs(&db);
      rs.Open(CRecordset::snapshot, _T("SELECT * FROM ") + QuoteAccessIdentifier(strTable), CRecordset::none);
      for (; !rs.IsEOF(); rs.MoveNext())
         arrLines.Add(JoinRow(rs));
   }
   catch (CDBException* e)
   {
      AfxMessageBox(e->GetMessageText(), MB_ICONEXCLAMATION);
      e->Delete();
   }
   catch (CException* e)
   {
      e->Delete();
   }
   catch (const std::exception&)
   {
   }
   return bOpened;
}
