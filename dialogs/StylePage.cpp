// CStylePage: exchange of the chart's presentation settings, the font lists and the chart type's options.
#include "StylePage.h"

#include "HelpManual.h"

#include "codegen/ChartTypes.h"
#include "res/StylePageIds.h"

#include "afx/win/afxgdi.h"

#include <algorithm>
#include <iterator>

namespace
{
// The sizes offered by the three font size lists, in points.
const int kFontSizes[] = { 6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  16,  18,  20,  22,  24,  26,  28, 32,
                           36, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144, 152, 160 };

// The range is the field table's, which record set holds a value to as well.
void SetFieldRange(CSpinButtonCtrl& spin, int CChartSettings::*pMember)
{
   // The casts narrow to 16 bits, so both bounds in the field table must fit a short: a maximum of
   // 40000 would become -25536.
   const CFieldEntry& field = GetFieldEntry(pMember);
   spin.SetRange(static_cast<short>(field.nMin), static_cast<short>(field.nMax));
}

// Lets a list drop down as wide as its longest entry; the closed list keeps its width.
void FitDroppedWidth(HWND hWndList)
{
   CClientDC dc(hWndList);
   // A fresh device context measures with the system font, so the list's own font has to be
   // selected before any text extent is taken.
   const HGDIOBJ hOldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(::SendMessageW(hWndList, WM_GETFONT, 0, 0)));
   int cxWidest = 0;
   // An empty list answers 0 and a failed call CB_ERR, which is -1; in both cases the loop is
   // skipped and cxWidest stays 0.
   const int nCount = static_cast<int>(::SendMessageW(hWndList, CB_GETCOUNT, 0, 0));
   for (int i = 0; i < nCount; ++i)
   {
      CString strEntry;
      // The length excludes the terminating null, hence the extra character in the buffer.
      // ReleaseBuffer then finds the terminator and sets the string's length, which the
      // measurement relies on.
      const int nLength = static_cast<int>(::SendMessageW(hWndList, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
      ::SendMessageW(hWndList, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(strEntry.GetBuffer(nLength + 1)));
      strEntry.ReleaseBuffer();
      cxWidest = std::max(cxWidest, static_cast<int>(dc.GetTextExtent(strEntry, strEntry.GetLength()).cx));
   }
   // The font belongs to the list, so it must not stay selected when the device context goes away
   // at the end of the function.
   dc.SelectObject(hOldFont);
   // Room for the list's border, its scroll bar and the entries' inner margins.
   const int cxFrame = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL) + 8;
   // The width is only ever raised. With a widest entry of 150, edges of 2 and a scroll bar of 17,
   // the frame is 2 * 2 + 17 + 8 = 29, so a list dropping to 120 is widened to 179 and one already
   // at 200 is left alone.
   if (cxWidest + cxFrame > ::SendMessageW(hWndList, CB_GETDROPPEDWIDTH, 0, 0))
      ::SendMessageW(hWndList, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(cxWidest + cxFrame), 0);
}

// The selected entry of a list as a decimal number; the value stays when nothing is selected.
void ReadSelectedSize(const CComboBox& combo, int& nSize)
{
   const int nIndex = combo.GetCurSel();
   if (nIndex == CB_ERR)
      return;
   CString strSize;
   combo.GetLBText(nIndex, strSize);
   // OnInitDialog writes the entries with "%d", so the text converts straight back: "12" gives 12.
   nSize = _wtoi(strSize);
}

typedef CChartSettings S;

// Each control object is bound before the first exchange that needs it.
constexpr CExchangeRow kExchangeRows[] = {
   RowControl<&CStylePage::m_btnGridVertical>(IDC_GRID_VERTICAL_COLOR),
   RowControl<&CStylePage::m_spinLineWidth>(IDC_LINE_WIDTH_SPIN),
   RowControl<&CStylePage::m_spinPointSize>(IDC_POINT_SIZE_SPIN),
   RowControl<&CStylePage::m_spinDuration>(IDC_DURATION_SPIN),
   RowControl<&CStylePage::m_spinPieHole>(IDC_PIE_HOLE_SPIN),
   RowControl<&CStylePage::m_comboTitleFontSize>(IDC_TITLE_FONT_SIZE),
   RowControl<&CStylePage::m_comboLegendFontSize>(IDC_LEGEND_FONT_SIZE),
   RowControl<&CStylePage::m_btnValues>(IDC_VALUES_COLOR),
   RowControl<&CStylePage::m_btnLegendText>(IDC_LEGEND_TEXT_COLOR),
   RowControl<&CStylePage::m_spinBorderWidth>(IDC_BORDER_WIDTH_SPIN),
   RowControl<&CStylePage::m_spinBorderRadius>(IDC_BORDER_RADIUS_SPIN),
   RowControl<&CStylePage::m_btnBorder>(IDC_BORDER_COLOR),
   RowControl<&CStylePage::m_comboFontSize>(IDC_FONT_SIZE),
   RowControl<&CStylePage::m_comboFontFamily>(IDC_FONT_FAMILY),
   RowText(IDC_BORDER_RADIUS, &S::m_nBorderRadius),
   RowText(IDC_BORDER_WIDTH, &S::m_nBorderWidth),
   RowText(IDC_CHART_TITLE, &S::m_strTitle),
   RowControl<&CStylePage::m_btnGridHorizontal>(IDC_GRID_HORIZONTAL_COLOR),
   RowControl<&CStylePage::m_btnBackground>(IDC_BACKGROUND_COLOR),
   RowControl<&CStylePage::m_btnTitle>(IDC_TITLE_COLOR),
   RowCBIndex(IDC_CHART_TYPE, &S::m_nChartType),
   RowCBIndex(IDC_FULL_WIDTH, &S::m_nDisplayMode),
   RowText(IDC_X_AXIS_TITLE, &S::m_strXAxisTitle),
   RowText(IDC_Y_AXIS_TITLE, &S::m_strYAxisTitle),
   RowCBString(IDC_LEGEND_POSITION, &S::m_strLegendPosition),
   RowCBIndex(IDC_LEGEND_FONT_STYLE, &S::m_nLegendFontStyle),
   RowCBIndex(IDC_TITLE_FONT_STYLE, &S::m_nTitleFontStyle),
   RowText(IDC_PIE_HOLE, &S::m_nPieHole),
   RowText(IDC_DURATION, &S::m_nAnimationDuration),
   RowCBIndex(IDC_ANIMATION, &S::m_bAnimation),
   RowCBIndex(IDC_EASING, &S::m_nEasing),
   RowCBIndex(IDC_POINT_SHAPE, &S::m_nPointShape),
   RowText(IDC_POINT_SIZE, &S::m_nPointSize),
   RowCBIndex(IDC_STACKED, &S::m_bStacked),
   RowText(IDC_LINE_WIDTH, &S::m_nLineWidth),
   RowCBIndex(IDC_CURVE_TYPE, &S::m_nCurveType),
   RowCBIndex(IDC_TITLE_POSITION, &S::m_nTitlePosition),
   RowColorPicker(IDC_BORDER_COLOR, &S::m_clrBorder),
   RowColorPicker(IDC_TITLE_COLOR, &S::m_clrTitle),
   RowColorPicker(IDC_BACKGROUND_COLOR, &S::m_clrBackground),
   RowColorPicker(IDC_GRID_HORIZONTAL_COLOR, &S::m_clrGridHorizontal),
   RowColorPicker(IDC_GRID_VERTICAL_COLOR, &S::m_clrGridVertical),
   RowColorPicker(IDC_LEGEND_TEXT_COLOR, &S::m_clrLegendText),
   RowColorPicker(IDC_VALUES_COLOR, &S::m_clrValues),
   // The family and the sizes leave their lists only when the author chooses an entry, so
   // that one the lists do not offer survives the sheet.
   RowBySelection(IDC_FONT_FAMILY, &S::m_strFontFamily),
   RowBySelection(IDC_FONT_SIZE, &S::m_nFontSize),
   RowBySelection(IDC_TITLE_FONT_SIZE, &S::m_nTitleFontSize),
   RowBySelection(IDC_LEGEND_FONT_SIZE, &S::m_nLegendFontSize),
};
// Checked while compiling: a second row for a setting, or a colour row moved above the RowControl
// with the same id, stops the build. Spins and combo boxes are not covered, so a missing binding
// for one of those goes unnoticed here.
static_assert(RowsInExchangeOrder(kExchangeRows), "one row per setting, each picker bound before its colour");
}  // namespace

