// The dialog templates that the editor's code opens, by id. editor.rc carries each one, which a
// test checks on editor.exe itself: a dialog the code opens belongs in kEditorDialogs.
#pragma once
#include "editor/commands/app/cmd_shot_res.h"
#include "editor/commands/app/cmd_more_res.h"
#include "editor/commands/app/cmd_basic_res.h"
#include "editor/commands/app/cmd_flow_res.h"
#include "editor/commands/app/cmd_move_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/commands/app/key_cond_res.h"
#include "editor/commands/app/cond_res.h"
#include "editor/commands/app/cmd_code_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/core/app/graphic_list_res.h"
#include "editor/palettes/app/entry_pages_res.h"
#include "editor/palettes/app/item_effect_res.h"
#include "editor/database/app/sys_dialogs_res.h"
#include "editor/palettes/app/data_move_res.h"
#include "editor/database/app/database_res.h"
#include "editor/database/app/world_map_res.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"

// The ids are grouped by the part of the editor that opens them: the stage, palette and group
// windows with the stage settings, the entry editors' pages, the item editor's effect pages, the
// system and project pages, the database pages, the graphic list and data move, the key and
// condition dialogs, the world map, and the command dialogs. The array's length follows from its
// entries, so a new dialog needs only its id added here.
constexpr int kEditorDialogs[] = {
    IDD_STAGE_WND,   IDD_PALETTE_WND, IDD_GROUP_WND,    IDD_NEW_STAGE,   IDD_STAGE_BASIC,  IDD_STAGE_ADV,
    IDD_STAGE_ADV2,  IDD_BACKGROUND,  IDD_STAGE_OPTION, IDD_INPUT_VALUE, IDD_INPUT_STRING, IDD_MESSAGE_POPUP,
    IDD_BLOCK_DATA,  IDD_CHARA_BASIC, IDD_CHARA_DISPLAY, IDD_CHARA_ABILITY, IDD_ITEM_BASIC,
    IDD_CMD_PALETTE,
    IDD_ITEM_EFFECT, IDD_ITEM_CMD_PALETTE, IDD_ITEM_FLOW_OP,
    IDD_FLOW_PAGE,
    IDD_SYS_PAGE1,   IDD_SYS_PAGE2,   IDD_SYS_PAGE3,    IDD_SYS_PAGE4,   IDD_SYS_PAGE5,    IDD_SYS_PAGE6,
    IDD_PRJ_GENERAL, IDD_PRJ_INHERIT, IDD_BMP_CONVERT,
    IDD_DB_ANIMESET, IDD_DB_ANIME, IDD_DB_BMPCHARA, IDD_DB_SWORDTYPE, IDD_DB_EFFECT, IDD_DB_CHARAEFFECT,
    IDD_DB_SCREFFECT, IDD_DB_PICTURE, IDD_DB_SOUND, IDD_DB_BGM, IDD_DB_ANIMEPATTERN, IDD_DB_SWORDPOS,
    IDD_DB_EFFECTFRAME,
    IDD_GRAPHIC_LIST, IDD_DATA_MOVE,
    IDD_KEY_COND,
    IDD_COND_PALETTE, IDD_COND_COMMON_VAR, IDD_COND_STAGE_VAR, IDD_COND_CHARA_VAR,
    IDD_COND_DISTANCE, IDD_COND_STATUS, IDD_COND_STATUS2, IDD_COND_STATUS3,
    IDD_WORLD_MAP,   IDD_WORLD_SETTING, IDD_MAP_CHIP_PLT, IDD_EVENT_PLT, IDD_WORLD_EVENT,
    IDD_CMD_SHOT, IDD_CMD_SWORD, IDD_CMD_SUMMON_BLOCK, IDD_CMD_SUMMON_CHARA, IDD_CMD_SUMMON_ITEM,
    IDD_CMD_MESSAGE, IDD_CMD_STATUS_OP, IDD_CMD_STATUS_OP2, IDD_CMD_GET_ITEM,
    IDD_CMD_CHANGE_GRAPHIC, IDD_CMD_CHANGE_ANIMESET, IDD_CMD_PLAY_ANIME,
    IDD_CMD_PLAY_EFFECT, IDD_CMD_PLAY_CHARA_EFFECT, IDD_CMD_PLAY_SCR_EFFECT, IDD_CMD_SHOW_PICTURE,
    IDD_CMD_SCREEN_COLOR, IDD_CMD_CHANGE_BG,
    IDD_CMD_RUN_CODE,
    IDD_CMD_WAIT,    IDD_CMD_CHANGE_FACING, IDD_CMD_JUMP, IDD_CMD_PLAY_SOUND, IDD_CMD_PLAY_BGM,
    IDD_CMD_FLOW_OP, IDD_CMD_STAGE_CLEAR, IDD_CMD_GAME_WAIT, IDD_CMD_WARP, IDD_CMD_SET_TARGET,
    IDD_CMD_LINEAR_MOVE, IDD_CMD_GROUND_TURN_MOVE, IDD_CMD_CIRCLE_MOVE, IDD_CMD_CHARGE_MOVE, IDD_CMD_HOMING_MOVE,
    IDD_CMD_OFFSCREEN_AVOID_MOVE, IDD_CMD_DISABLE_MOVE,
};
