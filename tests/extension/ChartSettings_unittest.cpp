// The field table: one well-formed row per field, and values read and written as text.
#include "extension/ChartSettings.h"

#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// The result refers to the row in the field table itself, not to a copy, so separate calls for one
// name yield pointers into the same entry array.
const CFieldEntry& Field(LPCTSTR pszName)
{
   const CFieldEntry* pField = FindFieldEntry(pszName);
   EXPECT_NE(pField, nullptr) << ToUtf8(pszName);
   return *pField;
}
}  // namespace

TEST(ChartSettings, EveryRowIsFoundByItsNameAndHoldsTheMemberOfItsKind)
{
   std::set<std::string> names;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      const std::string strName = ToUtf8(field.pszName);
      // The second part of the insert result is false when the name was already there, which
      // catches two rows for one field.
      EXPECT_TRUE(names.insert(strName).second) << strName << " twice";
      // Addresses are compared, so the lookup must return this very row and not another of the
      // same name.
      EXPECT_EQ(FindFieldEntry(field.pszName), &field) << strName;
      // A row has four member pointers, one for each type of storage. Exactly one may be set; the
      // switch below then checks that it is the one that fits the kind.
      const int nMembers = (field.pInt != nullptr) + (field.pColor != nullptr) + (field.pText != nullptr) +
                           (field.pList != nullptr);
      EXPECT_EQ(nMembers, 1) << strName;
      switch (field.nKind)
      {
      case kKindInt:
      case kKindIndex:
         EXPECT_NE(field.pInt, nullptr) << strName;
         break;
      case kKindColor:
         EXPECT_NE(field.pColor, nullptr) << strName;
         break;
      case kKindText:
         EXPECT_NE(field.pText, nullptr) << strName;
         break;
      case kKindTextList:
         EXPECT_NE(field.pList, nullptr) << strName;
         break;
      }
      // A text's list holds the only texts the sheet offers for it.
      EXPECT_EQ(field.nKind == kKindIndex || field.pszName == CString(_T("m_strLegendPosition")), field.nEntryCount > 0)
         << strName;
      // Ranges belong to plain integers; an index field is bounded by its entry list instead.
      EXPECT_TRUE(!field.HasRange() || field.nKind == kKindInt) << strName;
   }
   EXPECT_EQ(FindFieldEntry(_T("m_nNoSuchField")), nullptr);
}

TEST(ChartSettings, AnIndexDefaultIsOneOfItsEntriesAndEveryTokenIsFound)
{
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if (field.nKind != kKindIndex)
         continue;
      EXPECT_GE(field.nDefault, 0) << ToUtf8(field.pszName);
      EXPECT_LT(field.nDefault, field.nEntryCount) << ToUtf8(field.pszName);
      // Finding each token must lead back to its own entry, so two entries of one field cannot
      // share a token.
      for (int i = 0; i < field.nEntryCount; ++i)
         EXPECT_EQ(field.FindIndexEntry(field.pEntries[i].pszToken), &field.pEntries[i])
            << ToUtf8(field.pszName) << " " << ToUtf8(field.pEntries[i].pszToken);
   }
   EXPECT_EQ(Field(_T("m_nChartType")).nEntryCount, kChartTypeCount);
   EXPECT_EQ(Field(_T("m_nDataSource")).nEntryCount, kDataSourceCount);
   // Subtracting the start of the array turns the found entry into its position, which must equal
   // the enum value. Inserting an entry in the middle therefore means changing the enum to match.
   EXPECT_EQ(Field(_T("m_nChartType")).FindIndexEntry(_T("polararea")) - Field(_T("m_nChartType")).pEntries,
             kChartPolarArea);
   EXPECT_EQ(Field(_T("m_nDataSource")).FindIndexEntry(_T("csvonline")) - Field(_T("m_nDataSource")).pEntries,
             kSourceCsvOnline);
}

