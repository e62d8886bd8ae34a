// Setting and showing a chart's fields by member name on the command line, through the field
// table: names for list entries, #RGB colours, checked data set lines, and the allowed values
// in every refusal.
#include "host/settings/ChartFields.h"

#include "host/settings/BreakpointSizes.h"
#include "host/commands/HostArguments.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "extension/CQuillonExtension.h"
#include "extension/NamedColors.h"
#include "extension/ValueText.h"

#include "afx/core/afxexcept.h"

#include <algorithm>
#include <utility>
#include <vector>

const TCHAR kColorForms[] = _T("#RRGGBB or #RGB (red first), or 0x00BBGGRR, the raw COLORREF with red in the low byte");
const TCHAR kDataSetLineForm[] =
   _T("title|column|#RRGGBB fill|alpha 0-255|#RRGGBB stroke, as North|1|#2265A8|200|#2265A8, a colour also by its name, ")
   _T("as DarkRed");

namespace
{
// Suggested names for a field that does not exist.
const size_t kSuggestions = 3;
// Characters of a name or value that a message shows; a longer one is cut, with its length.
const int kShownLength = 80;

CString Shown(const CString& str)
{
   if (str.GetLength() <= kShownLength)
      return str;
   CString strShown;
   strShown.Format(_T("%s... (%d characters)"), static_cast<LPCTSTR>(str.Left(kShownLength)), str.GetLength());
   return strShown;
}

// A name longer than every field's is none of them: it is not measured against each, which
// takes seconds for a name of megabytes.
bool IsLongerThanAnyFieldName(const CString& strName)
{
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (strName.GetLength() <= CString(field.pszName).GetLength())
         return false;
   }
   return true;
}
const TCHAR kFromFile[] = _T("--from");

