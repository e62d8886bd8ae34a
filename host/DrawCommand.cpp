// chart-host draw: the editor placeholder of a stored chart, painted as the editor would and saved as a picture.
#include "HostCommand.h"
#include "HostOutput.h"
#include "PictureFile.h"
#include "RecordFile.h"

#include "afx/win/afxgdi.h"

#include <cwchar>

namespace
{
// A white memory bitmap of the object's size with a DC selected into it, as the editor's
// page background under the object.
class CEditorCanvas
{
public:
   CEditorCanvas(int nWidth, int nHeight)
   {
      if (!m_dc.CreateCompatibleDC(nullptr) || !m_bitmap.CreateDIBSection32(nWidth, nHeight, nullptr))
         return;
      m_hOld = m_dc.SelectObject(&m_bitmap);
      m_dc.FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
   }
   ~CEditorCanvas() { Finish(); }

   bool IsReady() const { return m_hOld != nullptr; }
   HDC GetDC() const { return m_dc; }

   // The painted bitmap, out of the DC so that its pixels can be read.
   HBITMAP Finish()
   {
      if (m_hOld != nullptr)
         m_dc.SelectObject(m_hOld);
      m_hOld = nullptr;
      return m_bitmap;
   }

private:
   CDC m_dc;
   CBitmap m_bitmap;
   HGDIOBJ m_hOld = nullptr;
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
   chart->Draw(canvas.GetDC(), &rc);
   if (!SavePicture(canvas.Finish(), argv[1], strError))
   {
      PrintError(strError);
      return 1;
   }
   return 0;
}

CHostCommandRegistration s_draw(L"draw", L"draw RECORD PICTURE [WIDTH HEIGHT]", &RunDraw);
}
