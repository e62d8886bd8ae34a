// The general font sizes a record keeps per responsive breakpoint, shown and set on the command line.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

class CQuillonExtension;

// The map's name and the form record set takes its entries in, for help texts.
extern const TCHAR kBreakpointSizesName[];
extern const TCHAR kBreakpointSizesForm[];

// The sizes as record set takes them back: the map emptied with m_mapBreakpoints=, then one
// m_mapBreakpoints[B]=SIZE a line, last stored first.
void FormatBreakpointSizes(const CQuillonExtension& chart, CStringArray& arrLines);
// True when the field name of an assignment names the map or one of its entries.
bool IsBreakpointSizeName(const CString& strName);
// Applies m_mapBreakpoints= (removes every size) or m_mapBreakpoints[B]=SIZE; false, with
// the form they take, for any other name or a value that is not a whole number.
bool ApplyBreakpointSize(CQuillonExtension& chart, const CString& strName, const CString& strValue,
   CString& strError);
