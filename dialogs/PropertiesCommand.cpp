// The Properties operation: the chart settings edited on the Data and Chart pages of one modal sheet.
#include "extension/CQuillonExtension.h"

#include "DataPage.h"
#include "StylePage.h"

#include "afx/win/CPropertySheet.h"

namespace
{
const TCHAR kSheetCaption[] = _T("chart.js");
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

   // Each page works on its own copy of the chart settings and edits its share of them; only
   // on OK does the chart take back what a page changed.
   CopyChartSettings(*this, pageData);
   CopyChartSettings(*this, pageStyle);
   if (sheet.DoModal() != IDOK)
      return;
   const CChartSettings original(*this);
   TakeChangedChartSettings(original, pageData, *this);
   TakeChangedChartSettings(original, pageStyle, *this);
   StoreBreakpointData();
}
