// Responsive breakpoints: switching the general font size, and the style rule per breakpoint.
#include "extension/CQuillonExtension.h"
#include "extension/SlotGuard.h"

#include "codegen/Format.h"

namespace
{
LPCTSTR const kBreakpointRuleHead =
   _T("#zq_$ID$, #$ID$-pagination > li, #zq_$ID$ .menu-icon, .form-control, .panel-title\r\n")
   _T("{\r\n")
   _T("   font-size: ");
LPCTSTR const kBreakpointRuleTail =
   _T("px;\r\n")
   _T("}\r\n");

// The general font size stored for a breakpoint, when the map names it.
bool LookupFontSize(const CMapStringToString& map, int nBreakpoint, int& nFontSize)
{
   CString strValue;
   if (!map.Lookup(IntToString(nBreakpoint), strValue))
      return false;
   nFontSize = ReadInt(GetField(strValue, 0, '|'));
   return true;
}
}  // namespace

void CQuillonExtension::LoadBreakpointData(int nBreakpoint, int)
{
   m_nBreakpoint = nBreakpoint;
   AnswerSafely([this, nBreakpoint] { LookupFontSize(m_mapBreakpoints, nBreakpoint, m_nFontSize); });
}

CString CQuillonExtension::GetBreakPointCSS(int, int, int nBreakpoint, int)
{
   return AnswerSafely([this, nBreakpoint] {
      int nFontSize = 0;
      if (!LookupFontSize(m_mapBreakpoints, nBreakpoint, nFontSize) || nFontSize == 0)
         nFontSize = m_nFontSize;
      return kBreakpointRuleHead + PointsToPixels(nFontSize) + kBreakpointRuleTail;
   });
}
