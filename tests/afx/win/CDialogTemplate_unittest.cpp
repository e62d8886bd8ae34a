// Tests of CDialogTemplate: templates of both header kinds given a new font, then made into real dialogs under Wine.
#include "afx/win/CDialogTemplate.h"

#include "tests/afx/win/DialogTemplateIds.h"
#include "tests/afx/win/WindowTesting.h"

namespace
{
// Loads dialog templates from the resources, gives them another font and creates real windows from
// the result. Reading the caption, font and controls back from the window shows whether the
// rewritten template still holds together. The order is Load, SetFont, GetTemplate, and a failed
// Load leaves nothing for the other two to work on. The dialog procedure claims WM_INITDIALOG and
// leaves other messages to the default handling.
INT_PTR CALLBACK AcceptDialog(HWND, UINT message, WPARAM, LPARAM)
{
   return message == WM_INITDIALOG;
}

LOGFONTW DialogFont(HWND hWnd)
{
   // Stays zeroed, with an empty face name, if the window reports no font.
   LOGFONTW lf = {};
   ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
   return lf;
}

// The control stands where its template place maps to; position and size map apart.
void ExpectAtTemplatePlace(HWND hWndDialog, int nID, RECT rcTemplate)
{
   HWND hWnd = ::GetDlgItem(hWndDialog, nID);
   ASSERT_NE(hWnd, nullptr) << "control " << nID;
   RECT rc;
   ::GetWindowRect(hWnd, &rc);
   ::MapWindowPoints(nullptr, hWndDialog, reinterpret_cast<POINT*>(&rc), 2);
   ::MapDialogRect(hWndDialog, &rcTemplate);
   // The template rectangle carries width and height in right and bottom. They are added after
   // mapping, because mapping the far corner as one number could round to another pixel.
   const RECT rcExpected = { rcTemplate.left, rcTemplate.top, rcTemplate.left + rcTemplate.right,
                             rcTemplate.top + rcTemplate.bottom };
   EXPECT_TRUE(::EqualRect(&rc, &rcExpected)) << "control " << nID;
}
}  // namespace

TEST(CDialogTemplateTest, ANewFontKeepsTheCaptionTheItemsAndTheFontsWeight)
{
   struct Case
   {
      int nID;
      const wchar_t* pszCaption;
      LONG nWeight;
      BYTE bItalic;
   };
   const Case cases[] = {
      { IDD_TEMPLATE_EXTENDED, L"Extended", FW_BOLD, TRUE },
      // A plain header has no weight; the system chooses.
      { IDD_TEMPLATE_PLAIN, L"Plain, an odd title", FW_DONTCARE, FALSE },
      { IDD_TEMPLATE_NO_FONT, L"No font", FW_DONTCARE, FALSE },
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(testing::PrintToString(c.pszCaption));
      CDialogTemplate dlgTemplate;
      ASSERT_TRUE(dlgTemplate.Load(MAKEINTRESOURCEW(c.nID)));
      ASSERT_TRUE(dlgTemplate.SetFont(L"Tahoma", 12));
      HWND hWnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), dlgTemplate.GetTemplate(), nullptr,
                                               &AcceptDialog, 0);
      ASSERT_NE(hWnd, nullptr);

      const LOGFONTW lf = DialogFont(hWnd);
      EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
      HDC hdc = ::GetDC(hWnd);
      // A negative height means character height without internal leading. At 96 dots per inch, 12
      // points give -16.
      EXPECT_EQ(lf.lfHeight, -::MulDiv(12, ::GetDeviceCaps(hdc, LOGPIXELSY), 72));
      ::ReleaseDC(hWnd, hdc);
      EXPECT_EQ(lf.lfWeight, c.nWeight);
      EXPECT_EQ(lf.lfItalic, c.bItalic);
      EXPECT_EQ(wintest::WindowText(hWnd), c.pszCaption);
      // The new face name changes the length of the header, and the items behind it have to start
      // on DWORD boundaries. Controls with the right place, text and class show that the items
      // were moved whole.
      ExpectAtTemplatePlace(hWnd, IDC_TEMPLATE_EDIT, RECT{ 7, 9, 60, 12 });
      ExpectAtTemplatePlace(hWnd, IDC_TEMPLATE_BUTTON, RECT{ 80, 30, 50, 14 });
      EXPECT_EQ(wintest::WindowText(::GetDlgItem(hWnd, IDC_TEMPLATE_BUTTON)), L"Press");
      EXPECT_EQ(wintest::ClassName(::GetDlgItem(hWnd, IDC_TEMPLATE_EDIT)), L"Edit");
      ::DestroyWindow(hWnd);
   }
}

TEST(CDialogTemplateTest, AMissingTemplateLoadsNothing)
{
   CDialogTemplate dlgTemplate;
   EXPECT_FALSE(dlgTemplate.Load(MAKEINTRESOURCEW(999)));
   EXPECT_EQ(dlgTemplate.GetTemplate(), nullptr);
   // With no template loaded there is nothing to put the font in, so the call is refused.
   EXPECT_FALSE(dlgTemplate.SetFont(L"Tahoma", 8));
}