// Creating the page through its runtime class needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CStylePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CStylePage, CPropertyPage)
   ON_CBN_SELCHANGE(IDC_FONT_FAMILY, OnSelChangeFontFamily)
   ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSelChangeFontSize)
   ON_CBN_SELCHANGE(IDC_CHART_TYPE, OnSelChangeChartType)
   ON_CBN_SELCHANGE(IDC_TITLE_FONT_SIZE, OnSelChangeTitleFontSize)
   ON_CBN_SELCHANGE(IDC_LEGEND_FONT_SIZE, OnSelChangeLegendFontSize)
END_MESSAGE_MAP()

CStylePage::CStylePage() : CPropertyPage(IDD_STYLE_PAGE) {}

CStylePage::~CStylePage() = default;

// The range points into a constant array with static storage, so it stays valid without a page
// object.
CExchangeRows CStylePage::GetExchangeRows()
{
   return {std::begin(kExchangeRows), std::end(kExchangeRows)};
}

// Runs in both directions: when the dialog starts it binds the control objects and fills the
// controls, and on UpdateData(TRUE) it reads them back into the page's own settings.
void CStylePage::DoDataExchange(CDataExchange* pDX)
{
   CPropertyPage::DoDataExchange(pDX);
   RunExchangeRows(pDX, *this, GetExchangeRows());
}

