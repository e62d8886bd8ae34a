// Pictures out of the stand-in host: PNG with uncompressed deflate blocks, or 24-bit BMP.
#include "host/output/PictureFile.h"

#include "host/output/AtomicFile.h"
#include "host/output/HostOutput.h"

#include "afx/core/afxexcept.h"

#include <string>
#include <vector>

namespace
{
// Reads a GDI bitmap into memory, encodes it there as a complete PNG or BMP file, and writes that
// file in one call through an atomic file. SavePicture runs the steps: ReadPixels fills a CPixels,
// the file name picks the encoder, and both encoders index the same top-down array of width times
// height entries. The target is opened only after encoding, so a bitmap that cannot be read leaves
// an old picture untouched.
struct CPixels
{
   int nWidth = 0;
   int nHeight = 0;
   std::vector<DWORD> arrTopDown;  // 0x00RRGGBB
};

bool ReadPixels(HBITMAP hBitmap, CPixels& pixels)
{
   BITMAP bm = {};
   if (::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
      return false;
   pixels.nWidth = bm.bmWidth;
   pixels.nHeight = bm.bmHeight;
   pixels.arrTopDown.resize(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
   BITMAPINFO bmi = {};
   bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
   bmi.bmiHeader.biWidth = bm.bmWidth;
   // A negative height asks GetDIBits for the top row first, the order arrTopDown is indexed in.
   // At 32 bits a pixel the rows need no padding, so they fill the array exactly.
   bmi.bmiHeader.biHeight = -bm.bmHeight;
   bmi.bmiHeader.biPlanes = 1;
   bmi.bmiHeader.biBitCount = 32;
   bmi.bmiHeader.biCompression = BI_RGB;
   HDC hDC = ::CreateCompatibleDC(nullptr);
   const int nRows = ::GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.arrTopDown.data(), &bmi,
                                 DIB_RGB_COLORS);
   ::DeleteDC(hDC);
   // Fewer rows than asked for counts as failure, so a partly filled array is never encoded.
   return nRows == bm.bmHeight;
}

void AppendBigEndian(std::string& strOut, DWORD dwValue)
{
   for (int nShift = 24; nShift >= 0; nShift -= 8)
      strOut += static_cast<char>((dwValue >> nShift) & 0xFF);
}

// Writes only the lowest nBytes of the value: 0x00RRGGBB with three bytes comes out as blue,
// green, red, the order BMP pixels need.
void AppendLittleEndian(std::string& strOut, DWORD dwValue, int nBytes)
{
   for (int i = 0; i < nBytes; ++i)
      strOut += static_cast<char>((dwValue >> (8 * i)) & 0xFF);
}

// The first call builds a table with the remainder of each byte value, so that later data takes
// one lookup a byte instead of eight shifts. Bytes are read as unsigned, since a sign-extended one
// would spoil the result.
DWORD Crc32(const std::string& strData)
{
   static DWORD s_arrTable[256];
   static bool s_bTable = false;
   if (!s_bTable)
   {
      for (DWORD n = 0; n < 256; ++n)
      {
         DWORD c = n;
         for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
         s_arrTable[n] = c;
      }
      s_bTable = true;
   }
   DWORD c = 0xFFFFFFFFu;
   for (unsigned char ch : strData)
      c = s_arrTable[(c ^ ch) & 0xFF] ^ (c >> 8);
   return c ^ 0xFFFFFFFFu;
}

DWORD Adler32(const std::string& strData)
{
   DWORD a = 1, b = 0;
   for (unsigned char ch : strData)
   {
      // Taking the remainder at each step keeps both sums below 65521, so each fits its 16-bit
      // half of the result. The single byte 97 gives a = 98 and b = 98, hence 0x00620062.
      a = (a + ch) % 65521;
      b = (b + a) % 65521;
   }
   return (b << 16) | a;
}

void AppendChunk(std::string& strPng, const char* pszType, const std::string& strData)
{
   // The length counts the data alone, while the checksum covers the type and the data; IEND thus
   // has length 0 but still a checksum.
   AppendBigEndian(strPng, static_cast<DWORD>(strData.size()));
   const std::string strTyped = std::string(pszType, 4) + strData;
   strPng += strTyped;
   AppendBigEndian(strPng, Crc32(strTyped));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compressor needed.
std::string StoredZlib(const std::string& strRaw)
{
   std::string strOut("\x78\x01", 2);
   size_t nPos = 0;
   // A stored block holds at most 65535 bytes: 70000 bytes become a block of 65535 with flag 0 and
   // one of 4465 with flag 1. The test at the end lets empty input still produce its final block.
   do
   {
      const size_t nBlock = strRaw.size() - nPos < 65535 ? strRaw.size() - nPos : 65535;
      const bool bLast = nPos + nBlock == strRaw.size();
      strOut += static_cast<char>(bLast ? 1 : 0);
      AppendLittleEndian(strOut, static_cast<DWORD>(nBlock), 2);
      AppendLittleEndian(strOut, static_cast<DWORD>(~nBlock & 0xFFFF), 2);
      strOut.append(strRaw, nPos, nBlock);
      nPos += nBlock;
   } while (nPos < strRaw.size());
   // The checksum is of the raw bytes, not of the block headers, and is big-endian unlike the
   // block lengths.
   AppendBigEndian(strOut, Adler32(strRaw));
   return strOut;
}

std::string EncodePng(const CPixels& pixels)
{
   std::string strRaw;
   strRaw.reserve(static_cast<size_t>(pixels.nHeight) * (1 + 3 * static_cast<size_t>(pixels.nWidth)));
   for (int y = 0; y < pixels.nHeight; ++y)
   {
      strRaw += '\0';  // no row filter
      for (int x = 0; x < pixels.nWidth; ++x)
      {
         const DWORD dw = pixels.arrTopDown[static_cast<size_t>(y) * pixels.nWidth + x];
         strRaw += static_cast<char>((dw >> 16) & 0xFF);
         strRaw += static_cast<char>((dw >> 8) & 0xFF);
         strRaw += static_cast<char>(dw & 0xFF);
      }
   }
   std::string strHeader;
   AppendBigEndian(strHeader, static_cast<DWORD>(pixels.nWidth));
   AppendBigEndian(strHeader, static_cast<DWORD>(pixels.nHeight));
   strHeader += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, not interlaced

   std::string strPng("\x89PNG\r\n\x1a\n", 8);
   AppendChunk(strPng, "IHDR", strHeader);
   AppendChunk(strPng, "IDAT", StoredZlib(strRaw));
   AppendChunk(strPng, "IEND", std::string());
   return strPng;
}

std::string EncodeBmp(const CPixels& pixels)
{
   // Rounds the row up to a multiple of four: a width of 5 needs 15 bytes and gets 16, the last
   // one added as padding after the pixels.
   const DWORD nRowBytes = (3 * static_cast<DWORD>(pixels.nWidth) + 3) & ~3u;
   const DWORD nImageBytes = nRowBytes * static_cast<DWORD>(pixels.nHeight);
   const DWORD nOffset = 14 + 40;
   std::string strBmp("BM", 2);
   AppendLittleEndian(strBmp, nOffset + nImageBytes, 4);
   AppendLittleEndian(strBmp, 0, 4);
   AppendLittleEndian(strBmp, nOffset, 4);
   AppendLittleEndian(strBmp, 40, 4);
   AppendLittleEndian(strBmp, static_cast<DWORD>(pixels.nWidth), 4);
   // The positive height declares the rows bottom-up, so it must agree with the loop below that
   // starts at the last row.
   AppendLittleEndian(strBmp, static_cast<DWORD>(pixels.nHeight), 4);
   AppendLittleEndian(strBmp, 1, 2);
   AppendLittleEndian(strBmp, 24, 2);
   AppendLittleEndian(strBmp, BI_RGB, 4);
   AppendLittleEndian(strBmp, nImageBytes, 4);
   for (int i = 0; i < 4; ++i)
      AppendLittleEndian(strBmp, 0, 4);
   // Rows bottom-up, pixels blue-green-red, each row padded to four bytes.
   for (int y = pixels.nHeight - 1; y >= 0; --y)
   {
      for (int x = 0; x < pixels.nWidth; ++x)
         AppendLittleEndian(strBmp, pixels.arrTopDown[static_cast<size_t>(y) * pixels.nWidth + x], 3);
      strBmp.append(nRowBytes - 3 * static_cast<DWORD>(pixels.nWidth), '\0');
   }
   return strBmp;
}

bool IsBmpName(const CString& strPath)
{
   // Case is ignored, so "A.BMP" is a BMP too; every other name gets a PNG.
   return strPath.GetLength() >= 4 && strPath.Right(4).CompareNoCase(_T(".bmp")) == 0;
}
}

bool SavePicture(HBITMAP hBitmap, const CString& strPath, CString& strError)
{
   CPixels pixels;
   if (hBitmap == nullptr || !ReadPixels(hBitmap, pixels))
   {
      strError = _T("the picture cannot be read");
      return false;
   }
   const std::string strFile = IsBmpName(strPath) ? EncodeBmp(pixels) : EncodePng(pixels);
   try
   {
      // Opening can throw as well, so it stays inside the try. If anything throws before the
      // rename is done, the destructor removes the temporary file.
      CAtomicFile file(strPath, CAtomicFile::durableRegenerable);
      file.Write(strFile.data(), static_cast<UINT>(strFile.size()));
      file.Commit();
      return true;
   }
   catch (CException* e)
   {
      // ExceptionText also deletes the exception, so e must not be used after it.
      strError = ExceptionText(e, strPath);
      return false;
   }
}
