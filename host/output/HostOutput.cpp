// UTF-8 output of the stand-in host.
#include "host/output/HostOutput.h"

#include "host/output/AtomicFile.h"

#include "afx/core/CFile.h"
#include "afx/core/afxexcept.h"
#include "extension/HostInterface.h"

#include <windows.h>

#include <emmintrin.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>

std::string ToUtf8(const CString& str)
{
   if (str.IsEmpty())
      return std::string();
   const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), nullptr, 0, nullptr, nullptr);
   std::string strUtf8(static_cast<size_t>(nBytes), '\0');
   ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), &strUtf8[0], nBytes, nullptr, nullptr);
   return strUtf8;
}

CString FromUtf8(const std::string& str)
{
   if (str.empty())
      return CString();
   const int nLength = static_cast<int>(str.size());
   const int nChars = ::MultiByteToWideChar(CP_UTF8, 0, str.data(), nLength, nullptr, 0);
   CString strWide;
   ::MultiByteToWideChar(CP_UTF8, 0, str.data(), nLength, strWide.GetBufferSetLength(nChars), nChars);
   strWide.ReleaseBuffer(nChars);
   return strWide;
}

namespace
{
// The C library's text streams cost milliseconds a line under Wine when they go to a terminal
// or /dev/null, so each line goes to the handle itself in one write, its line ends as the
// library's text mode writes them.
void WriteLine(DWORD nStdHandle, const std::string& strText)
{
   std::string strLine;
   strLine.reserve(strText.size() + 2);
   for (const char ch : strText)
   {
      if (ch == '\n')
         strLine += '\r';
      strLine += ch;
   }
   strLine += "\r\n";
   DWORD nWritten = 0;
   ::WriteFile(::GetStdHandle(nStdHandle), strLine.data(), static_cast<DWORD>(strLine.size()), &nWritten, nullptr);
}
}  // namespace

void PrintLine(const CString& str)
{
   WriteLine(STD_OUTPUT_HANDLE, ToUtf8(str));
}

namespace
{
CString& MessagePlace()
{
   static CString s_strPlace;
   return s_strPlace;
}
}  // namespace

void SetMessagePlace(const CString& strPlace)
{
   MessagePlace() = strPlace.IsEmpty() ? strPlace : strPlace + _T(": ");
}

void PrintError(const CString& str)
{
   WriteLine(STD_ERROR_HANDLE, "chart-host: " + ToUtf8(MessagePlace() + str));
}

namespace
{
struct CWarnings
{
   std::set<std::wstring> setSaid;
   int nCount = 0;
};

CWarnings& Warnings()
{
   static CWarnings s_warnings;
   return s_warnings;
}
}

void PrintWarning(const CString& str)
{
   CString strLine = str;
   strLine.Replace(_T("\r\n"), _T(" "));
   strLine.Replace(_T("\n"), _T(" "));
   strLine.Trim();
   if (!Warnings().setSaid.insert(static_cast<LPCTSTR>(strLine)).second)
      return;
   ++Warnings().nCount;
   WriteLine(STD_ERROR_HANDLE, "chart-host: warning: " + ToUtf8(MessagePlace() + strLine));
}

void ForgetWarnings()
{
   Warnings().setSaid.clear();
}

int GetWarningCount()
{
   return Warnings().nCount;
}

namespace
{
const size_t kIdPlaceholderLength = std::size(kIdPlaceholder) - 1;

// Bit 2i and 2i+1 set where unit i of the eight is beyond ASCII or the stop.
unsigned StopMask(__m128i units, __m128i stop)
{
   // Units from 0x80 on have a bit above the low seven set.
   const __m128i wide = _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(~0x7F)),
                                            _mm_setzero_si128()),
      _mm_set1_epi16(-1));
   return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(wide, _mm_cmpeq_epi16(units, stop))));
}

// Gathers the file's bytes in a buffer that goes to the file whenever it is full, so that
// the text is never held a second time, as UTF-8.
class CUtf8FileWriter
{
public:
   // With pstrId, every placeholder is written as that text.
   CUtf8FileWriter(CFile& file, const CString* pstrId, const std::function<void(LPCTSTR)>& onWritten)
      : m_file(file), m_pstrId(pstrId), m_onWritten(onWritten)
   {
   }

   void Write(LPCTSTR pch, LPCTSTR pEnd);
   void Flush();

private:
   // Room for the longest UTF-8 form of a block of units: three bytes for each. Under Wine
   // every write is a system call of its own, so the block is large: writes of half a megabyte or more.
   static const size_t kBlockUnits = 256 * 1024;
   static const size_t kBufferSize = 3 * kBlockUnits;

   LPCTSTR WriteBlock(LPCTSTR pch, LPCTSTR pEnd);
   LPCTSTR WriteStop(LPCTSTR pch, LPCTSTR pEnd);

   CFile& m_file;
   const CString* m_pstrId;
   // Told of the places in the text, never of those in the identifier.
   std::function<void(LPCTSTR)> m_onWritten;
   char m_szBuffer[kBufferSize];
   size_t m_nUsed = 0;
};

void CUtf8FileWriter::Write(LPCTSTR pch, LPCTSTR pEnd)
{
   while (pch < pEnd)
   {
      if (kBufferSize - m_nUsed < kBufferSize / 2)
         Flush();
      pch = WriteBlock(pch, pEnd);
      if (m_onWritten)
         m_onWritten(pch);
   }
}

