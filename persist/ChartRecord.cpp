// The stored chart record: the settings, data sets and breakpoint map in a fixed item order.
#include "ChartRecord.h"
#include "RecordExchange.h"

#include "extension/CQuillonExtension.h"

void CQuillonExtension::Serialize(CArchive& ar)
{
   SerializeChartRecord(ar, m_mapBreakpoints, [this](auto& io) { ExchangeRecordItems(io, *this); });
}
