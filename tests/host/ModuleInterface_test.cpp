// The module through the host's eyes: the five exports and the operation table by slot index.
#include "host/module/ModuleHost.h"

#include "afx/core/CArchive.h"
#include "afx/core/CMemFile.h"
#include "afx/core/afxexcept.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Slots are called as the host calls them: the object's first word points to the table,
// whose entries are member functions with this in ECX.
typedef void* Object;
// The number is the flag of the deleting destructor that Visual C++ puts into the table: with bit
// 1 set it also frees the memory.
typedef void*(__thiscall* PFN_DESTROY)(Object, unsigned);
typedef int(__thiscall* PFN_INT)(Object);
typedef void(__thiscall* PFN_SETINT)(Object, int);
typedef void(__thiscall* PFN_SIZE)(Object, int&, int&);
typedef CString(__thiscall* PFN_TEXT)(Object);
typedef CString(__thiscall* PFN_TEXT_INT)(Object, int);
typedef void(__thiscall* PFN_SET_TEXT)(Object, int, LPCTSTR);
typedef void(__thiscall* PFN_SERIALIZE)(Object, CArchive&);
typedef CString(__thiscall* PFN_BREAKPOINT_CSS)(Object, int, int, int, int);

// Nothing checks the index or the type F. Under __thiscall the called function removes its
// arguments from the stack, so a type with the wrong parameters can damage the caller's stack
// instead of failing cleanly.
template <class F>
F Slot(CQuillonExtension* pObject, int nSlot)
{
   void** pTable = *reinterpret_cast<void***>(pObject);
   return reinterpret_cast<F>(pTable[nSlot]);
}

class ModuleInterface : public ::testing::Test
{
protected:
   // A fatal failure in SetUp makes gtest skip the test body, so no test calls into a module that
   // did not load.
   void SetUp() override { ASSERT_TRUE(m_host.Load(CHARTJS_MODULE_PATH)) << CString(m_host.GetError().c_str()).GetString(); }

   CModuleHost m_host;
};
}

TEST_F(ModuleInterface, ToolbarTextIsCutToTheBuffer)
{
   // nMax counts the terminating null, but the result is the smaller of the text's length and
   // nMax. The description has 37 characters: a buffer of 37 holds 36 of them and returns 37, and
   // one of 38 holds them all and also returns 37, so the result alone does not tell whether the
   // text was cut.
   struct
   {
      bool bDescription;
      int nMax;
      const wchar_t* pszText;
      int nResult;
   } const kCases[] = {
      {false, 100, L"chart.js", 8},
      {false, 4, L"cha", 4},
      {true, 10, L"Easily ad", 10},
      {true, 37, L"Easily add chart.js to your web page", 37},
      {true, 38, L"Easily add chart.js to your web pages", 37},
      {true, 200, L"Easily add chart.js to your web pages", 37},
   };
   for (const auto& c : kCases)
   {
      // Must stay larger than the greatest nMax in the table, which is 200.
      wchar_t szBuffer[256];
      const int nResult = c.bDescription ? m_host.GetDescription(szBuffer, c.nMax) : m_host.GetToolbarText(szBuffer, c.nMax);
      EXPECT_EQ(nResult, c.nResult) << c.nMax;
      EXPECT_STREQ(szBuffer, c.pszText);
   }
}

TEST_F(ModuleInterface, ToolbarBitmapIsSixteenBySixteen)
{
   HBITMAP hBitmap = m_host.GetToolbarBitmap();
   ASSERT_NE(hBitmap, nullptr);
   BITMAP bm = {};
   ASSERT_NE(::GetObjectW(hBitmap, sizeof(bm), &bm), 0);
   EXPECT_EQ(bm.bmWidth, 16);
   EXPECT_EQ(bm.bmHeight, 16);
   ::DeleteObject(hBitmap);
}

