// CDialogTemplate: copying a template, walking its header to the font, and writing the new font.
#include "CDialogTemplate.h"

#include "afxdll.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace
{
const WORD kExtendedSignature = 0xFFFF;
// Extended header up to the menu: version, signature, help id, extended style, style,
// item count, position and size; the plain header lacks the first three.
const size_t kExtendedHeaderSize = 26;
const size_t kExtendedStyleOffset = 12;
const size_t kPlainHeaderSize = 18;

// Reads the template header up to its items.
class CTemplateReader
{
public:
   CTemplateReader(const BYTE* pData, size_t nBytes) : m_pData(pData), m_nBytes(nBytes) {}

   // Finds where the font begins and where the items begin; FALSE for a malformed header.
   BOOL Read()
   {
      if (m_nBytes < kPlainHeaderSize)
         return FALSE;
      m_bExtended = Word(0) == 1 && Word(2) == kExtendedSignature;
      m_nStyleOffset = m_bExtended ? kExtendedStyleOffset : 0;
      m_nPos = m_bExtended ? kExtendedHeaderSize : kPlainHeaderSize;
      if (m_nPos > m_nBytes || !SkipNameOrOrdinal() || !SkipNameOrOrdinal() || !SkipString())
         return FALSE;
      m_nFontOffset = m_nPos;
      if ((Style() & DS_SETFONT) != 0)
      {
         m_nPos += m_bExtended ? 2 * sizeof(WORD) + 2 : sizeof(WORD);
         if (m_nPos > m_nBytes || !SkipString())
            return FALSE;
      }
      // A template without items may end before the padding.
      m_nItemsOffset = (m_nPos + 3) & ~static_cast<size_t>(3);
      return TRUE;
   }

   WORD Word(size_t nOffset) const
   {
      WORD w;
      std::memcpy(&w, m_pData + nOffset, sizeof(w));
      return w;
   }
   DWORD Style() const
   {
      DWORD dw;
      std::memcpy(&dw, m_pData + m_nStyleOffset, sizeof(dw));
      return dw;
   }

   BOOL m_bExtended = FALSE;
   size_t m_nStyleOffset = 0;
   size_t m_nFontOffset = 0;
   size_t m_nItemsOffset = 0;

private:
   BOOL SkipNameOrOrdinal()
   {
      if (m_nPos + sizeof(WORD) > m_nBytes)
         return FALSE;
      if (Word(m_nPos) != kExtendedSignature)
         return SkipString();
      m_nPos += 2 * sizeof(WORD);
      return m_nPos <= m_nBytes;
   }
   BOOL SkipString()
   {
      for (;;)
      {
         if (m_nPos + sizeof(WORD) > m_nBytes)
            return FALSE;
         const WORD ch = Word(m_nPos);
         m_nPos += sizeof(WORD);
         if (ch == 0)
            return TRUE;
      }
   }

   const BYTE* m_pData;
   size_t m_nBytes;
   size_t m_nPos = 0;
};

void AppendBytes(std::string& s, const void* p, size_t n)
{
   s.append(static_cast<const char*>(p), n);
}
}  // namespace

BOOL CDialogTemplate::Load(LPCTSTR lpszTemplateName)
{
   HINSTANCE hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
   HRSRC hResource = ::FindResourceW(hInstance, lpszTemplateName, RT_DIALOG);
   HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
   const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
   if (pData == nullptr)
      return FALSE;
   m_nBytes = ::SizeofResource(hInstance, hResource);
   m_data.assign((m_nBytes + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
   std::memcpy(m_data.data(), pData, m_nBytes);
   return TRUE;
}

BOOL CDialogTemplate::SetFont(LPCTSTR lpszFaceName, WORD nPointSize)
{
   const BYTE* pOld = reinterpret_cast<const BYTE*>(m_data.data());
   CTemplateReader reader(pOld, m_nBytes);
   if (m_data.empty() || !reader.Read())
      return FALSE;
   const BOOL bHadFont = (reader.Style() & DS_SETFONT) != 0;

   std::string strNew(reinterpret_cast<const char*>(pOld), reader.m_nFontOffset);
   const DWORD dwStyle = reader.Style() | DS_SETFONT;
   std::memcpy(&strNew[reader.m_nStyleOffset], &dwStyle, sizeof(dwStyle));
   AppendBytes(strNew, &nPointSize, sizeof(nPointSize));
   if (reader.m_bExtended)
   {
      // Weight, italics and character set stay as the template had them.
      const WORD nWeight = bHadFont ? reader.Word(reader.m_nFontOffset + sizeof(WORD)) : FW_NORMAL;
      const BYTE italicAndCharSet[2] = { bHadFont ? pOld[reader.m_nFontOffset + 4] : BYTE(0),
                                         bHadFont ? pOld[reader.m_nFontOffset + 5] : BYTE(DEFAULT_CHARSET) };
      AppendBytes(strNew, &nWeight, sizeof(nWeight));
      AppendBytes(strNew, italicAndCharSet, sizeof(italicAndCharSet));
   }
   AppendBytes(strNew, lpszFaceName, (std::wcslen(lpszFaceName) + 1) * sizeof(WCHAR));
   // The items keep their alignment because they move by whole DWORDs.
   strNew.resize((strNew.size() + 3) & ~static_cast<size_t>(3), '\0');
   if (reader.m_nItemsOffset < m_nBytes)
      AppendBytes(strNew, pOld + reader.m_nItemsOffset, m_nBytes - reader.m_nItemsOffset);

   m_nBytes = strNew.size();
   m_data.assign((m_nBytes + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
   std::memcpy(m_data.data(), strNew.data(), m_nBytes);
   return TRUE;
}

LPCDLGTEMPLATEW CDialogTemplate::GetTemplate() const
{
   return m_data.empty() ? nullptr : reinterpret_cast<LPCDLGTEMPLATEW>(m_data.data());
}
