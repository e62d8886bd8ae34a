// chart-host fields: every field of a chart from the field table, as record set takes it.
#include "host/settings/BreakpointSizes.h"
#include "host/settings/ChartFields.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"

#include "extension/ChartSettings.h"

namespace
{
// The word shown to the user for the field's kind; text fields are told apart further by
// bFileName.
LPCTSTR KindName(const CFieldEntry& field)
{
   switch (field.nKind)
   {
   case kKindInt:
      return _T("number");
   case kKindIndex:
      return _T("list");
   case kKindColor:
      return _T("colour");
   case kKindText:
      return field.bFileName ? _T("file name") : _T("text");
   case kKindTextList:
      return _T("text lines");
   }
   // Reached only by a kind without a case above; a new kind needs its own case, or its line shows
   // no kind.
   return _T("");
}

CString DescribeDefault(const CFieldEntry& field, const CChartSettings& defaults)
{
   // Answered first, so that no default is formatted for a field the record does not hold.
   if (!field.IsStored())
      return _T("given by the host, not in the record: record set and record show leave it out");
   const CString strDefault = FormatFieldValue(field, defaults);
   // An empty default is put into words, as the line would otherwise end after "default" with
   // nothing to show.
   return strDefault.IsEmpty() ? CString(_T("empty by default")) : _T("default ") + strDefault;
}

// Prints one field as a line with name, kind and default, followed by indented lines for its
// meaning and, where they apply, its choices and its range.
void PrintField(const CFieldEntry& field, const CChartSettings& defaults)
{
   PrintLine(CString(field.pszName) + _T("  ") + KindName(field) + _T(", ") + DescribeDefault(field, defaults));
   PrintLine(CString(_T("   ")) + field.pszMeaning);
   // A list field is described by its entries even if nEntryCount is 0; fields of other kinds get
   // a line only when they have choices.
   if (field.nKind == kKindIndex)
      PrintLine(_T("   one of: ") + DescribeEntries(field));
   else if (field.nEntryCount > 0)
      PrintLine(_T("   one of: ") + DescribeChoices(field));
   if (field.HasRange())
      PrintLine(_T("   takes ") + DescribeRange(field));
}

}  // namespace

int RunFields(CModuleHost&, int, wchar_t**)
{
   PrintLine(_T("The fields of a chart record: record set FILE FIELD=VALUE sets one, record show FILE shows them all."));
   PrintLine(CString(_T("Colours: ")) + kColorForms + _T("."));
   PrintLine(_T("Lists: an entry's name or its number."));
   PrintLine(CString(_T("Data sets: m_arrDataSets+=LINE adds one, m_arrDataSets= removes them all; a line is "))
      + kDataSetLineForm + _T("."));
   PrintLine(CString(_T("Responsive font sizes: ")) + kBreakpointSizesForm
      + _T("; record show lists those a record keeps after its fields."));
   PrintLine(CString());
   // The defaults come from a freshly constructed settings object, so the text follows the
   // constructor and no record is read.
   const CChartSettings defaults;
   for (const CFieldEntry& field : GetFieldEntries())
      PrintField(field, defaults);
   return kExitSuccess;
}
