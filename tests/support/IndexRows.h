// The tie between a test table and the index values of a setting: one row per value, row i for value i.
#pragma once

#include "extension/IndexTable.h"

#include <gtest/gtest.h>

#include <cstddef>

// For a constexpr table, beside it, so that a new chart type or data source fails the build
// until its row is written:
//    static_assert(OneRowPerIndex(kRows, &CRow::nType, kChartTypeCount), "one row per chart type");
template <typename TRow, size_t N>
constexpr bool OneRowPerIndex(const TRow (&rows)[N], int TRow::*pIndex, int nCount)
{
   return static_cast<int>(N) == nCount && RowsInIndexOrder(rows, pIndex);
}

// For a table that holds strings or vectors, at the start of its test:
//    ASSERT_TRUE(HasOneRowPerIndex(cases, &CCase::nSource, kDataSourceCount));
template <typename TRow, size_t N>
testing::AssertionResult HasOneRowPerIndex(const TRow (&rows)[N], int TRow::*pIndex, int nCount)
{
   for (size_t i = 0; i < N; ++i)
   {
      if (rows[i].*pIndex != static_cast<int>(i))
         return testing::AssertionFailure() << "row " << i << " is for index value " << rows[i].*pIndex
                                            << ", not " << i << ": the rows go in index order";
   }
   if (static_cast<int>(N) < nCount)
      return testing::AssertionFailure() << "no row for index value " << N << " (of " << nCount
                                         << "): each value needs its row";
   if (static_cast<int>(N) > nCount)
      return testing::AssertionFailure() << N << " rows for " << nCount << " index values";
   return testing::AssertionSuccess();
}
