// Message maps: a static table per window class binding messages, commands and notifications to handlers.
#pragma once

#include <windows.h>

class CWnd;

// Reflected notifications reach the control that sent them under this offset.
#define WM_REFLECT_BASE 0xBC00

// One entry calls its handler through a small function made by the entry's macro, which
// knows the handler's exact signature; it answers TRUE when the message was handled.
typedef BOOL (*AFX_PMSGTHUNK)(CWnd* pWnd, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY
{
   UINT nMessage;  // WM_..., WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE plus one of those
   UINT nCode;     // notification code for commands and notifications, else 0
   UINT nID;       // control id for commands and notifications, else 0
   AFX_PMSGTHUNK pfnThunk;
};

struct AFX_MSGMAP
{
   const AFX_MSGMAP* (*pfnGetBaseMap)();
   const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
   static const AFX_MSGMAP* GetThisMessageMap();  \
   const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
   const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
   const AFX_MSGMAP* theClass::GetThisMessageMap()                               \
   {                                                                             \
      using ThisClass [[maybe_unused]] = theClass;                               \
      typedef baseClass TheBaseClass;                                            \
      static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                   \
   { 0, 0, 0, nullptr } };                                                  \
      static const AFX_MSGMAP map = { &TheBaseClass::GetThisMessageMap, entries }; \
      return &map;                                                          \
   }

#define AFX_MSG_THUNK(body) \
   [](CWnd* pWnd, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL { \
      ThisClass* pThis = static_cast<ThisClass*>(pWnd);                        \
      (void)pThis; (void)wParam; (void)lParam; (void)pResult;                  \
      body;                                                                    \
      return TRUE;                                                             \
   }

#define AFX_MSG_POINT(lParam) POINT{ static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) }

// Window messages, with MFC's handler signatures.
#define ON_WM_CREATE() \
   { WM_CREATE, 0, 0, AFX_MSG_THUNK(*pResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam))) },
#define ON_WM_NCDESTROY() { WM_NCDESTROY, 0, 0, AFX_MSG_THUNK(pThis->OnNcDestroy(); *pResult = 0) },
#define ON_WM_PAINT() { WM_PAINT, 0, 0, AFX_MSG_THUNK(pThis->OnPaint(); *pResult = 0) },
#define ON_WM_MOUSEMOVE() \
   { WM_MOUSEMOVE, 0, 0, AFX_MSG_THUNK(pThis->OnMouseMove(static_cast<UINT>(wParam), AFX_MSG_POINT(lParam)); *pResult = 0) },
#define ON_WM_LBUTTONUP() \
   { WM_LBUTTONUP, 0, 0, AFX_MSG_THUNK(pThis->OnLButtonUp(static_cast<UINT>(wParam), AFX_MSG_POINT(lParam)); *pResult = 0) },
#define ON_WM_KEYDOWN()                                                                          \
   { WM_KEYDOWN, 0, 0, AFX_MSG_THUNK(pThis->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), \
                                                      HIWORD(lParam)); *pResult = 0) },
#define ON_WM_QUERYNEWPALETTE() { WM_QUERYNEWPALETTE, 0, 0, AFX_MSG_THUNK(*pResult = pThis->OnQueryNewPalette()) },
#define ON_WM_PALETTECHANGED() \
   { WM_PALETTECHANGED, 0, 0, AFX_MSG_THUNK(pThis->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); *pResult = 0) },
#define ON_WM_KILLFOCUS() \
   { WM_KILLFOCUS, 0, 0, AFX_MSG_THUNK(pThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); *pResult = 0) },
#define ON_WM_ACTIVATEAPP() \
   { WM_ACTIVATEAPP, 0, 0, AFX_MSG_THUNK(pThis->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); *pResult = 0) },

// Any message, handled as LRESULT OnX(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) { message, 0, 0, AFX_MSG_THUNK(*pResult = pThis->memberFxn(wParam, lParam)) },

// Commands and control notifications sent to the parent: void OnX().
#define ON_COMMAND(id, memberFxn) { WM_COMMAND, 0, static_cast<UINT>(id), AFX_MSG_THUNK(pThis->memberFxn()) },
#define ON_CONTROL(code, id, memberFxn) \
   { WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), AFX_MSG_THUNK(pThis->memberFxn()) },
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// void OnX(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(code, id, memberFxn)                                  \
   { WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id),         \
     AFX_MSG_THUNK(pThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), pResult)) },

// A control's own notification, reflected back to it by its parent: BOOL OnX(); TRUE keeps
// the parent from seeing it.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                       \
   { WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0,       \
     [](CWnd* pWnd, WPARAM, LPARAM, LRESULT* pResult) -> BOOL {      \
        const BOOL bEaten = static_cast<ThisClass*>(pWnd)->memberFxn(); \
        *pResult = bEaten;                                           \
        return bEaten;                                               \
     } },
