// The stored chart record: exact bytes, the first layout frozen, round trips, every version, a grown layout, ANSI texts and cut records.
#include "GrownRecord.h"
#include "RecordBytes.h"

#include "persist/ChartRecord.h"
#include "persist/RecordExchange.h"

#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Every stored field different from its default and from the others, field by field
// from the table so that a new field takes part; a few edges on top.
void Fill(CQuillonExtension& c)
{
   // The first stored field gets 1001, and each further one the next number.
   int n = 1000;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (!field.IsStored())
         continue;
      ++n;
      // Numbers take n itself, and colors a step per field: 1001 gives 0x00121314. The accented
      // letter in the texts lies below 256, so that the ANSI form can hold it too.
      if (field.pInt != nullptr)
         c.*field.pInt = n;
      else if (field.pColor != nullptr)
         c.*field.pColor = 0x00010203u + 0x00111111u * static_cast<COLORREF>(n - 1000);
      else if (field.pText != nullptr)
         (c.*field.pText).Format(_T("text %d \u00E9"), n);
   }
   // The edges are a negative number, a color with its top byte set, and a title of 300
   // characters, too long for a length of one byte.
   c.m_nReserved3 = -7;
   c.m_clrLegendText = 0xFF000000;
   c.m_strTitle = CString(_T('t'), 300);
   c.m_arrDataSets.RemoveAll();
   c.m_arrDataSets.Add(_T("Sales|2|#C0C0C0|255|#808080"));
   c.m_arrDataSets.Add(_T(""));
   // Replaces the entry a new chart already has. With a single pair the stored bytes do not depend
   // on the map's iteration order, which the exact comparisons need.
   c.m_mapBreakpoints.SetAt(_T("-1"), _T("14"));
}

// Names the fields that the record's visitor passes, in its order, with their versions.
struct CFieldNamer : CRecordVisitor<CFieldNamer>
{
   const CChartSettings& settings;
   std::vector<std::string> names;
   std::vector<int> versions;

   explicit CFieldNamer(const CChartSettings& chart) : settings(chart) {}
   template <typename T>
   void Since(int nVersion, const T& value)
   {
      versions.push_back(nVersion);
      for (const CFieldEntry& field : GetFieldEntries())
         if (field.GetAddress(settings) == &value)
         {
            names.push_back(AfxUtf16ToUtf8(field.pszName));
            return;
         }
      names.push_back("(not a field)");
   }
};

// What a new chart holds once it has read source's record of nVersion, as today's record:
// the items that version holds as source has them, the later ones at their defaults.
Bytes ReadItems(const CQuillonExtension& source, uint32_t nVersion)
{
   const uint32_t nHeld = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(nVersion),
      static_cast<int32_t>(kFirstRecordVersion), static_cast<int32_t>(kNewestRecordVersion)));
   const Bytes items = SettingsItems(source);
   const Bytes defaults = SettingsItems(CTestChart());
   return Concat(Bytes(items.begin(), items.begin() + static_cast<long>(SettingsItems(source, nHeld).size())),
                 Bytes(defaults.begin() + static_cast<long>(SettingsItems(CTestChart(), nHeld).size()), defaults.end()));
}

// Loads a record followed by a mark, and says whether the archive stood on the mark,
// with nothing after it, once the record was read.
::testing::AssertionResult LoadsUpToTheMark(CQuillonExtension& chart, const Bytes& record)
{
   const UINT kMark = 0x4B52414Du;
   const Bytes bytes = Concat(record, CRecordBuilder().Int(kMark).Get());
   CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
   CArchive ar(&file, CArchive::load);
   UINT nNext = 0;
   try
   {
      chart.Serialize(ar);
      ar >> nNext;
   }
   catch (CArchiveException* e)
   {
      const int cause = e->m_cause;
      e->Delete();
      return ::testing::AssertionFailure() << "archive exception " << cause;
   }
   BYTE byExtra = 0;
   if (nNext != kMark || ar.Read(&byExtra, 1) != 0)
      return ::testing::AssertionFailure() << "the record did not end where it should";
   return ::testing::AssertionSuccess();
}
}  // namespace

TEST(ChartRecord, NewObjectRecord)
{
   CTestChart chart;
   const Bytes bytes = StoreRecord(chart);
   EXPECT_EQ(Concat(SettingsItems(chart), MapItem({{_T("-1"), _T("10")}})), bytes);
   EXPECT_EQ(CRecordBuilder().Int(kNewestRecordVersion).Get(), Bytes(bytes.begin(), bytes.begin() + 4));
}

