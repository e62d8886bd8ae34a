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

   // Each page works on its own copy of the settings it edits; the chart takes them back only on OK.
   CopyFields(*this, pageData, kRoleDataPage);
   CopyFields(*this, pageStyle, kRoleChartPage);
   if (sheet.DoModal() != IDOK)
      return;
   CopyFields(pageData, *this, kRoleDataPage);
   CopyFields(pageStyle, *this, kRoleChartPage);
   StoreBreakpointData();
}
