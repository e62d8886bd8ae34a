// CMapStringToString: a hash map from text keys to text values, iterated by POSITION.
#pragma once

#include "CString.h"

#include <memory>
#include <vector>

class CArchive;

class CMapStringToString
{
public:
   // Entries are allocated nBlockSize at a time and recycled when removed.
   explicit CMapStringToString(int nBlockSize = 10);
   CMapStringToString(const CMapStringToString&) = delete;
   CMapStringToString& operator=(const CMapStringToString&) = delete;
   ~CMapStringToString() = default;

   int GetCount() const { return m_nCount; }
   int GetSize() const { return m_nCount; }
   BOOL IsEmpty() const { return m_nCount == 0; }

   BOOL Lookup(LPCTSTR pszKey, CString& rValue) const;
   // The value stored under the key, added empty when there is none.
   CString& operator[](LPCTSTR pszKey);
   void SetAt(LPCTSTR pszKey, LPCTSTR pszValue) { (*this)[pszKey] = pszValue; }
   BOOL RemoveKey(LPCTSTR pszKey);
   void RemoveAll();

   // Iteration in no particular order; the map must not change meanwhile.
   POSITION GetStartPosition() const;
   void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

   // Stored as MFC writes it: a count, then key and value of every pair as texts.
   void Serialize(CArchive& ar);

private:
   struct CAssoc
   {
      CAssoc* pNext = nullptr;
      UINT nHashValue = 0;
      CString key;
      CString value;
   };

   static UINT HashKey(LPCTSTR pszKey);
   CAssoc* GetAssocAt(LPCTSTR pszKey, UINT nHashValue) const;
   CAssoc* NewAssoc();
   void FreeAssoc(CAssoc* pAssoc);
   void GrowHashTable();

   std::vector<CAssoc*> m_table;
   std::vector<std::unique_ptr<CAssoc[]>> m_blocks;
   CAssoc* m_pFreeList = nullptr;
   int m_nCount = 0;
   int m_nBlockSize;
};
