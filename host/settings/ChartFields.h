// Chart settings by field name, for setting and showing them on the command line.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

class CQuillonExtension;
struct CChartSettings;
struct CFieldEntry;

// How a colour field's value is written, and the form of a data set line, for help texts.
extern const TCHAR kColorForms[];
extern const TCHAR kDataSetLineForm[];

// An index field's entries as "name (number)", with the list's own text where it differs.
CString DescribeEntries(const CFieldEntry& field);
// The texts a text field with a list takes: "none, bottom, left, right, top".
CString DescribeChoices(const CFieldEntry& field);
// "a whole number from 0 to 100", for a number with a range.
CString DescribeRange(const CFieldEntry& field);
// The value as record set takes it: an index field's entry by name (its number when it
// names none), every other field as the field table writes it.
CString FormatFieldValue(const CFieldEntry& field, const CChartSettings& settings);
// The stored fields as record set takes them back, one FIELD=VALUE a line in table order;
// a list is emptied with FIELD= and then given each of its lines with FIELD+=LINE; the
// font sizes per breakpoint come last, as the record stores them.
void FormatFieldAssignments(const CQuillonExtension& chart, CStringArray& arrLines);
// False, with what the field takes, for a number outside the range the Properties sheet
// offers or a text its list does not hold, which record set refuses.
bool CheckOfferedValue(const CFieldEntry& field, const CChartSettings& settings, CString& strError);
// False, with the reason and the form a data set line should have, for a line that
// record set refuses.
bool CheckDataSetLine(const CString& strLine, CString& strError);

// Applies one "FIELD=VALUE" (or "m_arrDataSets+=LINE", which appends a data set line);
// false, with the reason, for an unknown field or a value of the wrong form.
bool ApplyFieldAssignment(CQuillonExtension& chart, const CString& strAssignment, CString& strError);
// Applies the assignments in order, "--from FILE" standing for the lines of a text file
// (UTF-8, one assignment a line, empty lines skipped); stops at the first that fails, with
// its reason and, for a file, its name and line.
bool ApplyFieldAssignments(CQuillonExtension& chart, int nCount, wchar_t** ppszAssignments, CString& strError);
