// The field table of CChartSettings and the operations that read it.
#include "ChartSettings.h"

#include "ValueText.h"

#include <cassert>
#include <climits>
#include <iterator>

namespace
{
// Short alias so that the member pointers in the helpers and table rows below stay readable.
typedef CChartSettings S;

// The position of an entry is the number the field holds, so 0 is false and 1 is true for
// m_bStacked, m_nDisplayMode and m_bAnimation.
const CIndexEntry kFalseTrue[] = {{_T("false"), _T("false")}, {_T("true"), _T("true")}};
// Position is the value here too: the title's default 1 picks bold, the legend's default 0 picks
// normal.
const CIndexEntry kFontStyles[] = {{_T("normal"), _T("normal")}, {_T("bold"), _T("bold")}};
// m_nTitlePosition holds the position in this list, so its default 3 means top. Reordering the
// entries would change the meaning of numbers already stored.
const CIndexEntry kTitlePositions[] = {
   {_T("bottom"), _T("bottom")}, {_T("left"), _T("left")}, {_T("right"), _T("right")}, {_T("top"), _T("top")},
};
// These serve m_strLegendPosition, which is a text field: the token itself is the value, so the
// order here carries no meaning, unlike in kTitlePositions.
const CIndexEntry kLegendPositions[] = {
   {_T("none"), _T("none")}, {_T("bottom"), _T("bottom")}, {_T("left"), _T("left")}, {_T("right"), _T("right")},
   {_T("top"), _T("top")},
};
// The sizes the three font size lists offer run from 6 to 160 points.
const int kFontSizeMin = 6;
const int kFontSizeMax = 160;
const CIndexEntry kCurveTypes[] = {{_T("flat"), _T("flat")}, {_T("curve"), _T("curve")}};
// The order must follow the kSource constants, because m_nDataSource indexes this list:
// kSourceMySql is 2 and picks the third entry, mysql.
const CIndexEntry kDataSources[] = {
   {_T("csv"), _T("CSV (local)")},
   {_T("csvonline"), _T("CSV (online)")},
   {_T("mysql"), _T("MySQL (online)")},
   {_T("access"), _T("MS Access Database (local)")},
   {_T("json"), _T("JSON (online)")},
};
// This compares only the number of entries; keeping them in the order of the constants is up to
// whoever edits the list.
static_assert(std::size(kDataSources) == kDataSourceCount, "one entry per data source");
// Same rule as for the data sources: the entries stand in the order of the kChart constants, so
// kChartBars, 1, finds bars.
const CIndexEntry kChartTypes[] = {
   {_T("area"), _T("area")},
   {_T("bars"), _T("bars")},
   {_T("columns"), _T("columns")},
   {_T("line"), _T("line")},
   {_T("pie"), _T("pie")},
   {_T("polararea"), _T("polar area")},
   {_T("radar"), _T("radar")},
};
static_assert(std::size(kChartTypes) == kChartTypeCount, "one entry per chart type");
const CIndexEntry kPointShapes[] = {
   {_T("circle"), _T("circle")},           {_T("cross"), _T("cross")},     {_T("crossRot"), _T("crossRot")},
   {_T("dash"), _T("dash")},               {_T("line"), _T("line")},       {_T("rect"), _T("rect")},
   {_T("rectRounded"), _T("rectRounded")}, {_T("rectRot"), _T("rectRot")}, {_T("star"), _T("star")},
   {_T("triangle"), _T("triangle")},
};
// m_nEasing stores the position, so new entries belong at the end; its default 0 is linear.
const CIndexEntry kEasings[] = {
   {_T("linear"), _T("linear")},
   {_T("easeInQuad"), _T("easeInQuad")},
   {_T("easeOutQuad"), _T("easeOutQuad")},
   {_T("easeInOutQuad"), _T("easeInOutQuad")},
   {_T("easeInCubic"), _T("easeInCubic")},
   {_T("easeOutCubic"), _T("easeOutCubic")},
   {_T("easeInOutCubic"), _T("easeInOutCubic")},
   {_T("easeInQuart"), _T("easeInQuart")},
   {_T("easeOutQuart"), _T("easeOutQuart")},
   {_T("easeInOutQuart"), _T("easeInOutQuart")},
   {_T("easeInQuint"), _T("easeInQuint")},
   {_T("easeOutQuint"), _T("easeOutQuint")},
   {_T("easeInOutQuint"), _T("easeInOutQuint")},
   {_T("easeInSine"), _T("easeInSine")},
   {_T("easeOutSine"), _T("easeOutSine")},
   {_T("easeInOutSine"), _T("easeInOutSine")},
   {_T("easeInExpo"), _T("easeInExpo")},
   {_T("easeOutExpo"), _T("easeOutExpo")},
   {_T("easeInOutExpo"), _T("easeInOutExpo")},
   {_T("easeInCirc"), _T("easeInCirc")},
   {_T("easeOutCirc"), _T("easeOutCirc")},
   {_T("easeInOutCirc"), _T("easeInOutCirc")},
   {_T("easeInElastic"), _T("easeInElastic")},
   {_T("easeOutElastic"), _T("easeOutElastic")},
   {_T("easeInOutElastic"), _T("easeInOutElastic")},
   {_T("easeInBack"), _T("easeInBack")},
   {_T("easeOutBack"), _T("easeOutBack")},
   {_T("easeInOutBack"), _T("easeInOutBack")},
   {_T("easeInBounce"), _T("easeInBounce")},
   {_T("easeOutBounce"), _T("easeOutBounce")},
   {_T("easeInOutBounce"), _T("easeInOutBounce")},
};

// A number without a range: nMin and nMax are left out of the braces, so their member initializers
// 0 and -1 apply and HasRange is false.
constexpr CFieldEntry Int(LPCTSTR pszName, EFieldRole nRole, int S::*p, int nDefault, LPCTSTR pszMeaning)
{
   // The braces fill CFieldEntry by position. A member added to or moved within that struct has to
   // be followed in each of these helpers and in the m_nBreakpoint row.
   return {pszName, kKindInt, nRole, p, nullptr, nullptr, nullptr, nDefault, nullptr, true, nullptr, 0, false, pszMeaning};
}

// A number the sheet offers from nMin to nMax.
constexpr CFieldEntry Int(LPCTSTR pszName, EFieldRole nRole, int S::*p, int nDefault, int nMin, int nMax,
   LPCTSTR pszMeaning)
{
   return {pszName, kKindInt, nRole, p, nullptr, nullptr, nullptr, nDefault, nullptr, true, nullptr, 0, false, pszMeaning,
      nMin, nMax};
}

// N is deduced from the array, so the entry count in the row always matches the list it points to.
template <size_t N>
constexpr CFieldEntry Index(LPCTSTR pszName, EFieldRole nRole, int S::*p, int nDefault, const CIndexEntry (&entries)[N],
   LPCTSTR pszMeaning)
{
   return {pszName, kKindIndex, nRole, p, nullptr, nullptr, nullptr, nDefault, nullptr, true, entries, int(N), false,
      pszMeaning};
}

// The default is a COLORREF number, with blue in the high byte and red in the low one; nDefault is
// a long long, so all 32 bits fit without a sign change.
constexpr CFieldEntry Color(LPCTSTR pszName, EFieldRole nRole, COLORREF S::*p, COLORREF clrDefault, LPCTSTR pszMeaning)
{
   return {pszName, kKindColor, nRole, nullptr, p, nullptr, nullptr, clrDefault, nullptr, true, nullptr, 0, false,
      pszMeaning};
}

// A text with a default that SetDefaults puts back.
constexpr CFieldEntry Text(LPCTSTR pszName, EFieldRole nRole, CString S::*p, LPCTSTR pszDefault, LPCTSTR pszMeaning)
{
   // Passing a default is what selects this overload, and with it bRestoredByDefaults becomes
   // true. Adding a default to a row of the shorter form therefore also makes RestoreDefaults
   // overwrite what the author typed there.
   return {pszName, kKindText, nRole, nullptr, nullptr, p, nullptr, 0, pszDefault, true, nullptr, 0, false, pszMeaning};
}

// A text with a default that SetDefaults puts back, one of the texts of the sheet's list.
template <size_t N>
constexpr CFieldEntry Choice(LPCTSTR pszName, EFieldRole nRole, CString S::*p, LPCTSTR pszDefault,
   const CIndexEntry (&entries)[N], LPCTSTR pszMeaning)
{
   // The kind stays kKindText although a list is given: the entries tell what the sheet offers,
   // while ParseValue stores a text without looking it up in them.
   return {pszName, kKindText, nRole, nullptr, nullptr, p, nullptr, 0, pszDefault, true, entries, int(N), false, pszMeaning};
}

// A text that starts empty and that SetDefaults keeps.
constexpr CFieldEntry Text(LPCTSTR pszName, EFieldRole nRole, CString S::*p, LPCTSTR pszMeaning)
{
   return {pszName, kKindText, nRole, nullptr, nullptr, p, nullptr, 0, _T(""), false, nullptr, 0, false, pszMeaning};
}

// A text that starts empty, that SetDefaults keeps, and that names a file.
constexpr CFieldEntry FileName(LPCTSTR pszName, EFieldRole nRole, CString S::*p, LPCTSTR pszMeaning)
{
   return {pszName, kKindText, nRole, nullptr, nullptr, p, nullptr, 0, _T(""), false, nullptr, 0, true, pszMeaning};
}

// A list has no default value to hold: SetDefault empties it on construction, and the false flag
// makes RestoreDefaults leave its lines alone.
constexpr CFieldEntry List(LPCTSTR pszName, EFieldRole nRole, CStringArray S::*p, LPCTSTR pszMeaning)
{
   return {pszName, kKindTextList, nRole, nullptr, nullptr, nullptr, p, 0, nullptr, false, nullptr, 0, false,
      pszMeaning};
}

const EFieldRole kData = kRoleDataPage;
const EFieldRole kChart = kRoleChartPage;

// The constructor, the copying, the comparison and the lookups all run over these rows, so a new
// member of CChartSettings needs a row here, at its place in the declaration order. Without one a
// number would stay uninitialized and a changed setting would not be copied. The m_nBreakpoint row
// is written out in full because Int always sets bRestoredByDefaults, and the breakpoint must
// survive RestoreDefaults.
const CFieldEntry kFields[] = {
   Int(_T("m_nID"), kRoleStored, &S::m_nID, 0,
      _T("the object's identifier, given by the host; the page text names the chart $ID$ instead")),
   Text(_T("m_strFontFamily"), kChart, &S::m_strFontFamily, _T("Arial"), _T("font family of every text of the chart")),
   Int(_T("m_nFontSize"), kChart, &S::m_nFontSize, 10, kFontSizeMin, kFontSizeMax,
      _T("font size of the axis titles and values, in points")),
   Int(_T("m_nLegendFontSize"), kChart, &S::m_nLegendFontSize, 10, kFontSizeMin, kFontSizeMax,
      _T("font size of the legend, in points")),
   Int(_T("m_nTitleFontSize"), kChart, &S::m_nTitleFontSize, 12, kFontSizeMin, kFontSizeMax,
      _T("font size of the title, in points")),
   Index(_T("m_nLegendFontStyle"), kChart, &S::m_nLegendFontStyle, 0, kFontStyles, _T("font style of the legend")),
   Index(_T("m_nTitleFontStyle"), kChart, &S::m_nTitleFontStyle, 1, kFontStyles, _T("font style of the title")),
   Text(_T("m_strTitle"), kChart, &S::m_strTitle, _T("chart.js"), _T("the chart's title; empty for none")),
   Text(_T("m_strXAxisTitle"), kChart, &S::m_strXAxisTitle, _T("title of the horizontal axis; empty for none")),
   Text(_T("m_strYAxisTitle"), kChart, &S::m_strYAxisTitle, _T("title of the vertical axis; empty for none")),
   Index(_T("m_nTitlePosition"), kChart, &S::m_nTitlePosition, 3, kTitlePositions, _T("where the title stands")),
   Color(_T("m_clrBorder"), kChart, &S::m_clrBorder, 0x666666, _T("colour of the border around the chart")),
   Int(_T("m_nReserved1"), kRoleStored, &S::m_nReserved1, 0, _T("no meaning; kept in the record only")),
   Int(_T("m_nBorderWidth"), kChart, &S::m_nBorderWidth, 0, 0, 99,
      _T("width of the border around the chart, in pixels; 0 for none")),
   Int(_T("m_nBorderRadius"), kChart, &S::m_nBorderRadius, 3, 0, 99,
      _T("corner radius of the border around the chart, in pixels")),
   Index(_T("m_nDataSource"), kData, &S::m_nDataSource, kSourceMySql, kDataSources, _T("where the data comes from")),
   FileName(_T("m_strFileName"), kData, &S::m_strFileName,
      _T("the CSV file (csv) or Access database (access) on this machine; a Unix or relative path is kept as the ")
      _T("absolute Windows path")),
   Index(_T("m_bStacked"), kChart, &S::m_bStacked, 0, kFalseTrue,
      _T("stacks the data sets on each other (area, bars and columns)")),
   Int(_T("m_nReserved2"), kRoleStored, &S::m_nReserved2, 0, _T("no meaning; kept in the record only")),
   Int(_T("m_nPieHole"), kChart, &S::m_nPieHole, 0, 0, 100,
      _T("the hole in the middle of a pie chart, in percent; 0 for a full pie")),
   Int(_T("m_nLineWidth"), kChart, &S::m_nLineWidth, 2, 0, 100,
      _T("width of every data set's lines, in pixels; 0 hides them")),
   Index(_T("m_nCurveType"), kChart, &S::m_nCurveType, 0, kCurveTypes,
      _T("lines of area and line charts: straight from point to point, or curved")),
   Text(_T("m_strSeparator"), kData, &S::m_strSeparator, _T(";"),
      _T("what separates the fields of CSV data (csv, csvonline); only its first character counts")),
   Text(_T("m_strMySqlDatabase"), kData, &S::m_strMySqlDatabase, _T("MySQL database (mysql)")),
   Text(_T("m_strMySqlPassword"), kData, &S::m_strMySqlPassword, _T("MySQL password (mysql)")),
   Text(_T("m_strMySqlServer"), kData, &S::m_strMySqlServer, _T("MySQL server's host name (mysql)")),
   Text(_T("m_strMySqlTable"), kData, &S::m_strMySqlTable, _T("MySQL table that holds the data (mysql)")),
   Text(_T("m_strMySqlUser"), kData, &S::m_strMySqlUser, _T("MySQL user name (mysql)")),
   Text(_T("m_strUrl"), kData, &S::m_strUrl, _T("address of the online CSV file (csvonline) or JSON document (json)")),
   Text(_T("m_strAccessTable"), kData, &S::m_strAccessTable, _T("table of the Access database that holds the data (access)")),
   Text(_T("m_strXColumn"), kData, &S::m_strXColumn,
      _T("column whose values label the horizontal axis: its number counted from 0 (csv, csvonline, access) or its ")
      _T("name (mysql, json)")),
   Text(_T("m_strMySqlFilter"), kData, &S::m_strMySqlFilter,
      _T("condition the MySQL query adds after WHERE (mysql); empty for none")),
   Int(_T("m_nReserved3"), kRoleStored, &S::m_nReserved3, 0, _T("no meaning; kept in the record only")),
   Choice(_T("m_strLegendPosition"), kChart, &S::m_strLegendPosition, _T("right"), kLegendPositions,
      _T("where the legend stands; none hides the legend")),
   Index(_T("m_nDisplayMode"), kChart, &S::m_nDisplayMode, 1, kFalseTrue, _T("full width: the chart takes the page's width")),
   Color(_T("m_clrBackground"), kChart, &S::m_clrBackground, 0xFFFFFF, _T("background colour of the chart")),
   Color(_T("m_clrReserved"), kRoleStored, &S::m_clrReserved, 0xFFFFFF, _T("no meaning; kept in the record only")),
   Color(_T("m_clrGridHorizontal"), kChart, &S::m_clrGridHorizontal, 0xCCCCCC,
      _T("colour of the horizontal axis' grid lines (the circles of polar area and radar charts); #FEFEFE hides them")),
   Color(_T("m_clrGridVertical"), kChart, &S::m_clrGridVertical, 0xCCCCCC,
      _T("colour of the vertical axis' grid lines (the spokes of polar area and radar charts); #FEFEFE hides them")),
   Color(_T("m_clrTitle"), kChart, &S::m_clrTitle, 0, _T("colour of the title and of the axis titles")),
   Color(_T("m_clrValues"), kChart, &S::m_clrValues, 0, _T("colour of the values along the axes")),
   Color(_T("m_clrLegendText"), kChart, &S::m_clrLegendText, 0, _T("colour of the legend's texts")),
   Int(_T("m_nAnimationDuration"), kChart, &S::m_nAnimationDuration, 2000, 0, 32000,
      _T("length of the opening animation, in milliseconds")),
   Index(_T("m_bAnimation"), kChart, &S::m_bAnimation, 0, kFalseTrue, _T("animates the chart as the page opens")),
   Index(_T("m_nEasing"), kChart, &S::m_nEasing, 0, kEasings, _T("how the opening animation speeds up and slows down")),
   Index(_T("m_nPointShape"), kChart, &S::m_nPointShape, 0, kPointShapes,
      _T("shape of the data points (not on pie charts)")),
   Int(_T("m_nPointSize"), kChart, &S::m_nPointSize, 0, 0, 100, _T("radius of the data points, in pixels")),
   Index(_T("m_nChartType"), kChart, &S::m_nChartType, kChartBars, kChartTypes, _T("kind of chart")),
   List(_T("m_arrDataSets"), kData, &S::m_arrDataSets, _T("the data sets, in chart order, one data set line each")),
   List(_T("m_arrPublishFolders"), kRoleHost, &S::m_arrPublishFolders,
      _T("the host's publish folders, each a file name extension and a folder")),
   // The breakpoint is the host's choice; -1 until it names one.
   {_T("m_nBreakpoint"), kKindInt, kRoleHost, &S::m_nBreakpoint, nullptr, nullptr, nullptr, -1, nullptr, false,
    nullptr, 0, false, _T("the responsive breakpoint whose values the chart holds; -1 until the host names one")},
};

// A colour as a COLORREF number (0x00BBGGRR) or as page text #RRGGBB.
bool ParseColor(const CString& strValue, COLORREF& clr)
{
   long long nValue = 0;
   // Only a # with exactly six more characters is taken as page text; any other length falls
   // through to the number form.
   if (strValue.GetLength() == 7 && strValue[0] == '#')
   {
      // Putting 0x in place of the # lets ParseInteger read the six digits as hexadecimal.
      if (!ParseInteger(_T("0x") + strValue.Mid(1), nValue) || nValue < 0)
         return false;
      // Page text has red first, a COLORREF has red in the low byte, so the bytes are swapped:
      // #FF8000 is read as 0xFF8000 and becomes 0x000080FF.
      clr = RGB((nValue >> 16) & 0xFF, (nValue >> 8) & 0xFF, nValue & 0xFF);
      return true;
   }
   // A plain number is already in COLORREF order and is not swapped: 0xFF8000 here means blue FF,
   // green 80, red 00. The upper limit keeps the cast below from cutting off bits.
   if (!ParseInteger(strValue, nValue) || nValue < 0 || nValue > 0xFFFFFFFFLL)
      return false;
   clr = static_cast<COLORREF>(nValue);
   return true;
}

CString FormatColor(COLORREF clr)
{
   // #RRGGBB has no room for the top byte. A colour that uses it is written as a number instead,
   // such as 0xFF000000, which ParseColor reads back to the same value.
   if ((clr & 0xFF000000u) == 0)
      return ColorToHex(clr);
   CString str;
   str.Format(_T("0x%08X"), static_cast<unsigned>(clr));
   return str;
}
}  // namespace

