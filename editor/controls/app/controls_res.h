// Resource ids of the editor's generic input dialogs.
#pragma once
#define IDD_INPUT_VALUE 101
#define IDD_INPUT_STRING 102
#define IDD_MESSAGE_POPUP 132
#define IDC_INPUT_OK 1000
#define IDC_INPUT_CANCEL 1001
#define IDC_INPUT_EDIT 1003
#define IDC_INPUT_SPIN 1011
#define IDC_POPUP_TEXT 1017
#define IDC_INPUT_FRAME 1075
