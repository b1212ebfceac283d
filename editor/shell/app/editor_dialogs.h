// The dialog templates that the editor's code opens, by id. editor.rc carries each one, which a
// test checks on editor.exe itself: a dialog the code opens belongs in kEditorDialogs.
#pragma once
#include "editor/commands/app/cmd_basic_res.h"
#include "editor/commands/app/cmd_flow_res.h"
#include "editor/commands/app/cmd_move_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"

constexpr int kEditorDialogs[] = {
    IDD_STAGE_WND,   IDD_PALETTE_WND, IDD_GROUP_WND,    IDD_NEW_STAGE,   IDD_STAGE_BASIC,  IDD_STAGE_ADV,
    IDD_STAGE_ADV2,  IDD_BACKGROUND,  IDD_STAGE_OPTION, IDD_INPUT_VALUE, IDD_INPUT_STRING, IDD_MESSAGE_POPUP,
    IDD_CMD_PALETTE,
    IDD_CMD_WAIT,    IDD_CMD_CHANGE_FACING, IDD_CMD_JUMP, IDD_CMD_PLAY_SOUND, IDD_CMD_PLAY_BGM,
    IDD_CMD_FLOW_OP, IDD_CMD_STAGE_CLEAR, IDD_CMD_GAME_WAIT, IDD_CMD_WARP, IDD_CMD_SET_TARGET,
    IDD_CMD_LINEAR_MOVE, IDD_CMD_GROUND_TURN_MOVE, IDD_CMD_CIRCLE_MOVE, IDD_CMD_CHARGE_MOVE, IDD_CMD_HOMING_MOVE,
    IDD_CMD_OFFSCREEN_AVOID_MOVE, IDD_CMD_DISABLE_MOVE,
};

// Not listed until their editors are built: the world map (152), whose stand-in opens nothing,
// and the data move (138) and bitmap conversion (188), whose stand-ins run without a template
// and return at once.
