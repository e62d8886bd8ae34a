// CDataPage: source inputs shown by data source, file browsing, the data set list and its editing.
#include "DataPage.h"

#include "DataSetDialog.h"
#include "HelpManual.h"

#include "extension/DataSources.h"
#include "extension/NamedColors.h"
#include "extension/ValueText.h"
#include "res/DataDialogsIds.h"

#include "afx/win/CDataExchange.h"
#include "afx/win/afxdlgs.h"

#include <algorithm>
#include <iterator>

namespace
{
// The shared places of the page and the inputs of a source that show them.
struct CInputControl
{
   int nID;
   // Bit set of the kInput flags; the control is shown when it shares at least one bit with the
   // chosen source's inputs.
   unsigned nInputs;
};

// The label of the file name and of the URL is set between these two groups.
const CInputControl kPathControls[] = {
   {IDC_DATA_FILENAME, kInputFile},
   {IDC_DATA_BROWSE, kInputFile},
   {IDC_DATA_FILENAME_LABEL, kInputFile | kInputUrl},
   {IDC_DATA_URL, kInputUrl},
};
const CInputControl kOtherControls[] = {
   {IDC_DATA_SEPARATOR, kInputSeparator},
   {IDC_DATA_SEPARATOR_LABEL, kInputSeparator},
   {IDC_DATA_MYSQL_SERVER, kInputMySql},
   {IDC_DATA_MYSQL_DATABASE, kInputMySql},
   {IDC_DATA_MYSQL_USER, kInputMySql},
   {IDC_DATA_MYSQL_PASSWORD, kInputMySql},
   {IDC_DATA_MYSQL_TABLE, kInputMySql},
   {IDC_DATA_MYSQL_FILTER, kInputMySql},
   {IDC_DATA_MYSQL_SERVER_LABEL, kInputMySql},
   {IDC_DATA_MYSQL_DATABASE_LABEL, kInputMySql},
   {IDC_DATA_MYSQL_USER_LABEL, kInputMySql},
   {IDC_DATA_MYSQL_PASSWORD_LABEL, kInputMySql},
   {IDC_DATA_MYSQL_TABLE_LABEL, kInputMySql},
   {IDC_DATA_MYSQL_FILTER_LABEL, kInputMySql},
   {IDC_DATA_TABLE, kInputTable},
   {IDC_DATA_TABLE_LABEL, kInputTable},
};

const TCHAR kFileNameLabel[] = _T("Filename:");
const TCHAR kUrlLabel[] = _T("URL:");

// The list's columns, one per field of a data set line.
const int kFieldCount = kDataSetFieldCount;
// The index is at once the list column and the EDataSetField value, so the headings must stay in
// that enumeration's order.
const LPCTSTR kColumnHeadings[kFieldCount] = {_T("Title"), _T("Column"), _T("Fill"), _T("Alpha"), _T("Stroke")};

// A new data set: light grey fill, opaque, darker grey stroke.
const COLORREF kNewFill = 0xC0C0C0;
// In both greys the three bytes are equal, so COLORREF's blue-green-red order makes no difference
// here.
const COLORREF kNewStroke = 0x808080;
const int kNewAlpha = 255;

const int kMinColumnWidth = 10;

// The folder part of a file name, with its last separator; empty for a bare name.
CString GetFolder(const CString& strFileName)
{
   const int nSeparator = std::max(strFileName.ReverseFind(_T('\\')), strFileName.ReverseFind(_T('/')));
   return strFileName.Left(nSeparator + 1);
}

// The colour a picker shows for a data set's colour field: its #RRGGBB or the colour it names.
// Any other text (a style sheet's rgb(), say) shows as no colour rather than as a colour it
// does not mean.
COLORREF ShownColor(const CString& strField)
{
   const COLORREF clr = HexToColor(strField);
   const bool bMeant = ColorToHex(clr).CompareNoCase(strField) == 0 || FindNamedColor(strField) != nullptr;
   return bMeant ? clr : CLR_DEFAULT;
}

// The row's fields as the Data set dialog left them.
void GetDialogFields(const CDataSetDialog& dlg, CString* pFields)
{
   pFields[kDataSetTitle] = dlg.m_strLegend;
   pFields[kDataSetColumn] = dlg.m_strColumn;
   pFields[kDataSetFill] = ColorToHex(dlg.m_clrFill);
   pFields[kDataSetAlpha] = IntToString(dlg.m_nAlpha);
   pFields[kDataSetStroke] = ColorToHex(dlg.m_clrStroke);
}

typedef CChartSettings S;

// Each control object is bound before the first exchange that needs it.
constexpr CExchangeRow kExchangeRows[] = {
   RowControl<&CDataPage::m_listDataSets>(IDC_DATA_SETS),
   RowControl<&CDataPage::m_comboAccessTable>(IDC_DATA_TABLE),
   RowCBIndex(IDC_DATA_SOURCE, &S::m_nDataSource),
   RowText(IDC_DATA_FILENAME, &S::m_strFileName),
   RowText(IDC_DATA_MYSQL_DATABASE, &S::m_strMySqlDatabase),
   RowText(IDC_DATA_MYSQL_PASSWORD, &S::m_strMySqlPassword),
   RowText(IDC_DATA_MYSQL_SERVER, &S::m_strMySqlServer),
   RowText(IDC_DATA_MYSQL_TABLE, &S::m_strMySqlTable),
   RowText(IDC_DATA_MYSQL_USER, &S::m_strMySqlUser),
   RowText(IDC_DATA_URL, &S::m_strUrl),
   RowText(IDC_DATA_SEPARATOR, &S::m_strSeparator),
   RowText(IDC_DATA_XCOLUMN, &S::m_strXColumn),
   RowText(IDC_DATA_MYSQL_FILTER, &S::m_strMySqlFilter),
   // The table list is refilled from the database as the file and the source change, and
   // the list of data sets is the page's only copy of them while it is open.
   RowBySelection(IDC_DATA_TABLE, &S::m_strAccessTable),
   RowByListItems(IDC_DATA_SETS, &S::m_arrDataSets),
};
static_assert(RowsInExchangeOrder(kExchangeRows), "one row per setting, each picker bound before its colour");
}  // namespace

