// ReadAccessTable: the values of one table of a local Access database, row after row.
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
// Copies a whole table into one flat list of strings, appending each row's fields in column order.
// The column count is stored beside the list, so with 3 columns and a list that started empty, row
// 2, column 1, both counted from 0, is at index 2 * 3 + 1 = 7.
void AddRow(const CRecordset& rs, CStringArray& arrValues)
{
   for (short i = 0; i < rs.GetODBCFieldCount(); ++i)
   {
      CString strValue;
      rs.GetFieldValue(i, strValue);
      arrValues.Add(strValue);
   }
}
}  // namespace

BOOL ReadAccessTable(const CString& strPath, const CString& strTable, CTableValues& values)
{
   // Lives outside the try block so the handlers can fall through to the return: FALSE if
   // connecting threw, TRUE if a later step did.
   BOOL bOpened = FALSE;
   try
   {
      CDatabase db;
      bOpened = OpenAccessDatabase(db, strPath);
      if (!bOpened)
         return FALSE;
      CRecordset rs(&db);
      rs.Open(CRecordset::snapshot, _T("SELECT * FROM ") + QuoteAccessIdentifier(strTable), CRecordset::none);
      values.nColumns = rs.GetODBCFieldCount();
      for (; !rs.IsEOF(); rs.MoveNext())
         AddRow(rs, values.arrValues);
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
