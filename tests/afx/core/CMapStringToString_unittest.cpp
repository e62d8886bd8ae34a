// CMapStringToString: look-up, replacement, removal, iteration and growth.
#include "afx/core/CMapStringToString.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Compares the map with expected contents, using std::map as the reference where there are many
// keys. The helper walks the whole map into a std::map and reports a key that the iteration yields
// twice.
std::map<CString::Storage, CString::Storage> Contents(const CMapStringToString& map)
{
   std::map<CString::Storage, CString::Storage> contents;
   CString strKey, strValue;
   for (POSITION pos = map.GetStartPosition(); pos;)
   {
      // Moves pos on to the next entry; it turns null after the last, which ends the loop.
      map.GetNextAssoc(pos, strKey, strValue);
      EXPECT_TRUE(contents.emplace(strKey.Str(), strValue.Str()).second) << "key seen twice";
   }
   return contents;
}
}  // namespace

TEST(CMapStringToString, SetLookupReplaceRemove)
{
   CMapStringToString map;
   EXPECT_TRUE(map.IsEmpty());
   EXPECT_EQ(nullptr, map.GetStartPosition());
   map.SetAt(_T("-1"), _T("10"));
   map.SetAt(_T("2"), _T("14|x"));
   // Replaces the value under an existing key, so the count stays at 2.
   map.SetAt(_T("-1"), _T("12"));
   EXPECT_EQ(2, map.GetCount());

   CString strValue;
   EXPECT_TRUE(map.Lookup(_T("-1"), strValue));
   EXPECT_TRUE(strValue == _T("12"));
   // Keys are compared as text: "02" does not find "2".
   EXPECT_FALSE(map.Lookup(_T("02"), strValue));
   EXPECT_FALSE(map.Lookup(_T(""), strValue));
   EXPECT_TRUE(map[_T("2")] == _T("14|x"));
   // Indexing a missing key adds it with an empty value, hence the count of 3 below.
   EXPECT_TRUE(map[_T("new")].IsEmpty());
   EXPECT_EQ(3, map.GetCount());

   EXPECT_TRUE(map.RemoveKey(_T("2")));
   EXPECT_FALSE(map.RemoveKey(_T("2")));
   EXPECT_FALSE(map.Lookup(_T("2"), strValue));
   EXPECT_EQ(2, map.GetCount());
   map.RemoveAll();
   EXPECT_TRUE(map.IsEmpty());
   EXPECT_FALSE(map.Lookup(_T("-1"), strValue));
}

TEST(CMapStringToString, ManyKeysStayReachableThroughGrowthAndRemoval)
{
   CMapStringToString map(3);
   std::map<CString::Storage, CString::Storage> expected;
   for (int i = 0; i < 2000; ++i)
   {
      CString strKey, strValue;
      // Keys run from -5000 in steps of 7919, so they are all distinct and include negative ones.
      strKey.Format(_T("%d"), i * 7919 - 5000);
      strValue.Format(_T("v%d"), i);
      map.SetAt(strKey, strValue);
      expected[strKey.Str()] = strValue.Str();
   }
   // Removes 667 of the 2000 keys, leaving 1333; the addition below makes 1334.
   for (int i = 0; i < 2000; i += 3)
   {
      CString strKey;
      strKey.Format(_T("%d"), i * 7919 - 5000);
      EXPECT_TRUE(map.RemoveKey(strKey));
      expected.erase(strKey.Str());
   }
   // Freed entries are reused by later additions.
   map.SetAt(_T("again"), _T("1"));
   expected[_T("again")] = _T("1");
   EXPECT_EQ(static_cast<int>(expected.size()), map.GetCount());
   EXPECT_EQ(expected, Contents(map));
}
