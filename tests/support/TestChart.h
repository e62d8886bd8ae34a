// A chart object that a test owns, by value or on the heap.
#pragma once

#include "extension/CQuillonExtension.h"

#include <memory>

// The host frees chart objects through their first slot; a test may keep one by value.
class CTestChart : public CQuillonExtension
{
public:
   ~CTestChart() = default;
};

// On the heap a chart is freed through its first slot, as the host frees it.
struct CDestroyChart
{
   void operator()(CQuillonExtension* pChart) const { pChart->Destroy(1); }
};
typedef std::unique_ptr<CQuillonExtension, CDestroyChart> ChartPtr;

inline ChartPtr NewChart()
{
   return ChartPtr(new CQuillonExtension);
}
