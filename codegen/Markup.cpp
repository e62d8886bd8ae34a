// The canvas element, its style rule and the header tag that loads the charting library.
#include "Markup.h"

#include "Format.h"
#include "extension/ChartSettings.h"

const TCHAR kChartJsIntegrity[] = _T("sha384-QzN1ywg2QLsf72ZkgRHgjkB/cfI4Dqjg6RJYQUqH6Wm8qp/MvmEYn+2NBsLnhLkr");

CString CanvasElement()
{
   return CString(_T("<canvas id=\"$ID$\"></canvas>"));
}

CString CanvasStyleRule(const CChartSettings& chart)
{
   return _T("#$ID$\r\n")
          _T("{\r\n")
          _T("   background-color: ") + ColorToHex(chart.m_clrBackground) + _T(";\r\n")
          _T("   border: ") + IntToString(chart.m_nBorderWidth) + _T("px solid ") + ColorToHex(chart.m_clrBorder) + _T(";\r\n")
          _T("   border-radius: ") + IntToString(chart.m_nBorderRadius) + _T("px;\r\n")
          _T("   height: 100%;\r\n")
          _T("   vertical-align: top;\r\n")
          _T("   width: 100%;\r\n")
          _T("}\r\n");
}

// The version is pinned and the file checked against its digest, so a changed or
// tampered copy on the network is not run.
CString LibraryScriptTag()
{
   return _T("<script type=\"text/javascript\" src=\"https://cdn.jsdelivr.net/npm/chart.js@2.8.0\" integrity=\"") +
          CString(kChartJsIntegrity) + _T("\" crossorigin=\"anonymous\"></script>\r\n");
}
