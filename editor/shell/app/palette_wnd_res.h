// Resource and command identifiers of the palette windows and the chara group window
// (palette_wnd.rc).
#pragma once

#define IDD_PALETTE_WND 103
#define IDR_PALETTE_MENU 168
#define IDR_PALETTE_ENTRY_MENU 179
#define IDD_GROUP_WND 271

#define IDC_PLT_STATUS 1
#define IDC_PLT_TOOLBAR 122
#define IDC_PLT_VIEW 1006
#define IDC_PLT_VSCROLL 1009

// Tool bar: the pen buttons and the right-click buttons.
#define IDM_PLT_PEN 40044
#define IDM_PLT_LINE 40045
#define IDM_PLT_RECT 40046
#define IDM_PLT_FILL 40047
#define IDM_PLT_PARAM 40087
#define IDM_PLT_RCLICK_EDIT 40139
#define IDM_PLT_RCLICK_MENU 40140

// Menu 168.
#define IDM_PLT_COUNT 40088
#define IDM_PLT_MOVE 40089

// Entry menu 179.
#define IDM_ENTRY_EDIT 40141
#define IDM_ENTRY_CUT 40142
#define IDM_ENTRY_COPY 40143
#define IDM_ENTRY_PASTE 40144
#define IDM_ENTRY_DELETE 40145
#define IDM_ENTRY_INSERT_NEW 40146
#define IDM_ENTRY_INSERT_COPIED 40147
#define IDM_ENTRY_APPEND_COPIED 40151
#define IDM_ENTRY_APPEND_NEW 40152

// The group buttons of dialog 271: group 0, groups 1 .. 40 and groups 41 .. 59.
#define IDC_GROUP_0 1453
#define IDC_GROUP_1 1413
#define IDC_GROUP_41 1454
