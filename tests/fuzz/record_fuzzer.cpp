// Fuzz target for the stored chart record: any bytes either load or raise
// CArchiveException, and whatever loads is written and read back unchanged.
#include "tests/persist/RecordBytes.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
   CTestChart chart;
   if (LoadRecord(chart, Bytes(pData, pData + nSize)) != -1)
      return 0;
   CTestChart copy;
   if (LoadRecord(copy, StoreRecord(chart)) != -1)
      std::abort();
   if (SettingsItems(copy) != SettingsItems(chart) || Contents(copy.m_mapBreakpoints) != Contents(chart.m_mapBreakpoints))
      std::abort();
   return 0;
}
