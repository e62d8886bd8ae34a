// Identifiers of the window tests' dialog templates and their controls.
#pragma once

#define IDD_EXCHANGE 100
#define IDC_NUMBER 1001
#define IDC_NAME 1002
#define IDC_INDEX 1003
#define IDC_CHOICE 1004
#define IDC_THROW 1005

#define IDD_PAGE_NUMBER 200
#define IDD_PAGE_TEXT 201
#define IDC_PAGE_NUMBER 2001
#define IDC_PAGE_TEXT 2002
