// Resource ids of the dialogs of the message, status, state, item, graphic, animation, effect,
// picture, screen-colour and background commands (cmd_more.rc). Only #define lines: windres
// reads it too. The control ids are the dialogs' own (editor/commands/cmd_*.h).
#pragma once

#define IDD_CMD_MESSAGE 239
#define IDD_CMD_STATUS_OP 215
#define IDD_CMD_STATUS_OP2 266
#define IDD_CMD_GET_ITEM 268
#define IDD_CMD_PLAY_ANIME 227
#define IDD_CMD_CHANGE_ANIMESET 230
#define IDD_CMD_CHANGE_GRAPHIC 232
#define IDD_CMD_PLAY_CHARA_EFFECT 213
#define IDD_CMD_PLAY_SCR_EFFECT 231
#define IDD_CMD_SHOW_PICTURE 233
#define IDD_CMD_PLAY_EFFECT 234
#define IDD_CMD_SCREEN_COLOR 238
#define IDD_CMD_CHANGE_BG 240
