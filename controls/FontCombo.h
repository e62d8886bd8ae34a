// CFontCombo: a drop-down list of the installed TrueType font families, and of the chart's own when it is not installed.
#pragma once

#include "afx/win/afxctrls.h"

// Whether a font that EnumFonts reports belongs in the list: TrueType, not a symbol font,
// and not the vertical variant of an East Asian font (its name begins with "@").
BOOL IsListedFontFamily(const LOGFONTW& lf, DWORD dwFontType);

class CFontCombo : public CComboBox
{
public:
   CFontCombo();
   ~CFontCombo() override;

   // Selects the entry of the family, found without regard to case. A family that is not
   // installed here gets an entry of its own, so that the list shows the chart's family and
   // keeps it until the author picks another.
   void SelectFamily(LPCTSTR pszFamily);

protected:
   void PreSubclassWindow() override;
};
