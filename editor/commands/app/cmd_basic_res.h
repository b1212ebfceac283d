// Resource ids of the wait, facing-change, jump, sound-effect and music command dialogs.
#pragma once

#define IDD_CMD_WAIT 207
#define IDD_CMD_PLAY_SOUND 228
#define IDD_CMD_PLAY_BGM 229
#define IDD_CMD_JUMP 243
#define IDD_CMD_CHANGE_FACING 263

// Controls shared by the command dialogs.
#define IDC_CMD_TIME 1113
#define IDC_CMD_TIME_SPIN 1114
#define IDC_CMD_TIME_CLONE 1115
#define IDC_CMD_TIME_CLONE_SPIN 1116
#define IDC_CMD_PARALLEL 1117
#define IDC_CMD_SOUND 1131
#define IDC_CMD_ANIME 1263
#define IDC_CMD_SILENT_OFFSCREEN 1435

#define IDC_FACING_MODE 1127
#define IDC_JUMP_TYPE 1178
#define IDC_JUMP_MAX_HEIGHT 1305
#define IDC_JUMP_MAX_HEIGHT_SPIN 1306
#define IDC_JUMP_MIN_HEIGHT 1307
#define IDC_JUMP_MIN_HEIGHT_SPIN 1308
#define IDC_JUMP_MAX_SPEED 1309
#define IDC_JUMP_MAX_SPEED_SPIN 1310
#define IDC_JUMP_MIN_SPEED 1311
#define IDC_JUMP_MIN_SPEED_SPIN 1312
#define IDC_BGM 11222
#define IDC_BGM_PLAY 1309
#define IDC_BGM_LOOP 1168
