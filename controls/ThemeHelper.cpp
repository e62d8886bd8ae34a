// CThemeHelper: finding the visual-styles library, caching one theme handle, guarded closing.
#include "ThemeHelper.h"

#include <cwchar>

namespace
{
const WCHAR kLibraryName[] = L"UxTheme.dll";

template <class TFunction>
void LookUp(HMODULE hModule, const char* pszName, TFunction& pfn)
{
   pfn = reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)));
}

// A structured-exception frame of our own on the thread's chain. GCC has no __try for
// 32-bit Windows, so the frame is linked by hand and its handler jumps back into
// CloseThemeGuarded. The record must come first: the system hands its address back.
struct CGuardFrame
{
   EXCEPTION_REGISTRATION_RECORD record;
   void* arrJump[5];
};

// The head of the thread's frame chain lives at fs:0.
EXCEPTION_REGISTRATION_RECORD* GetFrameChain()
{
   EXCEPTION_REGISTRATION_RECORD* pHead;
   __asm__ __volatile__("movl %%fs:0, %0" : "=r"(pHead));
   return pHead;
}

void SetFrameChain(EXCEPTION_REGISTRATION_RECORD* pHead)
{
   __asm__ __volatile__("movl %0, %%fs:0" : : "r"(pHead) : "memory");
}

EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* pException, void* pEstablisher, CONTEXT*, void*)
{
   if (pException->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
      return ExceptionContinueSearch;
   CGuardFrame* pFrame = static_cast<CGuardFrame*>(pEstablisher);
   // Drops every frame that the failed call left above ours, then ours.
   SetFrameChain(pFrame->record.Next);
   __builtin_longjmp(pFrame->arrJump, 1);
}
}

int CloseThemeGuarded(PFN_CLOSETHEMEDATA pfnClose, HTHEME hTheme)
{
   CGuardFrame frame;
   frame.record.Next = GetFrameChain();
   frame.record.Handler = reinterpret_cast<PEXCEPTION_ROUTINE>(&GuardHandler);
   if (__builtin_setjmp(frame.arrJump) != 0)
      return 1;
   SetFrameChain(&frame.record);
   const int nResult = pfnClose(hTheme);
   SetFrameChain(frame.record.Next);
   return nResult;
}

CThemeHelper::CThemeHelper()
   : m_hTheme(nullptr),
     m_hModule(nullptr),
     m_bFreeModule(0),
     m_szClassList(),
     m_hWnd(nullptr),
     m_pfnOpenThemeData(nullptr),
     m_pfnCloseThemeData(nullptr),
     m_pfnDrawThemeBackground(nullptr),
     m_pfnIsAppThemed(nullptr)
{
   m_hModule = ::GetModuleHandleW(kLibraryName);
   if (m_hModule == nullptr)
   {
      m_hModule = ::LoadLibraryW(kLibraryName);
      m_bFreeModule = 1;
   }
   if (m_hModule == nullptr)
      return;
   LookUp(m_hModule, "OpenThemeData", m_pfnOpenThemeData);
   LookUp(m_hModule, "CloseThemeData", m_pfnCloseThemeData);
   LookUp(m_hModule, "DrawThemeBackground", m_pfnDrawThemeBackground);
   LookUp(m_hModule, "IsAppThemed", m_pfnIsAppThemed);
}

CThemeHelper::~CThemeHelper()
{
   CloseThemeData(FALSE);
   if (m_hModule != nullptr && m_bFreeModule)
   {
      ::FreeLibrary(m_hModule);
      m_hModule = nullptr;
   }
}

BOOL CThemeHelper::IsAppThemed()
{
   if (m_pfnIsAppThemed == nullptr)
      return FALSE;
   return m_pfnIsAppThemed();
}

HTHEME CThemeHelper::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
   if (m_pfnOpenThemeData == nullptr)
      return nullptr;
   WCHAR szClassList[MAX_PATH] = L"";
   if (pszClassList != nullptr)
      ::lstrcpynW(szClassList, pszClassList, MAX_PATH);
   if (szClassList[0] == L'\0')
      ::GetClassNameW(hWnd, szClassList, MAX_PATH);

   // Compared over the asked list's length only, so a list that starts the cached one reuses it.
   if (::_wcsnicmp(szClassList, m_szClassList, std::wcslen(szClassList)) == 0 && hWnd == m_hWnd &&
       ::IsWindow(hWnd))
      return m_hTheme;

   CloseThemeData(FALSE);
   m_hTheme = m_pfnOpenThemeData(hWnd, szClassList);
   m_szClassList[0] = L'\0';
   m_hWnd = nullptr;
   if (m_hTheme != nullptr)
   {
      ::lstrcpynW(m_szClassList, szClassList, MAX_PATH);
      m_hWnd = hWnd;
   }
   return m_hTheme;
}

HRESULT CThemeHelper::DrawThemeBackground(HDC hDC, int nPartId, int nStateId, const RECT* pRect,
                                          const RECT* pClipRect)
{
   if (m_pfnDrawThemeBackground == nullptr)
      return S_FALSE;
   return m_pfnDrawThemeBackground(m_hTheme, hDC, nPartId, nStateId, pRect, pClipRect);
}

int CThemeHelper::CloseThemeData(BOOL bKeep)
{
   if (m_hTheme == nullptr || bKeep)
      return 0;
   int nResult = 0;
   // A handle opened for no window has no window to outlive, and is closed like any other:
   // dropping it would lose one handle at every paint while no window of the host is active.
   if (m_pfnCloseThemeData != nullptr && (m_hWnd == nullptr || ::IsWindow(m_hWnd)))
      nResult = CloseThemeGuarded(m_pfnCloseThemeData, m_hTheme);
   m_hTheme = nullptr;
   m_szClassList[0] = L'\0';
   m_hWnd = nullptr;
   return nResult;
}
