// Tests of the pages' exchange rows against the field table: one row per chart setting, on the page of its role.
#include "dialogs/PageExchange.h"

#include "dialogs/DataPage.h"
#include "dialogs/StylePage.h"
#include "extension/ChartSettings.h"
#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

namespace
{
struct CPageRows
{
   const char* pszPage;
   EFieldRole nRole;
   CExchangeRows rows;
};

const CPageRows kPages[] = {
   {"Data", kRoleDataPage, CDataPage::GetExchangeRows()},
   {"Chart", kRoleChartPage, CStylePage::GetExchangeRows()},
};

const CFieldEntry* FindRowField(const CExchangeRow& row)
{
   for (const CFieldEntry& field : GetFieldEntries())
   {
      if ((row.pInt != nullptr && field.pInt == row.pInt) || (row.pColor != nullptr && field.pColor == row.pColor) ||
          (row.pText != nullptr && field.pText == row.pText) || (row.pList != nullptr && field.pList == row.pList))
         return &field;
   }
   return nullptr;
}

// Whether the row moves the field's kind of value the way its control shows it: an index
// as the list's selection, a text that is one of the list's as the list's text.
bool ExchangesAsItsKindNeeds(const CFieldEntry& field, EExchangeKind nKind)
{
   switch (field.nKind)
   {
   case kKindInt:
      return nKind == kExchangeNumber || nKind == kSetBySelection;
   case kKindIndex:
      return nKind == kExchangeCBIndex;
   case kKindColor:
      return nKind == kExchangeColorPicker;
   case kKindText:
      return nKind == (field.pEntries != nullptr ? kExchangeCBString : kExchangeText) || nKind == kSetBySelection;
   case kKindTextList:
      return nKind == kSetByListItems;
   }
   return false;
}
}  // namespace

TEST(PageExchange, EveryChartSettingHasOneRowOnThePageOfItsRole)
{
   for (const CFieldEntry& field : GetFieldEntries())
      for (const CPageRows& page : kPages)
      {
         int nRows = 0;
         for (const CExchangeRow& row : page.rows)
            nRows += row.NamesSetting() && FindRowField(row) == &field;
         EXPECT_EQ(nRows, field.nRole == page.nRole ? 1 : 0) << ToUtf8(field.pszName) << " on the " << page.pszPage
                                                             << " page";
      }
}

TEST(PageExchange, EachRowExchangesItsSettingAsTheFieldsKindNeeds)
{
   for (const CPageRows& page : kPages)
      for (const CExchangeRow& row : page.rows)
      {
         if (!row.NamesSetting())
            continue;
         const CFieldEntry* pField = FindRowField(row);
         ASSERT_NE(pField, nullptr) << "control " << row.nID << " on the " << page.pszPage << " page";
         EXPECT_TRUE(ExchangesAsItsKindNeeds(*pField, row.nKind)) << ToUtf8(pField->pszName);
      }
}
