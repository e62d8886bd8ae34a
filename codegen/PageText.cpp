// The chart object's page text operations (being built: answer empty text meanwhile).
#include "extension/CQuillonExtension.h"

CString CQuillonExtension::GetHtml(LPCTSTR) { return CString(); }
CString CQuillonExtension::GetHeaderHtml() { return CString(); }
CString CQuillonExtension::GetCSS() { return CString(); }
CString CQuillonExtension::GetEndOfBodyHTML() { return CString(); }