BEGIN_MESSAGE_MAP(CDataPage, CPropertyPage)
   ON_BN_CLICKED(IDC_DATA_BROWSE, OnBrowse)
   ON_CBN_SELCHANGE(IDC_DATA_SOURCE, OnSelChangeDataSource)
   ON_EN_KILLFOCUS(IDC_DATA_FILENAME, OnKillFocusFileName)
   ON_CBN_SELCHANGE(IDC_DATA_TABLE, OnSelChangeTable)
   ON_BN_CLICKED(IDC_DATA_ADD, OnAdd)
   ON_BN_CLICKED(IDC_DATA_EDIT, OnEdit)
   ON_BN_CLICKED(IDC_DATA_DELETE, OnDelete)
   ON_BN_CLICKED(IDC_DATA_MOVE_UP, OnMoveUp)
   ON_BN_CLICKED(IDC_DATA_MOVE_DOWN, OnMoveDown)
   ON_NOTIFY(NM_DBLCLK, IDC_DATA_SETS, OnDblClkDataSets)
END_MESSAGE_MAP()

CDataPage::CDataPage() : CPropertyPage(IDD_DATA_PAGE) {}

CDataPage::~CDataPage() = default;

// The sheet sends PSN_HELP when its Help button is pressed. The base class must still get the
// notification, because it turns others, such as PSN_APPLY, into calls like OnOK.
BOOL CDataPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
   if (pHeader != nullptr && pHeader->code == static_cast<UINT>(PSN_HELP))
      OpenHelpFile();
   return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

CExchangeRows CDataPage::GetExchangeRows()
{
   return {std::begin(kExchangeRows), std::end(kExchangeRows)};
}

void CDataPage::DoDataExchange(CDataExchange* pDX)
{
   CPropertyPage::DoDataExchange(pDX);
   RunExchangeRows(pDX, *this, GetExchangeRows());
}

