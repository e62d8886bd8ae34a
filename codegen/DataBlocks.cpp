// The block writer of each data source, in the order of the data source table.
#include "DataBlocks.h"

#include "LocalData.h"
#include "ServerData.h"
#include "extension/ChartSettings.h"
#include "extension/IndexTable.h"

#include <iterator>

namespace
{
// Picks a chart's data block writer by using its source number directly as the table index, so the
// rows' order matters.
struct CDataBlock
{
   // Read only by the order check below; the lookup goes by position.
   int nSource;
   void (*Append)(const CChartSettings& chart, int nDataSets, CString& strScript);
};

constexpr CDataBlock kDataBlocks[] = {
   {kSourceCsvLocal, AppendCsvFileBlock},
   {kSourceCsvOnline, AppendOnlineCsvBlock},
   {kSourceMySql, AppendMySqlBlock},
   {kSourceAccess, AppendAccessTableBlock},
   {kSourceJson, AppendJsonBlock},
};
// The range check in AppendDataBlock uses kDataSourceCount, so a missing row would let it index
// past the table.
static_assert(std::size(kDataBlocks) == kDataSourceCount, "one block writer per data source");

static_assert(RowsInIndexOrder(kDataBlocks, &CDataBlock::nSource), "row i writes the block of data source i");
}  // namespace

void AppendDataBlock(const CChartSettings& chart, int nDataSets, CString& strScript)
{
   // Outside the table there is no writer to call, so the script stays as it was.
   if (chart.m_nDataSource < 0 || chart.m_nDataSource >= kDataSourceCount)
      return;
   kDataBlocks[chart.m_nDataSource].Append(chart, nDataSets, strScript);
}
