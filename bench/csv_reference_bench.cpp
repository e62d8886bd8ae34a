// The yardstick for the chart script's data block: a plain loop over the mapped CSV file
// that builds the same arrays (label column 0, values from columns 1 and 2, ";" between
// fields), the way one writes it without working at speed. Prints the seconds it took.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
bool IsSpace(char ch)
{
   return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool IsQuote(char ch)
{
   return ch == '\'' || ch == '"';
}

// Drops the characters that pfnDrop picks at both ends of [b, e).
void Strip(const char*& b, const char*& e, bool (*pfnDrop)(char))
{
   while (e > b && pfnDrop(e[-1]))
      --e;
   while (b < e && pfnDrop(*b))
      ++b;
}

bool NeedsEscape(unsigned char ch)
{
   return ch < 0x20 || ch == 0x7F || ch == '\\' || ch == '\'' || ch == '"' || ch == '<';
}

// Plain runs go in whole.
void AppendEscaped(std::string& out, const char* b, const char* e)
{
   while (b < e)
   {
      const char* pRun = b;
      while (pRun < e && !NeedsEscape(static_cast<unsigned char>(*pRun)))
         ++pRun;
      out.append(b, pRun);
      if (pRun == e)
         return;
      const unsigned char ch = static_cast<unsigned char>(*pRun);
      char szEscape[8];
      if (ch == '\\' || ch == '\'' || ch == '"')
         std::snprintf(szEscape, sizeof szEscape, "\\%c", ch);
      else
         std::snprintf(szEscape, sizeof szEscape, "\\x%02X", ch);
      out += szEscape;
      b = pRun + 1;
   }
}

// Digits with at most one point and no leading zero: what the data of a sheet holds.
bool IsNumber(const char* b, const char* e)
{
   if (b == e || (e - b > 1 && *b == '0' && b[1] != '.'))
      return false;
   bool bPoint = false;
   for (; b < e; ++b)
   {
      if (*b == '.' && !bPoint)
         bPoint = true;
      else if (*b < '0' || *b > '9')
         return false;
   }
   return true;
}

void AppendValue(std::string& out, const char* b, const char* e)
{
   Strip(b, e, IsSpace);
   Strip(b, e, IsQuote);
   Strip(b, e, IsSpace);
   if (b == e)
      out += "null";
   else if (IsNumber(b, e))
      out.append(b, e);
   else
   {
      out += '\'';
      AppendEscaped(out, b, e);
      out += '\'';
   }
}
}  // namespace

int main(int argc, char** argv)
{
   if (argc != 3)
   {
      std::fprintf(stderr, "usage: csv_reference_bench CSV OUTPUT\n");
      return 2;
   }
   const auto start = std::chrono::steady_clock::now();
   const int fd = open(argv[1], O_RDONLY);
   struct stat st = {};
   if (fd < 0 || fstat(fd, &st) != 0)
   {
      std::perror(argv[1]);
      return 1;
   }
   const size_t nSize = static_cast<size_t>(st.st_size);
   const char* const pData = static_cast<const char*>(mmap(nullptr, nSize, PROT_READ, MAP_PRIVATE, fd, 0));
   std::string arrOut[3] = {"   var labels = [", "   var dataset1 = [", "   var dataset2 = ["};
   for (std::string& strArray : arrOut)
      strArray.reserve(nSize);
   bool bFirst = true;
   for (const char *p = pData, *pEnd = pData + nSize; p < pEnd;)
   {
      const char* pLineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
      if (pLineEnd == nullptr)
         pLineEnd = pEnd;
      const char* b = p;
      const char* e = pLineEnd;
      p = pLineEnd + 1;
      Strip(b, e, IsSpace);
      if (b == e)
         continue;
      // Null once the line has no more fields.
      const char* pField = b;
      for (int nField = 0; nField < 3; ++nField)
      {
         const char* fb = e;
         const char* fe = e;
         if (pField != nullptr)
         {
            const char* pSeparator = static_cast<const char*>(std::memchr(pField, ';', static_cast<size_t>(e - pField)));
            fb = pField;
            fe = pSeparator == nullptr ? e : pSeparator;
            pField = pSeparator == nullptr ? nullptr : pSeparator + 1;
         }
         if (!bFirst)
            arrOut[nField] += ", ";
         if (nField > 0)
         {
            AppendValue(arrOut[nField], fb, fe);
            continue;
         }
         Strip(fb, fe, IsQuote);
         arrOut[0] += '\'';
         AppendEscaped(arrOut[0], fb, fe);
         arrOut[0] += '\'';
      }
      bFirst = false;
   }
   std::FILE* pOut = std::fopen(argv[2], "wb");
   bool bWritten = pOut != nullptr;
   for (std::string& strArray : arrOut)
   {
      strArray += "];\r\n";
      bWritten = bWritten && std::fwrite(strArray.data(), 1, strArray.size(), pOut) == strArray.size();
   }
   if (pOut == nullptr || std::fclose(pOut) != 0 || !bWritten)
   {
      std::perror(argv[2]);
      return 1;
   }
   const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%.6f\n", dSeconds);
   return 0;
}
