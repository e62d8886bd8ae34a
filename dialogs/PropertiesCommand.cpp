// The Properties operation: the chart settings edited on the Data and Chart pages of one modal sheet.
#include "extension/CQuillonExtension.h"

#include "DataPage.h"
#include "StylePage.h"

#include "afx/win/CPropertySheet.h"

namespace
{
const TCHAR kSheetCaption[] = _T("chart.js");

// Both directions copy the same members, so the chart object and the pages, which name
// them alike, are told apart only by the types.
template <class TFrom, class TTo>
void CopyDataSettings(const TFrom& from, TTo& to)
{
   to.m_nDataSource = from.m_nDataSource;
   to.m_strFileName = from.m_strFileName;
   to.m_strSeparator = from.m_strSeparator;
   to.m_strMySqlDatabase = from.m_strMySqlDatabase;
   to.m_strMySqlPassword = from.m_strMySqlPassword;
   to.m_strMySqlServer = from.m_strMySqlServer;
   to.m_strMySqlTable = from.m_strMySqlTable;
   to.m_strMySqlUser = from.m_strMySqlUser;
   to.m_strUrl = from.m_strUrl;
   to.m_strAccessTable = from.m_strAccessTable;
   to.m_strXColumn = from.m_strXColumn;
   to.m_strMySqlFilter = from.m_strMySqlFilter;
   to.m_arrDataSets.Copy(from.m_arrDataSets);
}

template <class TFrom, class TTo>
void CopyChartSettings(const TFrom& from, TTo& to)
{
   to.m_nChartType = from.m_nChartType;
   to.m_nDisplayMode = from.m_nDisplayMode;
   to.m_strTitle = from.m_strTitle;
   to.m_strXAxisTitle = from.m_strXAxisTitle;
   to.m_strYAxisTitle = from.m_strYAxisTitle;
   to.m_strFontFamily = from.m_strFontFamily;
   to.m_nFontSize = from.m_nFontSize;
   to.m_nPointShape = from.m_nPointShape;
   to.m_bStacked = from.m_bStacked;
   to.m_nCurveType = from.m_nCurveType;
   to.m_nLineWidth = from.m_nLineWidth;
   to.m_nPieHole = from.m_nPieHole;
   to.m_nPointSize = from.m_nPointSize;
   to.m_clrBackground = from.m_clrBackground;
   to.m_clrValues = from.m_clrValues;
   to.m_bAnimation = from.m_bAnimation;
   to.m_nAnimationDuration = from.m_nAnimationDuration;
   to.m_nEasing = from.m_nEasing;
   to.m_clrBorder = from.m_clrBorder;
   to.m_nBorderWidth = from.m_nBorderWidth;
   to.m_nBorderRadius = from.m_nBorderRadius;
   to.m_clrGridHorizontal = from.m_clrGridHorizontal;
   to.m_clrGridVertical = from.m_clrGridVertical;
   to.m_strLegendPosition = from.m_strLegendPosition;
   to.m_nLegendFontSize = from.m_nLegendFontSize;
   to.m_nLegendFontStyle = from.m_nLegendFontStyle;
   to.m_clrLegendText = from.m_clrLegendText;
   to.m_nTitlePosition = from.m_nTitlePosition;
   to.m_nTitleFontSize = from.m_nTitleFontSize;
   to.m_nTitleFontStyle = from.m_nTitleFontStyle;
   to.m_clrTitle = from.m_clrTitle;
}
}  // namespace

void CQuillonExtension::Properties(HWND hwndParent)
{
   CPropertySheet sheet(kSheetCaption, CWnd::FromHandle(hwndParent), 0);
   sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
   CDataPage pageData;
   CStylePage pageStyle;
   pageData.m_psp.dwFlags |= PSP_HASHELP;
   pageStyle.m_psp.dwFlags |= PSP_HASHELP;
   sheet.AddPage(&pageData);
   sheet.AddPage(&pageStyle);

   CopyDataSettings(*this, pageData);
   CopyChartSettings(*this, pageStyle);
   if (sheet.DoModal() != IDOK)
      return;
   CopyDataSettings(pageData, *this);
   CopyChartSettings(pageStyle, *this);
   StoreBreakpointData();
}
