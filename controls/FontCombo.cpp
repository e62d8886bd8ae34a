// CFontCombo: one entry per TrueType typeface that the list's device context reports, and the chart's family.
#include "FontCombo.h"

#include "afx/win/afxgdi.h"

namespace
{
// Some systems report a typeface once per character set; the list names each family once.
int CALLBACK AddFontFamily(const LOGFONTW* pLogFont, const TEXTMETRICW*, DWORD dwFontType, LPARAM lParam)
{
   HWND hWndList = reinterpret_cast<HWND>(lParam);
   const LPARAM lFaceName = reinterpret_cast<LPARAM>(pLogFont->lfFaceName);
   if (IsListedFontFamily(*pLogFont, dwFontType) &&
       ::SendMessageW(hWndList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lFaceName) == CB_ERR)
      ::SendMessageW(hWndList, CB_ADDSTRING, 0, lFaceName);
   return 1;
}
}  // namespace

BOOL IsListedFontFamily(const LOGFONTW& lf, DWORD dwFontType)
{
   return dwFontType == TRUETYPE_FONTTYPE && lf.lfCharSet != SYMBOL_CHARSET && lf.lfFaceName[0] != L'@';
}

CFontCombo::CFontCombo() = default;

CFontCombo::~CFontCombo() = default;

// Compared entry by entry: the list's own exact search finds no entry for an empty name, and
// the empty family is the template's first entry.
void CFontCombo::SelectFamily(LPCTSTR pszFamily)
{
   const int nCount = GetCount();
   for (int nIndex = 0; nIndex < nCount; ++nIndex)
   {
      CString strEntry;
      GetLBText(nIndex, strEntry);
      if (strEntry.CompareNoCase(pszFamily) == 0)
      {
         SetCurSel(nIndex);
         return;
      }
   }
   SetCurSel(AddString(pszFamily));
}

void CFontCombo::PreSubclassWindow()
{
   {
      CClientDC dc(m_hWnd);
      ::EnumFontsW(dc, nullptr, &AddFontFamily, reinterpret_cast<LPARAM>(m_hWnd));
   }
   CComboBox::PreSubclassWindow();
}
