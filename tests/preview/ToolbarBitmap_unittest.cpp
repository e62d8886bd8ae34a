// The toolbar picture as the host gets it from the module's export, read back pixel by pixel.
#include "extension/HostInterface.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
// Loads the module for each test and checks its toolbar picture in two ways: the header of the
// stored resource, and the pixels of the bitmap that the export returns. ReadPixels copies that
// bitmap into an array, ToColorRef converts the entries, and ExpectedAt says what each should be.
const COLORREF kGrey = RGB(192, 192, 192);
const COLORREF kBlue = RGB(34, 101, 168);
const COLORREF kAmber = RGB(234, 179, 98);
const COLORREF kRed = RGB(202, 72, 48);

// What the picture shows at a pixel: three bars on row 14, grey everywhere else.
COLORREF ExpectedAt(int nColumn, int nRow)
{
   struct Bar
   {
      // Columns and rows are inclusive. Column 7, row 1 lies in the second bar and is amber;
      // column 2, row 6 is one row above the first bar and stays grey.
      int nFirst, nLast, nTop;
      COLORREF cr;
   };
   const Bar arrBars[] = {{1, 4, 7, kBlue}, {6, 9, 1, kAmber}, {11, 14, 4, kRed}};
   for (const Bar& bar : arrBars)
      if (nColumn >= bar.nFirst && nColumn <= bar.nLast && nRow >= bar.nTop && nRow <= 14)
         return bar.cr;
   return kGrey;
}

class ToolbarBitmap : public ::testing::Test
{
protected:
   void SetUp() override
   {
      m_hModule = ::LoadLibraryW(CHARTJS_MODULE_PATH);
      ASSERT_NE(nullptr, m_hModule) << "cannot load the module";
   }
   // GoogleTest runs this even after SetUp failed, hence the null check.
   void TearDown() override
   {
      if (m_hModule != nullptr)
         ::FreeLibrary(m_hModule);
   }

   // The export's picture as top-down 0x00RRGGBB pixels, empty when there is none.
   bool ReadPixels(DWORD (&arrPixels)[16 * 16])
   {
      auto pfnBitmap = reinterpret_cast<PFN_GETTOOLBARBITMAP>(
         reinterpret_cast<void*>(::GetProcAddress(m_hModule, CHARTJS_EXPORT_BITMAP)));
      // Both early returns leave the array untouched, so callers must check the result before
      // using it.
      if (pfnBitmap == nullptr)
         return false;
      HBITMAP hBitmap = pfnBitmap();
      if (hBitmap == nullptr)
         return false;
      BITMAPINFO bmi = {};
      bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bmi.bmiHeader.biWidth = 16;
      // A negative height asks for the top row first, so a pixel sits at row * 16 + column. At 32
      // bits per pixel the rows need no padding and fill the array exactly.
      bmi.bmiHeader.biHeight = -16;
      bmi.bmiHeader.biPlanes = 1;
      bmi.bmiHeader.biBitCount = 32;
      bmi.bmiHeader.biCompression = BI_RGB;
      HDC hDC = ::CreateCompatibleDC(nullptr);
      const int nRows = ::GetDIBits(hDC, hBitmap, 0, 16, arrPixels, &bmi, DIB_RGB_COLORS);
      ::DeleteDC(hDC);
      ::DeleteObject(hBitmap);
      return nRows == 16;
   }

   HMODULE m_hModule = nullptr;
};

// COLORREF keeps red in the low byte, the pixel keeps blue there. 0x002265A8 becomes RGB(34, 101,
// 168), which is kBlue.
COLORREF ToColorRef(DWORD dwPixel)
{
   return RGB((dwPixel >> 16) & 0xFF, (dwPixel >> 8) & 0xFF, dwPixel & 0xFF);
}
}

TEST_F(ToolbarBitmap, ResourceIsSixteenSquareTwentyFourBitsWithoutPalette)
{
   HRSRC hResource = ::FindResourceW(m_hModule, MAKEINTRESOURCEW(IDB_TOOLBAR), MAKEINTRESOURCEW(2));
   ASSERT_NE(nullptr, hResource);
   // A bitmap resource has no file header, so its data starts directly with the BITMAPINFOHEADER.
   auto pHeader = static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(m_hModule, hResource)));
   ASSERT_NE(nullptr, pHeader);
   EXPECT_EQ(16, pHeader->biWidth);
   EXPECT_EQ(16, pHeader->biHeight);
   EXPECT_EQ(24, pHeader->biBitCount);
   EXPECT_EQ(static_cast<DWORD>(BI_RGB), pHeader->biCompression);
   EXPECT_EQ(0u, pHeader->biClrUsed);
}

TEST_F(ToolbarBitmap, ShowsThreeBarsOnAGreyGround)
{
   DWORD arrPixels[16 * 16] = {};
   ASSERT_TRUE(ReadPixels(arrPixels));
   auto at = [&](int nColumn, int nRow) { return ToColorRef(arrPixels[nRow * 16 + nColumn]); };

   EXPECT_EQ(kGrey, at(0, 0));
   EXPECT_EQ(kAmber, at(7, 1));
   // Rows read upside down would fail here, because row 9 of this column is blue.
   EXPECT_EQ(kGrey, at(2, 6));
   EXPECT_EQ(kBlue, at(2, 7));
   for (int nRow = 0; nRow < 16; ++nRow)
      for (int nColumn = 0; nColumn < 16; ++nColumn)
         EXPECT_EQ(ExpectedAt(nColumn, nRow), at(nColumn, nRow)) << "column " << nColumn << ", row " << nRow;
}
