// Tests of CFontCombo: the list of a real dialog under Wine, filled from the fonts the system reports.
#include "controls/FontCombo.h"

#include "afx/win/CDataExchange.h"
#include "afx/win/CDialog.h"

#include "tests/afx/win/WindowTesting.h"
#include "tests/controls/ControlDialogIds.h"

#include <algorithm>
#include <set>

namespace
{
// Runs the font list inside a real modal dialog that needs no user: DoModal leads to OnInitDialog,
// which selects the requested families, copies the list's texts into members and ends the dialog
// at once. Tests set m_families before DoModal and read m_selected and m_entries after it, when
// the control's window is gone. Two private fonts are loaded around one run to prove that their
// kinds are left out, and the filter itself is also checked directly with made-up font
// descriptions.
class CFontDialog : public CDialog
{
public:
   CFontDialog() : CDialog(IDD_CONTROLS) {}

   CFontCombo m_comboFonts;
   std::vector<std::wstring> m_entries;
   // Selected in turn once the list is filled; each selection's text is kept in m_selected.
   std::vector<std::wstring> m_families;
   // Has one text for each family asked for, in the same order; a family that left nothing
   // selected gives an empty string, just as the empty entry does.
   std::vector<std::wstring> m_selected;

protected:
   void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_FONTS, m_comboFonts); }

   BOOL OnInitDialog() override
   {
      // Has to come first: the base class runs the data exchange that ties m_comboFonts to its
      // control, and before that there is no list to select from or read.
      const BOOL bResult = CDialog::OnInitDialog();
      for (const std::wstring& strFamily : m_families)
      {
         m_comboFonts.SelectFamily(strFamily.c_str());
         CString str;
         if (m_comboFonts.GetCurSel() != CB_ERR)
            m_comboFonts.GetLBText(m_comboFonts.GetCurSel(), str);
         m_selected.push_back(static_cast<LPCTSTR>(str));
      }
      // Read after the selections, so entries that SelectFamily added are included.
      for (int i = 0; i < m_comboFonts.GetCount(); ++i)
      {
         CString str;
         m_comboFonts.GetLBText(i, str);
         m_entries.push_back(static_cast<LPCTSTR>(str));
      }
      EndDialog(IDOK);
      return bResult;
   }
};

// Wine's own symbol font and raster font, known to this process only.
class CPrivateFonts
{
public:
   CPrivateFonts()
   {
      // The call answers how many fonts it added, so comparing with zero counts files, and 2 means
      // that both were loaded.
      for (const wchar_t* pszFile : kFiles)
         m_nAdded += ::AddFontResourceExW(pszFile, FR_PRIVATE, nullptr) > 0;
   }
   // Removal has to name the same file and flags as the addition did.
   ~CPrivateFonts()
   {
      for (const wchar_t* pszFile : kFiles)
         ::RemoveFontResourceExW(pszFile, FR_PRIVATE, nullptr);
   }
   int m_nAdded = 0;

private:
   static constexpr const wchar_t* kFiles[] = { L"Z:\\usr\\share\\wine\\fonts\\marlett.ttf",
                                                L"Z:\\usr\\share\\wine\\fonts\\sserife.fon" };
};

bool Contains(const std::vector<std::wstring>& entries, const wchar_t* pszName)
{
   return std::find(entries.begin(), entries.end(), pszName) != entries.end();
}
}  // namespace

