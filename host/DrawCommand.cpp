// chart-host draw: the editor placeholder of a stored chart, painted as the editor would and saved as a picture.
#include "HostArguments.h"
#include "ExitCodes.h"
#include "HostCommand.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "PictureFile.h"
#include "RecordFile.h"

#include "afx/win/afxgdi.h"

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

// A 32-bit process holds the bitmap, its pixels and the encoded file at once: 4096 x 4096
// needs about 400 MB, where 8192 x 8192 runs out of address space.
const int kMaxSize = 4096;

bool ParseSize(const wchar_t* pszText, int& nValue)
{
   return ParseWholeNumber(pszText, 1, kMaxSize, nValue);
}

const TCHAR kUsage[] = _T("draw RECORD PICTURE [WIDTH HEIGHT]");
const wchar_t kAbout[] = L"paints the placeholder that the website builder's editor shows for the chart of RECORD, on\n"
                         L"white, WIDTH x HEIGHT pixels (the object's smallest size, 100 x 100, when left out; sizes 1\n"
                         L"to 4096), and saves it as PICTURE: PNG, or BMP when the name ends in .bmp";

int RunDraw(CModuleHost& host, int argc, wchar_t** argv)
{
   CObjectHolder chart(host);
   int nWidth = 0;
   int nHeight = 0;
   chart->GetMinimumSize(nWidth, nHeight);
   const bool bSized = argc == 4 && ParseSize(argv[2], nWidth) && ParseSize(argv[3], nHeight);
   if (argc != 2 && !bSized)
   {
      CString strSizes;
      strSizes.Format(_T(", sizes 1 to %d"), kMaxSize);
      return PrintUsageError(kUsage + strSizes);
   }
   if (!LoadRecordOrReport(*chart.Get(), GetGivenPath(argv[0])))
      return kExitFailure;

   CEditorCanvas canvas(nWidth, nHeight);
   if (!canvas.IsReady())
   {
      PrintError(_T("cannot make a bitmap of that size"));
      return kExitFailure;
   }
   const RECT rc = {0, 0, nWidth, nHeight};
   chart->Move(&rc);
   chart->Draw(canvas.GetDC(), &rc);
   CString strError;
   const CGivenPath picture = GetGivenPath(argv[1]);
   if (!SavePicture(canvas.Finish(), picture.strPath, strError))
   {
      PrintError(NameAsGiven(strError, picture));
      return kExitFailure;
   }
   return kExitSuccess;
}

CHostCommandRegistration s_draw(L"draw", kUsage, kAbout, &RunDraw);
}
