// The Help button's manual: the PDF file beside the module file, opened through the shell.
#pragma once

#include "afx/core/CString.h"

// Opens the manual of the module with the system's viewer; reports nothing.
void OpenHelpFile();
// The manual's path for the module file's path: its module extensions turned into .pdf.
CString GetHelpFilePath(const CString& strModulePath);

// Hands a document to the shell to open. Replaceable so that tests can see the path
// without starting a viewer.
typedef void (*PFN_SHELLOPEN)(LPCTSTR pszPath);
// Installs the given call (the shell's own when null) and answers the one it replaces.
PFN_SHELLOPEN SetShellOpen(PFN_SHELLOPEN pfnShellOpen);
