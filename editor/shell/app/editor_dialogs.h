// The dialog templates that the editor's code opens, by id. editor.rc carries each one, which a
// test checks on editor.exe itself: a dialog the code opens belongs in kEditorDialogs.
#pragma once
#include "editor/commands/app/commands_res.h"
#include "editor/commands/app/key_cond_res.h"
#include "editor/commands/app/cond_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/palettes/app/entry_pages_res.h"
#include "editor/database/app/sys_dialogs_res.h"
#include "editor/palettes/app/data_move_res.h"
#include "editor/palettes/app/graphic_list_res.h"
#include "editor/database/app/database_res.h"
#include "editor/database/app/world_map_res.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"

constexpr int kEditorDialogs[] = {
    IDD_STAGE_WND,   IDD_PALETTE_WND, IDD_GROUP_WND,    IDD_NEW_STAGE,   IDD_STAGE_BASIC,  IDD_STAGE_ADV,
    IDD_STAGE_ADV2,  IDD_BACKGROUND,  IDD_STAGE_OPTION, IDD_INPUT_VALUE, IDD_INPUT_STRING, IDD_MESSAGE_POPUP,
    IDD_BLOCK_DATA,  IDD_CHARA_BASIC, IDD_CHARA_DISPLAY, IDD_CHARA_ABILITY, IDD_ITEM_BASIC,
    IDD_CMD_PALETTE,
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
};