bool IsHexDigit(TCHAR ch)
{
   return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool IsHexColor(const CString& strValue, int nDigits)
{
   if (strValue.GetLength() != nDigits + 1 || strValue[0] != '#')
      return false;
   for (int i = 1; i <= nDigits; ++i)
   {
      if (!IsHexDigit(strValue[i]))
         return false;
   }
   return true;
}

// #RGB is #RRGGBB with each digit doubled, as in a style sheet.
CString ExpandShortColor(const CString& strValue)
{
   if (!IsHexColor(strValue, 3))
      return strValue;
   CString strLong(_T("#"));
   for (int i = 1; i <= 3; ++i)
      strLong += CString(strValue[i]) + CString(strValue[i]);
   return strLong;
}

// An index field takes the name of its entry or its number; a number outside the list
// would name no entry, and the page that reads it would fail.
bool ParseIndex(CQuillonExtension& chart, const CFieldEntry& field, const CString& strValue, CString& strError)
{
   const CIndexEntry* pEntry = field.FindIndexEntry(strValue);
   if (pEntry != nullptr)
   {
      chart.*field.pInt = static_cast<int>(pEntry - field.pEntries);
      return true;
   }
   const int nBefore = chart.*field.pInt;
   if (field.ParseValue(chart, strValue) && CheckOfferedValue(field, chart, strError))
      return true;
   chart.*field.pInt = nBefore;
   strError = CString(field.pszName) + _T(" takes one of ") + DescribeEntries(field) + _T(", not \"") + Shown(strValue) + _T("\"");
   return false;
}

bool ApplyValue(CQuillonExtension& chart, const CFieldEntry& field, bool bAppend, const CString& strValue,
   CString& strError)
{
   if (field.nKind == kKindTextList && !strValue.IsEmpty() && !CheckDataSetLine(strValue, strError))
      return false;
   if (bAppend)
   {
      if (field.AppendValue(chart, strValue))
         return true;
      strError = CString(field.pszName) + _T(" holds one value: += adds to a list only; write ") + field.pszName + _T("=VALUE");
      return false;
   }
   if (field.nKind == kKindIndex)
      return ParseIndex(chart, field, strValue, strError);
   const CString strParsed = field.nKind == kKindColor ? ExpandShortColor(strValue)
      : field.bFileName                                ? GetAbsoluteWindowsPath(strValue)
                                                       : strValue;
   // A value the sheet would not offer is refused once parsed; the command then stores nothing.
   if (field.ParseValue(chart, strParsed))
      return CheckOfferedValue(field, chart, strError);
   strError = CString(field.pszName) + _T(" takes ")
      + (field.nKind == kKindColor ? CString(kColorForms) : CString(_T("a whole number"))) + _T(", not \"") + Shown(strValue)
      + _T("\"");
   return false;
}

// Edits needed to turn one name into the other, case aside.
int Distance(const CString& strA, const CString& strB)
{
   CString a = strA;
   CString b = strB;
   a.MakeLower();
   b.MakeLower();
   std::vector<int> arrRow(static_cast<size_t>(b.GetLength()) + 1);
   for (size_t j = 0; j < arrRow.size(); ++j)
      arrRow[j] = static_cast<int>(j);
   for (int i = 1; i <= a.GetLength(); ++i)
   {
      int nDiagonal = arrRow[0];
      arrRow[0] = i;
      for (int j = 1; j <= b.GetLength(); ++j)
      {
         const int nAbove = arrRow[static_cast<size_t>(j)];
         arrRow[static_cast<size_t>(j)] = std::min({nAbove + 1, arrRow[static_cast<size_t>(j) - 1] + 1,
            nDiagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
         nDiagonal = nAbove;
      }
   }
   return arrRow.back();
}

CString ClosestFields(const CString& strName)
{
   std::vector<std::pair<int, LPCTSTR>> arrNames;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (field.IsStored())
         arrNames.emplace_back(Distance(strName, field.pszName), field.pszName);
   }
   std::stable_sort(arrNames.begin(), arrNames.end(),
      [](const std::pair<int, LPCTSTR>& a, const std::pair<int, LPCTSTR>& b) { return a.first < b.first; });
   CString strClosest;
   for (size_t i = 0; i < std::min(kSuggestions, arrNames.size()); ++i)
      strClosest += (i == 0 ? CString() : CString(_T(", "))) + arrNames[i].second;
   return strClosest;
}

// A file of assignments as record show writes them; a CR before a line's end is dropped, as
// a Windows editor writes one.
bool ApplyFieldFile(CQuillonExtension& chart, const CString& strName, CString& strError)
{
   const CGivenPath file = GetGivenPath(strName);
   CString strText;
   try
   {
      strText = FromUtf8(ReadFileBytes(file.strPath));
   }
   catch (CException* e)
   {
      strError = NameAsGiven(ExceptionText(e, file.strPath), file);
      return false;
   }
   int nLine = 0;
   for (int nStart = 0; nStart < strText.GetLength();)
   {
      const int nFound = strText.Find('\n', nStart);
      const int nEnd = nFound < 0 ? strText.GetLength() : nFound;
      CString strLine = strText.Mid(nStart, nEnd - nStart);
      nStart = nEnd + 1;
      ++nLine;
      strLine.TrimRight('\r');
      if (strLine.IsEmpty())
         continue;
      if (!ApplyFieldAssignment(chart, strLine, strError))
      {
         strError = strName + _T(":") + IntToString(nLine) + _T(": ") + strError;
         return false;
      }
   }
   return true;
}
}  // namespace

CString DescribeRange(const CFieldEntry& field)
{
   CString strRange;
   strRange.Format(_T("a whole number from %d to %d"), field.nMin, field.nMax);
   return strRange;
}

CString DescribeChoices(const CFieldEntry& field)
{
   CString strTexts;
   for (int i = 0; i < field.nEntryCount; ++i)
      strTexts += (i == 0 ? CString() : CString(_T(", "))) + field.pEntries[i].pszToken;
   return strTexts;
}

bool CheckOfferedValue(const CFieldEntry& field, const CChartSettings& settings, CString& strError)
{
   const CString strValue = field.FormatValue(settings);
   if (field.nKind == kKindIndex && (settings.*field.pInt < 0 || settings.*field.pInt >= field.nEntryCount))
   {
      strError = CString(field.pszName) + _T(" takes one of ") + DescribeEntries(field) + _T(", not ") + Shown(strValue);
      return false;
   }
   if (field.HasRange() && (settings.*field.pInt < field.nMin || settings.*field.pInt > field.nMax))
   {
      strError = CString(field.pszName) + _T(" takes ") + DescribeRange(field) + _T(", not ") + Shown(strValue);
      return false;
   }
   // The chart script writes the legend position as it is, and the charting library places
   // the legend only at the sheet's positions.
   if (field.nKind == kKindText && field.nEntryCount > 0 && field.FindIndexEntry(strValue) == nullptr)
   {
      strError = CString(field.pszName) + _T(" takes one of ") + DescribeChoices(field) + _T(", not \"") + Shown(strValue)
         + _T("\"");
      return false;
   }
   return true;
}

CString DescribeEntries(const CFieldEntry& field)
{
   CString strEntries;
   for (int i = 0; i < field.nEntryCount; ++i)
   {
      const CIndexEntry& entry = field.pEntries[i];
      if (i > 0)
         strEntries += _T(", ");
      strEntries.AppendFormat(_T("%s (%d)"), entry.pszToken, i);
      if (CString(entry.pszMeaning) != entry.pszToken)
         strEntries += CString(_T(" \"")) + entry.pszMeaning + _T("\"");
   }
   return strEntries;
}

CString FormatFieldValue(const CFieldEntry& field, const CChartSettings& settings)
{
   if (field.nKind != kKindIndex)
      return field.FormatValue(settings);
   const int nIndex = settings.*field.pInt;
   return nIndex >= 0 && nIndex < field.nEntryCount ? CString(field.pEntries[nIndex].pszToken) : IntToString(nIndex);
}

void FormatFieldAssignments(const CQuillonExtension& chart, CStringArray& arrLines)
{
   const CChartSettings& settings = chart;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (!field.IsStored())
         continue;
      const CString strName(field.pszName);
      if (field.nKind != kKindTextList)
      {
         arrLines.Add(strName + _T("=") + FormatFieldValue(field, settings));
         continue;
      }
      arrLines.Add(strName + _T("="));
      const CStringArray& arrList = settings.*field.pList;
      for (int i = 0; i < arrList.GetSize(); ++i)
         arrLines.Add(strName + _T("+=") + arrList[i]);
   }
   FormatBreakpointSizes(chart, arrLines);
}

