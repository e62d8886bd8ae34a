// CDataPage: the Properties sheet's Data page, the data source with its inputs and the list of data sets.
#pragma once

#include "PageExchange.h"

#include "extension/ChartSettings.h"

#include "afx/win/CPropertyPage.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctrls.h"

// The page edits the data settings of its own copy of the chart's settings.
class CDataPage : public CPropertyPage, public CChartSettings
{
public:
   CDataPage();
   ~CDataPage() override;

   CListCtrl m_listDataSets;
   CComboBox m_comboAccessTable;

   // The page's exchange with its controls, one row per chart setting it edits, in order.
   static CExchangeRows GetExchangeRows();

   // Refills the table list from the database m_strFileName and chooses m_strAccessTable
   // again, or the first table when the database no longer has it.
   void ListAccessTables();
   void OnSelChangeTable();

   // Enter and Delete in the list of data sets edit and delete the selected one.
   BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
   BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
   void DoDataExchange(CDataExchange* pDX) override;
   BOOL OnInitDialog() override;
   // Turns the list's rows back into data set lines.
   void OnOK() override;

   void OnBrowse();
   void OnSelChangeDataSource();
   void OnKillFocusFileName();
   void OnAdd();
   void OnEdit();
   void OnDelete();
   void OnMoveUp();
   void OnMoveDown();
   void OnDblClkDataSets(NMHDR* pNMHDR, LRESULT* pResult);

   DECLARE_MESSAGE_MAP()

private:
   // Shows the inputs that the chosen data source needs and hides the others.
   void ShowSourceControls();
   // Refills the table list when the chosen data source reads a table.
   void ListSourceTables();
   void ShowControl(int nID, BOOL bShow);
   int GetSelectedRow() const;
   // A row's cells from column 0 on, one per field of a data set line.
   void InsertRow(int nRow, const CString* pFields);
   void GetRow(int nRow, CString* pFields) const;
   // Moves row nRow to nNewRow, where it stays selected so that it can be moved on.
   void MoveRow(int nRow, int nNewRow);
};

// Sizes every column to the wider of its content and its heading, at least 10 pixels.
void AutoSizeColumns(CListCtrl* pList);
