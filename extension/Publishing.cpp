// Publish folders and asset files (being built).
#include "CQuillonExtension.h"

CString CQuillonExtension::GetPublishSubFolder(LPCTSTR) { return CString(); }
CString CQuillonExtension::PrepareImagesFolder(LPCTSTR, LPCTSTR) { return CString(); }
int CQuillonExtension::CopyFiles(LPCTSTR, LPCTSTR) { return 1; }
