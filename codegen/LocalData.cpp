// The data block of a chart with local data: the source's records as JavaScript arrays.
#include "LocalData.h"

#include "Escape.h"
#include "Format.h"
#include "extension/CQuillonExtension.h"

namespace
{
LPCTSTR const kLabelsOpen = _T("   var labels = [");
LPCTSTR const kDataSetOpen = _T("   var dataset");
LPCTSTR const kDataSetAssign = _T(" = [");
LPCTSTR const kArrayClose = _T("];\r\n");
LPCTSTR const kElementSeparator = _T(", ");
const TCHAR kLabelQuote = '\'';
// Quote characters that a field may be wrapped in, any number of them.
LPCTSTR const kFieldQuotes = _T("'\"");
// The field of a data set line that names its value column.
const int kFieldColumn = 1;
const TCHAR kDefaultCsvSeparator = ',';

CString StripQuotes(CString strField)
{
   return strField.Trim(kFieldQuotes);
}

void AppendLabel(const CString& strField, CString& strScript)
{
   strScript += kLabelQuote;
   strScript += EscapeJsString(StripQuotes(strField));
   strScript += kLabelQuote;
}

// White space around a value, inside or outside its quotes, means nothing to the script,
// so a padded number stays a number.
void AppendValue(const CString& strField, CString& strScript)
{
   CString strValue = StripQuotes(CString(strField).Trim());
   strScript += JsValueLiteral(strValue.Trim());
}

void AppendArray(const CStringArray& arrLines, int nColumn, TCHAR chSeparator,
   void (*pfnAppendElement)(const CString&, CString&), CString& strScript)
{
   for (int i = 0; i < arrLines.GetSize(); ++i)
   {
      if (i > 0)
         strScript += kElementSeparator;
      pfnAppendElement(GetField(arrLines[i], nColumn, chSeparator), strScript);
   }
   strScript += kArrayClose;
}

TCHAR CsvSeparator(const CString& strSetting)
{
   return strSetting.IsEmpty() ? kDefaultCsvSeparator : strSetting[0];
}
}  // namespace

void AppendLocalDataBlock(const CQuillonExtension& chart, int nDataSets, CString& strScript)
{
   CStringArray arrLines;
   TCHAR chSeparator = kAccessValueSeparator;
   if (chart.m_nDataSource == kSourceAccess)
      ReadAccessTable(chart.m_strFileName, chart.m_strAccessTable, arrLines);
   else
   {
      ReadCsvFile(chart.m_strFileName, arrLines);
      chSeparator = CsvSeparator(chart.m_strSeparator);
   }
   AppendDataArrays(chart, nDataSets, arrLines, chSeparator, strScript);
}

void AppendDataArrays(const CQuillonExtension& chart, int nDataSets, const CStringArray& arrLines,
   TCHAR chSeparator, CString& strScript)
{
   strScript += kLabelsOpen;
   AppendArray(arrLines, ReadInt(chart.m_strXColumn), chSeparator, AppendLabel, strScript);
   for (int i = 0; i < nDataSets; ++i)
   {
      strScript += kDataSetOpen + IntToString(i + 1) + kDataSetAssign;
      const int nColumn = ReadInt(GetField(chart.m_arrDataSets[i], kFieldColumn, '|'));
      AppendArray(arrLines, nColumn, chSeparator, AppendValue, strScript);
   }
}
