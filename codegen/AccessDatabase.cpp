// An .mdb file opened through the Access driver, with a clear error when it fails, and its tables listed.
#include "AccessDatabase.h"

#include "Tables.h"

#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"

const TCHAR kAccessDriverName[] = _T("Microsoft Access Driver (*.mdb)");

namespace
{
LPCTSTR const kConnectFormat = _T("DRIVER={%s};DBQ=%s");
// Saved queries and system tables are not offered.
const TCHAR kTableType[] = _T("'TABLE'");
LPCTSTR const kCannotOpenFormat = _T("The file \"%s\" could not be opened as an Access database.");

// A value with a separator in it (or that starts like a braced one) goes in braces so that
// it stays one value, a closing brace inside doubled; any other value goes as it stands,
// since not every driver reads braces.
CString ConnectValue(const CString& strValue)
{
   if (strValue.Find(';') < 0 && strValue.Left(1) != _T("{"))
      return strValue;
   CString strBraced = strValue;
   strBraced.Replace(_T("}"), _T("}}"));
   return _T("{") + strBraced + _T("}");
}
}  // namespace

BOOL OpenAccessDatabase(CDatabase& db, const CString& strPath)
{
   CString strConnect;
   strConnect.Format(kConnectFormat, kAccessDriverName, static_cast<LPCTSTR>(ConnectValue(AccessDriverPath(strPath))));
   try
   {
      return db.OpenEx(strConnect, 0);
   }
   catch (CDBException* e)
   {
      if (!e->HasNoDiagnostics())
         throw;
      e->Delete();
   }
   CString strError;
   strError.Format(kCannotOpenFormat, static_cast<LPCTSTR>(strPath));
   AfxThrowDBException(strError);
}

BOOL ReadAccessTableNames(const CString& strPath, CStringArray& arrNames)
{
   CDatabase db;
   if (!OpenAccessDatabase(db, strPath))
      return FALSE;
   CTables tables(&db);
   tables.m_strTypeParam = kTableType;
   if (!tables.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
      return FALSE;
   for (; !tables.IsEOF(); tables.MoveNext())
      arrNames.Add(tables.m_strTableName);
   tables.Close();
   return TRUE;
}
