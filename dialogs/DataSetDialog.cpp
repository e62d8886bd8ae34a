// CDataSetDialog: its data exchange and the alpha spin's range.
#include "DataSetDialog.h"

#include "res/DataDialogsIds.h"

namespace
{
const short kAlphaMin = 0;
const short kAlphaMax = 255;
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
   DDX_Text(pDX, IDC_SET_COLUMN, m_strColumn);
   DDX_Text(pDX, IDC_SET_ALPHA, m_nAlpha);
   DDX_ColorPicker(pDX, IDC_SET_FILL, m_clrFill);
   DDX_ColorPicker(pDX, IDC_SET_STROKE, m_clrStroke);
}

BOOL CDataSetDialog::OnInitDialog()
{
   CDialog::OnInitDialog();
   m_spinAlpha.SetRange(kAlphaMin, kAlphaMax);
   return TRUE;
}
