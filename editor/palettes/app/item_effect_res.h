// The item effect page (203) and the item command palette (216).
// Only #define lines: the resource compiler reads this file too.
#pragma once

// The item effect page. Its 継承 boxes are IDC_EP_INHERIT0 + 0-4 for item groups 8-12.
#define IDD_ITEM_EFFECT 203
#define IDC_IE_GIANT 1266
#define IDC_IE_TAKE_MODE 1265
#define IDC_IE_SHOW_ON_TAKE 1177
#define IDC_IE_SOUND 1131
#define IDC_IE_CMD_LIST 1095
#define IDC_IE_CMD_INSERT 1068
#define IDC_IE_CMD_EDIT 1070
#define IDC_IE_CMD_DELETE 1069
#define IDC_IE_PREVIEW 1060

// The item command palette: kind k's button is 1266 + k (1267-1287); 1288-1298 and
// 1300-1312 never show.
#define IDD_ITEM_CMD_PALETTE 216

// The flow-change dialog of item command kind 1; its caption becomes the kind's name.
#define IDD_ITEM_FLOW_OP 217
#define IDC_IF_OP 1178
#define IDC_IF_ID 1096
#define IDC_IF_FLOWS 1179
#define IDC_IF_OK 1000
#define IDC_IF_CANCEL 1001
