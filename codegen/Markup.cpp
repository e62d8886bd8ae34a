// The canvas element, its style rule and the header tag that loads the charting library.
#include "Markup.h"

#include "ChartTypes.h"
#include "Escape.h"
#include "Format.h"
#include "extension/ChartSettings.h"

const TCHAR kChartJsIntegrity[] = _T("sha384-QzN1ywg2QLsf72ZkgRHgjkB/cfI4Dqjg6RJYQUqH6Wm8qp/MvmEYn+2NBsLnhLkr");

namespace
{
// The names of the data sets the chart draws, as "A", "A and B" or "A, B and C".
CString DataSetNames(const CChartSettings& chart)
{
   CStringArray arrNames;
   for (int i = 0; i < GetWrittenDataSetCount(chart); ++i)
   {
      const CString strName = GetDataSetField(chart.m_arrDataSets[i], kDataSetTitle);
      if (!strName.IsEmpty())
         arrNames.Add(strName);
   }
   CString str;
   for (int i = 0; i < arrNames.GetSize(); ++i)
   {
      if (i > 0)
         str += i + 1 == arrNames.GetSize() ? _T(" and ") : _T(", ");
      str += arrNames[i];
   }
   return str;
}

// The title when there is one, the type in words and the data sets, as in "Sales by month:
// Column chart of North and South".
CString ChartName(const CChartSettings& chart)
{
   CString str;
   if (!chart.m_strTitle.IsEmpty())
      str = chart.m_strTitle + _T(": ");
   const CChartType& type = GetChartType(chart.m_nChartType);
   str += IsDoughnut(chart) ? type.pszSpokenHoledType : type.pszSpokenType;
   const CString strNames = DataSetNames(chart);
   if (!strNames.IsEmpty())
      str += _T(" of ") + strNames;
   return str;
}
}  // namespace

CString CanvasElement(const CChartSettings& chart)
{
   const CString strName = EscapeHtml(ChartName(chart));
   return _T("<canvas id=\"$ID$\" role=\"img\" aria-label=\"") + strName + _T("\">") + strName + _T("</canvas>");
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
