// CMapStringToString: chained hashing over block-allocated entries, and its stored form.
#include "CMapStringToString.h"

#include "CArchive.h"

namespace
{
const size_t kInitialTableSize = 17;

CPositionTag* ToPosition(const void* p)
{
   return static_cast<CPositionTag*>(const_cast<void*>(p));
}
}  // namespace

CMapStringToString::CMapStringToString(int nBlockSize)
   : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

// Each step multiplies by 33 and adds the unit, wrapping on overflow: "ab" gives 97, then 97 * 33
// + 98 = 3299, which in a table of 17 lands in bucket 1. The key must not be null.
UINT CMapStringToString::HashKey(LPCTSTR pszKey)
{
   UINT nHash = 0;
   for (; *pszKey; ++pszKey)
      nHash = (nHash << 5) + nHash + static_cast<UINT>(*pszKey);
   return nHash;
}

CMapStringToString::CAssoc* CMapStringToString::GetAssocAt(LPCTSTR pszKey, UINT nHashValue) const
{
   if (m_table.empty())
      return nullptr;
   for (CAssoc* pAssoc = m_table[nHashValue % m_table.size()]; pAssoc; pAssoc = pAssoc->pNext)
      if (pAssoc->nHashValue == nHashValue && pAssoc->key == pszKey)
         return pAssoc;
   return nullptr;
}

BOOL CMapStringToString::Lookup(LPCTSTR pszKey, CString& rValue) const
{
   const CAssoc* pAssoc = GetAssocAt(pszKey, HashKey(pszKey));
   if (!pAssoc)
      return FALSE;
   rValue = pAssoc->value;
   return TRUE;
}

// Growing comes before the bucket is chosen, as the index depends on the table size. Growth only
// relinks entries, so the returned reference stays valid until the entry is removed or the map is
// cleared.
CString& CMapStringToString::operator[](LPCTSTR pszKey)
{
   const UINT nHashValue = HashKey(pszKey);
   if (CAssoc* pAssoc = GetAssocAt(pszKey, nHashValue))
      return pAssoc->value;
   if (static_cast<size_t>(m_nCount) >= m_table.size())
      GrowHashTable();
   CAssoc* pAssoc = NewAssoc();
   pAssoc->nHashValue = nHashValue;
   pAssoc->key = pszKey;
   CAssoc*& rBucket = m_table[nHashValue % m_table.size()];
   pAssoc->pNext = rBucket;
   rBucket = pAssoc;
   ++m_nCount;
   return pAssoc->value;
}

BOOL CMapStringToString::RemoveKey(LPCTSTR pszKey)
{
   if (m_table.empty())
      return FALSE;
   const UINT nHashValue = HashKey(pszKey);
   // ppAssoc points at the link leading to the entry, either the bucket itself or the previous
   // pNext, so unlinking needs no special case for the first one.
   for (CAssoc** ppAssoc = &m_table[nHashValue % m_table.size()]; *ppAssoc; ppAssoc = &(*ppAssoc)->pNext)
   {
      CAssoc* pAssoc = *ppAssoc;
      if (pAssoc->nHashValue != nHashValue || pAssoc->key != pszKey)
         continue;
      *ppAssoc = pAssoc->pNext;
      FreeAssoc(pAssoc);
      return TRUE;
   }
   return FALSE;
}

void CMapStringToString::RemoveAll()
{
   m_table.clear();
   m_blocks.clear();
   m_pFreeList = nullptr;
   m_nCount = 0;
}

// Takes an entry from the free list, which is threaded through pNext. When the list is empty a new
// block is added, linked from the last element down so that its entries are handed out in index
// order.
CMapStringToString::CAssoc* CMapStringToString::NewAssoc()
{
   if (!m_pFreeList)
   {
      m_blocks.emplace_back(new CAssoc[static_cast<size_t>(m_nBlockSize)]);
      CAssoc* pBlock = m_blocks.back().get();
      for (int i = m_nBlockSize - 1; i >= 0; --i)
      {
         pBlock[i].pNext = m_pFreeList;
         m_pFreeList = &pBlock[i];
      }
   }
   CAssoc* pAssoc = m_pFreeList;
   m_pFreeList = pAssoc->pNext;
   pAssoc->pNext = nullptr;
   return pAssoc;
}

void CMapStringToString::FreeAssoc(CAssoc* pAssoc)
{
   pAssoc->key.Empty();
   pAssoc->value.Empty();
   pAssoc->pNext = m_pFreeList;
   m_pFreeList = pAssoc;
   // With the last entry gone all blocks are released, including the one holding pAssoc, so
   // callers must not touch the entry or its links afterwards.
   if (--m_nCount == 0)
      RemoveAll();
}

// Keeps the chains short: the table is rebuilt twice as large whenever the entries
// outnumber the buckets.
void CMapStringToString::GrowHashTable()
{
   // Sizes run 17, 35, 71 and so on; adding the 18th entry causes the step from 17 to 35. The
   // stored hashes are reused, so no key is read again.
   const size_t nNewSize = m_table.empty() ? kInitialTableSize : m_table.size() * 2 + 1;
   std::vector<CAssoc*> newTable(nNewSize, nullptr);
   for (CAssoc* pHead : m_table)
      while (pHead)
      {
         CAssoc* pAssoc = pHead;
         pHead = pHead->pNext;
         CAssoc*& rBucket = newTable[pAssoc->nHashValue % nNewSize];
         pAssoc->pNext = rBucket;
         rBucket = pAssoc;
      }
   m_table.swap(newTable);
}

POSITION CMapStringToString::GetStartPosition() const
{
   for (CAssoc* pAssoc : m_table)
      if (pAssoc)
         return ToPosition(pAssoc);
   return nullptr;
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const
{
   const CAssoc* pAssoc = reinterpret_cast<const CAssoc*>(rNextPosition);
   rKey = pAssoc->key;
   rValue = pAssoc->value;
   const CAssoc* pNext = pAssoc->pNext;
   // When the chain ends, the search goes on from the bucket after the entry's own; a null
   // position means that the map is exhausted.
   for (size_t i = pAssoc->nHashValue % m_table.size() + 1; !pNext && i < m_table.size(); ++i)
      pNext = m_table[i];
   rNextPosition = ToPosition(pNext);
}

// Loading adds to what the map already holds, and a repeated key takes the later value.
void CMapStringToString::Serialize(CArchive& ar)
{
   if (ar.IsStoring())
   {
      ar.WriteCount(static_cast<DWORD>(m_nCount));
      CString strKey, strValue;
      for (POSITION pos = GetStartPosition(); pos;)
      {
         GetNextAssoc(pos, strKey, strValue);
         ar << strKey << strValue;
      }
      return;
   }
   // Pairs are set as they arrive, so a count larger than the data costs nothing.
   for (DWORD nCount = ar.ReadCount(); nCount > 0; --nCount)
   {
      CString strKey, strValue;
      ar >> strKey >> strValue;
      SetAt(strKey, strValue);
   }
}