BOOL CStylePage::OnInitDialog()
{
   // Has to come first: the base class runs the initial exchange, which binds the combo boxes,
   // spins and pickers used below.
   CPropertyPage::OnInitDialog();

   // The family's row is skipped by the exchange, so its entry is selected here by hand.
   m_comboFontFamily.SelectFamily(m_strFontFamily);

   CComboBox* const pSizeLists[] = { &m_comboFontSize, &m_comboLegendFontSize, &m_comboTitleFontSize };
   for (int nSize : kFontSizes)
   {
      CString strSize;
      strSize.Format(_T("%d"), nSize);
      for (CComboBox* pList : pSizeLists)
         pList->AddString(strSize);
   }
   // An index in kFontSizes is used as the list index, so size 12 selects entry 6. This holds only
   // while the lists start empty and unsorted; sorted as text, "10" would precede "6". A stored
   // size that is not offered, such as 17, selects nothing and stays in the setting.
   for (int i = 0; i < static_cast<int>(std::size(kFontSizes)); ++i)
   {
      if (kFontSizes[i] == m_nFontSize)
         m_comboFontSize.SetCurSel(i);
      if (kFontSizes[i] == m_nLegendFontSize)
         m_comboLegendFontSize.SetCurSel(i);
      if (kFontSizes[i] == m_nTitleFontSize)
         m_comboTitleFontSize.SetCurSel(i);
   }

   // Some entries, easing names and installed families among them, are wider than their lists.
   for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
   {
      WCHAR szClass[16] = L"";
      ::GetClassNameW(hWnd, szClass, 16);
      // Matching by window class also reaches the lists that have no member in the page. It must
      // follow the filling above, because only entries already present are measured.
      if (::lstrcmpiW(szClass, WC_COMBOBOXW) == 0)
         FitDroppedWidth(hWnd);
   }

   // Without a range an up-down control runs from 100 to 0, where the up arrow counts down.
   SetFieldRange(m_spinBorderWidth, &CChartSettings::m_nBorderWidth);
   SetFieldRange(m_spinBorderRadius, &CChartSettings::m_nBorderRadius);
   SetFieldRange(m_spinPieHole, &CChartSettings::m_nPieHole);
   SetFieldRange(m_spinPointSize, &CChartSettings::m_nPointSize);
   SetFieldRange(m_spinDuration, &CChartSettings::m_nAnimationDuration);
   SetFieldRange(m_spinLineWidth, &CChartSettings::m_nLineWidth);

   // Called directly because filling the list sends no selection message. Its UpdateData reads the
   // whole page back, so the controls must already hold their values.
   OnSelChangeChartType();
   return TRUE;
}

