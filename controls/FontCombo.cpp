// CFontCombo: one entry per TrueType typeface that the list's device context reports.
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

void CFontCombo::PreSubclassWindow()
{
   {
      CClientDC dc(m_hWnd);
      ::EnumFontsW(dc, nullptr, &AddFontFamily, reinterpret_cast<LPARAM>(m_hWnd));
   }
   CComboBox::PreSubclassWindow();
}