// The Properties sheet edits every field but the host's own and the record's reserved ones.
TEST(ChartSettings, ChartSettingsAreAllButTheHostsFieldsAndTheReservedOnes)
{
   // The ID and the reserved fields are in this set but not in the next: they are stored though
   // not edited. The publish folders and the breakpoint are neither edited nor stored.
   const std::set<std::string> notEdited = {"m_nID",        "m_nReserved1",        "m_nReserved2", "m_nReserved3",
                                            "m_clrReserved", "m_arrPublishFolders", "m_nBreakpoint"};
   const std::set<std::string> notStored = {"m_arrPublishFolders", "m_nBreakpoint"};
   for (const CFieldEntry& field : GetFieldEntries())
   {
      const std::string strName = ToUtf8(field.pszName);
      EXPECT_EQ(field.IsChartSetting(), notEdited.count(strName) == 0) << strName;
      EXPECT_EQ(field.IsStored(), notStored.count(strName) == 0) << strName;
   }
}

TEST(ChartSettings, ParseValueTakesNumbersColoursAndTexts)
{
   // Integers follow C notation, so 0x10 is 16 and 010 is 8, and 2147483648 is refused as one
   // above the largest int. Colours hold red in the lowest byte, so #FF8000 equals 0x0080FF, and
   // 255 is pure red. A value with the top byte set does not fit six digits and is written as
   // 0xFF000000.
   const struct
   {
      LPCTSTR pszField;
      LPCTSTR pszValue;
      bool bAccepted;
      LPCTSTR pszFormatted; // the value read back, when accepted
   } kCases[] = {
      {_T("m_nFontSize"), _T("14"), true, _T("14")},
      {_T("m_nFontSize"), _T("-3"), true, _T("-3")},
      {_T("m_nFontSize"), _T("0x10"), true, _T("16")},
      {_T("m_nFontSize"), _T("010"), true, _T("8")},
      {_T("m_nFontSize"), _T("2147483647"), true, _T("2147483647")},
      {_T("m_nFontSize"), _T("2147483648"), false, nullptr},
      {_T("m_nFontSize"), _T(""), false, nullptr},
      {_T("m_nFontSize"), _T("12px"), false, nullptr},
      {_T("m_nFontSize"), _T("-"), false, nullptr},
      {_T("m_nChartType"), _T("7"), true, _T("7")},
      {_T("m_clrTitle"), _T("#FF8000"), true, _T("#FF8000")},
      {_T("m_clrTitle"), _T("#ff8000"), true, _T("#FF8000")},
      {_T("m_clrTitle"), _T("0x0080FF"), true, _T("#FF8000")},
      {_T("m_clrTitle"), _T("255"), true, _T("#FF0000")},
      {_T("m_clrTitle"), _T("0xFF000000"), true, _T("0xFF000000")},
      {_T("m_clrTitle"), _T("0x100000000"), false, nullptr},
      {_T("m_clrTitle"), _T("-1"), false, nullptr},
      {_T("m_clrTitle"), _T("#FF80"), false, nullptr},
      {_T("m_clrTitle"), _T("#GG8000"), false, nullptr},
      {_T("m_clrTitle"), _T("#+12345"), false, nullptr},
      {_T("m_strTitle"), _T(" any = text "), true, _T(" any = text ")},
      {_T("m_arrDataSets"), _T("Sales|2"), true, _T("Sales|2")},
      {_T("m_arrDataSets"), _T(""), true, _T("")},
   };
   for (const auto& c : kCases)
   {
      // Fresh settings for each case, so no accepted value carries over into the next.
      CChartSettings settings;
      const CFieldEntry& field = Field(c.pszField);
      // Kept because a refused text must leave the field as it was.
      const CString strBefore = field.FormatValue(settings);
      EXPECT_EQ(field.ParseValue(settings, c.pszValue), c.bAccepted) << ToUtf8(c.pszField) << "=" << ToUtf8(c.pszValue);
      // The expected text is a null pointer for refused cases; the conditional evaluates just the
      // chosen side, so it is not converted then.
      EXPECT_EQ(ToUtf8(field.FormatValue(settings)), c.bAccepted ? ToUtf8(c.pszFormatted) : ToUtf8(strBefore))
         << ToUtf8(c.pszField) << "=" << ToUtf8(c.pszValue);
   }
}

TEST(ChartSettings, AppendValueAddsALineToAListOnly)
{
   CChartSettings settings;
   const CFieldEntry& sets = Field(_T("m_arrDataSets"));
   EXPECT_TRUE(sets.AppendValue(settings, _T("Sales|2")));
   EXPECT_TRUE(sets.AppendValue(settings, _T("")));
   // Lines are joined by a newline with none after the last. The trailing newline here stands for
   // the second, empty line, which counts as an entry.
   EXPECT_EQ(ToUtf8(sets.FormatValue(settings)), "Sales|2\n");
   // A plain text field refuses the call and keeps its value, here the default title.
   EXPECT_FALSE(Field(_T("m_strTitle")).AppendValue(settings, _T("x")));
   EXPECT_EQ(settings.m_strTitle, _T("chart.js"));
}

