// Chart settings by field name, for setting them from the command line.
#pragma once

#include "afx/core/CString.h"

class CQuillonExtension;

// Applies one "FIELD=VALUE" (or "m_arrDataSets+=LINE", which appends a data set line);
// false, with the reason, for an unknown field or a value of the wrong form.
bool ApplyFieldAssignment(CQuillonExtension& chart, const CString& strAssignment, CString& strError);
// Applies the assignments in order; stops at the first that fails, with its reason.
bool ApplyFieldAssignments(CQuillonExtension& chart, int nCount, wchar_t** ppszAssignments, CString& strError);
