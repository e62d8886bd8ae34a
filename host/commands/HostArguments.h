// Numbers on the stand-in host's command line, read whole and within their range.
#pragma once

// False when the text is not a whole decimal number from nMin to nMax, signs and
// overflow included, so that "abc" or a number too large is refused, never taken as 0 or cut.
bool ParseWholeNumber(const wchar_t* pszText, int nMin, int nMax, int& nValue);
