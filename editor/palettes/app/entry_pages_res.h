// Resource identifiers of the entry editors' pages (entry_pages.rc). The pages of the three
// frames share the ids of the controls they have in common. Only #define lines: windres reads it.
#pragma once

#define IDD_BLOCK_DATA 137

// Shared by the pages: stepping, the entry number, the inheritance source and the appearance
// conditions.
#define IDC_EP_NAME 1002
#define IDC_EP_PREV 1021
#define IDC_EP_NEXT 1022
#define IDC_EP_ENTRY_NO 1023
#define IDC_EP_INHERIT0 1024
#define IDC_EP_COND_INSERT 1041
#define IDC_EP_COND_EDIT 1042
#define IDC_EP_COND_DELETE 1043
#define IDC_EP_COND_LIST 1044
#define IDC_EP_COND_ONCE 1051
#define IDC_EP_COND_JUDGE 1255
#define IDC_EP_SOURCE_KIND 1268
#define IDC_EP_SOURCE_ENTRY 1269

// The block page (137). Its 継承 boxes are IDC_EP_INHERIT0 + group (0-10).
#define IDC_BP_GRAPHIC 1036
#define IDC_BP_GRAPHIC_SPIN 1037
#define IDC_BP_FRAME 1038
#define IDC_BP_FRAME_SPIN 1039
#define IDC_BP_MARK_SPIN 1047
#define IDC_BP_PREVIEW_TOP 1060
#define IDC_BP_PREVIEW 1070
#define IDC_BP_ACTION_X_SPIN 1087
#define IDC_BP_ACTION_X 1130
#define IDC_BP_FRONT 1181
#define IDC_BP_SUMMON_PROOF 1182
#define IDC_BP_GRAPHIC_KIND 1254
#define IDC_BP_TRANSPARENT 1258
#define IDC_BP_BLOCK_TYPE 1259
#define IDC_BP_MARK_MODE 1260
#define IDC_BP_IGNORE_FACTION 1262
#define IDC_BP_ACTION 1263
#define IDC_BP_ITEM_KIND 1270
#define IDC_BP_MARK_LIST 1445
#define IDC_BP_GRAPHIC_LIST 1446
#define IDC_BP_MARK 11040
#define IDC_BP_ITEM_ENTRY 12640
