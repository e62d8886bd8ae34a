// CStylePage: the "Chart" page of the Properties sheet, editing a chart's presentation settings.
#pragma once

#include "controls/ColorPicker.h"
#include "controls/FontCombo.h"

#include "afx/win/CPropertyPage.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctrls.h"

class CStylePage : public CPropertyPage
{
   DECLARE_DYNCREATE(CStylePage)

public:
   CStylePage();
   ~CStylePage() override;

   // The value members mirror the chart settings of the same names; the sheet fills them
   // before the page is shown and reads them back after OK.
   CString m_strFontFamily;
   int m_nFontSize;
   int m_nTitleFontSize;
   int m_nLegendFontSize;
   COLORREF m_clrBorder;
   COLORREF m_clrBackground;
   COLORREF m_clrGridHorizontal;
   COLORREF m_clrGridVertical;
   COLORREF m_clrTitle;
   COLORREF m_clrValues;
   COLORREF m_clrLegendText;
   CColorPicker m_btnGridVertical;
   CSpinButtonCtrl m_spinLineWidth;
   CSpinButtonCtrl m_spinPointSize;
   CSpinButtonCtrl m_spinDuration;
   CSpinButtonCtrl m_spinPieHole;
   CComboBox m_comboTitleFontSize;
   CComboBox m_comboLegendFontSize;
   CColorPicker m_btnValues;
   CColorPicker m_btnLegendText;
   CSpinButtonCtrl m_spinBorderWidth;
   CSpinButtonCtrl m_spinBorderRadius;
   CColorPicker m_btnBorder;
   CComboBox m_comboFontSize;
   CFontCombo m_comboFontFamily;
   int m_nBorderRadius;
   int m_nBorderWidth;
   CString m_strTitle;
   CColorPicker m_btnGridHorizontal;
   CColorPicker m_btnBackground;
   CColorPicker m_btnTitle;
   int m_nChartType;
   int m_nDisplayMode;
   CString m_strXAxisTitle;
   CString m_strYAxisTitle;
   CString m_strLegendPosition;
   int m_nLegendFontStyle;
   int m_nTitleFontStyle;
   int m_nPieHole;
   int m_nAnimationDuration;
   int m_bAnimation;
   int m_nEasing;
   int m_nPointShape;
   int m_nPointSize;
   int m_bStacked;
   int m_nLineWidth;
   int m_nCurveType;
   int m_nTitlePosition;

   // Shows or hides the page's control with this id.
   void ShowDlgItem(int nID, BOOL bShow);

protected:
   void DoDataExchange(CDataExchange* pDX) override;
   BOOL OnInitDialog() override;
   BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

   void OnSelChangeFontFamily();
   void OnSelChangeFontSize();
   void OnSelChangeChartType();
   void OnSelChangeTitleFontSize();
   void OnSelChangeLegendFontSize();

   DECLARE_MESSAGE_MAP()
};
