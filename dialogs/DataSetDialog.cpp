// CDataSetDialog: its data exchange, the checks that keep a data set line whole, and the alpha spin's range.
#include "DataSetDialog.h"

#include "extension/ChartSettings.h"
#include "res/DataDialogsIds.h"

namespace
{
const TCHAR kSeparatorPrompt[] = _T("A legend or column cannot contain \"|\": it separates the fields of a data set.");

// The texts are stored as fields of one data set line, where a separator would end the field.
void DDV_NoDataSetSeparator(CDataExchange* pDX, const CString& strValue)
{
   if (!pDX->m_bSaveAndValidate || strValue.Find(kDataSetSeparator) < 0)
      return;
   pDX->Fail(kSeparatorPrompt);
}
}  // namespace

BEGIN_MESSAGE_MAP(CDataSetDialog, CDialog)
END_MESSAGE_MAP()

CDataSetDialog::CDataSetDialog(CWnd* pParent)
   : CDialog(IDD_DATA_SET, pParent), m_clrStroke(0), m_clrFill(0), m_nAlpha(0)
{
}

CDataSetDialog::~CDataSetDialog() = default;

void CDataSetDialog::DoDataExchange(CDataExchange* pDX)
{
   CDialog::DoDataExchange(pDX);
   DDX_Control(pDX, IDC_SET_ALPHA_SPIN, m_spinAlpha);
   // The pickers must be attached before their colours are exchanged.
   DDX_Control(pDX, IDC_SET_STROKE, m_btnStroke);
   DDX_Control(pDX, IDC_SET_FILL, m_btnFill);
   DDX_Text(pDX, IDC_SET_LEGEND, m_strLegend);
   DDV_NoDataSetSeparator(pDX, m_strLegend);
   DDX_Text(pDX, IDC_SET_COLUMN, m_strColumn);
   DDV_NoDataSetSeparator(pDX, m_strColumn);
   DDX_Text(pDX, IDC_SET_ALPHA, m_nAlpha);
   DDV_MinMaxInt(pDX, m_nAlpha, kDataSetAlphaMin, kDataSetAlphaMax);
   DDX_ColorPicker(pDX, IDC_SET_FILL, m_clrFill);
   DDX_ColorPicker(pDX, IDC_SET_STROKE, m_clrStroke);
}

BOOL CDataSetDialog::OnInitDialog()
{
   CDialog::OnInitDialog();
   m_spinAlpha.SetRange(static_cast<short>(kDataSetAlphaMin), static_cast<short>(kDataSetAlphaMax));
   return TRUE;
}
