// A field of a record as the data arrays take it: where it lies in the record, and the
// label or value it holds once quotes and padding around it are dropped.
#pragma once

#include "TextScan.h"

#include "afx/core/CString.h"

// A stretch of text that lives elsewhere: UTF-16 units, or ASCII bytes.
template <typename TChar>
struct CSpan
{
   const TChar* pch;
   const TChar* pEnd;

   int Length() const { return static_cast<int>(pEnd - pch); }
};

using CTextSpan = CSpan<TCHAR>;
using CByteSpan = CSpan<char>;

// Quote characters that a field may be wrapped in, any number of them.
template <typename TChar>
bool IsFieldQuote(TChar ch)
{
   return ch == '\'' || ch == '"';
}

template <typename TChar>
CSpan<TChar> StripQuotes(CSpan<TChar> field)
{
   while (field.pEnd > field.pch && IsFieldQuote(field.pEnd[-1]))
      --field.pEnd;
   while (field.pch < field.pEnd && IsFieldQuote(*field.pch))
      ++field.pch;
   return field;
}

template <typename TChar>
CSpan<TChar> TrimSpace(CSpan<TChar> field)
{
   TextScan::TrimSpace(field.pch, field.pEnd);
   return field;
}

template <typename TChar>
bool IsPlainEnd(TChar ch)
{
   const TCHAR chUnit = TextScan::Unit(ch);
   return chUnit > ' ' && !IsFieldQuote(chUnit) && !CString::IsSpace(chUnit);
}

// White space around a value, inside or outside its quotes, means nothing to the script,
// so a padded number stays a number. Most values have nothing around them at all.
template <typename TChar>
CSpan<TChar> ValueSpan(CSpan<TChar> field)
{
   if (field.pch != field.pEnd && IsPlainEnd(*field.pch) && IsPlainEnd(field.pEnd[-1]))
      return field;
   return TrimSpace(StripQuotes(TrimSpace(field)));
}
