// CWnd: handle maps, the window procedure and creation hook, message-map dispatch, the modal loop.
#include "CWnd.h"

#include "CDataExchange.h"
#include "afxsyslib.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Binds window handles to CWnd objects and routes the system's messages to them. CreateEx leaves
// its object in the shared state, where a CBT hook finds it and subclasses the new window to
// AfxWndProc. Messages then pass through AfxCallWndProc to WindowProc, OnWndMsg and the message
// maps; what no handler takes goes to the window's previous procedure. OnNcDestroy ends the
// binding. For modal windows RunModalLoop pumps messages until ContinueModal refuses, and
// EndModalWindow gives control back to the owner.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace
{
// Everything here belongs to the user-interface thread, the only one that has windows.
struct CWndState
{
   // Holds the objects bound by Attach without owning them; the temporary map below owns its
   // wrappers.
   std::unordered_map<HWND, CWnd*> mapPermanent;
   std::unordered_map<HWND, std::unique_ptr<CWnd>> mapTemporary;
   std::unordered_set<std::wstring> setClassNames;
   CWnd* pWndInit = nullptr;
   HHOOK hHookCbt = nullptr;
   // The message being handled, kept so that Default can pass it on unchanged.
   MSG msgCurrent = {};
   // Control notifications to this window are dropped while it exchanges data.
   HWND hWndLockout = nullptr;

   // A null m_hWnd also makes ~CWnd skip its lookup through State() while that state is itself
   // being destroyed.
   ~CWndState()
   {
      // A wrapper never destroys the window it stands for.
      for (auto& entry : mapTemporary)
         entry.second->m_hWnd = nullptr;
   }
};

CWndState& State()
{
   static CWndState s_state;
   return s_state;
}

// Temporary wrappers of windows that are gone are dropped now and then.
const size_t kTemporarySweepSize = 64;

// Erasing deletes the wrapper. Its destructor leaves the window alone, because the permanent map
// does not lead to that wrapper.
void SweepTemporaries(CWndState& state)
{
   for (auto it = state.mapTemporary.begin(); it != state.mapTemporary.end();)
      it = ::IsWindow(it->first) ? std::next(it) : state.mapTemporary.erase(it);
}

// What a window procedure answers when its handler failed: refuse creation, else nothing.
LRESULT FailedResult(UINT message)
{
   if (message == WM_CREATE)
      return -1;
   return 0;
}

// Sets the lockout for one scope and restores the former one on every way out, exceptions
// included. If window A's exchange starts one in window B, the lockout goes from A to B and back
// to A.
class CNotifyLockout
{
public:
   explicit CNotifyLockout(HWND hWnd) : m_hWndOld(State().hWndLockout) { State().hWndLockout = hWnd; }
   ~CNotifyLockout() { State().hWndLockout = m_hWndOld; }
   CNotifyLockout(const CNotifyLockout&) = delete;
   CNotifyLockout& operator=(const CNotifyLockout&) = delete;

private:
   HWND m_hWndOld;
};

// Runs one message through an object's WindowProc; no exception gets out.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
   CWndState& state = State();
   // Handlers can send further messages that come through here before they return. Without the
   // saved copy, a later Default in the outer handler would pass on the inner message.
   const MSG msgOld = state.msgCurrent;
   state.msgCurrent = MSG{ hWnd, message, wParam, lParam, 0, {} };
   LRESULT lResult;
   try
   {
      lResult = pWnd->WindowProc(message, wParam, lParam);
   }
   catch (CException* e)
   {
      e->Delete();
      lResult = FailedResult(message);
   }
   catch (...)
   {
      lResult = FailedResult(message);
   }
   state.msgCurrent = msgOld;
   return lResult;
}

// The window procedure of every window bound to an object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
   CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
   // A window can outlive its binding, for instance after a plain Detach, and still have this
   // procedure.
   if (pWnd == nullptr)
      return ::DefWindowProcW(hWnd, message, wParam, lParam);
   return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

// Binds the window that CreateEx is making to its object before the window's first message.
LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
   CWndState& state = State();
   if (nCode == HCBT_CREATEWND && state.pWndInit != nullptr)
   {
      CWnd* pWnd = state.pWndInit;
      // Cleared before the binding, so that further windows created while the hook is installed
      // are not bound to the same object.
      state.pWndInit = nullptr;
      try
      {
         pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
      }
      catch (...)
      {
         // Leaves m_hWnd null, which CreateEx reports as failure even if the window itself was
         // made.
         pWnd->Detach();
      }
   }
   return ::CallNextHookEx(state.hHookCbt, nCode, wParam, lParam);
}

