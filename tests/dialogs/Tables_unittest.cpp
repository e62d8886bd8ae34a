// Tests of the table catalogue recordset and the path test, on the Access test databases under Wine.
#include "dialogs/Tables.h"

#include "codegen/AccessDatabase.h"
#include "tests/dialogs/DialogTesting.h"

#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"

#include <algorithm>

namespace
{
// The names the catalogue lists, in its order, for the type list given.
std::vector<std::wstring> ListTables(const char* pszDatabase, LPCTSTR pszType)
{
   // Declared before the recordset, which is given its address and is therefore destroyed first,
   // while the database still exists.
   CDatabase db;
   EXPECT_TRUE(OpenAccessDatabase(db, dlgtest::WinPath(pszDatabase)));
   CTables tables(&db);
   tables.m_strTypeParam = pszType;
   EXPECT_TRUE(tables.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly));
   // Right after opening, an empty result has both flags set and a filled one has neither, so the
   // two must agree in either case.
   EXPECT_EQ(tables.IsBOF(), tables.IsEOF());
   std::vector<std::wstring> names;
   for (; !tables.IsEOF(); tables.MoveNext())
   {
      names.push_back(static_cast<LPCTSTR>(tables.m_strTableName));
      // The filter is passed with quotes, as 'TABLE', but the type column comes back without them.
      // An empty filter admits other types, so the check is left out then.
      if (*pszType != 0)
      {
         EXPECT_EQ(tables.m_strTableType, _T("TABLE"));
      }
   }
   return names;
}
}  // namespace

TEST(CTables, ListsTheTablesOfTheTypeAskedForInCatalogueOrder)
{
   // The expected vector stands in parentheses because the macro would otherwise split its
   // arguments at the comma between the names.
   EXPECT_EQ(ListTables(CHARTJS_MDB_DIR "/catalog.mdb", _T("'TABLE'")),
             (std::vector<std::wstring>{ L"Orders", L"Orders2" }));
   EXPECT_EQ(ListTables(CHARTJS_MDB_DIR "/notables.mdb", _T("'TABLE'")), std::vector<std::wstring>{});

   // Without a type list the saved query is listed too.
   const std::vector<std::wstring> all = ListTables(CHARTJS_MDB_DIR "/catalog.mdb", _T(""));
   // Only membership is checked, so further catalogue entries and their order do not matter here.
   EXPECT_NE(std::find(all.begin(), all.end(), L"Orders Query"), all.end());
   EXPECT_NE(std::find(all.begin(), all.end(), L"Orders"), all.end());
}

TEST(CTables, AClosedDatabaseGivesNoStatement)
{
   CDatabase db;
   CTables tables(&db);
   // The database was never opened. Open reports this by returning FALSE, and IsEOF is then TRUE,
   // so a loop like the one in ListTables would run zero times.
   EXPECT_FALSE(tables.Open());
   EXPECT_TRUE(tables.IsEOF());
}

TEST(PathExists, TellsFilesFromFolders)
{
   const CString strFile = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   const CString strFolder = dlgtest::WinPath(CHARTJS_MDB_DIR);
   const CString strMissing = dlgtest::WinPath(CHARTJS_MDB_DIR "/missing.mdb");
   const struct
   {
      // A reference to one of the strings above, which live until the end of the test.
      const CString& strPath;
      BOOL bFolder;
      BOOL bExpected;
   } cases[] = {
      {strFile, FALSE, TRUE},
      {strFile, TRUE, FALSE},
      {strFolder, FALSE, FALSE},
      {strFolder, TRUE, TRUE},
      {strMissing, FALSE, FALSE},
      {strMissing, TRUE, FALSE},
   };
   // The path must exist and also be of the kind asked for: catalog.mdb gives TRUE with bFolder
   // FALSE, and FALSE with bFolder TRUE.
   for (const auto& c : cases)
      EXPECT_EQ(PathExists(c.strPath, c.bFolder), c.bExpected) << AfxUtf16ToUtf8(c.strPath) << " " << c.bFolder;
}
