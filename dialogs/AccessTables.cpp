// The Data page's Access table list: filled from the database's catalogue, keeping the author's choice.
#include "DataPage.h"
#include "Tables.h"

#include "codegen/AccessDatabase.h"

#include "afx/core/afxmsg.h"
#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"

namespace
{
// Saved queries and system tables are not offered.
const TCHAR kTableType[] = _T("'TABLE'");

void AddTables(CComboBox& combo, const CString& strFileName)
{
   CDatabase db;
   if (!OpenAccessDatabase(db, strFileName))
      return;
   CTables tables(&db);
   tables.m_strTypeParam = kTableType;
   if (!tables.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
      return;
   for (; !tables.IsEOF(); tables.MoveNext())
      combo.AddString(tables.m_strTableName);
   tables.Close();
}

// The entry with that name, compared without regard to case; else the first one.
int FindTable(const CComboBox& combo, const CString& strTable)
{
   const int nCount = combo.GetCount();
   for (int nIndex = 0; nIndex < nCount; ++nIndex)
   {
      CString strEntry;
      combo.GetLBText(nIndex, strEntry);
      if (strEntry.CompareNoCase(strTable) == 0)
         return nIndex;
   }
   return 0;
}
}  // namespace

void CDataPage::ListAccessTables()
{
   m_comboAccessTable.ResetContent();
   // Without a file there is nothing to list, and the stored choice stays.
   if (m_strFileName.IsEmpty() || !PathExists(m_strFileName, FALSE))
      return;
   try
   {
      AddTables(m_comboAccessTable, m_strFileName);
   }
   catch (CDBException* e)
   {
      AfxMessageBox(e->GetMessageText(), MB_ICONEXCLAMATION);
      e->Delete();
   }
   m_comboAccessTable.SetCurSel(FindTable(m_comboAccessTable, m_strAccessTable));
   OnSelChangeTable();
}

void CDataPage::OnSelChangeTable()
{
   const int nIndex = m_comboAccessTable.GetCurSel();
   if (nIndex != CB_ERR)
      m_comboAccessTable.GetLBText(nIndex, m_strAccessTable);
}
