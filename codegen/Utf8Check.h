// Whether bytes are UTF-8 text, told as they come, for a file that has no mark to say so.
#pragma once

#include "afx/core/afxtypes.h"

// Whether bytes are UTF-8 text: every sequence well formed, up to the first NUL, where the
// text ends, and one byte beyond ASCII at least. The bytes may come in pieces.
class CUtf8Check
{
public:
   void Add(const BYTE* p, const BYTE* pEnd);
   bool IsUtf8() const { return !m_bInvalid && m_nPending == 0 && m_bNonAscii; }
   bool IsDone() const { return m_bInvalid || m_bEnded; }

private:
   bool m_bInvalid = false;
   bool m_bEnded = false;
   bool m_bNonAscii = false;
   // Continuation bytes still to come, and the range the next one must lie in.
   int m_nPending = 0;
   BYTE m_nLow = 0x80;
   BYTE m_nHigh = 0xBF;
};

