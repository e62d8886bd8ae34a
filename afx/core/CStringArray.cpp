// CStringArray: its stored form, a count followed by the elements as texts.
#include "CStringArray.h"

#include "CArchive.h"

void CStringArray::Serialize(CArchive& ar)
{
   if (ar.IsStoring())
   {
      ar.WriteCount(static_cast<DWORD>(GetSize()));
      for (const CString& str : m_arr)
         ar << str;
      return;
   }
   // The elements are added as they are read, never sized up front from the count,
   // so that a count larger than the data raises end-of-file before it costs memory.
   // A read that fails part-way leaves the elements read until then.
   const DWORD nCount = ar.ReadCount();
   m_arr.clear();
   for (DWORD i = 0; i < nCount; ++i)
   {
      CString str;
      ar >> str;
      m_arr.push_back(std::move(str));
   }
}
