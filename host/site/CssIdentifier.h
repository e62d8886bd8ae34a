// Whether a chart identifier can stand in the page's selectors and element ids as it is.
#pragma once

#include "afx/core/CString.h"

// A letter or underscore, then letters, digits, underscores and hyphens (ASCII only): such a
// name is a CSS identifier, keeps its meaning after "#", "#zq_" and before "-pagination", and
// needs no escape in HTML attributes or JavaScript strings.
bool IsCssIdentifier(const CString& strId);

// The rule above in words, for messages.
extern const TCHAR kCssIdentifierRule[];
