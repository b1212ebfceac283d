// The wait, facing-change, jump, sound-effect and music command dialogs.
#include "editor/commands/cmd_basic_dlgs.h"

#include "editor/commands/app/cmd_basic_res.h"
#include "editor/commands/cmd_defaults.h"
#include "editor/commands/sound_preview.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"

#include <new>

namespace {

// Allocates dialog D with nothrow new, so a failed allocation gives null rather than an exception,
// and the palette's RunInSlot turns that null into an out-of-memory report and a result of 0.
// Every kind dialog gets mode 1 and centring, with the palette as its parent.
template <class D>
cEdCmdDlg* Make(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                CTRL_CLASS* anchor) {
    return new (std::nothrow) D(resID, palette, 1, context, list, anchor, TRUE);
}

// The execution time, its clone factor and the parallel flag, as every timed command binds them.
void BindTime(cEdCommand& c, cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>>& edits,
              cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>>& checks) {
    // Two int16 edits: the execution time, kept within 1 to 9999, and its clone factor, within
    // -500 to 500, each paired with its spin control. The caller's vectors are resized here, so
    // entries 0 and 1 and check 0 belong to the time.
    edits.resize(2);
    edits[0].m_Data.Set(IDC_CMD_TIME, &c.m_nTime, 1, 9999, IDC_CMD_TIME_SPIN, 1);
    edits[1].m_Data.Set(IDC_CMD_TIME_CLONE, &c.m_nTimeClone, -500, 500, IDC_CMD_TIME_CLONE_SPIN, 1);
    checks.resize(1);
    checks[0].m_Data.Set(IDC_CMD_PARALLEL, &c.m_bParallel);
}

// The animation and sound combos: "なし", then the records from 1 with two-digit numbers.
void BindAnimeAndSound(cEdCommand& c, cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>>& lists,
                       cVector<cString>& animeNames, cVector<cString>& soundNames) {
    MakeRecordNameListEx(animeNames, g_Database.m_vAnime, "なし", 0, 2, 0);
    MakeRecordNameListEx(soundNames, g_Database.m_vSound, "なし", 0, 2, 0);
    lists.resize(2);
    // The combos receive the name lists by address; every caller passes its own member vectors, so
    // the lists live as long as the dialog and its controls.
    lists[0].m_Data.Set(IDC_CMD_ANIME, &c.m_nAnime, &animeNames, 0);
    lists[1].m_Data.Set(IDC_CMD_SOUND, &c.m_nSound, &soundNames, 0);
}

// In WM_COMMAND the low word of wParam is the control id and the high word the notification code.
// This is true only when that combo's selection changes, not for its other notifications.
bool IsSelChange(WPARAM wParam, WORD id) { return LOWORD(wParam) == id && HIWORD(wParam) == CBN_SELCHANGE; }

}  // namespace

// These five makers are what g_CmdDlgMakers holds for kinds 1, 9, 10, 34 and 35; each only picks
// the dialog class.
cEdCmdDlg* MakeCmdWaitDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdWaitDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdChangeFacingDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdChangeFacingDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdJumpDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdJumpDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdPlaySoundDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdPlaySoundDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdPlayBgmDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdPlayBgmDlg>(r, p, c, l, a);
}

// ---- 1 ウエイト

cEdCmdWaitDlg::cEdCmdWaitDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    // A new command gets kind 1's defaults before anything is bound, so the controls show those
    // defaults. An existing command keeps its stored values.
    if (m_Context.bNew) SetNewCommandDefaults(Cmd(), 1);
    BindTime(Cmd(), m_cgShort, m_cgCheck);
}

void cEdCmdWaitDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    // Set last: the handlers that test m_bInit (the sound previews) then ignore any selection
    // changes raised while AllDataToCtrl fills the combos.
    m_bInit = 1;
}

// ---- 9 向き変更

cEdCmdChangeFacingDlg::cEdCmdChangeFacingDlg(uint32_t resID, WND_CLASS* parent, int mode,
                                             const EDIT_CONTEXT& context, cWndList* list, CTRL_CLASS* place,
                                             BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) SetNewCommandDefaults(c, 9);
    BindTime(c, m_cgShort, m_cgCheck);
    m_cgCombo.resize(1);
    // Parameter 0 holds the facing mode, chosen from the g_szFacing option table.
    m_cgCombo[0].m_Data.Set(IDC_FACING_MODE, &c.m_Params[0], g_szFacing, 0);
    BindAnimeAndSound(c, m_cgList, m_vAnimeNames, m_vSoundNames);
}

void cEdCmdChangeFacingDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgList);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdChangeFacingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnCommand(wParam, lParam);
    // The base handler sees every message first. The sound plays only after initialisation, and
    // only when the sound combo's selection changes.
    if (m_bInit && IsSelChange(wParam, IDC_CMD_SOUND)) PreviewComboSoundShort(m_hWnd, m_cgList, IDC_CMD_SOUND);
}

// ---- 10 ジャンプ