BOOL CDataPage::OnInitDialog()
{
   // The base call attaches the list and the table combo through DoDataExchange, so it has to
   // precede every use of them below.
   CPropertyPage::OnInitDialog();
   ShowSourceControls();
   ListSourceTables();

   // Columns come before rows, because InsertRow fills the cells by column number.
   for (int nCol = 0; nCol < kFieldCount; ++nCol)
      m_listDataSets.InsertColumn(nCol, kColumnHeadings[nCol], LVCFMT_LEFT);
   m_listDataSets.SetExtendedStyle(m_listDataSets.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

   for (int nRow = 0; nRow < m_arrDataSets.GetSize(); ++nRow)
   {
      CString arrFields[kFieldCount];
      for (int nField = 0; nField < kFieldCount; ++nField)
         arrFields[nField] = GetDataSetField(m_arrDataSets[nRow], static_cast<EDataSetField>(nField));
      InsertRow(nRow, arrFields);
   }
   // Sized after the rows are in, since the widths depend on the cells' content.
   AutoSizeColumns(&m_listDataSets);
   return TRUE;
}

// Until this point added, edited, moved and deleted rows exist only in the list control, so Cancel
// leaves m_arrDataSets as it was. The array is rebuilt from nothing in the list's current order.
void CDataPage::OnOK()
{
   m_arrDataSets.RemoveAll();
   const int nRows = m_listDataSets.GetItemCount();
   for (int nRow = 0; nRow < nRows; ++nRow)
   {
      CString arrFields[kFieldCount];
      GetRow(nRow, arrFields);
      // Field 0 goes in without a separator before it; an empty field still gets its own, so the
      // fields after it keep their places. Five fields give four separators.
      CString strLine = arrFields[0];
      for (int nField = 1; nField < kFieldCount; ++nField)
      {
         strLine += kDataSetSeparator;
         strLine += arrFields[nField];
      }
      m_arrDataSets.Add(strLine);
   }
   CPropertyPage::OnOK();
}

void CDataPage::ShowSourceControls()
{
   const unsigned nInputs = GetDataInputs(m_nDataSource);
   for (const CInputControl& control : kPathControls)
      ShowControl(control.nID, (control.nInputs & nInputs) != 0);
   // One label serves both inputs: it reads "URL:" for a source with kInputUrl and "Filename:" for
   // the rest, even where it is hidden.
   GetDlgItem(IDC_DATA_FILENAME_LABEL)->SetWindowText((nInputs & kInputUrl) != 0 ? kUrlLabel : kFileNameLabel);
   for (const CInputControl& control : kOtherControls)
      ShowControl(control.nID, (control.nInputs & nInputs) != 0);
}

void CDataPage::ListSourceTables()
{
   if (GetDataInputs(m_nDataSource) & kInputTable)
      ListAccessTables();
}

void CDataPage::ShowControl(int nID, BOOL bShow)
{
   // nID must be a control of this page's template, since the window is used directly.
   GetDlgItem(nID)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDataPage::OnSelChangeDataSource()
{
   // Reads the new source into m_nDataSource, which both calls below depend on, together with a
   // file name typed but not yet stored.
   UpdateData(TRUE);
   ShowSourceControls();
   ListSourceTables();
}

// A name typed rather than browsed is read when the author leaves the box, so that the table
// list is the named file's before OK stores a table; leaving it unchanged reads nothing again.
void CDataPage::OnKillFocusFileName()
{
   const CString strFileName = GetDlgItem(IDC_DATA_FILENAME)->GetWindowText();
   if (strFileName == m_strFileName)
      return;
   m_strFileName = strFileName;
   ListSourceTables();
}

// The dialog opens in the folder of the file named in the box, typed or chosen before. The
// host's working directory stays where it was, wherever the author went: a host may save to a
// relative path afterwards.
void CDataPage::OnBrowse()
{
   const CBrowseFilter& filter = GetBrowseFilter(m_nDataSource);
   CFileDialog dlg(TRUE, filter.pszExtension, filter.pszFileName, OFN_HIDEREADONLY | OFN_NOVALIDATE | OFN_NOCHANGEDIR,
                   filter.pszFilter, this);
   const CString strFolder = GetFolder(GetDlgItem(IDC_DATA_FILENAME)->GetWindowText());
   if (!strFolder.IsEmpty())
      dlg.m_ofn.lpstrInitialDir = strFolder;
   if (dlg.DoModal() != IDOK)
      return;
   UpdateData(TRUE);
   m_strFileName = dlg.GetPathName();
   UpdateData(FALSE);
   ListSourceTables();
}

void CDataPage::OnAdd()
{
   CDataSetDialog dlg;
   dlg.m_clrFill = kNewFill;
   dlg.m_clrStroke = kNewStroke;
   dlg.m_nAlpha = kNewAlpha;
   if (dlg.DoModal() != IDOK)
      return;
   CString arrFields[kFieldCount];
   GetDialogFields(dlg, arrFields);
   InsertRow(m_listDataSets.GetItemCount(), arrFields);
   AutoSizeColumns(&m_listDataSets);
}

void CDataPage::OnEdit()
{
   const int nRow = GetSelectedRow();
   if (nRow < 0)
      return;
   CString arrFields[kFieldCount];
   GetRow(nRow, arrFields);
   CDataSetDialog dlg;
   dlg.m_strLegend = arrFields[kDataSetTitle];
   dlg.m_strColumn = arrFields[kDataSetColumn];
   dlg.m_clrFill = ShownColor(arrFields[kDataSetFill]);
   dlg.m_nAlpha = ReadInt(arrFields[kDataSetAlpha]);
   dlg.m_clrStroke = ShownColor(arrFields[kDataSetStroke]);
   const COLORREF clrFillShown = dlg.m_clrFill;
   const COLORREF clrStrokeShown = dlg.m_clrStroke;
   if (dlg.DoModal() != IDOK)
      return;
   const CString strFillStored = arrFields[kDataSetFill];
   const CString strStrokeStored = arrFields[kDataSetStroke];
   GetDialogFields(dlg, arrFields);
   // A colour the author did not change keeps its text as stored, in whatever form.
   if (dlg.m_clrFill == clrFillShown)
      arrFields[kDataSetFill] = strFillStored;
   if (dlg.m_clrStroke == clrStrokeShown)
      arrFields[kDataSetStroke] = strStrokeStored;
   for (int nField = 0; nField < kFieldCount; ++nField)
      m_listDataSets.SetItemText(nRow, nField, arrFields[nField]);
   AutoSizeColumns(&m_listDataSets);
}

void CDataPage::OnDelete()
{
   const int nRow = GetSelectedRow();
   if (nRow < 0)
      return;
   m_listDataSets.DeleteItem(nRow);
   AutoSizeColumns(&m_listDataSets);
}

void CDataPage::OnMoveUp()
{
   const int nRow = GetSelectedRow();
   if (nRow <= 0)
      return;
   MoveRow(nRow, nRow - 1);
}

void CDataPage::OnMoveDown()
{
   const int nRow = GetSelectedRow();
   // With three rows the last index is 2, so rows 0 and 1 can move and row 2 cannot.
   if (nRow < 0 || nRow >= m_listDataSets.GetItemCount() - 1)
      return;
   MoveRow(nRow, nRow + 1);
}

void CDataPage::OnDblClkDataSets(NMHDR*, LRESULT* pResult)
{
   OnEdit();
   *pResult = 0;
}

// The sheet would take Enter for its OK button before the list saw it; the list keeps it, and
// Delete, for the row it has selected.
BOOL CDataPage::PreTranslateMessage(MSG* pMsg)
{
   if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_listDataSets.m_hWnd)
   {
      if (pMsg->wParam == VK_RETURN)
      {
         OnEdit();
         return TRUE;
      }
      if (pMsg->wParam == VK_DELETE)
      {
         OnDelete();
         return TRUE;
      }
   }
   return CPropertyPage::PreTranslateMessage(pMsg);
}

int CDataPage::GetSelectedRow() const
{
   // Starting at -1 includes row 0 in the search; with several rows selected the first one is
   // returned.
   return m_listDataSets.GetNextItem(-1, LVNI_SELECTED);
}

void CDataPage::InsertRow(int nRow, const CString* pFields)
{
   // Inserting creates the row with its first cell; the other cells can be set only once the row
   // exists.
   m_listDataSets.InsertItem(nRow, pFields[0]);
   for (int nField = 1; nField < kFieldCount; ++nField)
      m_listDataSets.SetItemText(nRow, nField, pFields[nField]);
}

void CDataPage::GetRow(int nRow, CString* pFields) const
{
   for (int nField = 0; nField < kFieldCount; ++nField)
      pFields[nField] = m_listDataSets.GetItemText(nRow, nField);
}

void CDataPage::MoveRow(int nRow, int nNewRow)
{
   CString arrFields[kFieldCount];
   GetRow(nRow, arrFields);
   m_listDataSets.DeleteItem(nRow);
   InsertRow(nNewRow, arrFields);
   const UINT nState = LVIS_SELECTED | LVIS_FOCUSED;
   m_listDataSets.SetItemState(nNewRow, nState, nState);
   m_listDataSets.EnsureVisible(nNewRow, FALSE);
}

void AutoSizeColumns(CListCtrl* pList)
{
   pList->SendMessage(WM_SETREDRAW, FALSE);
   CHeaderCtrl* pHeader = pList->GetHeaderCtrl();
   const int nColumns = pHeader != nullptr ? pHeader->GetItemCount() : 0;
   for (int nCol = 0; nCol < nColumns; ++nCol)
   {
      pList->SetColumnWidth(nCol, LVSCW_AUTOSIZE);
      const int nContent = pList->GetColumnWidth(nCol);
      pList->SetColumnWidth(nCol, LVSCW_AUTOSIZE_USEHEADER);
      // Wine's list sizes a heading a few pixels narrower than its header draws it, which
      // cuts the heading short ("Tit..."): the header's own measure of the text is taken too.
      const int nHeading = std::max(pList->GetColumnWidth(nCol), pHeader->GetItemTextFitWidth(nCol));
      pList->SetColumnWidth(nCol, std::max({nContent, nHeading, kMinColumnWidth}));
   }
   pList->SendMessage(WM_SETREDRAW, TRUE);
}
