// Resource identifiers of the dialog of the command コードの実行 (cmd_code.rc). Only #define
// lines: windres reads it too.
#pragma once

#define IDD_CMD_RUN_CODE 252
#define IDC_CODE_TEXT 1377
#define IDC_CODE_COMMON_VAR 1045
#define IDC_CODE_COMMON_RENAME 1378
#define IDC_CODE_STAGE_VAR 1049
#define IDC_CODE_STAGE_RENAME 1051