// A new chart's record as the module of the first layout wrote it. These bytes never change:
// a setting stored later must leave every record saved before opening as it did.
TEST(ChartRecord, AFirstLayoutRecordOpensAsItDid)
{
   const char* const pszRecord =
      "640000000000000002000000FFFEFF00FFFEFF013B00FFFEFF00FFFEFF00FFFE"
      "FF00FFFEFF00FFFEFF00FFFEFF000A000000FFFEFF0541007200690061006C00"
      "FFFEFF08630068006100720074002E006A007300FFFEFF00FFFEFF0066666600"
      "010000000C000000000000000A000000000000000000000003000000FFFEFF00"
      "FFFEFF00FFFEFF00010000000000000000000000000000000300000000000000"
      "FFFFFF00FFFFFF00CCCCCC00CCCCCC0000000000000000000000000000000000"
      "0000000001000000FFFEFF0572006900670068007400D0070000000000000000"
      "0000020000000000000000000100FFFEFF022D003100FFFEFF0231003000";
   Bytes record;
   for (const char* pch = pszRecord; pch[0] != 0 && pch[1] != 0; pch += 2)
      record.push_back(static_cast<BYTE>(std::stoi(std::string(pch, 2), nullptr, 16)));
   CTestChart chart;
   // The builder's first layout is the one these records hold, whatever items came after.
   EXPECT_EQ(Concat(SettingsItems(chart, kFirstRecordVersion), MapItem({{_T("-1"), _T("10")}})), record);
   // The module reads the record to its end: a new chart, its later items at their defaults.
   CTestChart target;
   ASSERT_TRUE(LoadsUpToTheMark(target, record));
   EXPECT_EQ(SettingsItems(chart), SettingsItems(target));
}

TEST(ChartRecord, NamesEveryStoredFieldOnceAndNothingElse)
{
   CTestChart chart;
   CFieldNamer namer(chart);
   ExchangeRecordItems(namer, chart);

   std::vector<std::string> stored;
   for (const CFieldEntry& field : GetFieldEntries())
      if (field.IsStored())
         stored.push_back(AfxUtf16ToUtf8(field.pszName));
   std::vector<std::string> visited = namer.names;
   std::sort(visited.begin(), visited.end());
   std::sort(stored.begin(), stored.end());
   EXPECT_EQ(stored, visited);
}

// Every version's items are a prefix of the layout, so that a module reading a record of
// a later version than its own still finds the items it knows where it expects them.
TEST(ChartRecord, LaterItemsFollowTheEarlier)
{
   CTestChart chart;
   CFieldNamer namer(chart);
   ExchangeRecordItems(namer, chart);
   ASSERT_FALSE(namer.versions.empty());
   EXPECT_EQ(kFirstRecordVersion, namer.versions.front());
   EXPECT_TRUE(std::is_sorted(namer.versions.begin(), namer.versions.end()));
}

TEST(ChartRecord, FilledRecordFollowsTheItemOrder)
{
   CTestChart chart;
   Fill(chart);
   EXPECT_EQ(Concat(SettingsItems(chart), MapItem({{_T("-1"), _T("14")}})), StoreRecord(chart));
}

TEST(ChartRecord, RoundTripIntoAUsedObject)
{
   CTestChart source;
   Fill(source);
   source.m_mapBreakpoints.SetAt(_T("3"), _T("20|carried"));
   source.m_mapBreakpoints.SetAt(_T("0"), _T(""));

   CTestChart target;
   // Three data sets against the two of the source, so one left over from before would be noticed.
   target.m_arrDataSets.Add(_T("old|1"));
   target.m_arrDataSets.Add(_T("old|2"));
   target.m_arrDataSets.Add(_T("old|3"));
   target.m_mapBreakpoints.SetAt(_T("5"), _T("9"));
   target.m_arrPublishFolders.Add(_T(".csv|data"));
   target.m_nBreakpoint = 5;
   ASSERT_EQ(-1, LoadRecord(target, StoreRecord(source)));

   EXPECT_EQ(SettingsItems(source), SettingsItems(target));
   // Data sets are replaced, but map pairs are merged: the target's entry for 5 survives, and its
   // entry for -1 takes the source's value.
   Pairs expected = Contents(source.m_mapBreakpoints);
   expected[_T("5")] = _T("9");
   EXPECT_EQ(expected, Contents(target.m_mapBreakpoints));
   // Fields outside the record are left alone.
   EXPECT_EQ(5, target.m_nBreakpoint);
   ASSERT_EQ(1, target.m_arrPublishFolders.GetSize());
}

// A version below the first reads as the first, one above the newest as the newest.
TEST(ChartRecord, EveryVersionReadsTheItemsItHolds)
{
   CTestChart source;
   Fill(source);
   const Bytes map = MapItem({{_T("-1"), _T("14")}});
   for (uint32_t nVersion : {kNewestRecordVersion, 100u, 0u, 1u, 99u, kNewestRecordVersion + 1, 0x7FFFFFFFu, 0x80000000u,
                             0xFFFFFFFFu})
   {
      CTestChart target;
      ASSERT_TRUE(LoadsUpToTheMark(target, Concat(SettingsItems(source, nVersion), map))) << nVersion;
      EXPECT_EQ(ReadItems(source, nVersion), SettingsItems(target)) << nVersion;
   }
}