cEdCmdJumpDlg::cEdCmdJumpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) SetNewCommandDefaults(c, 10);
    // The data pointer is taken after the defaults are set. Anything that resized m_Params after
    // this line would leave every pointer bound below dangling.
    int32_t* p = c.m_Params.data();
    m_cgCombo.resize(1);
    // Parameter 0 is the height mode. UpdateControls reads its current value, and value 2 is the
    // jump by inertial speed.
    m_cgCombo[0].m_Data.Set(IDC_JUMP_TYPE, &p[0], g_szJumpHeightModes, 0);
    m_cgInt.resize(4);
    // Parameters 1 to 4 in order: maximum speed, maximum height, minimum speed, minimum height.
    // Speeds range from 0 to 200 and heights from 1 to 20.
    m_cgInt[0].m_Data.Set(IDC_JUMP_MAX_SPEED, &p[1], 0, 200, IDC_JUMP_MAX_SPEED_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_JUMP_MAX_HEIGHT, &p[2], 1, 20, IDC_JUMP_MAX_HEIGHT_SPIN, 1);
    m_cgInt[2].m_Data.Set(IDC_JUMP_MIN_SPEED, &p[3], 0, 200, IDC_JUMP_MIN_SPEED_SPIN, 1);
    m_cgInt[3].m_Data.Set(IDC_JUMP_MIN_HEIGHT, &p[4], 1, 20, IDC_JUMP_MIN_HEIGHT_SPIN, 1);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_CMD_SILENT_OFFSCREEN, &c.m_bSilentOffscreen);
    BindAnimeAndSound(c, m_cgList, m_vAnimeNames, m_vSoundNames);
}

void cEdCmdJumpDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgList);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdJumpDlg::UpdateControls() {
    // If the combo is not found, bySpeed is false and the three edits are disabled. For example,
    // mode 2 enables all four edits, while mode 0 or 1 leaves only the maximum height editable.
    CTRL_COMBO_CLASS<int>* type = FindCtrl(m_cgCombo, IDC_JUMP_TYPE);
    // Only the jump by inertial speed reads the thresholds and the minimum height.
    const BOOL bySpeed = type && type->GetCurData() == 2;
    EnableCtrl(m_cgInt, IDC_JUMP_MAX_SPEED, bySpeed);
    EnableCtrl(m_cgInt, IDC_JUMP_MIN_SPEED, bySpeed);
    EnableCtrl(m_cgInt, IDC_JUMP_MIN_HEIGHT, bySpeed);
}

void cEdCmdJumpDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnCommand(wParam, lParam);
    if (m_bInit && IsSelChange(wParam, IDC_CMD_SOUND)) PreviewComboSoundShort(m_hWnd, m_cgList, IDC_CMD_SOUND);
}

// ---- 34 効果音の再生

cEdCmdPlaySoundDlg::cEdCmdPlaySoundDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                       cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) SetNewCommandDefaults(c, 34);
    // No leading entry is passed (null), unlike the combos elsewhere in this file that begin with
    // なし or a stop entry.
    MakeRecordNameListEx(m_vSoundNames, g_Database.m_vSound, nullptr, 1, 3, 0);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_CMD_SOUND, &c.m_Params[0], &m_vSoundNames, 1);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_CMD_SILENT_OFFSCREEN, &c.m_bSilentOffscreen);
}

void cEdCmdPlaySoundDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdPlaySoundDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // For the sound combo only DLG_CLASS's handler runs and cEdCmdDlg's is skipped; a selection
    // change then plays the chosen sound. Every other id goes to cEdCmdDlg.
    if (LOWORD(wParam) == IDC_CMD_SOUND) {
        DLG_CLASS::OnCommand(wParam, lParam);
        if (HIWORD(wParam) == CBN_SELCHANGE) PreviewComboSound(m_hWnd, m_cgCombo, IDC_CMD_SOUND);
        return;
    }
    cEdCmdDlg::OnCommand(wParam, lParam);
}

// ---- 35 BGMの再生

cEdCmdPlayBgmDlg::cEdCmdPlayBgmDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) SetNewCommandDefaults(c, 35);
    // Parameter 0 picks the BGM, with the stop entry at the head of the list. Parameter 1, bound
    // to the check below, holds the loop flag.
    MakeRecordNameListEx(m_vBgmNames, g_Database.m_vBgm, "BGMの停止", 0, 3, 0);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_BGM, &c.m_Params[0], &m_vBgmNames, 0);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_BGM_LOOP, &c.m_Params[1]);
}

void cEdCmdPlayBgmDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdPlayBgmDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case 1000:
    case 1001:
        // The preview plays until the dialog closes, whichever way.
        g_EdBgm.Stop();
        // break rather than return: after the preview stops, cEdCmdDlg::OnCommand still handles
        // these ids as usual.
        break;
    // The play button gets DLG_CLASS's handler only and then returns, so cEdCmdDlg never sees it.
    case IDC_BGM_PLAY:
        DLG_CLASS::OnCommand(wParam, lParam);
        if (HIWORD(wParam) == BN_CLICKED) {
            CTRL_COMBO_CLASS<int>* bgm = FindCtrl(m_cgCombo, IDC_BGM);
            // GetCurData reads the combo's current selection, not the stored parameter, so a BGM
            // can be heard before the dialog accepts it.
            if (bgm) PreviewBgm(bgm->GetCurData());
        }
        return;
    default: break;
    }
    cEdCmdDlg::OnCommand(wParam, lParam);
}
