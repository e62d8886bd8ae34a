// CWnd: a window object bound to its window handle, with message-map dispatch and a modal loop.
#pragma once

#include "CObject.h"
#include "afxmsgmap.h"

#include "afx/core/CString.h"

class CDataExchange;

class CWnd : public CObject
{
   DECLARE_DYNCREATE(CWnd)

public:
   CWnd() = default;
   CWnd(const CWnd&) = delete;
   CWnd& operator=(const CWnd&) = delete;
   // A window still attached is destroyed with its object.
   virtual ~CWnd();

   HWND GetSafeHwnd() const { return m_hWnd; }
   operator HWND() const { return GetSafeHwnd(); }

   // The object bound to a window: the permanent one if any, else a wrapper owned by the
   // framework that lives until the window is gone. nullptr for nullptr.
   static CWnd* FromHandle(HWND hWnd);
   // Only an object that was attached to the window, else nullptr.
   static CWnd* FromHandlePermanent(HWND hWnd);

   BOOL Attach(HWND hWnd);
   HWND Detach();
   // Attaches and routes the window's messages through this object's message map.
   BOOL SubclassWindow(HWND hWnd);
   HWND UnsubclassWindow();

   // A window of any class, bound to this object from its first message on.
   BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                 int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
   virtual BOOL DestroyWindow();

   CWnd* GetDlgItem(int nID) const;
   int GetDlgCtrlID() const;
   DWORD GetStyle() const;
   BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

   void SetWindowText(LPCTSTR lpszString);
   void GetWindowText(CString& rString) const;
   CString GetWindowText() const;
   int GetWindowTextLength() const;

   BOOL EnableWindow(BOOL bEnable = TRUE);
   BOOL ShowWindow(int nCmdShow);
   BOOL IsWindowVisible() const;
   void Invalidate(BOOL bErase = TRUE);
   BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, HRGN hRgnUpdate = nullptr,
                     UINT nFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
   void GetClientRect(LPRECT lpRect) const;
   void GetWindowRect(LPRECT lpRect) const;
   void ScreenToClient(LPRECT lpRect) const;
   void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
   void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
   // Centres the window on its owner (a child window on its parent), or on the work area of
   // its monitor when the owner is hidden or minimised, keeping it inside that work area.
   void CenterWindow();

   LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
   BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

   // Dialog data exchange over this window's controls; FALSE when a value was refused.
   BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

   // Runs messages while ContinueModal, which EndModalLoop ends; answers the loop's result.
   // The caller sets m_bContinueModal first, so an end requested before the loop holds.
   int RunModalLoop();
   void EndModalLoop(int nResult);
   // After the loop: hides and destroys the window and gives the activation back to the
   // owner, enabling it again when the modal window had disabled it.
   void EndModalWindow(HWND hWndOwner, BOOL bEnableOwner);

   // Called for every message of a modal loop before it is dispatched, from the target
   // window up through its parents; TRUE when the message was used up.
   virtual BOOL PreTranslateMessage(MSG* pMsg);
   virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

   HWND m_hWnd = nullptr;

protected:
   virtual const AFX_MSGMAP* GetMessageMap() const;
   static const AFX_MSGMAP* GetThisMessageMap();

   virtual void PreSubclassWindow();
   virtual void DoDataExchange(CDataExchange* pDX);
   virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
   virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
   virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
   // A notification of this control, reflected by its parent; TRUE when handled here.
   virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
   virtual BOOL ContinueModal();

   BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
   // The default handling of the message being dispatched right now.
   LRESULT Default();

   // The window's last message: the object lets go of it. Objects that own themselves
   // handle the message, call this, then delete themselves.
   void OnNcDestroy();

   WNDPROC m_pfnSuper = nullptr;
   int m_nModalResult = -1;
   BOOL m_bContinueModal = FALSE;

private:
   BOOL DispatchMap(UINT message, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
   BOOL ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};

// Runs a message through PreTranslateMessage of its window and that window's parents;
// TRUE when one of them used it up. Message loops call it before dispatching.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// The window that owns a dialog opened for pParent: its top-level window, or the active
// window when there is no parent.
HWND AfxGetSafeOwner(CWnd* pParent);

// The name of a window class of this module with these settings, registered on first use.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// The top-level window of the application as this thread sees it: the root owner of the
// active window, or else of the thread's first visible window that has no owner; nullptr
// when the thread shows no window.
CWnd* AfxGetMainWnd();
