// The stored chart record: exact bytes, round trips, other versions, ANSI texts and cut records.
#include "RecordBytes.h"

#include "afx/core/afxconv.h"

#include <gtest/gtest.h>


namespace
{
// Every stored field different from its default and from the others.
void Fill(CQuillonExtension& c)
{
   int n = 1000;
   for (int* p : {&c.m_nID, &c.m_nDataSource, &c.m_nFontSize, &c.m_nTitleFontStyle, &c.m_nTitleFontSize,
                  &c.m_nLegendFontStyle, &c.m_nLegendFontSize, &c.m_nReserved1, &c.m_nBorderWidth,
                  &c.m_nBorderRadius, &c.m_nDisplayMode, &c.m_nReserved3, &c.m_nReserved2, &c.m_nPieHole,
                  &c.m_nTitlePosition, &c.m_bStacked, &c.m_nPointShape, &c.m_nPointSize, &c.m_nChartType,
                  &c.m_nAnimationDuration, &c.m_bAnimation, &c.m_nEasing, &c.m_nLineWidth, &c.m_nCurveType})
      *p = ++n;
   c.m_nReserved3 = -7;
   COLORREF clr = 0x00010203;
   for (COLORREF* p : {&c.m_clrBorder, &c.m_clrBackground, &c.m_clrReserved, &c.m_clrGridHorizontal,
                       &c.m_clrGridVertical, &c.m_clrTitle, &c.m_clrValues, &c.m_clrLegendText})
      *p = clr += 0x00111111;
   c.m_clrLegendText = 0xFF000000;
   int i = 0;
   for (CString* p : {&c.m_strFileName, &c.m_strSeparator, &c.m_strMySqlDatabase, &c.m_strMySqlPassword,
                      &c.m_strMySqlServer, &c.m_strMySqlTable, &c.m_strMySqlUser, &c.m_strUrl,
                      &c.m_strFontFamily, &c.m_strXAxisTitle, &c.m_strYAxisTitle, &c.m_strAccessTable,
                      &c.m_strXColumn, &c.m_strMySqlFilter, &c.m_strLegendPosition})
      p->Format(_T("text %d \u00E9"), ++i);
   c.m_strTitle = CString(_T('t'), 300);
   c.m_arrDataSets.RemoveAll();
   c.m_arrDataSets.Add(_T("Sales|2|#C0C0C0|255|#808080"));
   c.m_arrDataSets.Add(_T(""));
   c.m_mapBreakpoints.SetAt(_T("-1"), _T("14"));
}
}  // namespace

TEST(ChartRecord, NewObjectRecord)
{
   CRecordChart chart;
   const Bytes bytes = StoreRecord(chart);
   EXPECT_EQ(254u, bytes.size());
   const Bytes head = {0x64, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x3B, 0x00};
   const Bytes tail = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x00, 0x31, 0x00,
                       0xFF, 0xFE, 0xFF, 0x02, 0x31, 0x00, 0x30, 0x00};
   ASSERT_GE(bytes.size(), head.size() + tail.size());
   EXPECT_EQ(head, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())));
   EXPECT_EQ(tail, Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()));
   EXPECT_EQ(Concat(SettingsItems(chart), MapItem({{_T("-1"), _T("10")}})), bytes);
}

TEST(ChartRecord, FilledRecordFollowsTheItemOrder)
{
   CRecordChart chart;
   Fill(chart);
   EXPECT_EQ(Concat(SettingsItems(chart), MapItem({{_T("-1"), _T("14")}})), StoreRecord(chart));
}

TEST(ChartRecord, RoundTripIntoAUsedObject)
{
   CRecordChart source;
   Fill(source);
   source.m_mapBreakpoints.SetAt(_T("3"), _T("20|carried"));
   source.m_mapBreakpoints.SetAt(_T("0"), _T(""));

   CRecordChart target;
   target.m_arrDataSets.Add(_T("old|1"));
   target.m_arrDataSets.Add(_T("old|2"));
   target.m_arrDataSets.Add(_T("old|3"));
   target.m_mapBreakpoints.SetAt(_T("5"), _T("9"));
   target.m_arrPublishFolders.Add(_T(".csv|data"));
   target.m_nBreakpoint = 5;
   ASSERT_EQ(-1, LoadRecord(target, StoreRecord(source)));

   EXPECT_EQ(SettingsItems(source), SettingsItems(target));
   Pairs expected = Contents(source.m_mapBreakpoints);
   expected[_T("5")] = _T("9");
   EXPECT_EQ(expected, Contents(target.m_mapBreakpoints));
   // Fields outside the record are left alone.
   EXPECT_EQ(5, target.m_nBreakpoint);
   ASSERT_EQ(1, target.m_arrPublishFolders.GetSize());
}

TEST(ChartRecord, VersionIsNotExamined)
{
   CRecordChart source;
   Fill(source);
   const Bytes map = MapItem({{_T("-1"), _T("14")}});
   for (uint32_t nVersion : {100u, 0u, 1u, 99u, 101u, 0xFFFFFFFFu})
   {
      CRecordChart target;
      ASSERT_EQ(-1, LoadRecord(target, Concat(SettingsItems(source, nVersion), map))) << nVersion;
      EXPECT_EQ(SettingsItems(source), SettingsItems(target)) << nVersion;
   }
}

TEST(ChartRecord, AnsiTextsReadTheSame)
{
   CRecordChart source;
   Fill(source);
   const Bytes bytes = Concat(SettingsItems(source, 100, true), MapItem({{_T("-1"), _T("14")}, {_T("7"), _T("8")}}, true));
   CRecordChart target;
   ASSERT_EQ(-1, LoadRecord(target, bytes));
   EXPECT_EQ(SettingsItems(source), SettingsItems(target));
   EXPECT_EQ((Pairs{{_T("-1"), _T("14")}, {_T("7"), _T("8")}}), Contents(target.m_mapBreakpoints));
}

TEST(ChartRecord, RecordEndingAfterTheDataSourceKeepsWhatWasRead)
{
   CRecordChart source;
   Fill(source);
   const Bytes bytes = StoreRecord(source);
   CRecordChart target;
   target.m_strFileName = _T("previous.csv");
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
   CRecordChart source;
   Fill(source);
   const Bytes bytes = StoreRecord(source);
   for (size_t n = 0; n < bytes.size(); ++n)
   {
      CRecordChart target;
      ASSERT_EQ(CArchiveException::endOfFile, LoadRecord(target, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))))
         << "cut after " << n << " bytes";
   }
}

TEST(ChartRecord, HugeCountsWithoutDataRaiseEndOfFile)
{
   CRecordChart source;
   const Bytes settings = SettingsItems(source);
   // Items 1 to 49, then counts claiming about four billion data sets or pairs.
   const Bytes upToDataSets(settings.begin(), settings.end() - 2);
   const Bytes claims[] = {
      Concat(upToDataSets, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
      Concat(settings, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
      Concat(settings, {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00}),
   };
   for (const Bytes& bytes : claims)
   {
      CRecordChart target;
      EXPECT_EQ(CArchiveException::endOfFile, LoadRecord(target, bytes));
   }
}