TEST(CFontComboTest, ListsEachTrueTypeFamilyOnceAfterTheTemplatesEmptyEntryInSortedOrder)
{
   // Must be alive while the dialog runs, since the list is filled during DoModal; without these
   // fonts their absence from the list would prove nothing.
   CPrivateFonts fonts;
   ASSERT_EQ(fonts.m_nAdded, 2) << "Wine's marlett.ttf and sserife.fon are needed to show what is left out";
   CFontDialog dlg;
   ASSERT_EQ(dlg.DoModal(), IDOK);

   const std::vector<std::wstring>& entries = dlg.m_entries;
   ASSERT_GE(entries.size(), 3u);
   EXPECT_EQ(entries[0], L"");
   EXPECT_TRUE(Contains(entries, L"Tahoma"));
   EXPECT_TRUE(Contains(entries, L"DejaVu Sans"));
   EXPECT_FALSE(Contains(entries, L"Marlett")) << "a symbol font";
   EXPECT_FALSE(Contains(entries, L"MS Sans Serif")) << "a raster font";
   EXPECT_EQ(std::set<std::wstring>(entries.begin(), entries.end()).size(), entries.size()) << "a family twice";
   // Neighbours are compared without regard to case; the empty entry sorts before every name, so
   // it passes as well.
   for (size_t i = 1; i < entries.size(); ++i)
      EXPECT_LE(lstrcmpiW(entries[i - 1].c_str(), entries[i].c_str()), 0) << "order at " << i;
}

// A chart's family is shown as it is stored: an installed one by its entry, found whatever
// its case, one that is not installed by an entry of its own, in its sorted place and made once.
TEST(CFontComboTest, SelectingAFamilyShowsItAndGivesOneThatIsNotInstalledAnEntryOfItsOwn)
{
   // A run without selections gives the list of whatever fonts this system has, and the
   // expectation below is built on it.
   CFontDialog plain;
   ASSERT_EQ(plain.DoModal(), IDOK);
   CFontDialog dlg;
   // "Taho" is the start of "Tahoma" and must still get its own entry, so a match on the beginning
   // of a name is not enough. The lower-case spellings must find the entries already there, which
   // leaves just two additions.
   dlg.m_families = { L"Tahoma", L"tahoma", L"Taho", L"No Such Font", L"no such font", L"" };
   ASSERT_EQ(dlg.DoModal(), IDOK);

   EXPECT_EQ(dlg.m_selected,
             (std::vector<std::wstring>{ L"Tahoma", L"Tahoma", L"Taho", L"No Such Font", L"No Such Font", L"" }));
   std::vector<std::wstring> expected = plain.m_entries;
   expected.insert(expected.end(), { L"Taho", L"No Such Font" });
   // Sorting starts at the second element to keep the template's empty entry in front.
   std::sort(expected.begin() + 1, expected.end(),
             [](const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; });
   EXPECT_EQ(dlg.m_entries, expected);
}

TEST(CFontComboTest, OnlyTrueTypeFontsWithoutTheSymbolSetOrAVerticalNameAreListed)
{
   struct Case
   {
      const wchar_t* pszFace;
      DWORD dwType;
      BYTE nCharSet;
      BOOL bListed;
   };
   // The last case combines the TrueType flag with another one, so the type has to equal
   // TRUETYPE_FONTTYPE; testing that bit alone would list it. The two Meiryo cases differ only in
   // the leading @ that marks a vertical font.
   const Case cases[] = {
      { L"Tahoma", TRUETYPE_FONTTYPE, ANSI_CHARSET, TRUE },
      { L"Meiryo", TRUETYPE_FONTTYPE, SHIFTJIS_CHARSET, TRUE },
      { L"@Meiryo", TRUETYPE_FONTTYPE, SHIFTJIS_CHARSET, FALSE },
      { L"Marlett", TRUETYPE_FONTTYPE, SYMBOL_CHARSET, FALSE },
      { L"System", RASTER_FONTTYPE, ANSI_CHARSET, FALSE },
      { L"Modern", 0, OEM_CHARSET, FALSE },
      { L"Printer", TRUETYPE_FONTTYPE | DEVICE_FONTTYPE, ANSI_CHARSET, FALSE },
   };
   for (const Case& c : cases)
   {
      LOGFONTW lf = {};
      lstrcpynW(lf.lfFaceName, c.pszFace, LF_FACESIZE);
      lf.lfCharSet = c.nCharSet;
      EXPECT_EQ(IsListedFontFamily(lf, c.dwType), c.bListed) << testing::PrintToString(c.pszFace);
   }
}
