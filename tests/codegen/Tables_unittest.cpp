// The table catalogue recordset and the table names the Data page offers, on the Access test databases.
#include "codegen/Tables.h"

#include "codegen/AccessDatabase.h"

#include "afx/core/afxconv.h"
#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The names the catalogue lists, in its order, for the type list given.
std::vector<std::string> ListTables(const char* pszDatabase, LPCTSTR pszType)
{
   CDatabase db;
   EXPECT_TRUE(OpenAccessDatabase(db, AfxUtf8ToUtf16(pszDatabase)));
   CTables tables(&db);
   tables.m_strTypeParam = pszType;
   EXPECT_TRUE(tables.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly));
   EXPECT_EQ(tables.IsBOF(), tables.IsEOF());
   std::vector<std::string> names;
   for (; !tables.IsEOF(); tables.MoveNext())
   {
      names.push_back(AfxUtf16ToUtf8(tables.m_strTableName));
      if (*pszType != 0)
      {
         EXPECT_EQ(CString(_T("TABLE")), tables.m_strTableType);
      }
   }
   return names;
}
}  // namespace

TEST(CTables, ListsTheTablesOfTheTypeAskedForInCatalogueOrder)
{
   EXPECT_EQ(ListTables(CHARTJS_MDB_DIR "/catalog.mdb", _T("'TABLE'")),
             (std::vector<std::string>{"Orders", "Orders2"}));
   EXPECT_EQ(ListTables(CHARTJS_MDB_DIR "/notables.mdb", _T("'TABLE'")), std::vector<std::string>{});

   // Without a type list the saved query is listed too.
   const std::vector<std::string> all = ListTables(CHARTJS_MDB_DIR "/catalog.mdb", _T(""));
   EXPECT_NE(std::find(all.begin(), all.end(), "Orders Query"), all.end());
   EXPECT_NE(std::find(all.begin(), all.end(), "Orders"), all.end());
}

TEST(CTables, AClosedDatabaseGivesNoStatement)
{
   CDatabase db;
   CTables tables(&db);
   EXPECT_FALSE(tables.Open());
   EXPECT_TRUE(tables.IsEOF());
}

// What the Data page offers: tables only, after the names a caller holds already.
TEST(ReadAccessTableNames, AppendsTheTablesWithoutQueries)
{
   CStringArray arrNames;
   arrNames.Add(_T("kept"));
   EXPECT_TRUE(ReadAccessTableNames(AfxUtf8ToUtf16(CHARTJS_MDB_DIR "/catalog.mdb"), arrNames));
   ASSERT_EQ(3, arrNames.GetSize());
   EXPECT_EQ(CString(_T("kept")), arrNames[0]);
   EXPECT_EQ(CString(_T("Orders")), arrNames[1]);
   EXPECT_EQ(CString(_T("Orders2")), arrNames[2]);

   CStringArray arrNone;
   EXPECT_TRUE(ReadAccessTableNames(AfxUtf8ToUtf16(CHARTJS_MDB_DIR "/notables.mdb"), arrNone));
   EXPECT_EQ(0, arrNone.GetSize());
}

TEST(ReadAccessTableNames, AFileThatIsNoDatabaseIsADatabaseError)
{
   CStringArray arrNames;
   bool bThrown = false;
   try
   {
      ReadAccessTableNames(AfxUtf8ToUtf16(CHARTJS_MDB_DIR "/missing.mdb"), arrNames);
   }
   catch (CDBException* e)
   {
      bThrown = !e->GetMessageText().IsEmpty();
      e->Delete();
   }
   EXPECT_TRUE(bThrown);
   EXPECT_EQ(0, arrNames.GetSize());
}
