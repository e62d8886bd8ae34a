// The named colours: one entry per colour, and a stored text finding the entry it names.
#include "extension/NamedColors.h"

#include "tests/support/TestStrings.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Looks colours up by name and compares positions in g_namedColors, so a test can tell that a text
// reached its own entry and not merely one that looks alike. IndexOf turns the found pointer into
// an index by subtracting the start of the table, and gives -1 when nothing is found.
int IndexOf(LPCTSTR pszName)
{
   const NAMEDCOLOR* pEntry = FindNamedColor(pszName);
   return pEntry != nullptr ? static_cast<int>(pEntry - g_namedColors) : -1;
}

// COLORREF keeps red in the low byte, so Rgb(0x00, 0xFF, 0xFF) is 0x00FFFF00.
COLORREF Rgb(unsigned r, unsigned g, unsigned b)
{
   return static_cast<COLORREF>(r | g << 8 | b << 16);
}
}  // namespace

TEST(NamedColorsTest, EveryColourHasOneEntryAndMagentaAndFuchsiaDiffer)
{
   std::set<COLORREF> colors;
   for (const NAMEDCOLOR& entry : g_namedColors)
      colors.insert(entry.clr);
   // The set drops repeated values, so the sizes match only if no two entries share a colour.
   // Fuchsia and Aqua therefore differ from Magenta and Cyan by one step per lit channel.
   EXPECT_EQ(colors.size(), static_cast<size_t>(kNamedColorCount));
   EXPECT_EQ(IndexOf(_T("Magenta")), 54);
   EXPECT_EQ(g_namedColors[54].clr, Rgb(0xFF, 0x00, 0xFF));
   EXPECT_EQ(FindNamedColor(_T("Fuchsia"))->clr, Rgb(0xFE, 0x00, 0xFE));
   EXPECT_EQ(FindNamedColor(_T("Cyan"))->clr, Rgb(0x00, 0xFF, 0xFF));
   EXPECT_EQ(FindNamedColor(_T("Aqua"))->clr, Rgb(0x00, 0xFE, 0xFE));
   EXPECT_EQ(IndexOf(_T("Sea Shell")), 139);
}

// A record from elsewhere writes a name in any case and, as a style sheet does, often
// without its spaces.
TEST(NamedColorsTest, EveryNameIsFoundInAnyCaseWithOrWithoutItsSpaces)
{
   for (int i = 0; i < kNamedColorCount; ++i)
   {
      const CString strName = g_namedColors[i].pszName;
      CString strUpper = strName;
      strUpper.MakeUpper();
      CString strJoined = strName;
      strJoined.Remove(' ');
      strJoined.MakeLower();
      for (const CString& strText : {strName, strUpper, strJoined, _T("  ") + strName + _T("\t")})
         EXPECT_EQ(IndexOf(strText), i) << ToUtf8(strText);
   }
}

TEST(NamedColorsTest, ATextThatNamesNoColourFindsNone)
{
   // Spaces may be left out altogether, but not doubled or put inside a word.
   const struct
   {
      LPCTSTR pszText;
      int nIndex;
   } cases[] = {
      {_T("gray"), IndexOf(_T("Gray"))},
      {_T("darkgray"), IndexOf(_T("Dark Gray"))},
      {_T("Dark Grey"), -1},
      {_T("dark  gray"), -1},
      {_T("darkgra"), -1},
      {_T("dark grayish"), -1},
      {_T("re d"), -1},
      {_T("#FF0000"), -1},
      {_T(""), -1},
      {_T("   "), -1},
   };
   for (const auto& c : cases)
      EXPECT_EQ(IndexOf(c.pszText), c.nIndex) << ToUtf8(c.pszText);
}
