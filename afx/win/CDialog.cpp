// CDialog: template loading, the modal run, OK and Cancel, and the templates' initial list entries.
#include "CDialog.h"

#include "afxctrls.h"
#include "afxdll.h"
#include "afxsyslib.h"

#include "afx/core/afxconv.h"
#include "afx/core/afxexcept.h"

#include <cstring>

namespace
{
// The resource type of the initial list entries that belong to a dialog template.
LPCTSTR const RT_DLGINIT_TYPE = MAKEINTRESOURCEW(240);
// The list messages under their 16-bit numbers, as the entries store them.
const WORD kDlgInitListAddString = 0x0401;
const WORD kDlgInitComboAddString = 0x0403;

// Returns 0 for a message it does not know; ExecuteDlgInit then sends nothing but still steps over
// the entry's text.
UINT DlgInitMessage(WORD nMessage)
{
   if (nMessage == kDlgInitListAddString)
      return LB_ADDSTRING;
   if (nMessage == kDlgInitComboAddString)
      return CB_ADDSTRING;
   return 0;
}

// Entries follow one another without padding, so after a text of odd length the next numbers lie
// at odd addresses; copying the bytes avoids a misaligned read.
template <class T>
T ReadUnaligned(const BYTE* p)
{
   T value;
   std::memcpy(&value, p, sizeof(T));
   return value;
}

// A dialog that its own initialisation neither placed nor showed opens centred on the window
// it is modal for; pages and dialogs beside an enabled owner are left where they are.
BOOL ShouldCenter(HWND hWnd, const RECT& rcBefore)
{
   if ((::GetWindowLongW(hWnd, GWL_STYLE) & (WS_VISIBLE | WS_CHILD)) != 0)
      return FALSE;
   RECT rc;
   ::GetWindowRect(hWnd, &rc);
   if (rc.left != rcBefore.left || rc.top != rcBefore.top)
      return FALSE;
   HWND hWndOwner = ::GetWindow(hWnd, GW_OWNER);
   // DoModal disables the owner before it creates the window, so an owner that is still enabled
   // shows that the dialog is not modal for it.
   return hWndOwner == nullptr || !::IsWindowEnabled(hWndOwner);
}
}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
   ON_COMMAND(IDOK, OnOK)
   ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
   : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

INT_PTR CDialog::DoModal()
{
   HINSTANCE hInstance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
   HRSRC hResource = ::FindResourceW(hInstance, m_lpszTemplateName, RT_DIALOG);
   HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
   const auto* pTemplate = static_cast<LPCDLGTEMPLATEW>(hTemplate != nullptr ? ::LockResource(hTemplate) : nullptr);
   // Leaves before the owner is touched, so there is nothing to restore.
   if (pTemplate == nullptr)
      return -1;

   HWND hWndOwner = AfxGetSafeOwner(m_pParentWnd);
   // Only an owner that was enabled is disabled here, and the flag tells EndModalWindow which case
   // it was.
   const BOOL bEnableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
   if (bEnableOwner)
      ::EnableWindow(hWndOwner, FALSE);

   // Both members are set before the window is created, because WM_INITDIALOG arrives during
   // creation and OnInitDialog may already call EndDialog. If creation fails, -1 remains the
   // result.
   m_nModalResult = -1;
   m_bContinueModal = TRUE;
   AfxInitCommonControls();
   // The dialog is created modeless and RunModalLoop makes it modal. The object travels as the
   // creation parameter to AfxDlgProc.
   HWND hWnd = ::CreateDialogIndirectParamW(hInstance, pTemplate, hWndOwner, &AfxDlgProc,
                                            reinterpret_cast<LPARAM>(this));
   if (hWnd != nullptr && m_bContinueModal)
   {
      // A template without the visible style yields a hidden window, which is shown only now that
      // initialisation and centring are done.
      if (!IsWindowVisible())
         ShowWindow(SW_SHOWNORMAL);
      RunModalLoop();
   }
   // Also reached when creation failed, since the owner may have been disabled by then.
   EndModalWindow(hWndOwner, bEnableOwner);
   return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
   EndModalLoop(nResult);
}

