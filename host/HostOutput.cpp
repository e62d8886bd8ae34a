// UTF-8 output of the stand-in host.
#include "HostOutput.h"

#include "AtomicFile.h"

#include "afx/core/CFile.h"
#include "afx/core/afxexcept.h"

#include <windows.h>

#include <cstdio>

std::string ToUtf8(const CString& str)
{
   // The conversion call treats a length of zero as an error, so empty text is answered here.
   if (str.IsEmpty())
      return std::string();
   // The first call only measures. With the length passed explicitly, no terminator is counted and
   // the result has exactly the text's bytes.
   const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), nullptr, 0, nullptr, nullptr);
   std::string strUtf8(static_cast<size_t>(nBytes), '\0');
   ::WideCharToMultiByte(CP_UTF8, 0, str, str.GetLength(), &strUtf8[0], nBytes, nullptr, nullptr);
   return strUtf8;
}

void PrintLine(const CString& str)
{
   std::string strLine = ToUtf8(str) + "\n";
   std::fwrite(strLine.data(), 1, strLine.size(), stdout);
}

void PrintError(const CString& str)
{
   std::string strLine = "chart-host: " + ToUtf8(str) + "\n";
   std::fwrite(strLine.data(), 1, strLine.size(), stderr);
}

void WriteUtf8(CFile& file, const CString& strText)
{
   const std::string strUtf8 = ToUtf8(strText);
   file.Write(strUtf8.data(), static_cast<UINT>(strUtf8.size()));
}

bool WriteUtf8File(const CString& strPath, const CString& strText, CString& strError)
{
   try
   {
      CAtomicFile file(strPath);
      WriteUtf8(file, strText);
      // Must come last: without it the destructor removes the temporary file and the target keeps
      // its old content. The same happens when the write throws.
      file.Commit();
      return true;
   }
   catch (CException* e)
   {
      strError = ExceptionText(e, strPath);
      return false;
   }
}

CString ExceptionText(CException* e, const CString& strPath)
{
   TCHAR szMessage[512] = {0};
   e->GetErrorMessage(szMessage, 512);
   // The message is already copied into the buffer, because the exception is gone after this.
   e->Delete();
   // File and archive errors name their file already.
   const CString strMessage(szMessage);
   // Only a message that begins with the path is left alone; a path further inside still gets the
   // prefix.
   return strMessage.Find(strPath) == 0 ? strMessage : strPath + _T(": ") + strMessage;
}
