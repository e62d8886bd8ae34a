// Presses a button of another program's window as the author's click does: press-button TITLE ID.
#include <windows.h>

#include <cwchar>

namespace
{
// Long enough for a window under a cold Wine start.
const DWORD kWaitMilliseconds = 30000;
const DWORD kPollMilliseconds = 50;

// The shown top-level window of that title, once its button is there.
HWND WaitForButton(LPCWSTR pszTitle, int nID)
{
   for (DWORD dwWaited = 0; dwWaited < kWaitMilliseconds; dwWaited += kPollMilliseconds)
   {
      HWND hWnd = ::FindWindowW(nullptr, pszTitle);
      if (hWnd != nullptr && ::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, nID) != nullptr)
         return hWnd;
      ::Sleep(kPollMilliseconds);
   }
   return nullptr;
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
   if (argc != 3)
   {
      std::fputws(L"usage: press-button TITLE ID\n", stderr);
      return 2;
   }
   const int nID = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
   HWND hWnd = WaitForButton(argv[1], nID);
   if (hWnd == nullptr)
   {
      std::fwprintf(stderr, L"press-button: no window \"%ls\" with a button %d\n", argv[1], nID);
      return 1;
   }
   ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, nID)));
   return 0;
}
