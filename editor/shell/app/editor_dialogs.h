// The dialog templates that the editor's code opens, by id. editor.rc carries each one, which a
// test checks on editor.exe itself: a dialog the code opens belongs in kEditorDialogs.
#pragma once
#include "editor/commands/app/commands_res.h"
#include "editor/commands/app/cond_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"

constexpr int kEditorDialogs[] = {
    IDD_STAGE_WND,   IDD_PALETTE_WND, IDD_GROUP_WND,    IDD_NEW_STAGE,   IDD_STAGE_BASIC,  IDD_STAGE_ADV,
    IDD_STAGE_ADV2,  IDD_BACKGROUND,  IDD_STAGE_OPTION, IDD_INPUT_VALUE, IDD_INPUT_STRING, IDD_MESSAGE_POPUP,
    IDD_CMD_PALETTE, IDD_COND_PALETTE, IDD_COND_COMMON_VAR, IDD_COND_STAGE_VAR, IDD_COND_CHARA_VAR,
    IDD_COND_DISTANCE, IDD_COND_STATUS, IDD_COND_STATUS2, IDD_COND_STATUS3,
};

// Not listed until their editors are built: the world map (152), whose stand-in opens nothing,
// and the data move (138) and bitmap conversion (188), whose stand-ins run without a template
// and return at once.