TEST_F(ModuleInterface, FileAndProductVersionAre1020)
{
   DWORD dwHandle = 0;
   const DWORD nSize = ::GetFileVersionInfoSizeW(CHARTJS_MODULE_PATH, &dwHandle);
   ASSERT_GT(nSize, 0u);
   std::vector<BYTE> info(nSize);
   ASSERT_TRUE(::GetFileVersionInfoW(CHARTJS_MODULE_PATH, 0, nSize, info.data()));
   VS_FIXEDFILEINFO* pFixed = nullptr;
   UINT nFixed = 0;
   // The backslash asks for the root block. pFixed then points into info, which has to outlive the
   // checks.
   ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&pFixed), &nFixed));
   // MAKELONG takes the low word first, so (0, 1) is 1.0 and (0, 2) below is 2.0, together version
   // 1.0.2.0.
   EXPECT_EQ(pFixed->dwFileVersionMS, MAKELONG(0, 1));
   EXPECT_EQ(pFixed->dwFileVersionLS, MAKELONG(0, 2));
   EXPECT_EQ(pFixed->dwProductVersionMS, MAKELONG(0, 1));
   EXPECT_EQ(pFixed->dwProductVersionLS, MAKELONG(0, 2));
}

TEST_F(ModuleInterface, DeletingNullDoesNothing)
{
   // There is no result to compare; the test passes if the call returns.
   m_host.DeleteObject(nullptr);
}

TEST_F(ModuleInterface, SlotsAnswerByIndex)
{
   CQuillonExtension* pObject = m_host.CreateObject();
   ASSERT_NE(pObject, nullptr);
   EXPECT_EQ(Slot<PFN_INT>(pObject, 1)(pObject), 10);
   EXPECT_EQ(Slot<PFN_INT>(pObject, 9)(pObject), 1);
   int nWidth = 0, nHeight = 0;
   Slot<PFN_SIZE>(pObject, 10)(pObject, nWidth, nHeight);
   EXPECT_EQ(nWidth, 100);
   EXPECT_EQ(nHeight, 100);
   for (int nSlot : {11, 12, 13, 21, 25, 27, 32})
      EXPECT_TRUE(Slot<PFN_TEXT>(pObject, nSlot)(pObject).IsEmpty()) << "slot " << nSlot;
   for (int nSlot : {17, 18})
      EXPECT_EQ(Slot<PFN_INT>(pObject, nSlot)(pObject), 0) << "slot " << nSlot;
   EXPECT_TRUE(Slot<PFN_TEXT_INT>(pObject, 19)(pObject, 2).IsEmpty());

   Slot<PFN_SETINT>(pObject, 16)(pObject, 42);
   // Reading the member directly works only while the test and the module are built with the same
   // class layout.
   EXPECT_EQ(pObject->m_nID, 42);
   EXPECT_EQ(Slot<PFN_INT>(pObject, 22)(pObject), 0);
   // Set with 3 and read back with 9: the number does not select a separate text here.
   Slot<PFN_SET_TEXT>(pObject, 24)(pObject, 3, L"C:\\data.csv");
   EXPECT_EQ(Slot<PFN_TEXT_INT>(pObject, 23)(pObject, 9), _T("C:\\data.csv"));
   EXPECT_EQ(Slot<PFN_INT>(pObject, 36)(pObject), 1);
   // The third number is the breakpoint, and -1 stands for the page's own layout.
   EXPECT_NE(Slot<PFN_BREAKPOINT_CSS>(pObject, 38)(pObject, 0, 0, -1, 0).Find(_T("font-size: 13px;")), -1);

   // Flag 1 destroys the object and frees it, so it must be the last use of pObject.
   Slot<PFN_DESTROY>(pObject, 0)(pObject, 1);
}

// An archive error raised inside the module reaches the host as the archive's exception.
TEST_F(ModuleInterface, TruncatedRecordRaisesTheArchiveExceptionToTheHost)
{
   CQuillonExtension* pObject = m_host.CreateObject();
   CMemFile file;
   {
      CArchive ar(&file, CArchive::store);
      // A record that stops after three numbers: 100, then the 7 and the 0 that are looked for in
      // the object below.
      ar << 100 << 7 << 0;
      // Close flushes the archive's buffer into the memory file; only then can the file be rewound
      // for loading.
      ar.Close();
   }
   file.SeekToBegin();
   // No cause has the value -1, so a load that raises nothing fails the check below.
   int nCause = -1;
   try
   {
      CArchive ar(&file, CArchive::load);
      Slot<PFN_SERIALIZE>(pObject, 8)(pObject, ar);
   }
   catch (CArchiveException* e)
   {
      nCause = e->m_cause;
      e->Delete();
   }
   EXPECT_EQ(nCause, CArchiveException::endOfFile);
   // What was read before the end stays in the object: a failed load is not rolled back.
   EXPECT_EQ(pObject->m_nID, 7);
   EXPECT_EQ(pObject->m_nDataSource, 0);
   m_host.DeleteObject(pObject);
}
