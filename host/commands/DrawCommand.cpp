// chart-host draw: the editor placeholder of a stored chart, painted as the editor would and saved as a picture.
#include "host/commands/HostArguments.h"
#include "host/commands/ExitCodes.h"
#include "host/commands/HostCommand.h"
#include "host/output/HostOutput.h"
#include "host/output/HostPath.h"
#include "host/output/PictureFile.h"
#include "host/module/RecordFile.h"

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

bool ParseSize(const wchar_t* pszText, int& nValue)
{
   return ParseWholeNumber(pszText, 1, GetMaxPictureSide(), nValue);
}
}  // namespace

int RunDraw(CModuleHost& host, int argc, wchar_t** argv)
{
   CObjectHolder chart(host);
   int nWidth = 0;
   int nHeight = 0;
   chart->GetMinimumSize(nWidth, nHeight);
   const bool bSized = argc == 4 && ParseSize(argv[2], nWidth) && ParseSize(argv[3], nHeight);
   if (argc != 2 && !bSized)
   {
      CString strReason;
      if (argc == 3)
         strReason = _T("draw takes both WIDTH and HEIGHT, or neither");
      else
         strReason.Format(_T("WIDTH and HEIGHT are whole pixels from 1 to %d, not %s and %s"), GetMaxPictureSide(),
            argv[2], argv[3]);
      return PrintUsageError(strReason, GetCommandUsage(L"draw"));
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

