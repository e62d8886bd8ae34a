// The editor placeholder: a frame in the border colour around the text chart.js.
#include "afx/win/afxgdi.h"
#include "extension/CQuillonExtension.h"

namespace
{
// Draws a fixed placeholder with the chart's border and title colours into a device context that
// the caller lends.
const TCHAR kPlaceholderText[] = _T("chart.js");
}

void CQuillonExtension::Draw(HDC hDC, const RECT* pRect)
{
   CDC dc;
   dc.Attach(hDC);
   RECT rc = *pRect;
   dc.Draw3dRect(&rc, m_clrBorder, m_clrBorder);

   LOGFONT lf = {};
   ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
   CFont font;
   font.CreateFontIndirect(&lf);
   HFONT hOldFont = dc.SelectObject(&font);
   COLORREF crOldText = dc.SetTextColor(m_clrTitle);
   int nOldBkMode = dc.SetBkMode(TRANSPARENT);

   dc.DrawText(kPlaceholderText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

   dc.SetBkMode(nOldBkMode);
   dc.SetTextColor(crOldText);
   // The font must leave the context before CFont's destructor deletes it.
   dc.SelectObject(hOldFont);
   // Without this, the CDC's destructor would delete the caller's context.
   dc.Detach();
}