TEST(ChartRecord, GrownLayoutReadsOlderRecordsWithoutTheNewItem)
{
   CTestChart source;
   Fill(source);
   const Bytes map = MapItem({{_T("-1"), _T("14")}});
   ASSERT_EQ(Concat(SettingsItems(source), map), StoreRecord(source));
   // Today's record, the first layout's, and the versions below the first that read as it.
   for (uint32_t nVersion : {kNewestRecordVersion, 100u, 0u, 1u, 99u, 0x80000000u, 0xFFFFFFFFu})
   {
      CGrownChart target;
      ASSERT_TRUE(LoadsUpToTheMark(target, Concat(SettingsItems(source, nVersion), map))) << nVersion;
      EXPECT_EQ(ReadItems(source, nVersion), SettingsItems(target)) << nVersion;
      EXPECT_EQ(Contents(source.m_mapBreakpoints), Contents(target.m_mapBreakpoints)) << nVersion;
      EXPECT_EQ(CGrownChart::kDefaultAdded, target.m_nAdded) << nVersion;
   }
}

TEST(ChartRecord, GrownLayoutWritesItsVersionAndReadsTheNewItemBack)
{
   CGrownChart source;
   Fill(source);
   source.m_nAdded = -5;
   const Bytes map = MapItem({{_T("-1"), _T("14")}});
   const Bytes bytes = StoreRecord(source);
   ASSERT_EQ(Concat(Concat(SettingsItems(source, CGrownChart::kGrownVersion), CRecordBuilder().Int(-5).Get()), map), bytes);

   CGrownChart target;
   ASSERT_TRUE(LoadsUpToTheMark(target, bytes));
   EXPECT_EQ(SettingsItems(source), SettingsItems(target));
   EXPECT_EQ(Contents(source.m_mapBreakpoints), Contents(target.m_mapBreakpoints));
   EXPECT_EQ(-5, target.m_nAdded);
}

TEST(ChartRecord, VersionsAboveTheHighestReadEveryKnownItem)
{
   CGrownChart source;
   Fill(source);
   source.m_nAdded = 42;
   const Bytes added = CRecordBuilder().Int(42).Get();
   const Bytes map = MapItem({{_T("-1"), _T("14")}});
   for (uint32_t nVersion : {CGrownChart::kGrownVersion + 1u, 1000u, 0x7FFFFFFFu})
   {
      CGrownChart target;
      ASSERT_TRUE(LoadsUpToTheMark(target, Concat(Concat(SettingsItems(source, nVersion), added), map))) << nVersion;
      EXPECT_EQ(SettingsItems(source), SettingsItems(target)) << nVersion;
      EXPECT_EQ(42, target.m_nAdded) << nVersion;
   }
}

TEST(ChartRecord, AnsiTextsReadTheSame)
{
   CTestChart source;
   Fill(source);
   const Bytes bytes = Concat(SettingsItems(source, kNewestRecordVersion, true), MapItem({{_T("-1"), _T("14")}, {_T("7"), _T("8")}}, true));
   CTestChart target;
   ASSERT_EQ(-1, LoadRecord(target, bytes));
   EXPECT_EQ(SettingsItems(source), SettingsItems(target));
   EXPECT_EQ((Pairs{{_T("-1"), _T("14")}, {_T("7"), _T("8")}}), Contents(target.m_mapBreakpoints));
}

TEST(ChartRecord, RecordEndingAfterTheDataSourceKeepsWhatWasRead)
{
   CTestChart source;
   Fill(source);
   const Bytes bytes = StoreRecord(source);
   CTestChart target;
   target.m_strFileName = _T("previous.csv");
   // The first 12 bytes are the version, the identifier and the data source, so reading fails at
   // the file name, and the previous one must remain.
   ASSERT_EQ(CArchiveException::endOfFile, LoadRecord(target, Bytes(bytes.begin(), bytes.begin() + 12)));
   EXPECT_EQ(source.m_nID, target.m_nID);
   EXPECT_EQ(source.m_nDataSource, target.m_nDataSource);
   EXPECT_TRUE(target.m_strFileName == _T("previous.csv"));
   EXPECT_TRUE(target.m_strSeparator == _T(";"));
   EXPECT_EQ(10, target.m_nFontSize);
   EXPECT_EQ((Pairs{{_T("-1"), _T("10")}}), Contents(target.m_mapBreakpoints));
}

TEST(ChartRecord, EveryCutRaisesEndOfFile)
{
   CTestChart source;
   Fill(source);
   const Bytes bytes = StoreRecord(source);
   // Runs from an empty record to one lacking its last byte; the whole record is left out because
   // it loads.
   for (size_t n = 0; n < bytes.size(); ++n)
   {
      CTestChart target;
      ASSERT_EQ(CArchiveException::endOfFile, LoadRecord(target, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))))
         << "cut after " << n << " bytes";
   }
}

TEST(ChartRecord, HugeCountsWithoutDataRaiseEndOfFile)
{
   CTestChart source;
   // A record of the first layout, whose data sets end its items: items 1 to 49, then counts
   // claiming about four billion data sets or pairs.
   const Bytes settings = SettingsItems(source, kFirstRecordVersion);
   const Bytes upToDataSets(settings.begin(), settings.end() - 2);
   const Bytes claims[] = {
      Concat(upToDataSets, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
      Concat(settings, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
      Concat(settings, {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00}),
   };
   for (const Bytes& bytes : claims)
   {
      CTestChart target;
      EXPECT_EQ(CArchiveException::endOfFile, LoadRecord(target, bytes));
   }
}
