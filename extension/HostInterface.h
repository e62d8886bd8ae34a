// What the host sees of the module: the five exports and the chart object's operation table.
#pragma once

#include "CQuillonExtension.h"

// The operation table of every chart object has exactly this many slots (0 to 38).
constexpr int kOperationSlotCount = 39;

// Every export is a C function under its own name, exported from the module.
#define CHARTJS_EXPORT extern "C" CHARTJS_API

typedef CQuillonExtension* (*PFN_CREATEEXTENSIONOBJECT)();
typedef void (*PFN_DELETEEXTENSIONOBJECT)(CQuillonExtension* pObject);
typedef HBITMAP (*PFN_GETTOOLBARBITMAP)();
typedef int (*PFN_GETTOOLBARTEXT)(LPTSTR pszBuffer, int nMaxLength);
typedef int (*PFN_GETDESCRIPTION)(LPTSTR pszBuffer, int nMaxLength);

#define CHARTJS_EXPORT_CREATE "CreateExtensionObject"
#define CHARTJS_EXPORT_DELETE "DeleteExtensionObject"
#define CHARTJS_EXPORT_BITMAP "GetToolbarBitmap"
#define CHARTJS_EXPORT_TEXT "GetToolbarText"
#define CHARTJS_EXPORT_DESCRIPTION "GetDescription"

// The page texts name the chart by this placeholder, which the host replaces by the chart's
// identifier as it builds the page.
constexpr TCHAR kIdPlaceholder[] = _T("$ID$");

// Resource identifier of the toolbar picture.
constexpr int IDB_TOOLBAR = 31363;
