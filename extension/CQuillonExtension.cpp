// CQuillonExtension: construction, defaults and the operations that need no subsystem.
#include "CQuillonExtension.h"

#include "DataSources.h"
#include "SlotGuard.h"
#include "ValueText.h"

#include <new>

// The settings take their defaults as they are constructed; SetDefaults then records
// the font size under the breakpoint -1.
CQuillonExtension::CQuillonExtension() : m_rcBounds{0, 0, 0, 0}, m_mapBreakpoints(10)
{
   SetDefaults();
}

void* CQuillonExtension::Destroy(unsigned int nFlags)
{
   // Nothing derives from the chart object, so its own destructor is the whole one.
   this->CQuillonExtension::~CQuillonExtension();
   if (nFlags & 1)
      ::operator delete(this);
   return this;
}

void CQuillonExtension::SetDefaults()
{
   RestoreDefaults(*this);
   StoreBreakpointData();
}

void CQuillonExtension::StoreBreakpointData()
{
   m_mapBreakpoints.SetAt(IntToString(m_nBreakpoint), IntToString(m_nFontSize));
}

int CQuillonExtension::GetVersion()
{
   return 10;
}

void CQuillonExtension::Move(const RECT* pRect)
{
   if (pRect)
      m_rcBounds = *pRect;
}

int CQuillonExtension::UseDIV()
{
   return 1;
}

void CQuillonExtension::GetMinimumSize(int& nWidth, int& nHeight)
{
   nWidth = 100;
   nHeight = 100;
}

CString CQuillonExtension::GetBkColor()
{
   return CString();
}

CString CQuillonExtension::GetUniqueName()
{
   return CString();
}

void CQuillonExtension::SetID(int nID)
{
   m_nID = nID;
}

CString CQuillonExtension::GetURL(int)
{
   return CString();
}

void CQuillonExtension::SetURL(int, LPCTSTR)
{
}

int CQuillonExtension::GetAssetCount()
{
   const CDataSource* pSource = FindDataSource(m_nDataSource);
   return pSource != nullptr && pSource->bAssetFile ? 1 : 0;
}

CString CQuillonExtension::GetAssetFileName(int)
{
   return AnswerSafely([this] { return m_strFileName; });
}

void CQuillonExtension::SetAssetFileName(int, LPCTSTR pszFileName)
{
   AnswerSafely([this, pszFileName] { m_strFileName = pszFileName; });
}

void CQuillonExtension::SetPublishFolders(CStringArray& arrFolders)
{
   AnswerSafely([this, &arrFolders] { m_arrPublishFolders.Copy(arrFolders); });
}

void CQuillonExtension::IncludeFonts(CStringArray& arrFonts)
{
   AnswerSafely([this, &arrFonts] {
      for (int i = 0; i < arrFonts.GetSize(); ++i)
         if (arrFonts[i] == m_strFontFamily)
            return;
      arrFonts.Add(m_strFontFamily);
   });
}

int CQuillonExtension::GetDisplayMode()
{
   return m_nDisplayMode;
}

// Group A: no background image and nothing for the start of the page or body.
CString CQuillonExtension::GetBkImage() { return CString(); }
CString CQuillonExtension::GetStartofPageHTML() { return CString(); }
CString CQuillonExtension::GetBeginOfBodyHTML() { return CString(); }

// Group B: the unique name and the host's resource list are not used.
void CQuillonExtension::SetUniqueName(LPCTSTR) {}
void CQuillonExtension::IncludeResource(CStringArray&) {}

// Group C: the site's folders, structure and style sheet are not used.
void CQuillonExtension::SetRootFolder(LPCTSTR) {}
void CQuillonExtension::SetSharedFolder(LPCTSTR) {}
void CQuillonExtension::SetSiteStructure(LPCTSTR) {}
void CQuillonExtension::SetStyleSheet(LPCTSTR) {}

// Group D: no PNG fix and no URLs.
int CQuillonExtension::IncludePngFix() { return 0; }
int CQuillonExtension::GetURLCount() { return 0; }

// Group E: no theme and no document-ready script.
CString CQuillonExtension::GetTheme() { return CString(); }
CString CQuillonExtension::GetDocumentReadyScript() { return CString(); }
