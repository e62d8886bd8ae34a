// The chart object's page text operations: canvas, style rule, header tag and chart script.
#include "ChartScript.h"
#include "Markup.h"
#include "extension/CQuillonExtension.h"

CString CQuillonExtension::GetHtml(LPCTSTR)
{
   return CanvasElement();
}

CString CQuillonExtension::GetHeaderHtml()
{
   return LibraryScriptTag();
}

CString CQuillonExtension::GetCSS()
{
   return CanvasStyleRule(*this);
}

CString CQuillonExtension::GetEndOfBodyHTML()
{
   return BuildChartScript(*this);
}
