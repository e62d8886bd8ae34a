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

int ReadFontSize(const CString& strValue)
{
   return ReadInt(GetField(strValue, 0, '|'));
}

// The general font size stored for a breakpoint, when the map names it.
bool LookupFontSize(const CMapStringToString& map, int nBreakpoint, int& nFontSize)
{
   CString strValue;
   if (!map.Lookup(IntToString(nBreakpoint), strValue))
      return false;
   nFontSize = ReadFontSize(strValue);
   return true;
}

// A breakpoint's rule falls back to the current size when its own reads as 0.
int RuleFontSize(int nStored, int nCurrent)
{
   return nStored != 0 ? nStored : nCurrent;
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
      LookupFontSize(m_mapBreakpoints, nBreakpoint, nFontSize);
      return kBreakpointRuleHead + PointsToPixels(RuleFontSize(nFontSize, m_nFontSize)) + kBreakpointRuleTail;
   });
}

bool CQuillonExtension::HasOtherBreakpointSizes() const
{
   const CString strPixels = PointsToPixels(m_nFontSize);
   CString strKey;
   CString strValue;
   for (POSITION pos = m_mapBreakpoints.GetStartPosition(); pos != nullptr;)
   {
      m_mapBreakpoints.GetNextAssoc(pos, strKey, strValue);
      if (PointsToPixels(RuleFontSize(ReadFontSize(strValue), m_nFontSize)) != strPixels)
         return true;
   }
   return false;
}