// PSN_HELP arrives when the sheet's Help button is pressed on this page; Properties enables the
// button with PSP_HASHELP. The base class still receives the notification afterwards.
BOOL CStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
   if (pHeader != nullptr && pHeader->code == PSN_HELP)
      OpenHelpFile();
   return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

// The id must belong to a control of this page's dialog, because the window found is used at once.
void CStylePage::ShowDlgItem(int nID, BOOL bShow)
{
   GetDlgItem(nID)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// This handler is what carries a chosen family into the setting. With no selection the stored name
// stays, even if it is not in the list.
void CStylePage::OnSelChangeFontFamily()
{
   const int nIndex = m_comboFontFamily.GetCurSel();
   if (nIndex != CB_ERR)
      m_comboFontFamily.GetLBText(nIndex, m_strFontFamily);
}

// The exchange skips this list, so a new size reaches m_nFontSize here. After OK,
// StoreBreakpointData records the chart's resulting font size under its breakpoint.
void CStylePage::OnSelChangeFontSize()
{
   ReadSelectedSize(m_comboFontSize, m_nFontSize);
}

// Serves both the start of the dialog and each new choice in the list. Of the number rows, only
// border radius and border width run before the chart type; a refusal in a later one, such as pie
// hole, comes after the new type is stored, and the options then follow that type.
void CStylePage::OnSelChangeChartType()
{
   // A refused value stops the exchange before the chart type is read, so the options
   // shown stay those of the type stored before.
   UpdateData(TRUE);

   // The setting is the list's selected index, so the entries must stand in the order of the chart
   // type numbers.
   const CChartType& type = GetChartType(m_nChartType);
   // Labels and spins are switched together with their inputs. Hiding does not stop the exchange:
   // the rows of hidden controls still run, so a pie hole of 40 survives a change to another type
   // and back.
   for (int nID : { IDC_PIE_HOLE, IDC_PIE_HOLE_SPIN, IDC_PIE_HOLE_LABEL })
      ShowDlgItem(nID, type.pszHoledType != nullptr);
   for (int nID : { IDC_STACKED_LABEL, IDC_STACKED })
      ShowDlgItem(nID, type.bStackable);
   for (int nID : { IDC_POINT_SHAPE, IDC_POINT_SIZE, IDC_POINT_SIZE_SPIN, IDC_POINT_SHAPE_LABEL, IDC_POINT_SIZE_LABEL })
      ShowDlgItem(nID, type.bPoints);
   for (int nID : { IDC_CURVE_TYPE_LABEL, IDC_CURVE_TYPE })
      ShowDlgItem(nID, type.bCurveOption);
}

void CStylePage::OnSelChangeTitleFontSize()
{
   ReadSelectedSize(m_comboTitleFontSize, m_nTitleFontSize);
}

// As with the other size lists, only a choice made here changes the setting, so opening the sheet
// and pressing OK keeps an unlisted legend size.
void CStylePage::OnSelChangeLegendFontSize()
{
   ReadSelectedSize(m_comboLegendFontSize, m_nLegendFontSize);
}
