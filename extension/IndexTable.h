// The check that ties a table of rows to the index values of a setting: row i is value i.
#pragma once

#include <cstddef>

// For a static_assert beside each table whose rows an index setting picks by position.
template <typename TRow, size_t N>
constexpr bool RowsInIndexOrder(const TRow (&rows)[N], int TRow::*pIndex)
{
   for (size_t i = 0; i < N; ++i)
      if (rows[i].*pIndex != static_cast<int>(i))
         return false;
   return true;
}
