// The named colours: the colour popup's swatches and tool tips, and the names a stored colour text may hold.
#pragma once

#include "afx/core/CString.h"

struct NAMEDCOLOR
{
   COLORREF clr;
   LPCTSTR pszName;
};

const int kNamedColorCount = 140;

// No two entries share a colour, so a colour finds its entry.
extern const NAMEDCOLOR g_namedColors[kNamedColorCount];

// The entry that the text names, without regard to case, to white space at its ends and to
// the spaces inside the name; nullptr when it names none.
const NAMEDCOLOR* FindNamedColor(const CString& strText);
