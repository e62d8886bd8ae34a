// The settable fields of the chart object and how their values are read.
#include "ChartFields.h"

#include "HostPath.h"
#include "extension/CQuillonExtension.h"

#include <cwchar>
#include <cwctype>

namespace
{
typedef CQuillonExtension C;

struct CFieldSpec
{
   const wchar_t* pszName;
   int C::*pInt;
   COLORREF C::*pColor;
   CString C::*pText;
   CStringArray C::*pList;
   // A file on this machine, kept in the absolute Windows form the module opens it by.
   bool bPath = false;
};

constexpr CFieldSpec Int(const wchar_t* pszName, int C::*p) { return {pszName, p, nullptr, nullptr, nullptr}; }
constexpr CFieldSpec Color(const wchar_t* pszName, COLORREF C::*p) { return {pszName, nullptr, p, nullptr, nullptr}; }
constexpr CFieldSpec Text(const wchar_t* pszName, CString C::*p) { return {pszName, nullptr, nullptr, p, nullptr}; }
constexpr CFieldSpec Path(const wchar_t* pszName, CString C::*p) { return {pszName, nullptr, nullptr, p, nullptr, true}; }
constexpr CFieldSpec List(const wchar_t* pszName, CStringArray C::*p) { return {pszName, nullptr, nullptr, nullptr, p}; }

const CFieldSpec kFields[] = {
   Int(L"m_nID", &C::m_nID),
   Text(L"m_strFontFamily", &C::m_strFontFamily),
   Int(L"m_nFontSize", &C::m_nFontSize),
   Int(L"m_nLegendFontSize", &C::m_nLegendFontSize),
   Int(L"m_nTitleFontSize", &C::m_nTitleFontSize),
   Int(L"m_nLegendFontStyle", &C::m_nLegendFontStyle),
   Int(L"m_nTitleFontStyle", &C::m_nTitleFontStyle),
   Text(L"m_strTitle", &C::m_strTitle),
   Text(L"m_strXAxisTitle", &C::m_strXAxisTitle),
   Text(L"m_strYAxisTitle", &C::m_strYAxisTitle),
   Int(L"m_nTitlePosition", &C::m_nTitlePosition),
   Color(L"m_clrBorder", &C::m_clrBorder),
   Int(L"m_nReserved1", &C::m_nReserved1),
   Int(L"m_nBorderWidth", &C::m_nBorderWidth),
   Int(L"m_nBorderRadius", &C::m_nBorderRadius),
   Int(L"m_nDataSource", &C::m_nDataSource),
   Path(L"m_strFileName", &C::m_strFileName),
   Int(L"m_bStacked", &C::m_bStacked),
   Int(L"m_nReserved2", &C::m_nReserved2),
   Int(L"m_nPieHole", &C::m_nPieHole),
   Int(L"m_nLineWidth", &C::m_nLineWidth),
   Int(L"m_nCurveType", &C::m_nCurveType),
   Text(L"m_strSeparator", &C::m_strSeparator),
   Text(L"m_strMySqlDatabase", &C::m_strMySqlDatabase),
   Text(L"m_strMySqlPassword", &C::m_strMySqlPassword),
   Text(L"m_strMySqlServer", &C::m_strMySqlServer),
   Text(L"m_strMySqlTable", &C::m_strMySqlTable),
   Text(L"m_strMySqlUser", &C::m_strMySqlUser),
   Text(L"m_strUrl", &C::m_strUrl),
   Text(L"m_strAccessTable", &C::m_strAccessTable),
   Text(L"m_strXColumn", &C::m_strXColumn),
   Text(L"m_strMySqlFilter", &C::m_strMySqlFilter),
   Int(L"m_nReserved3", &C::m_nReserved3),
   Text(L"m_strLegendPosition", &C::m_strLegendPosition),
   Int(L"m_nDisplayMode", &C::m_nDisplayMode),
   Color(L"m_clrBackground", &C::m_clrBackground),
   Color(L"m_clrReserved", &C::m_clrReserved),
   Color(L"m_clrGridHorizontal", &C::m_clrGridHorizontal),
   Color(L"m_clrGridVertical", &C::m_clrGridVertical),
   Color(L"m_clrTitle", &C::m_clrTitle),
   Color(L"m_clrValues", &C::m_clrValues),
   Color(L"m_clrLegendText", &C::m_clrLegendText),
   Int(L"m_nAnimationDuration", &C::m_nAnimationDuration),
   Int(L"m_bAnimation", &C::m_bAnimation),
   Int(L"m_nEasing", &C::m_nEasing),
   Int(L"m_nPointShape", &C::m_nPointShape),
   Int(L"m_nPointSize", &C::m_nPointSize),
   Int(L"m_nChartType", &C::m_nChartType),
   List(L"m_arrDataSets", &C::m_arrDataSets),
};

const CFieldSpec* FindField(const CString& strName)
{
   for (const CFieldSpec& field : kFields)
   {
      if (strName == field.pszName)
         return &field;
   }
   return nullptr;
}

// A whole number in decimal or, with 0x, hexadecimal; nothing else may follow it.
bool ParseNumber(const CString& strValue, long long& nValue)
{
   if (strValue.IsEmpty())
      return false;
   wchar_t* pEnd = nullptr;
   nValue = std::wcstoll(strValue, &pEnd, 0);
   return *pEnd == L'\0';
}

// A colour as a COLORREF number (0x00BBGGRR) or as page text #RRGGBB.
bool ParseColor(const CString& strValue, COLORREF& clr)
{
   long long nValue = 0;
   if (strValue.GetLength() == 7 && strValue[0] == L'#')
   {
      if (!ParseNumber(_T("0x") + strValue.Mid(1), nValue))
         return false;
      clr = RGB((nValue >> 16) & 0xFF, (nValue >> 8) & 0xFF, nValue & 0xFF);
      return true;
   }
   if (!ParseNumber(strValue, nValue) || nValue < 0 || nValue > 0xFFFFFFFFLL)
      return false;
   clr = static_cast<COLORREF>(nValue);
   return true;
}

bool ApplyValue(CQuillonExtension& chart, const CFieldSpec& field, bool bAppend, const CString& strValue)
{
   if (field.pList != nullptr)
   {
      CStringArray& arr = chart.*field.pList;
      if (!bAppend)
         arr.RemoveAll();
      if (bAppend || !strValue.IsEmpty())
         arr.Add(strValue);
      return true;
   }
   if (bAppend)
      return false;
   if (field.pText != nullptr)
   {
      chart.*field.pText = field.bPath ? GetAbsoluteWindowsPath(strValue) : strValue;
      return true;
   }
   if (field.pColor != nullptr)
      return ParseColor(strValue, chart.*field.pColor);
   long long nValue = 0;
   if (!ParseNumber(strValue, nValue) || nValue < INT32_MIN || nValue > INT32_MAX)
      return false;
   chart.*field.pInt = static_cast<int>(nValue);
   return true;
}
}

bool ApplyFieldAssignment(CQuillonExtension& chart, const CString& strAssignment, CString& strError)
{
   const int nEquals = strAssignment.Find(L'=');
   if (nEquals <= 0)
   {
      strError = _T("not FIELD=VALUE: ") + strAssignment;
      return false;
   }
   const bool bAppend = strAssignment[nEquals - 1] == L'+';
   const CString strName = strAssignment.Left(bAppend ? nEquals - 1 : nEquals);
   const CFieldSpec* pField = FindField(strName);
   if (pField == nullptr)
   {
      strError = _T("no such field: ") + strName;
      return false;
   }
   if (!ApplyValue(chart, *pField, bAppend, strAssignment.Mid(nEquals + 1)))
   {
      strError = _T("bad value for ") + strAssignment;
      return false;
   }
   return true;
}