// The numbers have no initializers of their own, so this loop is what gives them a defined value.
CChartSettings::CChartSettings()
{
   for (const CFieldEntry& field : kFields)
      field.SetDefault(*this);
}

// The branches test the member pointers rather than nKind, so numbers and index fields share one.
// The same pattern runs through the methods below and relies on exactly one pointer being set in
// each row.
const void* CFieldEntry::GetAddress(const CChartSettings& settings) const
{
   if (pInt != nullptr)
      return &(settings.*pInt);
   if (pColor != nullptr)
      return &(settings.*pColor);
   if (pText != nullptr)
      return &(settings.*pText);
   // Reached when the other three pointers are null, so pList must be the one that is set.
   return &(settings.*pList);
}

void CFieldEntry::SetDefault(CChartSettings& settings) const
{
   // nDefault is wide enough for both a negative int, such as the breakpoint's -1, and a full
   // 32-bit colour; each branch narrows it to its own type.
   if (pInt != nullptr)
      settings.*pInt = static_cast<int>(nDefault);
   else if (pColor != nullptr)
      settings.*pColor = static_cast<COLORREF>(nDefault);
   else if (pText != nullptr)
      settings.*pText = pszDefault;
   else
      (settings.*pList).RemoveAll();
}

// Source and target are reached through the same member pointer, so the value goes from a field to
// the same field. For a list, Copy replaces the target's old lines instead of adding to them.
void CFieldEntry::CopyValue(const CChartSettings& from, CChartSettings& to) const
{
   if (pInt != nullptr)
      to.*pInt = from.*pInt;
   else if (pColor != nullptr)
      to.*pColor = from.*pColor;
   else if (pText != nullptr)
      to.*pText = from.*pText;
   else
      (to.*pList).Copy(from.*pList);
}

