// CStringArray: an ordered, growable list of CString.
#pragma once

#include "CString.h"

#include <vector>

// Holds an ordered list of CString in one std::vector and lets callers reach it through int
// indexes. The array does not check indexes itself, so callers keep them from 0 to
// GetUpperBound(). Calls that grow the list may move its elements, which ends references taken
// earlier from GetAt or ElementAt.
class CArchive;

class CStringArray
{
public:
   int GetSize() const { return static_cast<int>(m_arr.size()); }
   int GetCount() const { return GetSize(); }
   // An empty array gives -1, so a loop that runs up to and including this bound does nothing.
   int GetUpperBound() const { return GetSize() - 1; }
   BOOL IsEmpty() const { return m_arr.empty(); }

   const CString& GetAt(int nIndex) const { return m_arr[static_cast<size_t>(nIndex)]; }
   CString& ElementAt(int nIndex) { return m_arr[static_cast<size_t>(nIndex)]; }
   void SetAt(int nIndex, const CString& str) { ElementAt(nIndex) = str; }
   const CString& operator[](int nIndex) const { return GetAt(nIndex); }
   CString& operator[](int nIndex) { return ElementAt(nIndex); }

   int Add(const CString& str)
   {
      m_arr.push_back(str);
      return GetUpperBound();
   }
   // A negative size empties the array; growing adds empty texts at the end.
   void SetSize(int nNewSize) { m_arr.resize(static_cast<size_t>(nNewSize < 0 ? 0 : nNewSize)); }
   void InsertAt(int nIndex, const CString& str) { m_arr.insert(m_arr.begin() + nIndex, str); }
   void RemoveAt(int nIndex, int nCount = 1) { m_arr.erase(m_arr.begin() + nIndex, m_arr.begin() + nIndex + nCount); }
   void RemoveAll() { m_arr.clear(); }
   void Copy(const CStringArray& src) { m_arr = src.m_arr; }
   void Reserve(int nCount) { m_arr.reserve(static_cast<size_t>(nCount)); }

   // Stored as MFC writes it: a count, then every element as a text.
   void Serialize(CArchive& ar);

private:
   std::vector<CString> m_arr;
};
