// CChartSettings and its field table: every field of a chart once, with its kind, default, list entries and role.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

// Index values of m_nDataSource.
enum
{
   kSourceCsvLocal = 0,
   kSourceCsvOnline = 1,
   kSourceMySql = 2,
   kSourceAccess = 3,
   kSourceJson = 4,
   kDataSourceCount
};

// Index values of m_nChartType.
enum
{
   kChartArea = 0,
   kChartBars = 1,
   kChartColumns = 2,
   kChartLine = 3,
   kChartPie = 4,
   kChartPolarArea = 5,
   kChartRadar = 6,
   kChartTypeCount
};

// The fields of each m_arrDataSets line, in their order, kDataSetSeparator between them:
// title|column|#RRGGBB fill|alpha 0-255|#RRGGBB stroke.
enum EDataSetField
{
   kDataSetTitle,
   kDataSetColumn,
   kDataSetFill,
   kDataSetAlpha,
   kDataSetStroke,
   kDataSetFieldCount
};
const TCHAR kDataSetSeparator = '|';
// The opacity of a data set's fill, transparent to opaque.
const int kDataSetAlphaMin = 0;
const int kDataSetAlphaMax = 255;

// A chart's settings and the host's values kept with them, in declaration order. The
// chart object is one; the Properties pages each hold a copy as their working values.
// Construction gives every field its default from the field table.
struct CChartSettings
{
   CChartSettings();

   int m_nID;
   CString m_strFontFamily;
   int m_nFontSize;
   int m_nLegendFontSize;
   int m_nTitleFontSize;
   int m_nLegendFontStyle;
   int m_nTitleFontStyle;
   CString m_strTitle;
   CString m_strXAxisTitle;
   CString m_strYAxisTitle;
   int m_nTitlePosition;
   COLORREF m_clrBorder;
   int m_nReserved1;
   int m_nBorderWidth;
   int m_nBorderRadius;
   int m_nDataSource;
   CString m_strFileName;
   int m_bStacked;
   int m_nReserved2;
   int m_nPieHole;
   int m_nLineWidth;
   int m_nCurveType;
   CString m_strSeparator;
   CString m_strMySqlDatabase;
   CString m_strMySqlPassword;
   CString m_strMySqlServer;
   CString m_strMySqlTable;
   CString m_strMySqlUser;
   CString m_strUrl;
   CString m_strAccessTable;
   CString m_strXColumn;
   CString m_strMySqlFilter;
   int m_nReserved3;
   CString m_strLegendPosition;
   int m_nDisplayMode;
   COLORREF m_clrBackground;
   COLORREF m_clrReserved;
   COLORREF m_clrGridHorizontal;
   COLORREF m_clrGridVertical;
   COLORREF m_clrTitle;
   COLORREF m_clrValues;
   COLORREF m_clrLegendText;
   int m_nAnimationDuration;
   int m_bAnimation;
   int m_nEasing;
   int m_nPointShape;
   int m_nPointSize;
   int m_nChartType;
   CStringArray m_arrDataSets;
   CStringArray m_arrPublishFolders;
   int m_nBreakpoint;
};

enum EFieldKind
{
   kKindInt,      // a number
   kKindIndex,    // a number that picks an entry of a list
   kKindColor,    // a COLORREF, 0x00BBGGRR
   kKindText,
   kKindTextList, // one text per line
};

enum EFieldRole
{
   kRoleDataPage,     // a chart setting: edited on the Properties sheet's Data page, and stored
   kRoleChartPage,    // a chart setting: edited on the Properties sheet's Chart page, and stored
   kRoleStored,       // in the stored record, but edited by nobody or only set by the host
   kRoleHost,         // given by the host, neither edited nor stored
};

// One entry of an index field's list: a short name for the command line and what it means
// as the list shows it.
struct CIndexEntry
{
   LPCTSTR pszToken;
   LPCTSTR pszMeaning;
};

