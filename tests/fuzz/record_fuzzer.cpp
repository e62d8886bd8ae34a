// Fuzz target for the stored chart record, in today's layout and in one grown by an item:
// any bytes either load or raise CArchiveException, and whatever loads is written and read
// back unchanged.
#include "tests/persist/GrownRecord.h"
#include "tests/persist/RecordBytes.h"

#include <cstdlib>

namespace
{
bool SameRecord(const CTestChart& a, const CTestChart& b)
{
   return SettingsItems(a) == SettingsItems(b) && Contents(a.m_mapBreakpoints) == Contents(b.m_mapBreakpoints);
}

bool SameRecord(const CGrownChart& a, const CGrownChart& b)
{
   return a.m_nAdded == b.m_nAdded && SameRecord(static_cast<const CTestChart&>(a), b);
}

template <typename Chart>
void CheckLayout(const Bytes& bytes)
{
   Chart chart;
   if (LoadRecord(chart, bytes) != -1)
      return;
   Chart copy;
   if (LoadRecord(copy, StoreRecord(chart)) != -1 || !SameRecord(copy, chart))
      std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
   const Bytes bytes(pData, pData + nSize);
   CheckLayout<CTestChart>(bytes);
   CheckLayout<CGrownChart>(bytes);
   return 0;
}
