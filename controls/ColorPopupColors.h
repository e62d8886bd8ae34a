// The named colours of the colour popup: each swatch's colour and the name its tool tip shows.
#pragma once

#include "afx/core/afxtypes.h"

#include <windows.h>

struct NAMEDCOLOR
{
   COLORREF clr;
   LPCTSTR pszName;
};

const int kNamedColorCount = 140;

// No two entries share a colour, so a colour finds its entry.
extern const NAMEDCOLOR g_namedColors[kNamedColorCount];
