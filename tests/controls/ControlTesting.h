// Helpers for the control tests: a window that records the colour picker messages it receives.
#pragma once

#include "controls/ColorPopup.h"

#include "tests/afx/win/WindowTesting.h"

#include <vector>

namespace wintest
{
struct CReport
{
   UINT nMessage;
   COLORREF clr;
   LPARAM lParam;

   bool operator==(const CReport& other) const
   {
      return nMessage == other.nMessage && clr == other.clr && lParam == other.lParam;
   }
};

inline std::ostream& operator<<(std::ostream& os, const CReport& report)
{
   static const char* const kNames[] = { "HOVER", "DROPDOWN", "CLOSEUP", "OK", "CANCEL" };
   const UINT nName = report.nMessage - CLRN_HOVER;
   os << (nName < 5 ? kNames[nName] : "?") << "(#" << std::hex << report.clr << std::dec << ", " << report.lParam << ")";
   return os;
}

// A top-level window that keeps every colour picker message sent to it, in order.
class CReportWindow : public CWnd
{
public:
   BOOL Create(const RECT& rc)
   {
      LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
      return CreateEx(0, pszClass, L"Reports", WS_POPUP | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                      rc.bottom - rc.top, nullptr, nullptr);
   }

   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
   {
      if (message < CLRN_HOVER || message > CLRN_CANCEL)
         return CWnd::WindowProc(message, wParam, lParam);
      m_reports.push_back({ message, static_cast<COLORREF>(wParam), lParam });
      return 1;
   }

   std::vector<CReport> m_reports;
};
}  // namespace wintest
