// CArrayRegions: the data arrays side by side in the script, each where it is going to end up.
#include "DataArrayText.h"

#include <cassert>
#include <climits>
#include <iterator>
#include <stdexcept>
#include <string>

namespace
{
// A plan gives each array this share more than the rest of the source is expected to need,
// and a few units besides. The share is small: a room that stays unused when the source has
// been written makes the text reach that far past its end, and the last array's writes there
// fall on fresh pages.
const double kRoomMargin = 1.0 / 32;
const int kMinRoom = 1024;
// Rooms are planned again once they hold more than their arrays are expected to need by
// this share of what the arrays hold and by half of what the last one is expected to add:
// a plan moves every array after the first whose room changes, and the share keeps the
// pages the last array writes past the text's end few.
const double kSpareRoomShare = 1.0 / 64;
// Blanks the text is lengthened with before arrays move into it: copied in blocks, which is
// many times faster than the library's filling of a wide text unit by unit.
const TCHAR kBlanks[4096] = {};
}  // namespace

CArrayRegions::CArrayRegions(CString& strText, size_t nArrays)
   : m_strText(strText), m_arrRegions(nArrays, CRegion{strText.GetLength(), 0})
{
}

void CArrayRegions::Append(size_t nArray, LPCTSTR pch, int nLength)
{
   CRegion& region = m_arrRegions[nArray];
   if (IsLast(nArray))
   {
      m_strText.Append(pch, nLength);
      region.nLength += nLength;
      return;
   }
   if (GetRoom(nArray) < nLength)
      Plan(nArray, nLength);
   std::char_traits<TCHAR>::copy(m_strText.GetBuffer(0) + region.nStart + region.nLength, pch,
      static_cast<size_t>(nLength));
   region.nLength += nLength;
}

void CArrayRegions::OnProgress(ULONGLONG nDone, ULONGLONG nTotal)
{
   const bool bFirst = m_nDone == 0;
   m_nDone = nDone;
   m_nTotal = nTotal;
   if (m_arrRegions.size() < 2 || nDone == 0)
      return;
   const double dSpareRoom = GetSpareRoom();
   if (bFirst || (dSpareRoom > static_cast<double>(GetLength()) * kSpareRoomShare && 2 * dSpareRoom > GetExpectedRest(m_arrRegions.size() - 1)))
      Plan(m_arrRegions.size(), 0);
}

double CArrayRegions::GetExpectedLength(ULONGLONG nDone, ULONGLONG nTotal) const
{
   const double dLength = static_cast<double>(GetLength());
   return nDone == 0 ? dLength : dLength * static_cast<double>(nTotal) / static_cast<double>(nDone);
}

void CArrayRegions::Join(const std::vector<CString>& arrAfter)
{
   assert(arrAfter.size() == m_arrRegions.size() && "one text after each array");
   std::vector<int> arrStarts;
   int nStart = m_arrRegions[0].nStart;
   for (size_t i = 0; i < m_arrRegions.size(); ++i)
   {
      arrStarts.push_back(nStart);
      nStart += m_arrRegions[i].nLength + (IsLast(i) ? 0 : arrAfter[i].GetLength());
   }
   MoveTo(arrStarts);
   for (size_t i = 0; i + 1 < m_arrRegions.size(); ++i)
   {
      const CRegion& region = m_arrRegions[i];
      std::char_traits<TCHAR>::copy(m_strText.GetBuffer(0) + region.nStart + region.nLength, arrAfter[i],
         static_cast<size_t>(arrAfter[i].GetLength()));
   }
   m_strText += arrAfter.back();
}

void CArrayRegions::Drop()
{
   const int nStart = m_arrRegions[0].nStart;
   // A copy of the start, so that the memory of a large text is given back at once.
   m_strText = m_strText.Left(nStart);
   for (CRegion& region : m_arrRegions)
      region = {nStart, 0};
}

long long CArrayRegions::GetLength() const
{
   long long nLength = 0;
   for (const CRegion& region : m_arrRegions)
      nLength += region.nLength;
   return nLength;
}

int CArrayRegions::GetRoom(size_t nArray) const
{
   const CRegion& region = m_arrRegions[nArray];
   return m_arrRegions[nArray + 1].nStart - region.nStart - region.nLength;
}

// As much again as the array holds while the share of the source written is not known.
double CArrayRegions::GetExpectedRest(size_t nArray) const
{
   const double dLength = m_arrRegions[nArray].nLength;
   if (m_nDone == 0)
      return dLength;
   if (m_nDone >= m_nTotal)
      return 0;
   return dLength * static_cast<double>(m_nTotal - m_nDone) / static_cast<double>(m_nDone);
}

double CArrayRegions::GetSpareRoom() const
{
   double dSpare = 0;
   for (size_t i = 0; i + 1 < m_arrRegions.size(); ++i)
      dSpare += GetRoom(i) - GetExpectedRest(i);
   return dSpare;
}

void CArrayRegions::Plan(size_t nArray, int nNeeded)
{
   std::vector<int> arrStarts;
   double dStart = m_arrRegions[0].nStart;
   for (size_t i = 0; i < m_arrRegions.size(); ++i)
   {
      arrStarts.push_back(static_cast<int>(dStart));
      dStart += m_arrRegions[i].nLength + (i == nArray ? nNeeded : 0);
      if (!IsLast(i))
         dStart += GetExpectedRest(i) * (1 + kRoomMargin) + kMinRoom;
      if (dStart >= INT_MAX)
         throw std::length_error("the data arrays outgrow the largest text");
   }
   MoveTo(arrStarts);
}

// A stretch moving down overwrites none that has yet to move when the lower ones move
// first, and one moving up none when the higher ones move first.
void CArrayRegions::MoveTo(const std::vector<int>& arrStarts)
{
   const int nEnd = arrStarts.back() + m_arrRegions.back().nLength;
   for (int nLength = m_strText.GetLength(); nLength < nEnd; nLength = m_strText.GetLength())
      m_strText.Append(kBlanks, std::min(nEnd - nLength, static_cast<int>(std::size(kBlanks))));
   const LPTSTR pText = m_strText.GetBuffer(0);
   auto move = [&](size_t i)
   {
      CRegion& region = m_arrRegions[i];
      std::char_traits<TCHAR>::move(pText + arrStarts[i], pText + region.nStart, static_cast<size_t>(region.nLength));
      region.nStart = arrStarts[i];
   };
   for (size_t i = 0; i < m_arrRegions.size(); ++i)
   {
      if (arrStarts[i] < m_arrRegions[i].nStart)
         move(i);
   }
   for (size_t i = m_arrRegions.size(); i-- > 0;)
   {
      if (arrStarts[i] > m_arrRegions[i].nStart)
         move(i);
   }
   m_strText.ReleaseBuffer(nEnd);
}
