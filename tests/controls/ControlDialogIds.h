// Identifiers of the control tests' dialog template and its controls.
#pragma once

#define IDD_CONTROLS 300
#define IDC_PICKER_WIDE 3001
#define IDC_PICKER_NARROW 3002
#define IDC_PLAIN 3003
#define IDC_FONTS 3004
