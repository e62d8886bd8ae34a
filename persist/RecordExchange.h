// The versioned pass over the stored chart record: its visitors and the one call that loads or stores it.
#pragma once

#include "afx/core/CArchive.h"
#include "afx/core/CMapStringToString.h"
#include "afx/core/CStringArray.h"

#include <algorithm>

// The version of the record's first layout. An item passed without a version stood in it,
// and a record with this version or any lower one holds exactly those items.
const int kFirstRecordVersion = 100;

// What every visitor of the record's items shares: an item passed without a version is
// one of the first layout's.
template <typename Visitor>
struct CRecordVisitor
{
   template <typename T>
   void operator()(T& value) { static_cast<Visitor&>(*this).Since(kFirstRecordVersion, value); }
};

// Finds the version a record of these items is written with: the highest any item needs.
struct CRecordVersionFinder : CRecordVisitor<CRecordVersionFinder>
{
   int nVersion = kFirstRecordVersion;

   template <typename T>
   void Since(int nSince, const T&) { nVersion = std::max(nVersion, nSince); }
};

struct CRecordItemStore : CRecordVisitor<CRecordItemStore>
{
   CArchive& ar;

   CRecordItemStore(CArchive& archive) : ar(archive) {}
   template <typename T>
   void Since(int, const T& value) { ar << value; }
   void Since(int, CStringArray& arr) { arr.Serialize(ar); }
};

// Each item is read straight into its field, so that a record cut short leaves the
// items before the cut read and the rest as they were. An item the record's version
// does not hold keeps the value it had, for a new object its default.
struct CRecordItemLoad : CRecordVisitor<CRecordItemLoad>
{
   CArchive& ar;
   int nVersion;

   CRecordItemLoad(CArchive& archive, int nRecordVersion) : ar(archive), nVersion(nRecordVersion) {}
   template <typename T>
   void Since(int nSince, T& value)
   {
      if (nSince <= nVersion)
         ar >> value;
   }
   void Since(int nSince, CStringArray& arr)
   {
      if (nSince <= nVersion)
         arr.Serialize(ar);
   }
};

// Loads or stores one record: the version, the items that exchangeItems passes to its
// visitor (ExchangeRecordItems for the module's own layout), then the breakpoint map.
template <typename ExchangeItems>
void SerializeChartRecord(CArchive& ar, CMapStringToString& mapBreakpoints, ExchangeItems exchangeItems)
{
   if (ar.IsStoring())
   {
      CRecordVersionFinder finder;
      exchangeItems(finder);
      ar << finder.nVersion;
      CRecordItemStore store(ar);
      exchangeItems(store);
   }
   else
   {
      // The version is a signed number. Any version below the first, negative ones too,
      // reads as the first, as every record was read before the layout grew.
      //
      // A version above this module's highest is read with every item the module knows,
      // then the map, as a record of any version was read before the layout grew. Those
      // items come out right, since a later version only appends to the layout. What a
      // later module appended cannot be skipped, because the record carries no length:
      // its bytes are read as the map or run into the archive's end, and the archive does
      // not stand after the record. Such a record gives its chart's settings, but what the
      // archive holds after it is misread; only a length could prevent that, and the first
      // layout's bytes have none.
      int nVersion = 0;
      ar >> nVersion;
      CRecordItemLoad load(ar, std::max(nVersion, kFirstRecordVersion));
      exchangeItems(load);
   }
   mapBreakpoints.Serialize(ar);
}
