// A CSV record's quotes read as PHP's fgetcsv reads them: where it ends, its fields, lines whose quotes change nothing.
#pragma once

#include "CsvReader.h"

#include "afx/core/CString.h"
#include "afx/core/afxtypes.h"

#include <cstddef>
#include <utility>
#include <vector>

const TCHAR kCsvQuote = '"';

// Where a record stands, line by line, as fgetcsv reads it: whether a field holds quotes open
// at the end of a line, so that the record goes on with the next one.
class CRecordScan
{
public:
   explicit CRecordScan(TCHAR chSeparator) : m_chSeparator(chSeparator) {}

   // The units of one line of the record, without its line end; answers whether quotes are
   // open at its end.
   bool ReadLine(LPCTSTR p, LPCTSTR pEnd);
   // Whether a field of the record starts with a quote, after white space.
   bool HasQuotedField() const { return m_bQuotedField; }

private:
   // Whether the quote at pQuote opens a field, the scan being at p outside quotes.
   bool OpensField(LPCTSTR p, LPCTSTR pQuote) const;
   // Past the quoted text from p on: after its closing quote, or pEnd with the quotes open.
   LPCTSTR SkipQuoted(LPCTSTR pLine, LPCTSTR p, LPCTSTR pEnd);

   const TCHAR m_chSeparator;
   bool m_bInQuotes = false;
   // Before anything of the record: white space of any kind may stand before its first
   // field's quote, as the record loses it before it is read.
   bool m_bAtStart = true;
   bool m_bQuotedField = false;
};

// The end of the record from p on: the line end of its first line whose end no quotes hold,
// or pEnd.
LPCTSTR FindRecordEnd(LPCTSTR p, LPCTSTR pEnd, TCHAR chLineEnd, CRecordScan& scan);

// Tells whether the quotes of whole lines that end in LF, in ASCII or UTF-8, read as fgetcsv
// reads them just as the lines read without them: each quote opens a field at its start and
// the next one closes it at its end, and the text between holds neither a separator, a
// backslash nor a line end, and has no quote character or white space at its ends for the
// reading without quotes to take away. Such lines go on as lines, as fast as any.
class CSimpleQuotes
{
public:
   explicit CSimpleQuotes(TCHAR chSeparator);

   bool Hold(const char* p, const char* pEnd) const;

private:
   enum : BYTE
   {
      kEndsField = 1,   // the separator or a line end
      kBreaksText = 2,  // what a simple quoted text may not hold
      kBadEnd = 4,      // what it may not start or end with
   };

   bool Is(char ch, BYTE nKind) const { return (m_arrKinds[static_cast<BYTE>(ch)] & nKind) != 0; }
   bool EndsField(const char* pch, const char* pEnd) const;

   // A separator beyond ASCII is no byte, and a quote or backslash as the separator reads in
   // ways of its own: no quote is simple then.
   const bool m_bUsable;
   BYTE m_arrKinds[256] = {};
};

// The fields of a record that holds a quoted one, as fgetcsv gives them. The texts stay
// until the next record.
class CQuotedRecord
{
public:
   // A whole record, without the white space around it.
   void Read(LPCTSTR p, LPCTSTR pEnd, TCHAR chSeparator);
   const CCsvField* GetFields() const { return m_arrFields.data(); }
   int GetFieldCount() const { return static_cast<int>(m_arrFields.size()); }

private:
   // The quoted text from p on into m_arrText; answers the place after its closing quote.
   LPCTSTR CopyQuoted(LPCTSTR pRecord, LPCTSTR p, LPCTSTR pEnd);

   std::vector<TCHAR> m_arrText;
   // Where each field's text starts in m_arrText, and whether it was quoted.
   std::vector<std::pair<size_t, bool>> m_arrStarts;
   std::vector<CCsvField> m_arrFields;
};

