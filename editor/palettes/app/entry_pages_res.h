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

// The character basic page (140). Its 継承 boxes are IDC_EP_INHERIT0 + group (0-8).
#define IDD_CHARA_BASIC 140
#define IDC_CB_OFFSET_X 1040
#define IDC_CB_OFFSET_X_SPIN 1045
#define IDC_CB_STEP_X 1046
#define IDC_CB_STEP_X_SPIN 1047
#define IDC_CB_OFFSET_Y 1048
#define IDC_CB_OFFSET_Y_SPIN 1049
#define IDC_CB_STEP_Y 1050
#define IDC_CB_FACE_RIGHT 1052
#define IDC_CB_MIRROR_X 1053
#define IDC_CB_STEP_Y_SPIN 1054
#define IDC_CB_MIRROR_Y 1055
#define IDC_CB_PREVIEW 1060
#define IDC_CB_CONTROL 1256
#define IDC_CB_PLAYER_NO 1257
#define IDC_CB_CLONES 1259
#define IDC_CB_CLONES_SPIN 1260
#define IDC_CB_FACTION 1261
#define IDC_CB_FACTION_SPIN 1262
#define IDC_CB_CHARA_ID 1263
#define IDC_CB_CHARA_ID_SPIN 1264

// The character display page (200). Its 継承 boxes: IDC_EP_INHERIT0 + 0-11 for groups 9-20,
// then IDC_CD_INHERIT21 and IDC_CD_INHERIT22.
#define IDD_CHARA_DISPLAY 200
#define IDC_CD_GRAPHIC 1036
#define IDC_CD_GRAPHIC_SPIN 1037
#define IDC_CD_FRAME 1038
#define IDC_CD_FRAME_SPIN 1039
#define IDC_CD_INHERIT22 1041
#define IDC_CD_MARK_SPIN 1047
#define IDC_CD_FIXED_FACING 1059
#define IDC_CD_PREVIEW_TOP 1060
#define IDC_CD_SCROLL_SYNC 1061
#define IDC_CD_PREVIEW 1070
#define IDC_CD_DEATH_RUN 1179
#define IDC_CD_START_LOOP 1186
#define IDC_CD_GRAPHIC_KIND 1254
#define IDC_CD_Z 1256
#define IDC_CD_Z_SPIN 1257
#define IDC_CD_TRANSPARENT 1258
#define IDC_CD_MARK_MODE 1260
#define IDC_CD_INVINCIBLE 1261
#define IDC_CD_BLOCK 1262
#define IDC_CD_ANIME_SET 1263
#define IDC_CD_DEATH_EFFECT 1264
#define IDC_CD_FLYING 1265
#define IDC_CD_GIANT 1266
#define IDC_CD_SIGHT 1267
#define IDC_CD_SIGHT_RANGE 1268
#define IDC_CD_SIGHT_RANGE_SPIN 1269
#define IDC_CD_START_EFFECT 1270
#define IDC_CD_INV_EFFECT 1271
#define IDC_CD_MARK_LIST 1445
#define IDC_CD_GRAPHIC_LIST 1446
#define IDC_CD_START_RUN 1452
#define IDC_CD_MARK 11040
#define IDC_CD_INHERIT21 11036
