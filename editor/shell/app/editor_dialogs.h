// The dialog templates that the editor's code opens, by id. editor.rc carries each one, which a
// test checks on editor.exe itself: a dialog the code opens belongs in kEditorDialogs.
#pragma once
#include "editor/commands/app/key_cond_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/palettes/app/data_move_res.h"
#include "editor/palettes/app/graphic_list_res.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"

constexpr int kEditorDialogs[] = {
    IDD_STAGE_WND,   IDD_PALETTE_WND, IDD_GROUP_WND,    IDD_NEW_STAGE,   IDD_STAGE_BASIC,  IDD_STAGE_ADV,
    IDD_STAGE_ADV2,  IDD_BACKGROUND,  IDD_STAGE_OPTION, IDD_INPUT_VALUE, IDD_INPUT_STRING, IDD_MESSAGE_POPUP,
    IDD_GRAPHIC_LIST, IDD_DATA_MOVE, IDD_KEY_COND,
};

// Not listed until their editors are built: the world map (152), whose stand-in opens nothing,
// and the bitmap conversion (188), whose stand-in runs without a template and returns at once.
