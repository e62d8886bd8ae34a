// File names as a person types them, Unix or Windows form, made into what the module keeps,
// and named back in messages as the person gave them.
#pragma once

#include "afx/core/CString.h"

// The absolute Windows form of a path: an absolute Unix path through Wine's own mapping
// (Z:\home\...), a relative one against the current folder; empty text stays empty.
CString GetAbsoluteWindowsPath(const CString& strPath);

// A file named on the command line: the name as the author typed it, which messages use,
// beside the absolute Windows form that the module and the file calls need.
struct CGivenPath
{
   CString strGiven;
   CString strPath;
};

CGivenPath GetGivenPath(const CString& strTyped);
// strText with path's Windows form, wherever it names it or a file inside it, written as
// given: "Z:\\tmp\\site\\build" reads "site/build" for a folder given as "site".
CString NameAsGiven(const CString& strText, const CGivenPath& path);
// An absolute Windows path that a record keeps, such as a data file's, in the Unix form the
// author typed it in; a name Wine does not map, or a relative one, stays as it is.
CString GetShownPath(const CString& strWindowsPath);
