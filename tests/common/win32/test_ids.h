// Resource ids of the test dialogs.
#pragma once
// Dialog templates start at 101, the accelerator table is 201, controls start at 1001 and the
// accelerator command is 40001.
#define IDD_TEST 101
#define IDD_PAGE1 102
#define IDD_PAGE2 103
#define IDD_EMPTY 104
#define IDR_TESTACCEL 201
#define IDC_LABEL 1001
#define IDC_MULTI 1002
#define IDC_SINGLE 1003
#define IDC_CHECK 1004
#define IDC_BUTTON 1005
#define IDC_PICTURE 1006
#define IDC_OTHER 1007
#define IDC_HSCROLL 1008
#define IDC_VSCROLL 1009
#define IDC_PAGELABEL 1010
#define IDM_ACCEL 40001
