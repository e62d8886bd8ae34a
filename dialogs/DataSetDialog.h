// CDataSetDialog: the modal dialog that edits one data set's legend, column, colours and opacity.
#pragma once

#include "controls/ColorPicker.h"

#include "afx/win/CDialog.h"
#include "afx/win/afxcmn.h"

class CDataSetDialog : public CDialog
{
public:
   // The caller sets both colours before DoModal; the texts start empty and the alpha at 0.
   explicit CDataSetDialog(CWnd* pParent = nullptr);
   ~CDataSetDialog() override;

   COLORREF m_clrStroke;
   COLORREF m_clrFill;
   CSpinButtonCtrl m_spinAlpha;
   CColorPicker m_btnStroke;
   CColorPicker m_btnFill;
   CString m_strLegend;
   CString m_strColumn;
   int m_nAlpha;

protected:
   void DoDataExchange(CDataExchange* pDX) override;
   BOOL OnInitDialog() override;

   DECLARE_MESSAGE_MAP()
};