// Two lists are the same only with equal lines in equal order, so moving a data set up or down
// counts as a change for TakeChangedChartSettings.
bool CFieldEntry::HasSameValue(const CChartSettings& a, const CChartSettings& b) const
{
   if (pInt != nullptr)
      return a.*pInt == b.*pInt;
   if (pColor != nullptr)
      return a.*pColor == b.*pColor;
   if (pText != nullptr)
      return a.*pText == b.*pText;
   const CStringArray& arrA = a.*pList;
   const CStringArray& arrB = b.*pList;
   // Comparing the sizes first keeps the index into arrB within its bounds in the loop below.
   if (arrA.GetSize() != arrB.GetSize())
      return false;
   for (int i = 0; i < arrA.GetSize(); ++i)
      if (arrA[i] != arrB[i])
         return false;
   return true;
}

// An index field is written as its number, not as its token; GetIndexToken gives the token.
CString CFieldEntry::FormatValue(const CChartSettings& settings) const
{
   if (pInt != nullptr)
      return IntToString(settings.*pInt);
   if (pColor != nullptr)
      return FormatColor(settings.*pColor);
   if (pText != nullptr)
      return settings.*pText;
   const CStringArray& arr = settings.*pList;
   CString strLines;
   for (int i = 0; i < arr.GetSize(); ++i)
   {
      // The LF goes before each line but the first, so three lines get two of them and the text
      // does not end in one.
      if (i > 0)
         strLines += _T("\n");
      strLines += arr[i];
   }
   return strLines;
}