// Stops at the thread's first visible window that nobody owns.
BOOL CALLBACK FindUnownedWindow(HWND hWnd, LPARAM lParam)
{
   if (!::IsWindowVisible(hWnd) || ::GetWindow(hWnd, GW_OWNER) != nullptr)
      return TRUE;
   *reinterpret_cast<HWND*>(lParam) = hWnd;
   return FALSE;
}
}  // namespace

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
   // Goes from the message's window outwards, so the innermost object has the first say. GetParent
   // also returns the owner of a popup, so the walk can go on from a dialog to its owner.
   for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
   {
      CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
      if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
         return TRUE;
   }
   return FALSE;
}

HWND AfxGetSafeOwner(CWnd* pParent)
{
   // A child window cannot own a top-level one, so a given control or page is replaced by the
   // top-level window around it. Without a parent object the search starts at the thread's active
   // window.
   HWND hWnd = pParent != nullptr ? pParent->m_hWnd : ::GetActiveWindow();
   while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
      hWnd = ::GetParent(hWnd);
   return hWnd;
}

IMPLEMENT_DYNCREATE(CWnd, CObject)

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
   return GetThisMessageMap();
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
   typedef CWnd ThisClass;
   static const AFX_MSGMAP_ENTRY entries[] = {
      ON_WM_NCDESTROY()
      { 0, 0, 0, nullptr }
   };
   // The null base getter ends DispatchMap's walk up the classes, as the null thunk above ends its
   // walk through the entries.
   static const AFX_MSGMAP map = { nullptr, entries };
   return &map;
}

CWnd::~CWnd()
{
   // Only the object registered for the window destroys it; a temporary wrapper does not. Derived
   // parts are gone by now, so virtual calls during the destruction reach CWnd's own versions. A
   // class that needs its handlers then must destroy the window earlier.
   if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
      DestroyWindow();
}

// Prefers the bound object, then an existing wrapper, then makes a new one. A wrapper belongs to
// the temporary map and may be deleted by a sweep once its window is gone, so callers should not
// keep or delete the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
   if (hWnd == nullptr)
      return nullptr;
   if (CWnd* pWnd = FromHandlePermanent(hWnd))
      return pWnd;
   CWndState& state = State();
   const auto it = state.mapTemporary.find(hWnd);
   if (it != state.mapTemporary.end())
      return it->second.get();
   // The sweep runs before an insertion that finds 64 or more entries. Wrappers of living windows
   // stay, so the map can still grow beyond that.
   if (state.mapTemporary.size() >= kTemporarySweepSize)
      SweepTemporaries(state);
   auto pTemp = std::make_unique<CWnd>();
   pTemp->m_hWnd = hWnd;
   CWnd* pWnd = pTemp.get();
   state.mapTemporary.emplace(hWnd, std::move(pTemp));
   return pWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
   const CWndState& state = State();
   const auto it = state.mapPermanent.find(hWnd);
   return it == state.mapPermanent.end() ? nullptr : it->second;
}

// Keeps the pairing one to one: an object that has a window, or a window that has an object, is
// refused. The window procedure stays as it was; SubclassWindow replaces it.
BOOL CWnd::Attach(HWND hWnd)
{
   if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
      return FALSE;
   State().mapPermanent[hWnd] = this;
   m_hWnd = hWnd;
   return TRUE;
}

HWND CWnd::Detach()
{
   HWND hWnd = m_hWnd;
   if (hWnd != nullptr)
      State().mapPermanent.erase(hWnd);
   m_hWnd = nullptr;
   return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
   if (!Attach(hWnd))
      return FALSE;
   // Runs with m_hWnd set but before the procedure is replaced, so messages sent from an override
   // still go to the old procedure.
   PreSubclassWindow();
   m_pfnSuper = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
   return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
   // Has to come before Detach, which clears the handle needed here.
   if (m_pfnSuper != nullptr)
      ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
   m_pfnSuper = nullptr;
   return Detach();
}

