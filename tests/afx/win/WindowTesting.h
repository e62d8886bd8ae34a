// Helpers for window tests under Wine: message pumping, scripted steps inside modal loops, window look-up, captures.
#pragma once

#include "afx/win/CWnd.h"
#include "afx/win/afxgdi.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace wintest
{
// Runs the thread's messages, as a modal loop of the framework would, for nMilliseconds.
inline void Pump(DWORD nMilliseconds = 50)
{
   const DWORD dwStart = ::GetTickCount();
   do
   {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {
         if (AfxPreTranslateMessage(&msg))
            continue;
         ::TranslateMessage(&msg);
         ::DispatchMessageW(&msg);
      }
      ::Sleep(5);
   } while (::GetTickCount() - dwStart < nMilliseconds);
}

// Pumps until the condition holds; false if it did not within the time.
inline bool PumpUntil(const std::function<bool()>& done, DWORD nTimeout = 5000)
{
   const DWORD dwStart = ::GetTickCount();
   while (!done())
   {
      if (::GetTickCount() - dwStart > nTimeout)
         return false;
      Pump(10);
   }
   return true;
}

inline std::wstring WindowText(HWND hWnd)
{
   wchar_t sz[512] = {};
   ::GetWindowTextW(hWnd, sz, 512);
   return sz;
}

inline std::wstring ClassName(HWND hWnd)
{
   wchar_t sz[256] = {};
   ::GetClassNameW(hWnd, sz, 256);
   return sz;
}

// The face of the font a window draws its text in.
inline std::wstring FontFace(HWND hWnd)
{
   LOGFONTW lf = {};
   ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
   return lf.lfFaceName;
}

inline BOOL CALLBACK AddVisibleWindow(HWND hWnd, LPARAM lParam)
{
   if (::IsWindowVisible(hWnd))
      reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
   return TRUE;
}

// The visible top-level windows of this thread.
inline std::vector<HWND> ThreadWindows()
{
   std::vector<HWND> windows;
   ::EnumThreadWindows(::GetCurrentThreadId(), &AddVisibleWindow, reinterpret_cast<LPARAM>(&windows));
   return windows;
}

// The visible top-level window of this thread with that title, or nullptr.
inline HWND FindThreadWindow(const std::wstring& strTitle)
{
   for (HWND hWnd : ThreadWindows())
      if (WindowText(hWnd) == strTitle)
         return hWnd;
   return nullptr;
}

// The text of a message box: its static control that is not the icon.
inline std::wstring MessageBoxText(HWND hWndBox)
{
   for (HWND hWnd = ::GetWindow(hWndBox, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
   {
      if (ClassName(hWnd) == L"Static" && !WindowText(hWnd).empty())
         return WindowText(hWnd);
   }
   return L"";
}

// The open message box of this thread that shows the text, if any.
inline HWND FindMessageBox(const std::wstring& strText)
{
   for (HWND hWnd : ThreadWindows())
      if (MessageBoxText(hWnd) == strText)
         return hWnd;
   return nullptr;
}

// The texts of a property sheet's tabs, in order.
inline std::vector<std::wstring> TabTexts(HWND hWndSheet)
{
   HWND hWndTab = reinterpret_cast<HWND>(::SendMessageW(hWndSheet, PSM_GETTABCONTROL, 0, 0));
   std::vector<std::wstring> texts;
   const int nCount = static_cast<int>(::SendMessageW(hWndTab, TCM_GETITEMCOUNT, 0, 0));
   for (int i = 0; i < nCount; ++i)
   {
      wchar_t sz[64] = {};
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = sz;
      item.cchTextMax = 64;
      ::SendMessageW(hWndTab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      texts.push_back(sz);
   }
   return texts;
}

// How many whole rows a drop-down list shows when it opens as the author opens it; the list
// is closed again afterwards.
inline int DroppedRows(HWND hWndCombo)
{
   ::SendMessageW(hWndCombo, CB_SHOWDROPDOWN, TRUE, 0);
   Pump(30);
   COMBOBOXINFO info = {};
   info.cbSize = sizeof(info);
   ::GetComboBoxInfo(hWndCombo, &info);
   RECT rc = {};
   ::GetClientRect(info.hwndList, &rc);
   const int cyRow = static_cast<int>(::SendMessageW(hWndCombo, CB_GETITEMHEIGHT, 0, 0));
   ::SendMessageW(hWndCombo, CB_SHOWDROPDOWN, FALSE, 0);
   Pump(30);
   return cyRow > 0 ? (rc.bottom - rc.top) / cyRow : 0;
}

// A dialog's button press as the button itself reports it.
inline void PostClick(HWND hWndDialog, int nID)
{
   ::PostMessageW(hWndDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(hWndDialog, nID)));
}

// Real pointer input through the system's input queue, as a user's mouse gives it; the
// position is in screen pixels.
inline void MoveMouse(int x, int y)
{
   INPUT input = {};
   input.type = INPUT_MOUSE;
   const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
   const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
   input.mi.dx = (x * 65536 + cxScreen - 1) / cxScreen;
   input.mi.dy = (y * 65536 + cyScreen - 1) / cyScreen;
   input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
   ::SendInput(1, &input, sizeof(input));
   Pump(30);
}

inline void PressMouse(bool bDown)
{
   INPUT input = {};
   input.type = INPUT_MOUSE;
   input.mi.dwFlags = bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
   ::SendInput(1, &input, sizeof(input));
   Pump(30);
}

// A key pressed and released on the keyboard, reaching the window with the focus.
inline void PressKey(WORD nKey)
{
   INPUT inputs[2] = {};
   inputs[0].type = INPUT_KEYBOARD;
   inputs[0].ki.wVk = nKey;
   inputs[1] = inputs[0];
   inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
   ::SendInput(2, inputs, sizeof(INPUT));
   Pump(30);
}

inline void ClickAt(int x, int y)
{
   MoveMouse(x, y);
   PressMouse(true);
   PressMouse(false);
}

// Steps run from a timer, so that they run inside whatever modal loop is going on, each
// once its condition holds. A step that never becomes ready fails the test, and then every
// window of the thread is asked to close so that the modal loops end.
class CUiScript
{
public:
   typedef std::function<bool()> Ready;
   typedef std::function<void()> Action;

   CUiScript() = default;
   CUiScript(const CUiScript&) = delete;
   CUiScript& operator=(const CUiScript&) = delete;
   ~CUiScript()
   {
      ::KillTimer(nullptr, m_nTimer);
      s_pActive() = nullptr;
   }

   CUiScript& When(Ready ready, Action action)
   {
      m_steps.push_back({ std::move(ready), std::move(action) });
      return *this;
   }
   CUiScript& Then(Action action)
   {
      return When([] { return true; }, std::move(action));
   }

   void Start()
   {
      s_pActive() = this;
      m_dwStepStart = ::GetTickCount();
      m_nTimer = ::SetTimer(nullptr, 0, 20, &CUiScript::OnTimer);
   }

   bool Finished() const { return m_nNext == m_steps.size(); }

private:
   struct Step
   {
      Ready ready;
      Action action;
   };

   static const DWORD kStepTimeout = 8000;

   static CUiScript*& s_pActive()
   {
      static CUiScript* s_p = nullptr;
      return s_p;
   }

   static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
   {
      if (CUiScript* pScript = s_pActive())
         pScript->Tick();
   }

   void Tick()
   {
      if (m_bGivingUp)
      {
         for (HWND hWnd : ThreadWindows())
            ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
         return;
      }
      if (Finished())
         return;
      if (!m_steps[m_nNext].ready())
      {
         if (::GetTickCount() - m_dwStepStart > kStepTimeout)
         {
            ADD_FAILURE() << "step " << m_nNext << " of the script never became ready";
            m_bGivingUp = true;
         }
         return;
      }
      // The action may start a modal loop of its own, inside which the next steps run.
      const Action action = m_steps[m_nNext].action;
      ++m_nNext;
      m_dwStepStart = ::GetTickCount();
      action();
   }

   std::vector<Step> m_steps;
   size_t m_nNext = 0;
   UINT_PTR m_nTimer = 0;
   DWORD m_dwStepStart = 0;
   bool m_bGivingUp = false;
};

// The pixels of a window as drawn, read from its device context.
class CCapture
{
public:
   explicit CCapture(HWND hWnd)
   {
      RECT rc;
      ::GetWindowRect(hWnd, &rc);
      m_cx = rc.right - rc.left;
      m_cy = rc.bottom - rc.top;
      CWindowDC dcWindow(hWnd);
      CDC dcMemory;
      CBitmap bitmap;
      DWORD* pBits = nullptr;
      dcMemory.CreateCompatibleDC(&dcWindow);
      bitmap.CreateDIBSection32(m_cx, m_cy, &pBits);
      HGDIOBJ hOld = dcMemory.SelectObject(&bitmap);
      dcMemory.BitBlt(0, 0, m_cx, m_cy, &dcWindow, 0, 0, SRCCOPY);
      ::GdiFlush();
      m_pixels.assign(pBits, pBits + static_cast<size_t>(m_cx) * static_cast<size_t>(m_cy));
      dcMemory.SelectObject(hOld);
   }

   int Width() const { return m_cx; }
   int Height() const { return m_cy; }
   // The colour at a point of the window rectangle.
   COLORREF At(int x, int y) const
   {
      const DWORD v = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)];
      return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
   }

   // Writes the capture as a PNG file, its image data in stored (uncompressed) blocks.
   bool SavePng(const char* pszPath) const
   {
      std::string raw;
      for (int y = 0; y < m_cy; ++y)
      {
         raw += '\0';
         for (int x = 0; x < m_cx; ++x)
         {
            const COLORREF clr = At(x, y);
            raw += static_cast<char>(GetRValue(clr));
            raw += static_cast<char>(GetGValue(clr));
            raw += static_cast<char>(GetBValue(clr));
         }
      }
      std::string zlib("\x78\x01", 2);
      for (size_t nPos = 0; nPos < raw.size() || nPos == 0;)
      {
         const size_t nBlock = std::min<size_t>(65535, raw.size() - nPos);
         const bool bLast = nPos + nBlock == raw.size();
         zlib += static_cast<char>(bLast ? 1 : 0);
         AppendLittle16(zlib, static_cast<unsigned>(nBlock));
         AppendLittle16(zlib, static_cast<unsigned>(~nBlock & 0xFFFF));
         zlib.append(raw, nPos, nBlock);
         nPos += nBlock;
         if (bLast)
            break;
      }
      AppendBig32(zlib, Adler32(raw));

      std::string header;
      AppendBig32(header, static_cast<unsigned>(m_cx));
      AppendBig32(header, static_cast<unsigned>(m_cy));
      header += std::string("\x08\x02\x00\x00\x00", 5);
      std::string png("\x89PNG\r\n\x1a\n", 8);
      AppendChunk(png, "IHDR", header);
      AppendChunk(png, "IDAT", zlib);
      AppendChunk(png, "IEND", "");
      FILE* pFile = std::fopen(pszPath, "wb");
      if (pFile == nullptr)
         return false;
      const bool bWritten = std::fwrite(png.data(), 1, png.size(), pFile) == png.size();
      return std::fclose(pFile) == 0 && bWritten;
   }

private:
   static void AppendLittle16(std::string& s, unsigned v)
   {
      s += static_cast<char>(v & 0xFF);
      s += static_cast<char>((v >> 8) & 0xFF);
   }
   static void AppendBig32(std::string& s, unsigned v)
   {
      for (int nShift = 24; nShift >= 0; nShift -= 8)
         s += static_cast<char>((v >> nShift) & 0xFF);
   }
   static unsigned Adler32(const std::string& s)
   {
      unsigned a = 1, b = 0;
      for (unsigned char ch : s)
      {
         a = (a + ch) % 65521;
         b = (b + a) % 65521;
      }
      return (b << 16) | a;
   }
   static unsigned Crc32(const std::string& s)
   {
      unsigned crc = 0xFFFFFFFFu;
      for (unsigned char ch : s)
      {
         crc ^= ch;
         for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      }
      return ~crc;
   }
   static void AppendChunk(std::string& png, const char* pszType, const std::string& data)
   {
      AppendBig32(png, static_cast<unsigned>(data.size()));
      const std::string typed = std::string(pszType, 4) + data;
      png += typed;
      AppendBig32(png, Crc32(typed));
   }

   int m_cx = 0;
   int m_cy = 0;
   std::vector<DWORD> m_pixels;
};
}  // namespace wintest
