// CDatabase, CRecordset and CDBException against the driver manager and the Access driver.
#include "afx/db/CDBException.h"
#include "afx/db/CDatabase.h"
#include "afx/db/CFieldExchange.h"
#include "afx/db/CRecordset.h"
#include "afx/core/afxconv.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Runs the database classes against a real Access file through ODBC: reading rows as text, listing
// the catalogue, and failing to query or connect. The AccessDatabase fixture opens m_db before the
// test body, and the recordsets there take its address. The helpers turn results into UTF-8
// strings, a row becoming its fields joined by "|", so that one comparison covers a whole table. A
// CDBException arrives by pointer, and the handler that catches it calls Delete on it.
const char kSample[] = CHARTJS_MDB_DIR "/sample.mdb";

CString AccessConnect(const char* pszPath)
{
   return _T("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=") + AfxUtf8ToUtf16(pszPath);
}

// Every row of the open recordset, its fields joined by "|".
std::vector<std::string> ReadRows(CRecordset& rs)
{
   std::vector<std::string> rows;
   // Reading starts at the current row, without a rewind, so a forwardOnly recordset works too. An
   // empty recordset gives an empty vector, and rs is left at EOF.
   for (; !rs.IsEOF(); rs.MoveNext())
   {
      std::string row;
      for (short i = 0; i < rs.GetODBCFieldCount(); ++i)
      {
         CString strValue;
         rs.GetFieldValue(i, strValue);
         // An empty field still gets its separator, so "March|300|||" keeps its four bars for five
         // fields.
         row += (i > 0 ? "|" : "") + ToUtf8(strValue);
      }
      rows.push_back(row);
   }
   return rows;
}

// Runs the statement and answers the exception's text, or "" when there was none.
std::string ErrorOf(CDatabase& db, LPCTSTR pszSQL)
{
   // Declared outside the try block, so that the handler can still check that the failed Open left
   // it closed.
   CRecordset rs(&db);
   try
   {
      rs.Open(CRecordset::forwardOnly, pszSQL);
   }
   catch (CDBException* e)
   {
      // The text is copied first, since e is gone after Delete.
      const std::string strError = ToUtf8(e->GetMessageText());
      e->Delete();
      EXPECT_FALSE(rs.IsOpen());
      return strError;
   }
   return "";
}

class CTableList : public CRecordset
{
public:
   // m_nFields has to equal the number of RFX calls in DoFieldExchange, five here; a column added
   // there needs this raised as well.
   explicit CTableList(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 5; }

   BOOL List(LPCTSTR pszType) { return OpenTables(nullptr, nullptr, nullptr, pszType); }

   void DoFieldExchange(CFieldExchange* pFX) override
   {
      // The field type is set before the RFX calls, which act only on the kind of field it names.
      pFX->SetFieldType(CFieldExchange::outputColumn);
      RFX_Text(pFX, _T("table_qualifier"), m_strQualifier);
      RFX_Text(pFX, _T("table_owner"), m_strOwner);
      RFX_Text(pFX, _T("table_name"), m_strName);
      RFX_Text(pFX, _T("table_type"), m_strType);
      RFX_Text(pFX, _T("remarks"), m_strRemarks);
   }

   CString m_strQualifier, m_strOwner, m_strName, m_strType, m_strRemarks;
};

std::vector<std::string> ListTables(CDatabase& db, LPCTSTR pszType)
{
   CTableList rs(&db);
   EXPECT_TRUE(rs.List(pszType));
   // Right after opening, both are true for an empty list and both false otherwise, so equality
   // fits either.
   EXPECT_EQ(rs.IsBOF(), rs.IsEOF());
   std::vector<std::string> names;
   for (; !rs.IsEOF(); rs.MoveNext())
      names.push_back(ToUtf8(rs.m_strName) + ":" + ToUtf8(rs.m_strType));
   return names;
}

class AccessDatabase : public testing::Test
{
protected:
   // A fatal failure here keeps the test body from running on a closed database.
   void SetUp() override { ASSERT_TRUE(m_db.OpenEx(AccessConnect(kSample), 0)); }

   CDatabase m_db;
};
}  // namespace

TEST_F(AccessDatabase, ReadsEveryRowAsTextWithNullsEmpty)
{
   CRecordset rs(&m_db);
   ASSERT_TRUE(rs.Open(CRecordset::snapshot, _T("SELECT * FROM Sales")));
   EXPECT_FALSE(rs.IsBOF());
   EXPECT_EQ(5, rs.GetODBCFieldCount());
   const std::vector<std::string> expected = {
      "January|120|80.5|Zürich|first",
      "February|-15|0.25|Ελλάδα|",
      "March|300|||",
      "|7|1||",
      "O'Neil; Ltd|42|2.5|x|last;",
   };
   EXPECT_EQ(expected, ReadRows(rs));
   // ReadRows has already reached the end; one more MoveNext has to stay there without throwing.
   rs.MoveNext();
   EXPECT_TRUE(rs.IsEOF());
}

