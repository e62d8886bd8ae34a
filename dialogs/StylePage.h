// CStylePage: the "Chart" page of the Properties sheet, editing a chart's presentation settings.
#pragma once

#include "PageExchange.h"

#include "controls/ColorPicker.h"
#include "controls/FontCombo.h"
#include "extension/ChartSettings.h"

#include "afx/win/CPropertyPage.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctrls.h"

// The page edits the presentation settings of its own copy of the chart's settings.
class CStylePage : public CPropertyPage, public CChartSettings
{
   DECLARE_DYNCREATE(CStylePage)

public:
   CStylePage();
   ~CStylePage() override;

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
   CColorPicker m_btnGridHorizontal;
   CColorPicker m_btnBackground;
   CColorPicker m_btnTitle;

   // The page's exchange with its controls, one row per chart setting it edits, in order.
   static CExchangeRows GetExchangeRows();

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
