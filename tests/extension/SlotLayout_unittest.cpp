// The chart object's operation table: every operation in its slot, and exactly 39 slots.
#include "extension/HostInterface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// The Itanium ABI represents a pointer to a virtual member function as one plus the
// entry's byte offset in the table.
template <class F>
std::ptrdiff_t SlotOf(F pfn)
{
   static_assert(sizeof(F) == 2 * sizeof(std::uintptr_t), "member function pointer of two words");
   std::uintptr_t rep[2];
   std::memcpy(rep, &pfn, sizeof(rep));
   EXPECT_EQ(rep[0] % sizeof(void*), 1u) << "not a virtual function";
   return static_cast<std::ptrdiff_t>(rep[0] / sizeof(void*));
}

// One more virtual after the chart object's own lands in the first slot past its table.
class CProbe : public CQuillonExtension
{
public:
   virtual int Extra() { return 0; }
};
}

TEST(SlotLayout, EveryOperationStandsInItsSlot)
{
   typedef CQuillonExtension C;
   EXPECT_EQ(SlotOf(&C::Destroy), 0);
   EXPECT_EQ(SlotOf(&C::GetVersion), 1);
   EXPECT_EQ(SlotOf(&C::Draw), 2);
   EXPECT_EQ(SlotOf(&C::Properties), 3);
   EXPECT_EQ(SlotOf(&C::GetHtml), 4);
   EXPECT_EQ(SlotOf(&C::GetHeaderHtml), 5);
   EXPECT_EQ(SlotOf(&C::CopyFiles), 6);
   EXPECT_EQ(SlotOf(&C::Move), 7);
   EXPECT_EQ(SlotOf(&C::Serialize), 8);
   EXPECT_EQ(SlotOf(&C::UseDIV), 9);
   EXPECT_EQ(SlotOf(&C::GetMinimumSize), 10);
   EXPECT_EQ(SlotOf(&C::GetBkColor), 11);
   EXPECT_EQ(SlotOf(&C::GetBkImage), 12);
   EXPECT_EQ(SlotOf(&C::GetUniqueName), 13);
   EXPECT_EQ(SlotOf(&C::SetUniqueName), 14);
   EXPECT_EQ(SlotOf(&C::SetRootFolder), 15);
   EXPECT_EQ(SlotOf(&C::SetID), 16);
   EXPECT_EQ(SlotOf(&C::IncludePngFix), 17);
   EXPECT_EQ(SlotOf(&C::GetURLCount), 18);
   EXPECT_EQ(SlotOf(&C::GetURL), 19);
   EXPECT_EQ(SlotOf(&C::SetURL), 20);
   EXPECT_EQ(SlotOf(&C::GetStartofPageHTML), 21);
   EXPECT_EQ(SlotOf(&C::GetAssetCount), 22);
   EXPECT_EQ(SlotOf(&C::GetAssetFileName), 23);
   EXPECT_EQ(SlotOf(&C::SetAssetFileName), 24);
   EXPECT_EQ(SlotOf(&C::GetTheme), 25);
   EXPECT_EQ(SlotOf(&C::IncludeResource), 26);
   EXPECT_EQ(SlotOf(&C::GetDocumentReadyScript), 27);
   EXPECT_EQ(SlotOf(&C::SetPublishFolders), 28);
   EXPECT_EQ(SlotOf(&C::SetSharedFolder), 29);
   EXPECT_EQ(SlotOf(&C::SetSiteStructure), 30);
   EXPECT_EQ(SlotOf(&C::SetStyleSheet), 31);
   EXPECT_EQ(SlotOf(&C::GetBeginOfBodyHTML), 32);
   EXPECT_EQ(SlotOf(&C::GetEndOfBodyHTML), 33);
   EXPECT_EQ(SlotOf(&C::GetCSS), 34);
   EXPECT_EQ(SlotOf(&C::IncludeFonts), 35);
   EXPECT_EQ(SlotOf(&C::GetDisplayMode), 36);
   EXPECT_EQ(SlotOf(&C::LoadBreakpointData), 37);
   EXPECT_EQ(SlotOf(&C::GetBreakPointCSS), 38);
}

TEST(SlotLayout, TheTableHasExactlyThirtyNineSlots)
{
   EXPECT_EQ(SlotOf(&CProbe::Extra), kOperationSlotCount);
}
