// The data source table, in the order of the Data page's list.
#include "DataSources.h"
#include "IndexTable.h"

#include <iterator>

namespace
{
// Answers what a data source index needs from one constant table, so a source's inputs and its
// browse filter come from the same row. FindDataSource makes the range check and the other two
// lookups go through it, so an index outside the list ends as null, no inputs or the CSV filter.
// The static_asserts hold the table to these rules when it is compiled.
constexpr CBrowseFilter kCsvBrowse = {_T("csv"), _T("*.csv"), _T("CSV (*.csv)|*.csv|All files (*.*)|*.*||")};
constexpr CBrowseFilter kAccessBrowse = {_T("mdb"), _T("*.mdb"),
                                         _T("MS Access Database (*.mdb)|*.mdb|All files (*.*)|*.*||")};

constexpr CDataSource kDataSources[] = {
   // source, server, inputs, browse, asset file
   {kSourceCsvLocal, false, kInputFile | kInputSeparator, &kCsvBrowse, true},
   {kSourceCsvOnline, true, kInputUrl | kInputSeparator, nullptr, false},
   {kSourceMySql, true, kInputMySql, nullptr, false},
   {kSourceAccess, false, kInputFile | kInputTable, &kAccessBrowse, false},
   {kSourceJson, true, kInputUrl, nullptr, false},
};
// The array takes its size from the rows written, so a forgotten row stops the build here instead
// of letting FindDataSource read past the end.
static_assert(std::size(kDataSources) == kDataSourceCount, "one row per data source");

static_assert(RowsInIndexOrder(kDataSources, &CDataSource::nSource), "row i describes data source i");

constexpr bool FileInputsBrowse()
{
   for (const CDataSource& source : kDataSources)
      if (((source.nInputs & kInputFile) != 0) != (source.pBrowse != nullptr))
         return false;
   return true;
}
static_assert(FileInputsBrowse(), "a source with a file input, and only such a source, has a browse filter");
}  // namespace

const CDataSource* FindDataSource(int nSource)
{
   if (nSource < 0 || nSource >= kDataSourceCount)
      return nullptr;
   return &kDataSources[nSource];
}

unsigned GetDataInputs(int nSource)
{
   const CDataSource* pSource = FindDataSource(nSource);
   return pSource != nullptr ? pSource->nInputs : 0;
}

const CBrowseFilter& GetBrowseFilter(int nSource)
{
   const CDataSource* pSource = FindDataSource(nSource);
   // Also reached by listed sources with a null pBrowse: kSourceJson gets kCsvBrowse.
   return pSource != nullptr && pSource->pBrowse != nullptr ? *pSource->pBrowse : kCsvBrowse;
}
