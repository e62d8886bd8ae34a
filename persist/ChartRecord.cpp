// The stored chart record: the settings, data sets and breakpoint map in a fixed item order.
#include "ChartRecord.h"

#include "extension/CQuillonExtension.h"

namespace
{
const int kRecordVersion = 100;

struct CStoreItem
{
   CArchive& ar;
   template <typename T>
   void operator()(const T& value) { ar << value; }
   void operator()(CStringArray& arr) { arr.Serialize(ar); }
};

// Each item is read straight into its field, so that a record cut short leaves the
// items before the cut read and the rest as they were.
struct CLoadItem
{
   CArchive& ar;
   template <typename T>
   void operator()(T& value) { ar >> value; }
   void operator()(CStringArray& arr) { arr.Serialize(ar); }
};
}  // namespace

void CQuillonExtension::Serialize(CArchive& ar)
{
   if (ar.IsStoring())
   {
      ar << kRecordVersion;
      CStoreItem store{ar};
      ExchangeRecordItems(store, *this);
   }
   else
   {
      // Every version is read with this one layout.
      int nVersion = 0;
      ar >> nVersion;
      CLoadItem load{ar};
      ExchangeRecordItems(load, *this);
   }
   m_mapBreakpoints.Serialize(ar);
}
