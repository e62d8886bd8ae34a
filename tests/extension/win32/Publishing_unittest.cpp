// Publish folders on real folders under the Wine prefix, for a module that carries no asset files.
#include "tests/support/PublishTestFolder.h"

#include "tests/support/TestChart.h"
#include "extension/Publishing.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{
// The entries have the form extension|folder and keep their order, which matters when an extension
// occurs twice.
ChartPtr ChartWithFolders(std::initializer_list<LPCTSTR> entries)
{
   ChartPtr pChart = NewChart();
   CStringArray arrFolders;
   for (LPCTSTR pszEntry : entries)
      arrFolders.Add(pszEntry);
   pChart->SetPublishFolders(arrFolders);
   return pChart;
}
}

TEST(Publishing, SubFolderByExtension)
{
   struct Case
   {
      std::initializer_list<LPCTSTR> entries;
      LPCTSTR pszFileName;
      LPCTSTR pszExpected;
   };
   // Extensions compare without regard to case and the last matching entry wins, so JS|first
   // followed by js|second gives second. The folder comes back in lower case. Only the part after
   // the last dot of the file name counts: archive.tar.gz looks up gz, and the dot in the folder
   // site.js is not an extension. A name without an extension gets no folder, even from an entry
   // whose extension is empty.
   const Case arrCases[] = {
      {{_T("js|Scripts\\Chart"), _T("css|styles")}, _T("x.js"), _T("scripts\\chart")},
      {{_T("js|Scripts\\Chart"), _T("css|styles")}, _T("x.css"), _T("styles")},
      {{_T("JS|first"), _T("js|second")}, _T("chart.min.js"), _T("second")},
      {{_T("js|second"), _T("JS|first")}, _T("chart.min.js"), _T("first")},
      {{_T("js")}, _T("x.js"), _T("")},
      {{_T("|none")}, _T("README"), _T("")},
      {{_T("jpg|images")}, _T("photo.JPG"), _T("images")},
      {{_T("tar|tarballs"), _T("gz|packed")}, _T("archive.tar.gz"), _T("packed")},
      {{_T("js|scripts")}, _T("C:\\site.js\\README"), _T("")},
      {{_T("js|scripts")}, _T("C:\\pages\\x.js"), _T("scripts")},
      {{_T("js|scripts")}, _T("x.jsx"), _T("")},
      {{}, _T("x.js"), _T("")},
   };
   for (const Case& c : arrCases)
   {
      // A new chart for each case keeps the entries of one case out of the next.
      ChartPtr pChart = ChartWithFolders(c.entries);
      EXPECT_EQ(ToUtf8(c.pszExpected), ToUtf8(pChart->GetPublishSubFolder(c.pszFileName)))
         << "file " << ToUtf8(c.pszFileName);
   }
}

TEST(Publishing, WithoutEntriesCreatesThePublishFolderTreeAndNoFile)
{
   CPublishTestFolder root;
   ChartPtr pChart = ChartWithFolders({});
   // Neither deep nor site exists yet, so both levels have to be made.
   const CString strSite = root.Path() + _T("deep\\site\\");

   EXPECT_EQ(1, pChart->CopyFiles(strSite, nullptr));
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite));
   EXPECT_EQ(0, CPublishTestFolder::CountFiles(root.Path()));
}

TEST(Publishing, CreatesTheScriptAndStyleFolders)
{
   CPublishTestFolder root;
   ChartPtr pChart = ChartWithFolders({_T("js|Scripts\\Chart"), _T("css|styles")});
   const CString strSite = root.Path() + _T("site\\");

   EXPECT_EQ(1, pChart->CopyFiles(strSite, _T("ignored")));
   // Windows matches folder names without regard to case, so these checks hold whichever case the
   // folders were created in.
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite + _T("scripts")));
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite + _T("scripts\\chart")));
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite + _T("styles")));
   EXPECT_EQ(0, CPublishTestFolder::CountFiles(root.Path()));
}

TEST(Publishing, ForwardSlashDoesNotStartALevel)
{
   CPublishTestFolder root;
   ChartPtr pChart = ChartWithFolders({_T("js|assets/js")});
   // Only a backslash separates levels, so assets is not created first. Windows does take the
   // slash as a separator, and making js inside the absent assets fails; CopyFiles still answers
   // 1.
   const CString strSite = root.Path() + _T("site\\");

   EXPECT_EQ(1, pChart->CopyFiles(strSite, nullptr));
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite));
   EXPECT_FALSE(CPublishTestFolder::IsFolder(strSite + _T("assets")));
   EXPECT_FALSE(CPublishTestFolder::IsFolder(strSite + _T("assets\\js")));
}

TEST(Publishing, PrepareImagesFolderCreatesAndAnswersTheSubFolder)
{
   CPublishTestFolder root;
   ChartPtr pChart = ChartWithFolders({_T("css|styles")});
   const CString strSite = root.Path() + _T("site\\");

   // The answer ends in a backslash, so a file name can be appended directly; without a matching
   // entry it is wholly empty, with no lone backslash.
   EXPECT_EQ(ToUtf8(_T("styles\\")), ToUtf8(pChart->PrepareImagesFolder(strSite, _T("x.css"))));
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strSite + _T("styles")));
   // No entry for the kind of file: the publish folder itself, and no sub-folder text.
   EXPECT_EQ("", ToUtf8(pChart->PrepareImagesFolder(strSite, _T("x.js"))));
}

TEST(Publishing, FolderTreeAnswersTheLastCreation)
{
   CPublishTestFolder root;
   const CString strTree = root.Path() + _T("a\\b\\c");

   EXPECT_EQ(1, CreateFolderTree(strTree));
   EXPECT_TRUE(CPublishTestFolder::IsFolder(strTree));
   // A 0 can mean that the folder was already there, so it must not be read as proof that the tree
   // is absent.
   EXPECT_EQ(0, CreateFolderTree(strTree)) << "the folder exists already";
}