// One field of CChartSettings. Exactly the member pointer that matches the kind is set:
// pInt for an int or index field, pColor, pText or pList for the others.
struct CFieldEntry
{
   LPCTSTR pszName;
   EFieldKind nKind;
   EFieldRole nRole;
   int CChartSettings::*pInt;
   COLORREF CChartSettings::*pColor;
   CString CChartSettings::*pText;
   CStringArray CChartSettings::*pList;
   // The value after construction: nDefault for the numbers and colours, pszDefault for a
   // text; a list starts empty.
   long long nDefault;
   LPCTSTR pszDefault;
   // Whether SetDefaults puts the default back; the texts the author chose for the data
   // and the lists are kept.
   bool bRestoredByDefaults;
   // An index field's list; for a text, the only texts the sheet's list offers.
   const CIndexEntry* pEntries;
   int nEntryCount;
   // A text that names a file on the author's machine.
   bool bFileName;
   // What the field does and its unit, for people setting it by name.
   LPCTSTR pszMeaning;
   // The smallest and largest number the Properties sheet offers (its spin control or
   // list), for a number with a range; nMin above nMax for one without.
   int nMin = 0;
   int nMax = -1;

   bool IsChartSetting() const { return nRole == kRoleDataPage || nRole == kRoleChartPage; }
   bool IsStored() const { return nRole != kRoleHost; }
   bool HasRange() const { return nMin <= nMax; }

   // Where the field lives in one settings object, to tell which field a reference names.
   const void* GetAddress(const CChartSettings& settings) const;
   void SetDefault(CChartSettings& settings) const;
   void CopyValue(const CChartSettings& from, CChartSettings& to) const;
   bool HasSameValue(const CChartSettings& a, const CChartSettings& b) const;
   // The value as plain text: a number in decimal, a colour as #RRGGBB (0x and eight digits
   // when its top byte is set), a text as it is, a list's lines joined by LF.
   CString FormatValue(const CChartSettings& settings) const;
   // Sets the value from text: a number in decimal or with 0x in hexadecimal; a colour as
   // such a number (0x00BBGGRR) or as #RRGGBB; a text as it is; a list becomes that one
   // line, or empty for empty text. False, with the field unchanged, for a malformed value.
   bool ParseValue(CChartSettings& settings, const CString& strValue) const;
   // Adds one line to a list field; false for every other kind.
   bool AppendValue(CChartSettings& settings, const CString& strLine) const;
   // The list entry of an index field by its token, or null.
   const CIndexEntry* FindIndexEntry(const CString& strToken) const;
   // The token of list entry nIndex, or of entry nFallback when nIndex is not in the list.
   LPCTSTR GetIndexToken(int nIndex, int nFallback) const;
};

// Every field of CChartSettings, in declaration order: for (const CFieldEntry& field : GetFieldEntries()).
struct CFieldEntries
{
   const CFieldEntry* pBegin;
   const CFieldEntry* pEnd;
   const CFieldEntry* begin() const { return pBegin; }
   const CFieldEntry* end() const { return pEnd; }
};
CFieldEntries GetFieldEntries();
// The field of this member name ("m_nChartType"), or null.
const CFieldEntry* FindFieldEntry(const CString& strName);
// The field of an int or index member; every such member has one.
const CFieldEntry& GetFieldEntry(int CChartSettings::*pMember);

// One field of a data set line; empty when the line has fewer fields.
CString GetDataSetField(const CString& strLine, EDataSetField nField);

// Puts back every default that SetDefaults restores.
void RestoreDefaults(CChartSettings& settings);
// Copies every chart setting, as each Properties page gets them.
void CopyChartSettings(const CChartSettings& from, CChartSettings& to);
// Copies the chart settings that an edited copy holds otherwise than the original: each
// page of the sheet changes only its own, so whichever page changed one has it right.
void TakeChangedChartSettings(const CChartSettings& original, const CChartSettings& edited, CChartSettings& to);
