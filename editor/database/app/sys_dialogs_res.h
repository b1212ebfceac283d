// Resource identifiers of the system settings pages, the project options pages and the bitmap
// conversion tool (sys_dialogs.rc). The many bound controls are numbered in the pages' own
// tables. Only #define lines: windres reads it too.
#pragma once

#define IDD_SYS_PAGE1 248
#define IDD_SYS_PAGE2 277
#define IDD_SYS_PAGE3 249
#define IDD_SYS_PAGE4 250
#define IDD_SYS_PAGE5 251
#define IDD_SYS_PAGE6 272
#define IDD_PRJ_GENERAL 193
#define IDD_PRJ_INHERIT 146
#define IDD_BMP_CONVERT 188

// System page 1: the font and its preview.
#define IDC_SYS_FONT 1454
#define IDC_SYS_FONT_PREVIEW 1076
// System page 2: sharing the lives over the story.
#define IDC_SYS_SHARE_LIVES 1320
#define IDC_SYS_DEATH_TO_MAP 1356
#define IDC_SYS_LIVES_ON_MAP 1358

// Project options, general page.
#define IDC_PRJ_DEF_BLOCK 1430
#define IDC_PRJ_DEF_CHARA 1431
#define IDC_PRJ_DEF_ITEM 1432
#define IDC_PRJ_MIGRATION 1436
#define IDC_PRJ_AUTO_GAME 1373
#define IDC_PRJ_GAME_PATH 1372
#define IDC_PRJ_GAME_BROWSE 1371

// Bitmap conversion tool.
#define IDC_BC_LIST 1328
#define IDC_BC_ADD 1008
#define IDC_BC_CLEAR 1009
#define IDC_BC_CONVERT 1007
#define IDC_BC_USE_TRANS 1334
#define IDC_BC_TRANS 1329
#define IDC_BC_TRANS_SPIN 1330
#define IDC_BC_REPLACE_LINE 1338
#define IDC_BC_LINE_FROM 1339
#define IDC_BC_LINE_FROM_SPIN 1340
#define IDC_BC_LINE_TO 1341
#define IDC_BC_LINE_TO_SPIN 1342
#define IDC_BC_OVERWRITE 1331
#define IDC_BC_FOLDER 1332
#define IDC_BC_FOLDER_BROWSE 1333
#define IDC_BC_OK 1000
