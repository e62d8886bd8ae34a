// CDialogTemplate: a dialog template of the resources copied into memory, with its font replaced.
#pragma once

#include <windows.h>

#include <vector>

class CDialogTemplate
{
public:
   // Copies the template from the module that holds it; FALSE when none does.
   BOOL Load(LPCTSTR lpszTemplateName);
   // Gives the copy this font face and point size, keeping weight, italics and character
   // set; a template without a font gets one. FALSE when no valid template is loaded.
   BOOL SetFont(LPCTSTR lpszFaceName, WORD nPointSize);
   // The copy, valid while the object lives; nullptr before a successful Load.
   LPCDLGTEMPLATEW GetTemplate() const;

private:
   // DWORDs keep the copy on the alignment that templates need.
   std::vector<DWORD> m_data;
   size_t m_nBytes = 0;
};
