// Identifiers of the templates whose font the CDialogTemplate tests replace.
#pragma once

#define IDD_TEMPLATE_EXTENDED 300
#define IDD_TEMPLATE_PLAIN 301
#define IDD_TEMPLATE_NO_FONT 302
#define IDC_TEMPLATE_EDIT 3001
#define IDC_TEMPLATE_BUTTON 3002