// A text or a list accepts whatever it is given; only colours and numbers can be refused.
bool CFieldEntry::ParseValue(CChartSettings& settings, const CString& strValue) const
{
   if (pText != nullptr)
   {
      settings.*pText = strValue;
      return true;
   }
   if (pList != nullptr)
   {
      CStringArray& arr = settings.*pList;
      // The old lines go first. Text that contains LFs is still stored as a single line, so a list
      // of several lines is built by this call followed by AppendValue for each further one.
      arr.RemoveAll();
      if (!strValue.IsEmpty())
         arr.Add(strValue);
      return true;
   }
   // ParseColor assigns its reference only after its checks, so a refused value leaves the field
   // as it was.
   if (pColor != nullptr)
      return ParseColor(strValue, settings.*pColor);
   long long nValue = 0;
   // The number is parsed as a long long so that 2147483648 is refused here instead of wrapping in
   // the cast. Neither nMin and nMax nor the length of an index field's list is checked, so an
   // index can be stored that has no entry.
   if (!ParseInteger(strValue, nValue) || nValue < INT_MIN || nValue > INT_MAX)
      return false;
   settings.*pInt = static_cast<int>(nValue);
   return true;
}

// An empty line is added like any other, whereas empty text given to ParseValue leaves the list
// without lines.
bool CFieldEntry::AppendValue(CChartSettings& settings, const CString& strLine) const
{
   if (pList == nullptr)
      return false;
   (settings.*pList).Add(strLine);
   return true;
}

