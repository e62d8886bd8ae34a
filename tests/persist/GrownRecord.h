// A chart whose record holds one item more from the version after the newest on, as a newly stored setting grows it.
#pragma once

#include "RecordBytes.h"

#include "persist/ChartRecord.h"
#include "persist/RecordExchange.h"
#include "tests/support/TestChart.h"

// The module's own load and store over today's items and one appended after them, so
// that old records meet the layout they will meet once a stored setting is added.
class CGrownChart : public CTestChart
{
public:
   static constexpr int kGrownVersion = kNewestRecordVersion + 1;
   static constexpr int kDefaultAdded = 1;

   void Serialize(CArchive& ar) override
   {
      SerializeChartRecord(ar, m_mapBreakpoints, [this](auto& io) {
         ExchangeRecordItems(io, *this);
         io.Since(kGrownVersion, m_nAdded);
      });
   }

   int m_nAdded = kDefaultAdded;
};
