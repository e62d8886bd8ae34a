// The system libraries that only windows need, loaded when the first window asks for them.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

// Loading the common controls starts Wine's desktop process and costs a program that makes
// no window (the host asking for page text) more than the rest of its start. So the module
// imports none of these libraries; each function below loads its library on first use and
// answers as the system function of that name, or as a failed call when the library or
// function cannot be found.

// Registers the common controls' window classes; called before any window is made.
void AfxInitCommonControls();
INT_PTR AfxPropertySheet(LPCPROPSHEETHEADERW pHeader);
BOOL AfxChooseColor(LPCHOOSECOLORW pChooseColor);
BOOL AfxGetOpenFileName(LPOPENFILENAMEW pOpenFileName);
BOOL AfxGetSaveFileName(LPOPENFILENAMEW pOpenFileName);
HINSTANCE AfxShellExecute(HWND hWnd, LPCWSTR pszVerb, LPCWSTR pszFile, LPCWSTR pszParameters, LPCWSTR pszDirectory,
   int nShowCmd);
