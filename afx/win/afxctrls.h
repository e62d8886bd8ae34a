// The standard controls: CButton (with owner drawing) and CComboBox with its drop-down height.
#pragma once

#include "CWnd.h"

class CButton : public CWnd
{
   DECLARE_DYNAMIC(CButton)

public:
   BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

   // Paints an owner-drawn button; the parent reflects its WM_DRAWITEM here.
   virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
   BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CComboBox : public CWnd
{
public:
   int GetCount() const;
   int GetCurSel() const;
   int SetCurSel(int nSelect);
   int AddString(LPCTSTR lpszString);
   void ResetContent();
   // The first entry after nStartAfter that begins with the text, compared without regard to case.
   int SelectString(int nStartAfter, LPCTSTR lpszString);
   int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
   void GetLBText(int nIndex, CString& rString) const;
};

// The rows a drop-down list shows at most when it opens, as version 6 of the common
// controls has it.
const int kComboMaxVisibleRows = 30;
// Makes a drop-down list open with a row for each entry, up to kComboMaxVisibleRows, and at
// least one; the closed list keeps its size. Dialogs call it as a list drops down, so that
// lists filled at any time fit.
void AfxFitComboDropHeight(HWND hWndCombo);
