// The system's common dialogs: CColorDialog and CFileDialog.
#pragma once

#include "CWnd.h"

#include <commdlg.h>

class CColorDialog
{
public:
   explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

   // IDOK when a colour was chosen, else IDCANCEL.
   INT_PTR DoModal();
   COLORREF GetColor() const { return m_cc.rgbResult; }

   CHOOSECOLORW m_cc;

private:
   CWnd* m_pParentWnd;
};

class CFileDialog
{
public:
   // The filter is a list of "description|pattern|" pairs ended by a second "|".
   CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
               DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
               CWnd* pParentWnd = nullptr);

   // IDOK when a file was chosen, else IDCANCEL.
   INT_PTR DoModal();
   CString GetPathName() const { return m_szFileName; }

   OPENFILENAMEW m_ofn;

private:
   BOOL m_bOpenFileDialog;
   CWnd* m_pParentWnd;
   CString m_strDefExt;
   CString m_strFilter;
   wchar_t m_szFileName[MAX_PATH];
};