// The match is exact, including case: crossRot is found, crossrot is not. The index value of a
// found entry is its distance from pEntries. A field without a list has a count of 0 and yields
// null.
const CIndexEntry* CFieldEntry::FindIndexEntry(const CString& strToken) const
{
   for (int i = 0; i < nEntryCount; ++i)
      if (strToken == pEntries[i].pszToken)
         return &pEntries[i];
   return nullptr;
}

// Needed because an index field may hold any int. With kChartTypes and a fallback of kChartBars,
// index 4 gives pie, while 9 or -1 gives bars.
LPCTSTR CFieldEntry::GetIndexToken(int nIndex, int nFallback) const
{
   // The fallback is used unchecked when asserts are compiled out, so the caller must pass a valid
   // one. A field without a list fails for every fallback.
   assert(nFallback >= 0 && nFallback < nEntryCount && "the fallback is an entry of the list");
   return pEntries[nIndex >= 0 && nIndex < nEntryCount ? nIndex : nFallback].pszToken;
}

// The pointers refer to the static table, so they stay valid while the program runs and nothing is
// to be freed.
CFieldEntries GetFieldEntries()
{
   return {std::begin(kFields), std::end(kFields)};
}

// The name is compared with case and must include its m_ prefix; callers have to handle null for
// an unknown one.
const CFieldEntry* FindFieldEntry(const CString& strName)
{
   for (const CFieldEntry& field : kFields)
      if (strName == field.pszName)
         return &field;
   return nullptr;
}

