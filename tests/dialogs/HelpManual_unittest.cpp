// The Help button's manual: its path from the module file, handed to the shell seam, never to a viewer.
#include "dialogs/HelpManual.h"
#include "extension/win32/ExtensionModule.h"
#include "tests/support/PublishTestFolder.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::vector<CString> g_arrOpened;

void RecordOpen(LPCTSTR pszPath)
{
   g_arrOpened.push_back(pszPath);
}

// Copies of the built module under other names, each loaded in turn as if the host had
// loaded it, so that the manual is looked for beside that file.
class HelpManual : public ::testing::Test
{
protected:
   void SetUp() override
   {
      g_arrOpened.clear();
      m_pfnOldOpen = SetShellOpen(&RecordOpen);
      m_saved = GetExtensionModule();
      ::CreateDirectoryW(m_folder.Path(), nullptr);
   }
   void TearDown() override
   {
      GetExtensionModule() = m_saved;
      SetShellOpen(m_pfnOldOpen);
   }

   // Opens the manual as the module of that file name would; answers the module's path.
   CString OpenAs(LPCTSTR pszFileName)
   {
      const CString strModule = m_folder.Path() + pszFileName;
      if (!::CopyFileW(CHARTJS_MODULE_PATH, strModule, FALSE))
         return CString();
      return OpenFrom(strModule);
   }

   // Opens the manual as the module loaded from that file would; answers the module's path.
   CString OpenFrom(const CString& strModule)
   {
      HMODULE hModule = ::LoadLibraryW(strModule);
      if (hModule == nullptr)
         return CString();
      AFX_EXTENSION_MODULE& module = GetExtensionModule();
      module.bInitialized = TRUE;
      module.hModule = hModule;
      WCHAR szLoaded[MAX_PATH] = L"";
      ::GetModuleFileNameW(hModule, szLoaded, MAX_PATH);
      OpenHelpFile();
      GetExtensionModule() = m_saved;
      ::FreeLibrary(hModule);
      return szLoaded;
   }

   CPublishTestFolder m_folder;
   AFX_EXTENSION_MODULE m_saved = {};
   PFN_SHELLOPEN m_pfnOldOpen = nullptr;
};
}

TEST(HelpFilePath, ModuleExtensionsBecomePdf)
{
   const struct
   {
      LPCTSTR pszModule;
      LPCTSTR pszManual;
   } arrCases[] = {
      {_T("C:\\Modules\\chart.zqx"), _T("C:\\Modules\\chart.pdf")},
      {_T("C:\\Modules\\chart.zqx64"), _T("C:\\Modules\\chart.pdf")},
      {_T("C:\\Modules\\chart.uzqx"), _T("C:\\Modules\\chart.pdf")},
      {_T("C:\\Modules\\CHART.ZQX"), _T("C:\\Modules\\CHART.ZQX")},
      {_T("C:\\Modules\\chart.dll"), _T("C:\\Modules\\chart.dll")},
      // The whole path is rewritten, not only its end.
      {_T("C:\\old.zqx\\chart.uzqx"), _T("C:\\old.pdf\\chart.pdf")},
   };
   for (const auto& c : arrCases)
      EXPECT_EQ(ToUtf8(c.pszManual), ToUtf8(GetHelpFilePath(c.pszModule))) << ToUtf8(c.pszModule);
}

TEST_F(HelpManual, OpensThePdfBesideTheModule)
{
   for (LPCTSTR pszName : {_T("chart.zqx"), _T("chart.zqx64"), _T("chart.uzqx")})
   {
      g_arrOpened.clear();
      const CString strLoaded = OpenAs(pszName);
      ASSERT_FALSE(strLoaded.IsEmpty()) << "cannot load the module as " << ToUtf8(pszName);
      EXPECT_EQ(ToUtf8(pszName), ToUtf8(strLoaded.Mid(strLoaded.ReverseFind(_T('\\')) + 1)));
      ASSERT_EQ(1u, g_arrOpened.size());
      EXPECT_EQ(ToUtf8(m_folder.Path() + _T("chart.pdf")), ToUtf8(g_arrOpened[0]));
   }
}

TEST_F(HelpManual, UpperCaseModuleNameReachesTheShellUnchanged)
{
   const CString strLoaded = OpenAs(_T("CHART.ZQX"));
   ASSERT_FALSE(strLoaded.IsEmpty());
   ASSERT_EQ(1u, g_arrOpened.size());
   EXPECT_EQ(ToUtf8(strLoaded), ToUtf8(g_arrOpened[0]));
   EXPECT_EQ(".ZQX", ToUtf8(g_arrOpened[0].Right(4)));
}

namespace
{
size_t CountOf(const std::string& strText, const std::string& strPart)
{
   size_t nCount = 0;
   for (size_t nPos = strText.find(strPart); nPos != std::string::npos; nPos = strText.find(strPart, nPos + 1))
      ++nCount;
   return nCount;
}
}  // namespace

TEST_F(HelpManual, TheBuiltModuleHasItsManualBesideItAndHelpOpensThatFile)
{
   const CString strLoaded = OpenFrom(CHARTJS_MODULE_PATH);
   ASSERT_FALSE(strLoaded.IsEmpty());
   ASSERT_EQ(1u, g_arrOpened.size());
   const CString strManual = g_arrOpened[0];
   EXPECT_EQ(ToUtf8(strLoaded.Left(strLoaded.GetLength() - 5) + _T(".pdf")), ToUtf8(strManual));

   std::ifstream file(ToUtf8(strManual), std::ios::binary);
   ASSERT_TRUE(file.good()) << "no manual at " << ToUtf8(strManual);
   const std::string strPdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
   EXPECT_EQ(strPdf.substr(0, 5), "%PDF-");
   // The printed manual: several pages, with the sheet's pages, the dialog and the charts as pictures.
   EXPECT_GE(CountOf(strPdf, "/Type /Page") - CountOf(strPdf, "/Type /Pages"), 5u);
   EXPECT_GE(CountOf(strPdf, "/Subtype /Image"), 7u);
}
