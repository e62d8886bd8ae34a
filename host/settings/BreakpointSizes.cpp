// The general font sizes per breakpoint on the command line (see BreakpointSizes.h).
#include "host/settings/BreakpointSizes.h"

#include "host/commands/HostArguments.h"
#include "extension/CQuillonExtension.h"
#include "extension/ValueText.h"

#include <climits>
#include <utility>
#include <vector>

const TCHAR kBreakpointSizesName[] = _T("m_mapBreakpoints");
const TCHAR kBreakpointSizesForm[] =
   _T("m_mapBreakpoints[B]=SIZE gives breakpoint B (a whole number, -1 the page's own layout) the general font ")
   _T("size SIZE in points; m_mapBreakpoints= removes them all");

namespace
{
typedef std::vector<std::pair<CString, CString>> CSizePairs;

CSizePairs StoredOrder(const CMapStringToString& map)
{
   CSizePairs arrPairs;
   for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
   {
      CString strKey, strValue;
      map.GetNextAssoc(pos, strKey, strValue);
      arrPairs.emplace_back(strKey, strValue);
   }
   return arrPairs;
}

bool Refuse(const CString& strName, const CString& strValue, CString& strError)
{
   strError = _T("not a breakpoint size: ") + strName + _T("=") + strValue + _T("; ") + kBreakpointSizesForm;
   return false;
}
}  // namespace

void FormatBreakpointSizes(const CQuillonExtension& chart, CStringArray& arrLines)
{
   const CString strName(kBreakpointSizesName);
   arrLines.Add(strName + _T("="));
   // A map lists the keys of one hash bucket newest first, so the sizes are listed last stored
   // first: set again in that order, they are stored in the order they came from, and the
   // record comes out byte for byte as it was.
   const CSizePairs arrPairs = StoredOrder(chart.m_mapBreakpoints);
   for (auto it = arrPairs.rbegin(); it != arrPairs.rend(); ++it)
      arrLines.Add(strName + _T("[") + it->first + _T("]=") + it->second);
}

bool IsBreakpointSizeName(const CString& strName)
{
   const int nLength = CString(kBreakpointSizesName).GetLength();
   return strName.Left(nLength) == kBreakpointSizesName
      && (strName.GetLength() == nLength || strName[nLength] == '[');
}

bool ApplyBreakpointSize(CQuillonExtension& chart, const CString& strName, const CString& strValue,
   CString& strError)
{
   if (strName == kBreakpointSizesName)
   {
      if (!strValue.IsEmpty())
         return Refuse(strName, strValue, strError);
      chart.m_mapBreakpoints.RemoveAll();
      return true;
   }
   const int nOpen = CString(kBreakpointSizesName).GetLength();
   int nBreakpoint = 0;
   int nSize = 0;
   // The module reads the size before a '|' that a record written elsewhere may hold, and
   // keeps the rest: the value is stored as given.
   if (strName[strName.GetLength() - 1] != ']'
      || !ParseWholeNumber(strName.Mid(nOpen + 1, strName.GetLength() - nOpen - 2), INT_MIN, INT_MAX, nBreakpoint)
      || !ParseWholeNumber(GetField(strValue, 0, '|'), 0, INT_MAX, nSize))
      return Refuse(strName, strValue, strError);
   chart.m_mapBreakpoints.SetAt(IntToString(nBreakpoint), strValue);
   return true;
}
