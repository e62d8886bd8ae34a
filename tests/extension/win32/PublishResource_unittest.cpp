// Publishing from a module that carries the script asset as a resource: written byte for byte.
#include "tests/support/PublishTestFolder.h"

#include "tests/support/TestChart.h"
#include "extension/Publishing.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The resource as this program carries it.
std::string ScriptResource()
{
   HRSRC hResource = ::FindResourceW(nullptr, L"chart.min.js", L"JS");
   if (hResource == nullptr)
      return std::string();
   auto pData = static_cast<const char*>(::LockResource(::LoadResource(nullptr, hResource)));
   return std::string(pData, ::SizeofResource(nullptr, hResource));
}
}

TEST(PublishResource, WritesTheScriptIntoItsFolderReplacingAnOlderFile)
{
   const std::string strResource = ScriptResource();
   ASSERT_FALSE(strResource.empty()) << "the test program lacks its script resource";
   CPublishTestFolder root;
   ChartPtr pChart = NewChart();
   CStringArray arrFolders;
   arrFolders.Add(_T("js|Scripts\\Chart"));
   arrFolders.Add(_T("css|styles"));
   pChart->SetPublishFolders(arrFolders);
   const CString strSite = root.Path() + _T("site\\");
   const CString strScript = strSite + _T("scripts\\chart\\chart.min.js");
   CreateFolderTree(strSite + _T("scripts\\chart"));
   CPublishTestFolder::WriteBytes(strScript, std::string(strResource.size() * 2, 'x'));

   EXPECT_EQ(1, pChart->CopyFiles(strSite, nullptr));
   EXPECT_EQ(strResource, CPublishTestFolder::ReadBytes(strScript));
   // There is no style sheet resource: its folder is made, nothing is written.
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite + _T("styles")));
   EXPECT_EQ(1, CPublishTestFolder::CountFiles(root.Path()));
}

TEST(PublishResource, CopyAnswersTheFileOutcome)
{
   CPublishTestFolder root;
   const CString strFolder = root.Path() + _T("out");
   CreateFolderTree(strFolder);

   // Trailing backslashes of the folder are dropped before the name is added.
   EXPECT_EQ(1, CopyResourceFile(_T("chart.min.js"), _T("JS"), strFolder + _T("\\\\")));
   EXPECT_EQ(ScriptResource(), CPublishTestFolder::ReadBytes(strFolder + _T("\\chart.min.js")));
   // No such resource: nothing to do, and that counts as success.
   EXPECT_EQ(1, CopyResourceFile(_T("chart.min.css"), _T("CSS"), strFolder));
   EXPECT_EQ(1, CPublishTestFolder::CountFiles(root.Path()));
   // A folder where the file should go cannot be replaced by it.
   const CString strBlocked = root.Path() + _T("blocked");
   CreateFolderTree(strBlocked + _T("\\chart.min.js"));
   EXPECT_EQ(0, CopyResourceFile(_T("chart.min.js"), _T("JS"), strBlocked));
}