TEST_F(AccessDatabase, ReadsTextLongerThanOnePiece)
{
   std::string expected;
   // Each part is 8 characters but 12 bytes in UTF-8, which szPart holds with its terminator; 70
   // of them make 560 characters or 840 bytes. The running number shows where a part was lost or
   // repeated.
   for (int i = 0; i < 70; ++i)
   {
      char szPart[16];
      std::snprintf(szPart, sizeof szPart, "%03d-äß€;", i);
      expected += szPart;
   }
   CRecordset rs(&m_db);
   ASSERT_TRUE(rs.Open(CRecordset::forwardOnly, _T("SELECT * FROM [Long Text]")));
   EXPECT_EQ(std::vector<std::string>{expected}, ReadRows(rs));
}

TEST_F(AccessDatabase, QuotedNameWithSpaceAndEmptyTable)
{
   CRecordset details(&m_db);
   ASSERT_TRUE(details.Open(CRecordset::forwardOnly, _T("SELECT * FROM [Order Details]")));
   // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
   EXPECT_EQ((std::vector<std::string>{"Tea|3", "Café|12"}), ReadRows(details));

   CRecordset empty(&m_db);
   ASSERT_TRUE(empty.Open(CRecordset::forwardOnly, _T("SELECT * FROM Empty")));
   EXPECT_TRUE(empty.IsBOF());
   EXPECT_TRUE(empty.IsEOF());
   CString strValue;
   try
   {
      // With no current row this has to throw; going on to the next line is the failure.
      empty.GetFieldValue(0, strValue);
      ADD_FAILURE() << "a value without a row";
   }
   catch (CDBException* e)
   {
      e->Delete();
   }
}

TEST_F(AccessDatabase, RejectedQueryThrowsTheDriversText)
{
   const std::string strError = ErrorOf(m_db, _T("SELECT * FROM Missing"));
   EXPECT_NE(std::string::npos, strError.find("parse")) << strError;
   EXPECT_TRUE(m_db.IsOpen());
}

TEST_F(AccessDatabase, CatalogueKeepsOnlyTheTypesAskedFor)
{
   const std::vector<std::string> tables = {"Sales:TABLE", "Order Details:TABLE", "Empty:TABLE",
      "Long Text:TABLE"};
   EXPECT_EQ(tables, ListTables(m_db, _T("'TABLE'")));
   std::vector<std::string> views = tables;
   views.push_back("Sales Query:VIEW");
   // The type list is matched whatever its case, and blanks around the quoted names are ignored.
   EXPECT_EQ(views, ListTables(m_db, _T(" 'table' , 'VIEW'")));
   const std::vector<std::string> all = ListTables(m_db, nullptr);
   // A null type means no filter: four tables, one view and one system table make six.
   EXPECT_EQ(views.size() + 1, all.size());
   EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "MSysObjects:SYSTEM TABLE"));
}

TEST(CDatabase, ConnectionFailuresThrowAndLeaveItClosed)
{
   const struct
   {
      CString strConnect;
      bool bDriverExplains;
   } cases[] = {
      {AccessConnect(CHARTJS_MDB_DIR "/missing.mdb"), false},
      {_T("DRIVER={No Such Driver};DBQ=x.mdb"), true},
   };
   for (const auto& c : cases)
   {
      CDatabase db;
      try
      {
         db.OpenEx(c.strConnect, 0);
         ADD_FAILURE() << ToUtf8(c.strConnect);
      }
      catch (CDBException* e)
      {
         // The flag is inverted: a missing file is expected to bring no diagnostics, an unknown
         // driver some. The message must have text in both cases.
         EXPECT_EQ(!c.bDriverExplains, e->HasNoDiagnostics()) << ToUtf8(e->GetMessageText());
         EXPECT_FALSE(e->GetMessageText().IsEmpty());
         e->Delete();
      }
      EXPECT_FALSE(db.IsOpen());
   }
}

// The tests' driver manager lists the Access driver (ODBCSYSINI) and nothing of a name it lacks.
TEST(CDatabase, ToldWhetherADriverIsInstalled)
{
   // Case is ignored but the whole name has to match, so leaving out " (*.mdb)" finds nothing.
   EXPECT_TRUE(CDatabase::IsDriverInstalled(_T("Microsoft Access Driver (*.mdb)")));
   EXPECT_TRUE(CDatabase::IsDriverInstalled(_T("microsoft access driver (*.MDB)")));
   EXPECT_FALSE(CDatabase::IsDriverInstalled(_T("Microsoft Access Driver")));
   EXPECT_FALSE(CDatabase::IsDriverInstalled(_T("")));
}

TEST(CRecordset, NeedsAnOpenDatabase)
{
   CDatabase db;
   CRecordset rs(&db);
   // A closed database makes Open return FALSE, whereas a rejected statement throws. IsEOF is then
   // true, so a reading loop ends at once.
   EXPECT_FALSE(rs.Open(CRecordset::forwardOnly, _T("SELECT * FROM Sales")));
   EXPECT_FALSE(rs.IsOpen());
   EXPECT_TRUE(rs.IsEOF());
}