// ASCII, the usual content, is narrowed sixteen units at a time; a unit beyond it, or the
// placeholder's first character, takes the closer look of WriteStop.
LPCTSTR CUtf8FileWriter::WriteBlock(LPCTSTR pch, LPCTSTR pEnd)
{
   const LPCTSTR pBlockEnd = pch + std::min<size_t>(static_cast<size_t>(pEnd - pch), (kBufferSize - m_nUsed) / 3);
   // Without an identifier, the stop is a unit that stops anyway.
   const __m128i stop = _mm_set1_epi16(static_cast<short>(m_pstrId != nullptr ? kIdPlaceholder[0] : 0x80));
   char* pOut = m_szBuffer + m_nUsed;
   while (pch < pBlockEnd)
   {
      if (pBlockEnd - pch >= 16)
      {
         const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
         const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch + 8));
         const unsigned nMask = StopMask(low, stop) | StopMask(high, stop) << 16;
         const int nPlain = nMask == 0 ? 16 : __builtin_ctz(nMask) / 2;
         _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), _mm_packus_epi16(low, high));
         pch += nPlain;
         pOut += nPlain;
         if (nPlain == 16)
            continue;
      }
      else if (*pch < 0x80 && (m_pstrId == nullptr || *pch != kIdPlaceholder[0]))
      {
         *pOut++ = static_cast<char>(*pch++);
         continue;
      }
      m_nUsed = static_cast<size_t>(pOut - m_szBuffer);
      return WriteStop(pch, pEnd);
   }
   m_nUsed = static_cast<size_t>(pOut - m_szBuffer);
   return pch;
}

// At the placeholder, the identifier; at a run of units beyond ASCII, the system's own
// conversion of the run, which never parts a surrogate pair, since neither of its halves
// is ASCII.
LPCTSTR CUtf8FileWriter::WriteStop(LPCTSTR pch, LPCTSTR pEnd)
{
   if (*pch < 0x80)
   {
      const size_t nLeft = static_cast<size_t>(pEnd - pch);
      if (m_pstrId != nullptr && nLeft >= kIdPlaceholderLength
         && std::char_traits<TCHAR>::compare(pch, kIdPlaceholder, kIdPlaceholderLength) == 0)
      {
         // The identifier goes in as it stands, whatever it holds.
         const CString* pstrId = m_pstrId;
         std::function<void(LPCTSTR)> onWritten;
         m_pstrId = nullptr;
         m_onWritten.swap(onWritten);
         Write(*pstrId, static_cast<LPCTSTR>(*pstrId) + pstrId->GetLength());
         m_onWritten.swap(onWritten);
         m_pstrId = pstrId;
         return pch + kIdPlaceholderLength;
      }
      m_szBuffer[m_nUsed++] = static_cast<char>(*pch);
      return pch + 1;
   }
   LPCTSTR pRunEnd = pch;
   const size_t nMaxRun = (kBufferSize - m_nUsed) / 3;
   while (pRunEnd < pEnd && *pRunEnd >= 0x80 && static_cast<size_t>(pRunEnd - pch) < nMaxRun)
      ++pRunEnd;
   // A run cut by the buffer's end must not part a pair.
   if (pRunEnd < pEnd && *pRunEnd >= 0x80 && pRunEnd - pch > 1 && IS_HIGH_SURROGATE(pRunEnd[-1]))
      --pRunEnd;
   const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, pch, static_cast<int>(pRunEnd - pch), m_szBuffer + m_nUsed,
      static_cast<int>(kBufferSize - m_nUsed), nullptr, nullptr);
   m_nUsed += static_cast<size_t>(std::max(nBytes, 0));
   return pRunEnd;
}

void CUtf8FileWriter::Flush()
{
   m_file.Write(m_szBuffer, static_cast<UINT>(m_nUsed));
   m_nUsed = 0;
}
}  // namespace

void WriteUtf8(CFile& file, const CString& strText, const CString* pstrId, const std::function<void(LPCTSTR)>& onWritten)
{
   // The buffer is too large for the stack of every thread.
   const std::unique_ptr<CUtf8FileWriter> writer(new CUtf8FileWriter(file, pstrId, onWritten));
   writer->Write(strText, static_cast<LPCTSTR>(strText) + strText.GetLength());
   writer->Flush();
}

bool WriteUtf8File(const CString& strPath, const CString& strText, CString& strError, ULONGLONG* pnBytes)
{
   try
   {
      CAtomicFile file(strPath, CAtomicFile::durableRegenerable);
      WriteUtf8(file, strText);
      if (pnBytes != nullptr)
         *pnBytes = file.GetLength();
      file.Commit();
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strPath);
      return false;
   }
}

std::string ReadFileBytes(const CString& strPath)
{
   CFile file(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
   std::string strBytes(static_cast<size_t>(file.GetLength()), '\0');
   if (!strBytes.empty())
      file.Read(&strBytes[0], static_cast<UINT>(strBytes.size()));
   return strBytes;
}

std::string ReadStandardInput()
{
   std::string strBytes;
   char buffer[65536];
   DWORD nRead = 0;
   while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof(buffer), &nRead, nullptr) && nRead > 0)
      strBytes.append(buffer, nRead);
   return strBytes;
}

CString ExceptionText(CException* e, const CString& strPath)
{
   TCHAR szMessage[512] = {0};
   e->GetErrorMessage(szMessage, 512);
   e->Delete();
   // File and archive errors name their file already.
   const CString strMessage(szMessage);
   return strMessage.Find(strPath) == 0 ? strMessage : strPath + _T(": ") + strMessage;
}
