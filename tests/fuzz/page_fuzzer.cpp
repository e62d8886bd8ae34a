// Fuzz target for every page text: any record that loads is asked, with the data source
// that the first byte picks (PageSources.h), for its element, style rule, header, chart script and breakpoint rules. No
// text in its settings may change the structure of any of them: each is tokenised with its
// literals folded (PageStructure.h) and must match the same chart with plain texts.
#include "PageSources.h"
#include "PageStructure.h"

#include "tests/persist/RecordBytes.h"

#include "afx/core/CFile.h"
#include "afx/core/afxconv.h"
#include "extension/ChartSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
void Check(bool bCondition, const char* pszWhat = "a page text is not well-formed")
{
   if (bCondition)
      return;
   std::fprintf(stderr, "page_fuzzer: %s\n", pszWhat);
   std::abort();
}

std::string Narrow(const CPageStructure::Token& token)
{
   return AfxUtf16ToUtf8(token.c_str(), static_cast<int>(token.size()));
}

// The first token where two texts part, for the report of a finding.
void ReportDifference(const CPageStructure& a, const CPageStructure& b)
{
   size_t i = 0;
   while (i < a.Tokens().size() && i < b.Tokens().size() && a.Tokens()[i] == b.Tokens()[i])
      ++i;
   std::fprintf(stderr, "page_fuzzer: token %zu: \"%s\" with the texts, \"%s\" with plain texts\n", i,
                i < a.Tokens().size() ? Narrow(a.Tokens()[i]).c_str() : "(end)",
                i < b.Tokens().size() ? Narrow(b.Tokens()[i]).c_str() : "(end)");
}

// Local data that tries every way out of a script string, in UTF-16 for the line separator.
const char16_t kLocalData[] = u"\xFEFF"
   u"Label;Value;Other\n"
   u"it's;1;\"2\"\n"
   u"</script><script>;1e3;<!--\n"
   u"<?php echo 1; ?>;$x;{$y}\n"
   u"back\\slash;\u2028;\u2029\n"
   u";;\n";

// The local CSV file every local chart reads, written once and removed at exit.
class CLocalDataFile
{
public:
   CLocalDataFile()
   {
      char szPath[] = "/tmp/page_fuzzer_XXXXXX";
      const int hFile = mkstemp(szPath);
      Check(hFile >= 0);
      close(hFile);
      m_strPath = szPath;
      CFile file(AfxUtf8ToUtf16(szPath), CFile::modeCreate | CFile::modeWrite);
      file.Write(kLocalData, sizeof kLocalData - sizeof kLocalData[0]);
      file.Close();
   }
   ~CLocalDataFile() { unlink(m_strPath.c_str()); }

   CString GetPath() const { return AfxUtf8ToUtf16(m_strPath.c_str()); }

private:
   std::string m_strPath;
};

CString LocalDataPath()
{
   static const CLocalDataFile s_file;
   return s_file.GetPath();
}

// Letters, digits, the characters that numbers, colours and data set lines are made of, the
// white space that numbers may stand in and the NUL that ends a field stay; every other
// character becomes 'x', so that lengths, emptiness and values stay.
CString Plain(const CString& str)
{
   CString strPlain(str);
   for (int i = 0; i < strPlain.GetLength(); ++i)
   {
      const TCHAR ch = strPlain[i];
      const bool bKept = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')
         || CString(_T("|#.-+")).Find(ch) >= 0 || CString::IsSpace(ch) || ch == 0;
      if (!bKept)
         strPlain.SetAt(i, 'x');
   }
   return strPlain;
}

void MakePlain(CChartSettings& chart)
{
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (!field.IsChartSetting())
         continue;
      if (field.nKind == kKindText)
         chart.*field.pText = Plain(chart.*field.pText);
      if (field.nKind != kKindTextList)
         continue;
      CStringArray& arrLines = chart.*field.pList;
      for (int i = 0; i < arrLines.GetSize(); ++i)
         arrLines[i] = Plain(arrLines[i]);
   }
}

struct CPageTexts
{
   std::vector<CPageStructure> arrTexts;
};

void CheckSameStructure(const CPageTexts& page, const CPageTexts& plain)
{
   for (size_t i = 0; i < page.arrTexts.size(); ++i)
   {
      if (page.arrTexts[i].Tokens() == plain.arrTexts[i].Tokens())
         continue;
      ReportDifference(page.arrTexts[i], plain.arrTexts[i]);
      Check(false, "a text in the settings changes the structure of a page text");
   }
}

// The texts the host asks for while it builds a page, breakpoints last as it does.
CPageTexts AskForPage(CQuillonExtension& chart)
{
   CPageTexts page;
   page.arrTexts.emplace_back(chart.GetHtml(_T("")), CPageStructure::markup);
   page.arrTexts.emplace_back(chart.GetCSS(), CPageStructure::style);
   page.arrTexts.emplace_back(chart.GetHeaderHtml(), CPageStructure::markup);
   page.arrTexts.emplace_back(chart.GetEndOfBodyHTML(), CPageStructure::markup);
   for (int nBreakpoint : {-1, 0, 1, 2, 3})
   {
      chart.LoadBreakpointData(nBreakpoint, 0);
      page.arrTexts.emplace_back(chart.GetBreakPointCSS(0, 0, nBreakpoint, 0), CPageStructure::style);
   }
   return page;
}

void CheckPage(const CPageTexts& page)
{
   for (const CPageStructure& text : page.arrTexts)
   {
      if (const CPageStructure::Token* pFault = text.FindFault())
         Check(false, Narrow(*pFault).c_str());
   }
   // The chart script is one script element, whatever PHP sits inside it.
   const CPageStructure& script = page.arrTexts[3];
   Check(script.Count("<script") == 1 && script.Count("</script") == 1, "the chart script is not one element");
   Check(script.Tokens().front() == CPageStructure::Ascii("<script"), "the chart script starts outside its element");
   Check(script.Count("<?php") == script.Count("?>"), "a PHP block does not end");
}
}  // namespace

// The first byte picks the data source, the rest is the record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
   if (nSize == 0)
      return 0;
   static const std::vector<int> kSources = GetFuzzedSources();
   const int nSource = kSources[pData[0] % kSources.size()];
   const Bytes bytes(pData + 1, pData + nSize);
   CTestChart chart;
   if (LoadRecord(chart, bytes) != -1)
      return 0;
   CTestChart plain;
   LoadRecord(plain, bytes);
   MakePlain(plain);
   for (CQuillonExtension* pChart : {static_cast<CQuillonExtension*>(&chart), static_cast<CQuillonExtension*>(&plain)})
   {
      pChart->m_nDataSource = nSource;
      if ((GetDataInputs(nSource) & kInputFile) != 0)
         pChart->m_strFileName = LocalDataPath();
   }
   const CPageTexts page = AskForPage(chart);
   CheckPage(page);
   CheckSameStructure(page, AskForPage(plain));
   return 0;
}
