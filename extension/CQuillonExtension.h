// CQuillonExtension: the chart object, its settings and the host's 39-slot operation table.
#pragma once

#include "ChartSettings.h"

#include "afx/core/CArchive.h"
#include "afx/core/CMapStringToString.h"

#if defined(_WIN32) && defined(CHARTJS_BUILDING_MODULE)
#define CHARTJS_API __declspec(dllexport)
#else
#define CHARTJS_API
#endif

// The virtual functions below are the host's operation table: their order is the
// slot order and must never change. There is no virtual destructor, because GCC
// gives one two table entries; slot 0 is the deleting destructor instead.
class CHARTJS_API CQuillonExtension : public CChartSettings
{
public:
   CQuillonExtension();

   // Slot 0: runs the destructor and, when bit 0 of nFlags is set, frees the object.
   virtual void* Destroy(unsigned int nFlags);
   virtual int GetVersion();                                       // 1
   virtual void Draw(HDC hDC, const RECT* pRect);                  // 2
   virtual void Properties(HWND hwndParent);                       // 3
   virtual CString GetHtml(LPCTSTR pszUnused);                     // 4
   virtual CString GetHeaderHtml();                                // 5
   virtual int CopyFiles(LPCTSTR pszPublishFolder, LPCTSTR pszUnused);  // 6
   virtual void Move(const RECT* pRect);                           // 7
   virtual void Serialize(CArchive& ar);                           // 8
   virtual int UseDIV();                                           // 9
   virtual void GetMinimumSize(int& nWidth, int& nHeight);         // 10
   virtual CString GetBkColor();                                   // 11
   virtual CString GetBkImage();                                   // 12 group A
   virtual CString GetUniqueName();                                // 13
   virtual void SetUniqueName(LPCTSTR pszName);                    // 14 group B
   virtual void SetRootFolder(LPCTSTR pszFolder);                  // 15 group C
   virtual void SetID(int nID);                                    // 16
   virtual int IncludePngFix();                                    // 17 group D
   virtual int GetURLCount();                                      // 18 group D
   virtual CString GetURL(int nIndex);                             // 19
   virtual void SetURL(int nIndex, LPCTSTR pszUrl);                // 20
   virtual CString GetStartofPageHTML();                           // 21 group A
   virtual int GetAssetCount();                                    // 22
   virtual CString GetAssetFileName(int nIndex);                   // 23
   virtual void SetAssetFileName(int nIndex, LPCTSTR pszFileName); // 24
   virtual CString GetTheme();                                     // 25 group E
   virtual void IncludeResource(CStringArray& arrResources);       // 26 group B
   virtual CString GetDocumentReadyScript();                       // 27 group E
   virtual void SetPublishFolders(CStringArray& arrFolders);       // 28
   virtual void SetSharedFolder(LPCTSTR pszFolder);                // 29 group C
   virtual void SetSiteStructure(LPCTSTR pszStructure);            // 30 group C
   virtual void SetStyleSheet(LPCTSTR pszStyleSheet);              // 31 group C
   virtual CString GetBeginOfBodyHTML();                           // 32 group A
   virtual CString GetEndOfBodyHTML();                             // 33
   virtual CString GetCSS();                                       // 34
   virtual void IncludeFonts(CStringArray& arrFonts);              // 35
   virtual int GetDisplayMode();                                   // 36
   virtual void LoadBreakpointData(int nBreakpoint, int nUnused);  // 37
   virtual CString GetBreakPointCSS(int nUnused1, int nUnused2, int nBreakpoint, int nUnused4);  // 38

   void SetDefaults();
   void StoreBreakpointData();
   // Whether the rule of some breakpoint the object keeps sets another pixel size than the
   // general font size it holds now.
   bool HasOtherBreakpointSizes() const;
   CString GetPublishSubFolder(LPCTSTR pszFileName);
   CString PrepareImagesFolder(LPCTSTR pszPublishFolder, LPCTSTR pszFileName);

   RECT m_rcBounds;
   CMapStringToString m_mapBreakpoints;

protected:
   // Only Destroy may end an object's life: the host frees it through slot 0.
   ~CQuillonExtension() = default;
};
