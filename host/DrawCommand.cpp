// chart-host draw: the editor placeholder of a stored chart, painted as the editor would and saved as a picture.
#include "HostCommand.h"
#include "HostOutput.h"
#include "PictureFile.h"
#include "RecordFile.h"

#include <cwchar>

namespace
{
// A white memory bitmap of the object's size with a DC selected into it, as the editor's
// page background under the object.
class CEditorCanvas
{
public:
   CEditorCanvas(int nWidth, int nHeight) : m_hDC(::CreateCompatibleDC(nullptr))
   {
      BITMAPINFO bmi = {};
      bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bmi.bmiHeader.biWidth = nWidth;
      bmi.bmiHeader.biHeight = -nHeight;
      bmi.bmiHeader.biPlanes = 1;
      bmi.bmiHeader.biBitCount = 32;
      bmi.bmiHeader.biCompression = BI_RGB;
      void* pBits = nullptr;
      m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
      m_hOld = ::SelectObject(m_hDC, m_hBitmap);
      const RECT rc = {0, 0, nWidth, nHeight};
      ::FillRect(m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
   }
   ~CEditorCanvas()
   {
      Finish();
      ::DeleteObject(m_hBitmap);
      ::DeleteDC(m_hDC);
   }
   CEditorCanvas(const CEditorCanvas&) = delete;
   CEditorCanvas& operator=(const CEditorCanvas&) = delete;

   bool IsReady() const { return m_hBitmap != nullptr; }

   // The painted bitmap, out of the DC so that its pixels can be read.
   HBITMAP Finish()
   {
      if (m_hOld != nullptr)
         ::SelectObject(m_hDC, m_hOld);
      m_hOld = nullptr;
      return m_hBitmap;
   }

   HDC m_hDC;

private:
   HBITMAP m_hBitmap;
   HGDIOBJ m_hOld;
};

bool ParseSize(const wchar_t* pszText, int& nValue)
{
   wchar_t* pszEnd = nullptr;
   const long lValue = std::wcstol(pszText, &pszEnd, 10);
   if (pszEnd == pszText || *pszEnd != L'\0' || lValue < 1 || lValue > 8192)
      return false;
   nValue = static_cast<int>(lValue);
   return true;
}

int RunDraw(CModuleHost& host, int argc, wchar_t** argv)
{
   CObjectHolder chart(host);
   int nWidth = 0;
   int nHeight = 0;
   chart->GetMinimumSize(nWidth, nHeight);
   const bool bSized = argc == 4 && ParseSize(argv[2], nWidth) && ParseSize(argv[3], nHeight);
   if (argc != 2 && !bSized)
   {
      PrintError(_T("usage: draw RECORD PICTURE [WIDTH HEIGHT], sizes 1 to 8192"));
      return 2;
   }
   CString strError;
   if (!LoadRecord(*chart.Get(), argv[0], strError))
   {
      PrintError(strError);
      return 1;
   }

   CEditorCanvas canvas(nWidth, nHeight);
   if (!canvas.IsReady())
   {
      PrintError(_T("cannot make a bitmap of that size"));
      return 1;
   }
   const RECT rc = {0, 0, nWidth, nHeight};
   chart->Move(&rc);
   chart->Draw(canvas.m_hDC, &rc);
   if (!SavePicture(canvas.Finish(), argv[1], strError))
   {
      PrintError(strError);
      return 1;
   }
   return 0;
}

CHostCommandRegistration s_draw(L"draw", L"draw RECORD PICTURE [WIDTH HEIGHT]", &RunDraw);
}