BOOL CDialog::OnInitDialog()
{
   // The lists are filled first because DDX_CBIndex and DDX_CBString select among existing
   // entries.
   ExecuteDlgInit(m_lpszTemplateName);
   if (!UpdateData(FALSE))
   {
      EndDialog(-1);
      return FALSE;
   }
   return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
   // Only keyboard and mouse messages are offered to IsDialogMessage, which handles keys such as
   // Tab, Enter and Escape. TRUE means the message has been dealt with and must not be dispatched
   // again.
   const BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                       (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
   return bInput && ::IsDialogMessageW(m_hWnd, pMsg);
}

void CDialog::OnOK()
{
   // A refused exchange keeps the dialog open for the entry to be corrected.
   if (!UpdateData(TRUE))
      return;
   EndDialog(IDOK);
}

void CDialog::OnCancel()
{
   // No exchange takes place, so the members keep the values they had.
   EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
   // For a control's notification lParam is its window handle; menus and accelerators send 0. The
   // base class still gets the message.
   if (HIWORD(wParam) == CBN_DROPDOWN && lParam != 0)
      AfxFitComboDropHeight(reinterpret_cast<HWND>(lParam));
   return CWnd::OnCommand(wParam, lParam);
}

// Each entry: control id (WORD), message (WORD), length (DWORD), then that many bytes of
// ANSI text with its NUL; a control id of 0 ends the list.
BOOL CDialog::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
   HINSTANCE hInstance = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT_TYPE);
   HRSRC hResource = ::FindResourceW(hInstance, lpszResourceName, RT_DLGINIT_TYPE);
   // A template without initial entries is a normal case and counts as success.
   if (hResource == nullptr)
      return TRUE;
   HGLOBAL hData = ::LoadResource(hInstance, hResource);
   const auto* p = static_cast<const BYTE*>(hData != nullptr ? ::LockResource(hData) : nullptr);
   if (p == nullptr)
      return TRUE;
   const BYTE* pEnd = p + ::SizeofResource(hInstance, hResource);
   const size_t kHeaderSize = 2 * sizeof(WORD) + sizeof(DWORD);
   BOOL bSuccess = TRUE;
   // The checks compare the bytes left with the bytes needed, so p never passes pEnd. An entry
   // with the text "Arial" and its NUL takes 8 bytes of header and 6 of text, 14 in all.
   while (static_cast<size_t>(pEnd - p) >= sizeof(WORD) && ReadUnaligned<WORD>(p) != 0)
   {
      if (static_cast<size_t>(pEnd - p) < kHeaderSize)
         break;
      const WORD nIDC = ReadUnaligned<WORD>(p);
      const UINT nMessage = DlgInitMessage(ReadUnaligned<WORD>(p + sizeof(WORD)));
      const DWORD dwLength = ReadUnaligned<DWORD>(p + 2 * sizeof(WORD));
      p += kHeaderSize;
      // A length beyond the resource's end stops the reading; entries already sent stay in their
      // lists.
      if (static_cast<size_t>(pEnd - p) < dwLength)
         break;
      if (nMessage != 0)
      {
         const char* pszText = reinterpret_cast<const char*>(p);
         // Leaves out the NUL, so a stored length of 6 gives 5 characters, and stays within the
         // entry if the NUL is absent.
         const int nLength = static_cast<int>(strnlen(pszText, dwLength));
         const CString strText = AfxAnsiToUtf16(pszText, nLength);
         const LRESULT lResult = ::SendDlgItemMessageW(m_hWnd, nIDC, nMessage, 0,
                                                       reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
         // CB_ERR and CB_ERRSPACE have the same values as the list box codes, so one test covers
         // both kinds of control.
         if (lResult == LB_ERR || lResult == LB_ERRSPACE)
            bSuccess = FALSE;
      }
      p += dwLength;
   }
   return bSuccess;
}

INT_PTR CDialog::InitDialogWindow(CDialog* pDialog, HWND hWnd)
{
   // The system calls this through the dialog procedure, and a C++ exception must not unwind
   // through its frames.
   try
   {
      // Binding comes first, because OnInitDialog works on the controls through m_hWnd.
      if (!pDialog->SubclassWindow(hWnd))
         return FALSE;
      // Taken before OnInitDialog, so that ShouldCenter can tell whether the dialog moved itself.
      RECT rcBefore;
      ::GetWindowRect(hWnd, &rcBefore);
      const INT_PTR nResult = pDialog->OnInitDialog();
      if (ShouldCenter(hWnd, rcBefore))
         pDialog->CenterWindow();
      // As the answer to WM_INITDIALOG, TRUE lets the system set the initial focus, and FALSE
      // leaves the focus as it is.
      return nResult;
   }
   catch (CException* e)
   {
      e->Delete();
   }
   catch (...)
   {
   }
   return FALSE;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
   // FALSE leaves a message to the system's default dialog handling.
   if (message != WM_INITDIALOG)
      return FALSE;
   return CDialog::InitDialogWindow(reinterpret_cast<CDialog*>(lParam), hWnd);
}
