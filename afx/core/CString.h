// CString: a UTF-16 text value with the operations MFC code relies on.
#pragma once

#include "afxtypes.h"

#include <cstdarg>
#include <string>

class CString
{
public:
   typedef std::basic_string<TCHAR> Storage;

   CString() = default;
   CString(const CString&) = default;
   CString(CString&&) noexcept = default;
   CString(LPCTSTR psz);
   CString(LPCTSTR pch, int nLength);
   explicit CString(TCHAR ch, int nRepeat = 1);
   ~CString() = default;

   CString& operator=(const CString&) = default;
   CString& operator=(CString&&) noexcept = default;
   CString& operator=(LPCTSTR psz);
   CString& operator=(TCHAR ch);

   int GetLength() const { return static_cast<int>(m_str.size()); }
   BOOL IsEmpty() const { return m_str.empty(); }
   void Empty() { m_str.clear(); }

   TCHAR GetAt(int nIndex) const { return m_str[static_cast<size_t>(nIndex)]; }
   TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
   void SetAt(int nIndex, TCHAR ch) { m_str[static_cast<size_t>(nIndex)] = ch; }

   operator LPCTSTR() const { return m_str.c_str(); }
   LPCTSTR GetString() const { return m_str.c_str(); }
   const Storage& Str() const { return m_str; }

   // The appends are inline: generated page text is built from many small pieces.
   CString& operator+=(const CString& str)
   {
      m_str += str.m_str;
      return *this;
   }
   CString& operator+=(LPCTSTR psz);
   CString& operator+=(TCHAR ch)
   {
      m_str += ch;
      return *this;
   }
   void Append(LPCTSTR pch, int nLength)
   {
      if (pch && nLength > 0)
         m_str.append(pch, static_cast<size_t>(nLength));
   }
   void Preallocate(int nLength);

   friend CString operator+(const CString& a, const CString& b);
   friend CString operator+(const CString& a, LPCTSTR b);
   friend CString operator+(LPCTSTR a, const CString& b);
   friend CString operator+(const CString& a, TCHAR b);
   friend CString operator+(TCHAR a, const CString& b);

   // Ordinal comparison of UTF-16 code units: <0, 0 or >0.
   int Compare(LPCTSTR psz) const;
   // Comparison that folds ASCII and Latin-1 letters to lower case first.
   int CompareNoCase(LPCTSTR psz) const;

   friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
   friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
   friend bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
   friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
   friend bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
   friend bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
   friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

   CString Mid(int nFirst) const;
   CString Mid(int nFirst, int nCount) const;
   CString Left(int nCount) const;
   CString Right(int nCount) const;

   CString& MakeUpper();
   CString& MakeLower();

   // White space is that of IsSpace below, the same on every build.
   CString& Trim();
   CString& TrimLeft();
   CString& TrimRight();
   CString& Trim(LPCTSTR pszTargets);
   CString& TrimLeft(LPCTSTR pszTargets);
   CString& TrimRight(LPCTSTR pszTargets);
   CString& TrimRight(TCHAR chTarget);

   int Replace(TCHAR chOld, TCHAR chNew);
   int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
   int Remove(TCHAR ch);
   int Insert(int nIndex, LPCTSTR psz);
   int Delete(int nIndex, int nCount = 1);

   int Find(TCHAR ch, int nStart = 0) const;
   int Find(LPCTSTR psz, int nStart = 0) const;
   int ReverseFind(TCHAR ch) const;
   int FindOneOf(LPCTSTR pszCharSet) const;

   // printf-style formatting: %d %i %u %x %X %o %c %s (a UTF-16 text) %S (a narrow
   // text) %f %e %g and %%, with flags, width, precision and length modifiers.
   void Format(LPCTSTR pszFormat, ...);
   void FormatV(LPCTSTR pszFormat, va_list args);
   void AppendFormat(LPCTSTR pszFormat, ...);

   LPTSTR GetBuffer(int nMinBufLength);
   LPTSTR GetBufferSetLength(int nNewLength);
   void ReleaseBuffer(int nNewLength = -1);

   static bool IsSpace(TCHAR ch)
   {
      if (ch <= 0x20)
         return ch == 0x20 || (ch >= 0x09 && ch <= 0x0D);
      return ch >= 0x85 && IsSpaceBeyondAscii(ch);
   }
   static int StringLength(LPCTSTR psz);

private:
   static bool IsSpaceBeyondAscii(TCHAR ch);

   Storage m_str;
};