TEST(ChartSettings, EveryScalarValueReadsBackWhatItWrites)
{
   CChartSettings settings;
   int n = 0;
   for (const CFieldEntry& field : GetFieldEntries())
   {
      ++n;
      // Negative numbers are outside any entry list, yet index fields must take them too:
      // ParseValue reads the number without checking it against the entries.
      if (field.pInt != nullptr)
         settings.*field.pInt = -n;
      else if (field.pColor != nullptr)
         settings.*field.pColor = 0x00102030u * static_cast<COLORREF>(n);
      else if (field.pText != nullptr)
         (settings.*field.pText).Format(_T("text %d"), n);
      else
         continue;
      // Starts from the defaults, so equal texts below mean that the value really came through the
      // parsed text.
      CChartSettings copy;
      ASSERT_TRUE(field.ParseValue(copy, field.FormatValue(settings))) << ToUtf8(field.pszName);
      EXPECT_EQ(ToUtf8(field.FormatValue(copy)), ToUtf8(field.FormatValue(settings))) << ToUtf8(field.pszName);
   }
}

// The title, chart type and value colour return to their defaults, while the file name, axis
// title, data sets and current breakpoint stay.
TEST(ChartSettings, RestoreDefaultsKeepsTheDataAndTheHostsBreakpoint)
{
   CChartSettings settings;
   settings.m_strTitle = _T("Revenue");
   settings.m_nChartType = kChartPie;
   settings.m_clrValues = 0x123456;
   settings.m_strFileName = _T("sales.csv");
   settings.m_strXAxisTitle = _T("Month");
   settings.m_arrDataSets.Add(_T("Sales|2"));
   settings.m_nBreakpoint = 2;
   RestoreDefaults(settings);
   EXPECT_EQ(settings.m_strTitle, _T("chart.js"));
   EXPECT_EQ(settings.m_nChartType, kChartBars);
   EXPECT_EQ(settings.m_clrValues, 0u);
   EXPECT_EQ(settings.m_strFileName, _T("sales.csv"));
   EXPECT_EQ(settings.m_strXAxisTitle, _T("Month"));
   EXPECT_EQ(settings.m_arrDataSets.GetSize(), 1);
   EXPECT_EQ(settings.m_nBreakpoint, 2);
}

// The Properties sheet takes back from each page what that page changed: one page's
// untouched copy never undoes another page's edit, and nothing but chart settings moves.
TEST(ChartSettings, EachEditedCopyGivesBackOnlyWhatItChanged)
{
   // The common starting point. Each page's copy is compared with it to find out what that page
   // changed.
   CChartSettings original;
   original.m_strTitle = _T("Sales");
   original.m_nDataSource = kSourceCsvLocal;
   original.m_arrDataSets.Add(_T("A|1"));
   CChartSettings data(original);
   data.m_nDataSource = kSourceJson;
   data.m_arrDataSets.Add(_T("B|2"));
   CChartSettings chart(original);
   chart.m_strTitle = _T("Revenue");
   chart.m_clrValues = 0x123456;
   // Changed on purpose although the ID is not a chart setting, to show that such a change is not
   // carried over.
   chart.m_nID = 9;

   CChartSettings result(original);
   // The source and the data sets differ from the original and are taken. The title is still
   // "Sales" in this copy, so it is left alone.
   TakeChangedChartSettings(original, data, result);
   // This copy still has the local CSV source, equal to the original, so the JSON source taken a
   // line earlier survives. Comparing with the result instead would undo it.
   TakeChangedChartSettings(original, chart, result);
   EXPECT_EQ(result.m_nDataSource, kSourceJson);
   // A changed list is taken over whole in place of the old one; appending it would give "A|1"
   // twice.
   EXPECT_EQ(Lines(result.m_arrDataSets), (std::vector<std::string>{"A|1", "B|2"}));
   EXPECT_EQ(result.m_strTitle, _T("Revenue"));
   EXPECT_EQ(result.m_clrValues, 0x123456u);
   EXPECT_EQ(result.m_nID, 0) << "not a chart setting";
}
