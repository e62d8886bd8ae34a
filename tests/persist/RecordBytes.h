// Test helpers for stored records: a byte builder for both text forms, and archive round trips.
#pragma once

#include "afx/core/CArchive.h"
#include "afx/core/CMemFile.h"
#include "extension/CQuillonExtension.h"
#include "tests/support/TestChart.h"

#include <cassert>
#include <map>
#include <vector>

typedef std::vector<BYTE> Bytes;

// The pairs of a map in key order, for comparing maps whatever their iteration order.
typedef std::map<CString::Storage, CString::Storage> Pairs;

inline Pairs Contents(const CMapStringToString& map)
{
   Pairs pairs;
   CString strKey, strValue;
   for (POSITION pos = map.GetStartPosition(); pos;)
   {
      map.GetNextAssoc(pos, strKey, strValue);
      pairs[strKey.Str()] = strValue.Str();
   }
   return pairs;
}

// Builds archive bytes item by item, independently of CArchive. Texts go in the
// Unicode form, or in the older ANSI form (characters below 256 only).
class CRecordBuilder
{
public:
   explicit CRecordBuilder(bool bAnsiTexts = false) : m_bAnsi(bAnsiTexts) {}

   CRecordBuilder& Int(uint32_t n)
   {
      for (int i = 0; i < 4; ++i)
         m_bytes.push_back(static_cast<BYTE>(n >> (8 * i)));
      return *this;
   }
   CRecordBuilder& Word(uint16_t w)
   {
      m_bytes.push_back(static_cast<BYTE>(w));
      m_bytes.push_back(static_cast<BYTE>(w >> 8));
      return *this;
   }
   CRecordBuilder& Count(uint32_t n)
   {
      if (n < 0xFFFF)
         return Word(static_cast<uint16_t>(n));
      return Word(0xFFFF).Int(n);
   }
   CRecordBuilder& Text(const CString& str)
   {
      const uint32_t n = static_cast<uint32_t>(str.GetLength());
      if (!m_bAnsi)
         m_bytes.insert(m_bytes.end(), {0xFF, 0xFE, 0xFF});
      if (n < 0xFF)
         m_bytes.push_back(static_cast<BYTE>(n));
      else if (n < 0xFFFE)
         m_bytes.push_back(0xFF), Word(static_cast<uint16_t>(n));
      else
         m_bytes.push_back(0xFF), Word(0xFFFF).Int(n);
      for (int i = 0; i < str.GetLength(); ++i)
      {
         if (m_bAnsi)
         {
            assert(str[i] < 0x100);
            m_bytes.push_back(static_cast<BYTE>(str[i]));
         }
         else
            Word(static_cast<uint16_t>(str[i]));
      }
      return *this;
   }
   const Bytes& Get() const { return m_bytes; }

private:
   bool m_bAnsi;
   Bytes m_bytes;
};

// The newest version of the record's layout, the one the module writes. A record holds the
// first layout's items whatever its version, and each later item from the version it
// arrived in on; the version is signed, and any below the first reads as the first.
const uint32_t kNewestRecordVersion = 100;

inline bool HoldsItem(uint32_t nVersion, int nSince)
{
   return static_cast<int32_t>(nVersion) >= nSince;
}

// The record's items before the breakpoint map: the version, the first layout's settings in
// stored order and the data sets (items 1 to 50), then each later item that nVersion holds,
// in the order the versions added them, as "if (HoldsItem(nVersion, 101)) b.Int(c.m_bNew);".
inline Bytes SettingsItems(const CQuillonExtension& c, uint32_t nVersion = kNewestRecordVersion, bool bAnsiTexts = false)
{
   CRecordBuilder b(bAnsiTexts);
   b.Int(nVersion).Int(c.m_nID).Int(c.m_nDataSource);
   b.Text(c.m_strFileName).Text(c.m_strSeparator).Text(c.m_strMySqlDatabase).Text(c.m_strMySqlPassword);
   b.Text(c.m_strMySqlServer).Text(c.m_strMySqlTable).Text(c.m_strMySqlUser).Text(c.m_strUrl);
   b.Int(c.m_nFontSize).Text(c.m_strFontFamily).Text(c.m_strTitle).Text(c.m_strXAxisTitle).Text(c.m_strYAxisTitle);
   b.Int(c.m_clrBorder).Int(c.m_nTitleFontStyle).Int(c.m_nTitleFontSize).Int(c.m_nLegendFontStyle);
   b.Int(c.m_nLegendFontSize).Int(c.m_nReserved1).Int(c.m_nBorderWidth).Int(c.m_nBorderRadius);
   b.Text(c.m_strAccessTable).Text(c.m_strXColumn).Text(c.m_strMySqlFilter);
   b.Int(c.m_nDisplayMode).Int(c.m_nReserved3).Int(c.m_nReserved2).Int(c.m_nPieHole).Int(c.m_nTitlePosition);
   b.Int(c.m_bStacked).Int(c.m_clrBackground).Int(c.m_clrReserved).Int(c.m_clrGridHorizontal);
   b.Int(c.m_clrGridVertical).Int(c.m_clrTitle).Int(c.m_clrValues).Int(c.m_clrLegendText);
   b.Int(c.m_nPointShape).Int(c.m_nPointSize).Int(c.m_nChartType).Text(c.m_strLegendPosition);
   b.Int(c.m_nAnimationDuration).Int(c.m_bAnimation).Int(c.m_nEasing).Int(c.m_nLineWidth).Int(c.m_nCurveType);
   b.Count(static_cast<uint32_t>(c.m_arrDataSets.GetSize()));
   for (int i = 0; i < c.m_arrDataSets.GetSize(); ++i)
      b.Text(c.m_arrDataSets[i]);
   return b.Get();
}

// Item 51 for a map given as its pairs, in the order given.
inline Bytes MapItem(const std::vector<std::pair<CString, CString>>& pairs, bool bAnsiTexts = false)
{
   CRecordBuilder b(bAnsiTexts);
   b.Count(static_cast<uint32_t>(pairs.size()));
   for (const auto& pair : pairs)
      b.Text(pair.first).Text(pair.second);
   return b.Get();
}

inline Bytes Concat(Bytes head, const Bytes& tail)
{
   head.insert(head.end(), tail.begin(), tail.end());
   return head;
}

inline Bytes StoreRecord(CQuillonExtension& chart)
{
   CMemFile file;
   CArchive ar(&file, CArchive::store);
   chart.Serialize(ar);
   ar.Close();
   Bytes bytes(static_cast<size_t>(file.GetLength()));
   file.SeekToBegin();
   file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
   return bytes;
}

// Loads the bytes into the chart; answers the cause of the CArchiveException that
// reached the caller, or -1 when loading succeeded.
inline int LoadRecord(CQuillonExtension& chart, const Bytes& bytes)
{
   CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
   CArchive ar(&file, CArchive::load);
   try
   {
      chart.Serialize(ar);
   }
   catch (CArchiveException* e)
   {
      const int cause = e->m_cause;
      e->Delete();
      return cause;
   }
   return -1;
}
