// The chart object's page text operations: canvas, style rule, header tag and chart script.
#include "ChartScript.h"
#include "Markup.h"
#include "extension/CQuillonExtension.h"
#include "extension/SlotGuard.h"

CString CQuillonExtension::GetHtml(LPCTSTR)
{
   return AnswerSafely([this] { return CanvasElement(*this); });
}

CString CQuillonExtension::GetHeaderHtml()
{
   return AnswerSafely([] { return LibraryScriptTag(); });
}

CString CQuillonExtension::GetCSS()
{
   return AnswerSafely([this] { return CanvasStyleRule(*this); });
}

CString CQuillonExtension::GetEndOfBodyHTML()
{
   return AnswerSafely([this] { return BuildChartScript(*this, HasOtherBreakpointSizes()); });
}
