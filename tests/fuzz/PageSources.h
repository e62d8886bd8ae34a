// The data sources that the page fuzzer writes pages for, picked by an input's first byte.
#pragma once

#include "extension/DataSources.h"

#include <vector>

// Every source of the list but those that read a database's table (Access, through the ODBC
// driver), which is far too slow to open for every input; a new source is fuzzed from the
// start. Byte b picks source b modulo the count, so the sources keep their bytes as the list grows.
inline std::vector<int> GetFuzzedSources()
{
   std::vector<int> sources;
   for (int nSource = 0; nSource < kDataSourceCount; ++nSource)
   {
      if ((GetDataInputs(nSource) & kInputTable) == 0)
         sources.push_back(nSource);
   }
   return sources;
}