// Rows of the other kinds have a null pInt, so they never equal a real member pointer and need no
// separate test.
const CFieldEntry& GetFieldEntry(int CChartSettings::*pMember)
{
   for (const CFieldEntry& field : kFields)
      if (field.pInt == pMember)
         return field;
   // An int member declared without a table row ends up here. With asserts compiled out the caller
   // gets the first row, that of m_nID.
   assert(false && "every int member has a row in the table");
   return kFields[0];
}

// The enum value is the field's position in the line, counted from 0: for
// Sales|2|#FF0000|128|#000000, kDataSetAlpha is 3 and gives 128.
CString GetDataSetField(const CString& strLine, EDataSetField nField)
{
   return GetField(strLine, nField, kDataSetSeparator);
}

// What the author entered for the data, such as the file name, the MySQL texts and the data sets,
// stays, as do the axis titles. The separator and the data source do go back, to a semicolon and
// MySQL.
void RestoreDefaults(CChartSettings& settings)
{
   for (const CFieldEntry& field : kFields)
      if (field.bRestoredByDefaults)
         field.SetDefault(settings);
}

// The target keeps its own identifier, reserved values, publish folders and breakpoint, since
// their roles are not those of a chart setting.
void CopyChartSettings(const CChartSettings& from, CChartSettings& to)
{
   for (const CFieldEntry& field : kFields)
      if (field.IsChartSetting())
         field.CopyValue(from, to);
}

// Meant to be called once per edited copy with the same original. If the original border width is
// 0, one page sets 5 and another leaves it at 0, the second call sees no change and the 5 stays.
// Where two copies changed the same field, the later call wins.
void TakeChangedChartSettings(const CChartSettings& original, const CChartSettings& edited, CChartSettings& to)
{
   // The original has to be a separate snapshot when several copies are merged. If it were the
   // target itself, a second copy's untouched fields would differ from what the first had just
   // written and would put the old values back.
   for (const CFieldEntry& field : kFields)
      if (field.IsChartSetting() && !field.HasSameValue(original, edited))
         field.CopyValue(edited, to);
}