// The module reads a data set's colour as #RRGGBB or as one of the colour popup's names, as a
// record written elsewhere may hold it.
static bool IsDataSetColor(const CString& strColor)
{
   return IsHexColor(strColor, 6) || FindNamedColor(strColor) != nullptr;
}

bool CheckDataSetLine(const CString& strLine, CString& strError)
{
   CString strProblem;
   int nFields = 1;
   for (int i = 0; i < strLine.GetLength(); ++i)
      nFields += strLine[i] == kDataSetSeparator;
   int nAlpha = 0;
   if (nFields != kDataSetFieldCount)
      strProblem.Format(_T("it has %d fields where a data set has %d"), nFields, kDataSetFieldCount);
   else if (!IsDataSetColor(GetDataSetField(strLine, kDataSetFill)))
      strProblem = _T("the fill colour is not #RRGGBB or a colour's name");
   else if (!IsDataSetColor(GetDataSetField(strLine, kDataSetStroke)))
      strProblem = _T("the stroke colour is not #RRGGBB or a colour's name");
   else if (!ParseWholeNumber(GetDataSetField(strLine, kDataSetAlpha), kDataSetAlphaMin, kDataSetAlphaMax, nAlpha))
      strProblem = _T("the alpha is not a whole number from 0 to 255");
   else
      return true;
   strError = _T("bad data set line \"") + Shown(strLine) + _T("\": ") + strProblem + _T("; a data set is ") + kDataSetLineForm;
   return false;
}

bool ApplyFieldAssignment(CQuillonExtension& chart, const CString& strAssignment, CString& strError)
{
   const int nEquals = strAssignment.Find(L'=');
   if (nEquals <= 0)
   {
      strError = _T("not FIELD=VALUE: ") + Shown(strAssignment);
      return false;
   }
   const bool bAppend = strAssignment[nEquals - 1] == L'+';
   const CString strName = strAssignment.Left(bAppend ? nEquals - 1 : nEquals);
   if (IsBreakpointSizeName(strName))
      return ApplyBreakpointSize(chart, strAssignment.Left(nEquals), strAssignment.Mid(nEquals + 1), strError);
   const CFieldEntry* pField = FindFieldEntry(strName);
   if (pField == nullptr || !pField->IsStored())
   {
      strError = _T("no such field: ") + Shown(strName)
         + (IsLongerThanAnyFieldName(strName) ? CString(_T("; no field has a name that long"))
                                              : _T("; the closest are ") + ClosestFields(strName));
      return false;
   }
   if (!ApplyValue(chart, *pField, bAppend, strAssignment.Mid(nEquals + 1), strError))
      return false;
   // Pages load the general font size of each breakpoint before they ask for text, so the
   // size is recorded for the breakpoint the chart holds, as the Properties sheet's OK does.
   if (pField->pInt == &CChartSettings::m_nFontSize)
      chart.StoreBreakpointData();
   return true;
}

bool ApplyFieldAssignments(CQuillonExtension& chart, int nCount, wchar_t** ppszAssignments, CString& strError)
{
   for (int i = 0; i < nCount; ++i)
   {
      if (CString(ppszAssignments[i]) != kFromFile)
      {
         if (!ApplyFieldAssignment(chart, ppszAssignments[i], strError))
            return false;
         continue;
      }
      if (++i == nCount)
      {
         strError = CString(kFromFile) + _T(" needs the name of a file of FIELD=VALUE lines");
         return false;
      }
      if (!ApplyFieldFile(chart, ppszAssignments[i], strError))
         return false;
   }
   return true;
}
