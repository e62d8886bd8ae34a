// A line of command arguments split into its words as a shell splits them, for files of commands.
#pragma once

#include "afx/core/CString.h"

#include <vector>

// Words part at spaces and tabs; "..." holds spaces, with \" and \\ for a quote and a
// backslash; '...' holds everything as it is; a # at the start of a word makes the rest of
// the line a comment. False, with the reason, for a quote left open.
bool SplitCommandLine(const CString& strLine, std::vector<CString>& arrWords, CString& strError);
