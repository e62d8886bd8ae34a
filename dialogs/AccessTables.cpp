// The Data page's Access table list: filled from the database's catalogue, keeping the author's choice.
#include "DataPage.h"
#include "PathExists.h"

#include "codegen/AccessDatabase.h"
#include "res/DataDialogsIds.h"

#include "afx/core/afxmsg.h"
#include "afx/db/CDBException.h"

namespace
{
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
   CStringArray arrTables;
   try
   {
      ReadAccessTableNames(m_strFileName, arrTables);
   }
   catch (CDBException* e)
   {
      AfxMessageBox(e->GetMessageText(), MB_ICONEXCLAMATION, GetDlgItem(IDC_DATA_FILENAME)->GetSafeHwnd());
      e->Delete();
   }
   // The tables listed before an error are offered all the same.
   for (int i = 0; i < arrTables.GetSize(); ++i)
      m_comboAccessTable.AddString(arrTables[i]);
   m_comboAccessTable.SetCurSel(FindTable(m_comboAccessTable, m_strAccessTable));
   OnSelChangeTable();
}

void CDataPage::OnSelChangeTable()
{
   const int nIndex = m_comboAccessTable.GetCurSel();
   if (nIndex != CB_ERR)
      m_comboAccessTable.GetLBText(nIndex, m_strAccessTable);
}
