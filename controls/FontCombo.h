// CFontCombo: a drop-down list filled with the installed TrueType font families when it is attached.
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

protected:
   void PreSubclassWindow() override;
};
