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
   const CFieldEntry& field = GetFieldEntry(pMember);
   spin.SetRange(static_cast<short>(field.nMin), static_cast<short>(field.nMax));
}

// Lets a list drop down as wide as its longest entry; the closed list keeps its width.
void FitDroppedWidth(HWND hWndList)
{
   CClientDC dc(hWndList);
   const HGDIOBJ hOldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(::SendMessageW(hWndList, WM_GETFONT, 0, 0)));
   int cxWidest = 0;
   const int nCount = static_cast<int>(::SendMessageW(hWndList, CB_GETCOUNT, 0, 0));
   for (int i = 0; i < nCount; ++i)
   {
      CString strEntry;
      const int nLength = static_cast<int>(::SendMessageW(hWndList, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
      ::SendMessageW(hWndList, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(strEntry.GetBuffer(nLength + 1)));
      strEntry.ReleaseBuffer();
      cxWidest = std::max(cxWidest, static_cast<int>(dc.GetTextExtent(strEntry, strEntry.GetLength()).cx));
   }
   dc.SelectObject(hOldFont);
   // Room for the list's border, its scroll bar and the entries' inner margins.
   const int cxFrame = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL) + 8;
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
   nSize = _wtoi(strSize);
}
}  // namespace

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

void CStylePage::DoDataExchange(CDataExchange* pDX)
{
   CPropertyPage::DoDataExchange(pDX);
   DDX_Control(pDX, IDC_GRID_VERTICAL_COLOR, m_btnGridVertical);
   DDX_Control(pDX, IDC_LINE_WIDTH_SPIN, m_spinLineWidth);
   DDX_Control(pDX, IDC_POINT_SIZE_SPIN, m_spinPointSize);
   DDX_Control(pDX, IDC_DURATION_SPIN, m_spinDuration);
   DDX_Control(pDX, IDC_PIE_HOLE_SPIN, m_spinPieHole);
   DDX_Control(pDX, IDC_TITLE_FONT_SIZE, m_comboTitleFontSize);
   DDX_Control(pDX, IDC_LEGEND_FONT_SIZE, m_comboLegendFontSize);
   DDX_Control(pDX, IDC_VALUES_COLOR, m_btnValues);
   DDX_Control(pDX, IDC_LEGEND_TEXT_COLOR, m_btnLegendText);
   DDX_Control(pDX, IDC_BORDER_WIDTH_SPIN, m_spinBorderWidth);
   DDX_Control(pDX, IDC_BORDER_RADIUS_SPIN, m_spinBorderRadius);
   DDX_Control(pDX, IDC_BORDER_COLOR, m_btnBorder);
   DDX_Control(pDX, IDC_FONT_SIZE, m_comboFontSize);
   DDX_Control(pDX, IDC_FONT_FAMILY, m_comboFontFamily);
   DDX_Text(pDX, IDC_BORDER_RADIUS, m_nBorderRadius);
   DDX_Text(pDX, IDC_BORDER_WIDTH, m_nBorderWidth);
   DDX_Text(pDX, IDC_CHART_TITLE, m_strTitle);
   DDX_Control(pDX, IDC_GRID_HORIZONTAL_COLOR, m_btnGridHorizontal);
   DDX_Control(pDX, IDC_BACKGROUND_COLOR, m_btnBackground);
   DDX_Control(pDX, IDC_TITLE_COLOR, m_btnTitle);
   DDX_CBIndex(pDX, IDC_CHART_TYPE, m_nChartType);
   DDX_CBIndex(pDX, IDC_FULL_WIDTH, m_nDisplayMode);
   DDX_Text(pDX, IDC_X_AXIS_TITLE, m_strXAxisTitle);
   DDX_Text(pDX, IDC_Y_AXIS_TITLE, m_strYAxisTitle);
   DDX_CBString(pDX, IDC_LEGEND_POSITION, m_strLegendPosition);
   DDX_CBIndex(pDX, IDC_LEGEND_FONT_STYLE, m_nLegendFontStyle);
   DDX_CBIndex(pDX, IDC_TITLE_FONT_STYLE, m_nTitleFontStyle);
   DDX_Text(pDX, IDC_PIE_HOLE, m_nPieHole);
   DDX_Text(pDX, IDC_DURATION, m_nAnimationDuration);
   DDX_CBIndex(pDX, IDC_ANIMATION, m_bAnimation);
   DDX_CBIndex(pDX, IDC_EASING, m_nEasing);
   DDX_CBIndex(pDX, IDC_POINT_SHAPE, m_nPointShape);
   DDX_Text(pDX, IDC_POINT_SIZE, m_nPointSize);
   DDX_CBIndex(pDX, IDC_STACKED, m_bStacked);
   DDX_Text(pDX, IDC_LINE_WIDTH, m_nLineWidth);
   DDX_CBIndex(pDX, IDC_CURVE_TYPE, m_nCurveType);
   DDX_CBIndex(pDX, IDC_TITLE_POSITION, m_nTitlePosition);
   DDX_ColorPicker(pDX, IDC_BORDER_COLOR, m_clrBorder);
   DDX_ColorPicker(pDX, IDC_TITLE_COLOR, m_clrTitle);
   DDX_ColorPicker(pDX, IDC_BACKGROUND_COLOR, m_clrBackground);
   DDX_ColorPicker(pDX, IDC_GRID_HORIZONTAL_COLOR, m_clrGridHorizontal);
   DDX_ColorPicker(pDX, IDC_GRID_VERTICAL_COLOR, m_clrGridVertical);
   DDX_ColorPicker(pDX, IDC_LEGEND_TEXT_COLOR, m_clrLegendText);
   DDX_ColorPicker(pDX, IDC_VALUES_COLOR, m_clrValues);
}