void CWnd::PreSubclassWindow()
{
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
   AfxInitCommonControls();
   CWndState& state = State();
   // Creation can nest, for example when a WM_CREATE handler creates a child, so the outer call's
   // object and hook are saved. Restoring them also removes this object if creation failed before
   // the hook saw it.
   CWnd* pWndInitOld = state.pWndInit;
   HHOOK hHookOld = state.hHookCbt;
   state.pWndInit = this;
   state.hHookCbt = ::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
   HWND hWnd = ::CreateWindowExW(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                 hWndParent, nIDorHMenu, reinterpret_cast<HINSTANCE>(&__ImageBase), lpParam);
   ::UnhookWindowsHookEx(state.hHookCbt);
   state.hHookCbt = hHookOld;
   state.pWndInit = pWndInitOld;
   // A window alone is not enough: the hook must have bound it to this object, and it must still
   // be bound.
   return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow()
{
   if (m_hWnd == nullptr)
      return FALSE;
   // For a subclassed window OnNcDestroy runs inside this call, so m_hWnd is normally null
   // afterwards.
   return ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
   return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const
{
   return ::GetDlgCtrlID(m_hWnd);
}

DWORD CWnd::GetStyle() const
{
   return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
   const DWORD dwStyle = GetStyle();
   // Removal comes first, so a bit named in both masks ends up set. Style 6 with 2 removed and 1
   // added gives 5.
   const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
   if (dwStyle == dwNewStyle)
      return FALSE;
   ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
   // Windows caches frame data, so a changed border or caption style shows only after a call with
   // SWP_FRAMECHANGED in nFlags.
   if (nFlags != 0)
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
   return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
   ::SetWindowTextW(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const
{
   // The count excludes the terminating null, for which the next call adds one: five characters
   // need a buffer of six.
   const int nLength = ::GetWindowTextLengthW(m_hWnd);
   ::GetWindowTextW(m_hWnd, rString.GetBuffer(nLength + 1), nLength + 1);
   rString.ReleaseBuffer();
}

CString CWnd::GetWindowText() const
{
   CString str;
   GetWindowText(str);
   return str;
}

int CWnd::GetWindowTextLength() const
{
   return ::GetWindowTextLengthW(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
   return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
   return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
   return ::IsWindowVisible(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase)
{
   ::InvalidateRect(m_hWnd, nullptr, bErase);
}

BOOL CWnd::RedrawWindow(const RECT* lpRectUpdate, HRGN hRgnUpdate, UINT nFlags)
{
   return ::RedrawWindow(m_hWnd, lpRectUpdate, hRgnUpdate, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
   ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
   ::GetWindowRect(m_hWnd, lpRect);
}

// Converts the rectangle as two points in one call, which lets the system keep left and right in
// order for mirrored windows.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
   ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
   ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint)
{
   MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::CenterWindow()
{
   const BOOL bChild = (GetStyle() & WS_CHILD) != 0;
   HWND hWndCenter = bChild ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
   // A hidden or minimized owner gives no useful position, so a top-level window is then centered
   // in its own monitor's work area.
   if (hWndCenter != nullptr && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
      hWndCenter = nullptr;

   MONITORINFO monitor = {};
   monitor.cbSize = sizeof(monitor);
   ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST),
                     &monitor);
   RECT rcArea = monitor.rcWork;
   RECT rcCenter = rcArea;
   // A child is positioned in its parent's client coordinates, a top-level window in screen
   // coordinates; both rectangles must match the case.
   if (bChild)
   {
      ::GetClientRect(hWndCenter, &rcArea);
      rcCenter = rcArea;
   }
   else if (hWndCenter != nullptr)
   {
      ::GetWindowRect(hWndCenter, &rcCenter);
   }

   RECT rc;
   GetWindowRect(&rc);
   const int cx = rc.right - rc.left;
   const int cy = rc.bottom - rc.top;
   // With a center rectangle from 100 to 500 and a width of 200, x becomes 300 - 100 = 200.
   int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
   int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
   // The lower bound is applied last, so a window too big for the area keeps its left and top
   // edges in view. For an area from 0 to 1000 and a width of 1200, min gives at most -200 and max
   // brings it back to 0.
   x = std::max(static_cast<int>(rcArea.left), std::min(x, static_cast<int>(rcArea.right) - cx));
   y = std::max(static_cast<int>(rcArea.top), std::min(y, static_cast<int>(rcArea.bottom) - cy));
   ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
   return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
   return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// TRUE moves data from controls to members, FALSE the other way. A CUserException from
// DoDataExchange becomes a FALSE result, while other exceptions go on to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
   CDataExchange dx(this, bSaveAndValidate);
   // Filling a control can make it notify its parent at once, as an edit control does with
   // EN_CHANGE; handlers would then see half-exchanged data.
   CNotifyLockout lockout(m_hWnd);
   try
   {
      DoDataExchange(&dx);
   }
   catch (CUserException* e)
   {
      e->Delete();
      return FALSE;
   }
   return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

int CWnd::RunModalLoop()
{
   MSG msg;
   while (ContinueModal())
   {
      // WM_QUIT is meant for the whole thread, so it is posted again for the loop outside this
      // one.
      if (!::GetMessageW(&msg, nullptr, 0, 0))
      {
         ::PostQuitMessage(static_cast<int>(msg.wParam));
         break;
      }
      // TRUE means the message has been dealt with; dispatching it as well would handle it twice.
      if (AfxPreTranslateMessage(&msg))
         continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
   }
   // The loop can also end by WM_QUIT or an override of ContinueModal; clearing the flag keeps a
   // later EndModalLoop from posting a wake-up message.
   m_bContinueModal = FALSE;
   return m_nModalResult;
}

void CWnd::EndModalWindow(HWND hWndOwner, BOOL bEnableOwner)
{
   m_bContinueModal = FALSE;
   if (m_hWnd != nullptr)
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
   // The owner must be enabled before the modal window goes away, since a disabled one cannot take
   // the activation and Windows might bring another application's window to the front.
   if (bEnableOwner)
      ::EnableWindow(hWndOwner, TRUE);
   if (hWndOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
      ::SetActiveWindow(hWndOwner);
   // Does nothing when creation failed, so callers can use this method on that path too.
   DestroyWindow();
}

void CWnd::EndModalLoop(int nResult)
{
   // The result is stored even when no loop is running. A call made during creation, after the
   // flag was set, keeps the loop from starting.
   m_nModalResult = nResult;
   if (!m_bContinueModal)
      return;
   m_bContinueModal = FALSE;
   // Wakes the loop, which may be waiting for a message.
   ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

BOOL CWnd::ContinueModal()
{
   return m_bContinueModal;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
   return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   LRESULT lResult = 0;
   if (!OnWndMsg(message, wParam, lParam, &lResult))
      lResult = DefWindowProc(message, wParam, lParam);
   return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
   // CallWindowProcW is required because the stored value may be a special handle and not a plain
   // function address. Without a previous procedure, as for a window that was only attached, the
   // system default answers.
   if (m_pfnSuper != nullptr)
      return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
   return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived, whatever the handler did with its parameters. It makes sense
// only while this object is handling a message.
LRESULT CWnd::Default()
{
   const MSG& msg = State().msgCurrent;
   return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Returns FALSE when nothing handled the message, and WindowProc then runs the default processing.
// Control notifications are offered to the control's own object before this window's map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   if (message == WM_COMMAND)
   {
      if (!OnCommand(wParam, lParam))
         return FALSE;
      *pResult = 1;
      return TRUE;
   }
   if (message == WM_NOTIFY)
      return lParam != 0 && OnNotify(wParam, lParam, pResult);
   if (message == WM_DRAWITEM)
   {
      const auto* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // For a menu item hwndItem holds a menu handle, which must not be looked up as a window.
      if (pDraw != nullptr && pDraw->CtlType != ODT_MENU &&
          ReflectChildNotify(pDraw->hwndItem, message, wParam, lParam, pResult))
         return TRUE;
   }
   return DispatchMap(message, 0, 0, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
   HWND hWndControl = reinterpret_cast<HWND>(lParam);
   const UINT nID = LOWORD(wParam);
   // For a control the halves are code and ID: 0x03000005 is EN_CHANGE from control 5. An
   // accelerator puts 1 in the high word and a menu 0, so both are set to 0 below to match the
   // same map entry.
   UINT nCode = HIWORD(wParam);
   LRESULT lResult = 0;
   if (hWndControl != nullptr)
   {
      // TRUE counts as handled, so neither the map nor the default procedure sees the dropped
      // notification.
      if (State().hWndLockout == m_hWnd)
         return TRUE;
      if (ReflectChildNotify(hWndControl, WM_COMMAND, wParam, lParam, &lResult))
         return TRUE;
   }
   else
   {
      // Menus and accelerators: both are plain commands.
      nCode = 0;
   }
   return DispatchMap(WM_COMMAND, nCode, nID, wParam, lParam, &lResult);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
   if (State().hWndLockout == m_hWnd)
      return TRUE;
   if (ReflectChildNotify(pHeader->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
      return TRUE;
   return DispatchMap(WM_NOTIFY, pHeader->code, static_cast<UINT>(pHeader->idFrom), wParam, lParam, pResult);
}

// Runs on the control's object. Adding WM_REFLECT_BASE separates a notification the control sent
// from one its own children sent to it. The ID is 0 because the control is handling its own
// notification.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   UINT nCode = 0;
   if (message == WM_COMMAND)
      nCode = HIWORD(wParam);
   else if (message == WM_NOTIFY)
      nCode = reinterpret_cast<const NMHDR*>(lParam)->code;
   return DispatchMap(WM_REFLECT_BASE + message, nCode, 0, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   // Only bound objects are asked; a temporary wrapper is a plain CWnd without handlers for
   // reflected messages. The test against this stops a window that notifies itself from getting
   // the message reflected.
   CWnd* pChild = FromHandlePermanent(hWndChild);
   return pChild != nullptr && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

// Searches from the object's actual class towards CWnd, so a derived entry hides a base entry with
// the same message, code and ID. The first match ends the search even if its thunk returns FALSE.
BOOL CWnd::DispatchMap(UINT message, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
   for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
        pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
   {
      for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != nullptr; ++pEntry)
      {
         if (pEntry->nMessage == message && pEntry->nCode == nCode && pEntry->nID == nID)
            return pEntry->pfnThunk(this, wParam, lParam, pResult);
      }
   }
   return FALSE;
}

void CWnd::OnNcDestroy()
{
   // The previous procedure must get this last message while m_hWnd and m_pfnSuper are still set.
   Default();
   // If other code has subclassed the window since, restoring the old procedure would cut that
   // code out of the chain, so only the object is detached.
   if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
      UnsubclassWindow();
   else
      Detach();
   m_pfnSuper = nullptr;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
   // The address of __ImageBase is the handle of the module this code is linked into, which may be
   // a DLL and not the program.
   HINSTANCE hInstance = reinterpret_cast<HINSTANCE>(&__ImageBase);
   wchar_t szName[96];
   ::wsprintfW(szName, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
               static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
   CWndState& state = State();
   // The name contains the style and the handles, so equal arguments find the class registered
   // earlier. Set elements stay in place when the set grows, which keeps returned name pointers
   // valid.
   const auto inserted = state.setClassNames.insert(szName);
   LPCTSTR pszName = inserted.first->c_str();
   if (!inserted.second)
      return pszName;
   WNDCLASSW wc = {};
   wc.style = nClassStyle;
   // The class starts with the default procedure; SubclassWindow later installs AfxWndProc and
   // keeps this one as m_pfnSuper.
   wc.lpfnWndProc = &::DefWindowProcW;
   wc.hInstance = hInstance;
   wc.hCursor = hCursor;
   wc.hbrBackground = hbrBackground;
   wc.hIcon = hIcon;
   wc.lpszClassName = pszName;
   // An existing class of this name is accepted, since the name spells out the attributes.
   if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
   {
      // Without this, the next call with the same arguments would return the name of a class that
      // was not registered.
      state.setClassNames.erase(inserted.first);
      return nullptr;
   }
   return pszName;
}

CWnd* AfxGetMainWnd()
{
   HWND hWnd = ::GetActiveWindow();
   // While another application is in front the thread has no active window, but the
   // host's frame is still there.
   if (hWnd == nullptr)
      ::EnumThreadWindows(::GetCurrentThreadId(), &FindUnownedWindow, reinterpret_cast<LPARAM>(&hWnd));
   if (hWnd == nullptr)
      return nullptr;
   // Climbs parents and owners to the outermost window, so an active dialog leads to the frame
   // that owns it.
   return CWnd::FromHandle(::GetAncestor(hWnd, GA_ROOTOWNER));
}
