// CExchangeRow: one step of a Properties page's exchange with its controls, and the run of a page's rows.
#pragma once

#include "extension/ChartSettings.h"

#include "afx/win/CDataExchange.h"
#include "afx/win/CWnd.h"

#include <cstddef>

// How a row moves its chart setting, after the exchange routine it runs.
enum EExchangeKind
{
   kExchangeControl,     // DDX_Control: binds a control object of the page; names no setting
   kExchangeText,        // DDX_Text on a CString
   kExchangeNumber,      // DDX_Text on an int
   kExchangeCBIndex,     // DDX_CBIndex: the list's selected index
   kExchangeCBString,    // DDX_CBString: the list's selected text
   kExchangeColorPicker, // DDX_ColorPicker, with a picker that an earlier row bound
   kSetBySelection,      // not exchanged: the list's selection handler sets it
   kSetByListItems,      // not exchanged: the list's items, filled at the start and read back on OK
};

// Exactly the member pointer that matches the kind is set: pfnControl for a control, pInt
// for a number or index, pColor, pText or pList for the others.
struct CExchangeRow
{
   int nID;
   EExchangeKind nKind;
   // The page's control object, reached from the page as the settings it edits.
   CWnd& (*pfnControl)(CChartSettings& page);
   int CChartSettings::*pInt;
   COLORREF CChartSettings::*pColor;
   CString CChartSettings::*pText;
   CStringArray CChartSettings::*pList;

   bool NamesSetting() const { return nKind != kExchangeControl; }
};

// A page's rows in the order of its exchange: for (const CExchangeRow& row : rows).
struct CExchangeRows
{
   const CExchangeRow* pBegin;
   const CExchangeRow* pEnd;
   const CExchangeRow* begin() const { return pBegin; }
   const CExchangeRow* end() const { return pEnd; }
};

// Runs the rows in order on a page, which is a CPropertyPage and the CChartSettings it edits.
void RunExchangeRows(CDataExchange* pDX, CChartSettings& page, CExchangeRows rows);

// A control object of a page, given as &CStylePage::m_btnBorder, reached from the page's settings.
template <auto pControl>
struct CPageControl;

template <class TPage, class TControl, TControl TPage::*pControl>
struct CPageControl<pControl>
{
   static CWnd& Get(CChartSettings& page) { return static_cast<TPage&>(page).*pControl; }
};

template <auto pControl>
constexpr CExchangeRow RowControl(int nID)
{
   return {nID, kExchangeControl, &CPageControl<pControl>::Get, nullptr, nullptr, nullptr, nullptr};
}

constexpr CExchangeRow RowText(int nID, CString CChartSettings::*p)
{
   return {nID, kExchangeText, nullptr, nullptr, nullptr, p, nullptr};
}

constexpr CExchangeRow RowText(int nID, int CChartSettings::*p)
{
   return {nID, kExchangeNumber, nullptr, p, nullptr, nullptr, nullptr};
}

constexpr CExchangeRow RowCBIndex(int nID, int CChartSettings::*p)
{
   return {nID, kExchangeCBIndex, nullptr, p, nullptr, nullptr, nullptr};
}

constexpr CExchangeRow RowCBString(int nID, CString CChartSettings::*p)
{
   return {nID, kExchangeCBString, nullptr, nullptr, nullptr, p, nullptr};
}

constexpr CExchangeRow RowColorPicker(int nID, COLORREF CChartSettings::*p)
{
   return {nID, kExchangeColorPicker, nullptr, nullptr, p, nullptr, nullptr};
}

constexpr CExchangeRow RowBySelection(int nID, CString CChartSettings::*p)
{
   return {nID, kSetBySelection, nullptr, nullptr, nullptr, p, nullptr};
}

constexpr CExchangeRow RowBySelection(int nID, int CChartSettings::*p)
{
   return {nID, kSetBySelection, nullptr, p, nullptr, nullptr, nullptr};
}

constexpr CExchangeRow RowByListItems(int nID, CStringArray CChartSettings::*p)
{
   return {nID, kSetByListItems, nullptr, nullptr, nullptr, nullptr, p};
}

constexpr bool NameSameMember(const CExchangeRow& a, const CExchangeRow& b)
{
   return (a.pInt != nullptr && a.pInt == b.pInt) || (a.pColor != nullptr && a.pColor == b.pColor) ||
          (a.pText != nullptr && a.pText == b.pText) || (a.pList != nullptr && a.pList == b.pList);
}

// For a static_assert beside each page's rows: no setting has two rows, and every picker is
// bound before its colour is exchanged, which DDX_ColorPicker needs.
template <size_t N>
constexpr bool RowsInExchangeOrder(const CExchangeRow (&rows)[N])
{
   for (size_t i = 0; i < N; ++i)
   {
      bool bBound = rows[i].nKind != kExchangeColorPicker;
      for (size_t j = 0; j < i; ++j)
      {
         if (NameSameMember(rows[j], rows[i]))
            return false;
         bBound = bBound || (rows[j].nKind == kExchangeControl && rows[j].nID == rows[i].nID);
      }
      if (!bBound)
         return false;
   }
   return true;
}