BOOL CStylePage::OnInitDialog()
{
   CPropertyPage::OnInitDialog();

   m_comboFontFamily.SelectFamily(m_strFontFamily);

   CComboBox* const pSizeLists[] = { &m_comboFontSize, &m_comboLegendFontSize, &m_comboTitleFontSize };
   for (int nSize : kFontSizes)
   {
      CString strSize;
      strSize.Format(_T("%d"), nSize);
      for (CComboBox* pList : pSizeLists)
         pList->AddString(strSize);
   }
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
      if (::lstrcmpiW(szClass, WC_COMBOBOXW) == 0)
         FitDroppedWidth(hWnd);
   }

   SetFieldRange(m_spinBorderWidth, &CChartSettings::m_nBorderWidth);
   SetFieldRange(m_spinBorderRadius, &CChartSettings::m_nBorderRadius);
   SetFieldRange(m_spinPieHole, &CChartSettings::m_nPieHole);
   SetFieldRange(m_spinPointSize, &CChartSettings::m_nPointSize);
   SetFieldRange(m_spinDuration, &CChartSettings::m_nAnimationDuration);
   SetFieldRange(m_spinLineWidth, &CChartSettings::m_nLineWidth);

   OnSelChangeChartType();
   return TRUE;
}

BOOL CStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
   if (pHeader != nullptr && pHeader->code == PSN_HELP)
      OpenHelpFile();
   return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CStylePage::ShowDlgItem(int nID, BOOL bShow)
{
   GetDlgItem(nID)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CStylePage::OnSelChangeFontFamily()
{
   const int nIndex = m_comboFontFamily.GetCurSel();
   if (nIndex != CB_ERR)
      m_comboFontFamily.GetLBText(nIndex, m_strFontFamily);
}

void CStylePage::OnSelChangeFontSize()
{
   ReadSelectedSize(m_comboFontSize, m_nFontSize);
}

void CStylePage::OnSelChangeChartType()
{
   // A refused value stops the exchange before the chart type is read, so the options
   // shown stay those of the type stored before.
   UpdateData(TRUE);

   const CChartType& type = GetChartType(m_nChartType);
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

void CStylePage::OnSelChangeLegendFontSize()
{
   ReadSelectedSize(m_comboLegendFontSize, m_nLegendFontSize);
}
