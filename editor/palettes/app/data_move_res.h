// Resource identifiers of the palette data-move dialog (data_move.rc). Only #define lines:
// windres reads it too.
#pragma once

#define IDD_DATA_MOVE 138
#define IDC_DM_FIRST 1038
#define IDC_DM_FIRST_SPIN 1039
#define IDC_DM_LAST 1004
#define IDC_DM_LAST_SPIN 1012
#define IDC_DM_TARGET 1005
#define IDC_DM_TARGET_SPIN 1013
#define IDC_DM_MODE 1040
#define IDC_DM_OK 1000
#define IDC_DM_CANCEL 1001
