// The shot, sword and summon command dialogs.
#include "editor/commands/win32/cmd_shot_dlg.h"

#include "data/database_refs.h"
#include "data/palette_tables.h"
#include "editor/commands/app/cmd_shot_res.h"
#include "editor/commands/cmd_shot_rules.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/chip_layout.h"
#include "editor/core/globals.h"
#include "editor/core/graphic_list.h"

#include <new>

namespace {

// The four tables run in step: slot i of an edit table pairs with slot i of its label table, and
// UpdateParams walks each pair together.
const WORD kFormEdit[3] = {IDC_CS_FORM_PARAM1, IDC_CS_FORM_PARAM2, IDC_CS_FORM_PARAM3};
const WORD kFormLabel[3] = {IDC_CS_FORM_LABEL1, IDC_CS_FORM_LABEL2, IDC_CS_FORM_LABEL3};
const WORD kMoveEdit[3] = {IDC_CS_MOVE_PARAM1, IDC_CS_MOVE_PARAM2, IDC_CS_MOVE_PARAM3};
const WORD kMoveLabel[3] = {IDC_CS_MOVE_LABEL1, IDC_CS_MOVE_LABEL2, IDC_CS_MOVE_LABEL3};
// This one size serves both the preview picture's dimensions and the size of every blit in
// OnPaint.
constexpr int kPreviewDots = 16;

// The database lists of the command dialogs: two-digit numbers, record 0 shown as "なし".
template <class R>
void DbList(cVector<cString>& out, const cVector<R>& records) {
    MakeRecordNameListEx(out, records, "なし", 0, 2, 0);
}

}  // namespace

// ---- shared

cEdCmdShotBaseDlg::cEdCmdShotBaseDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center, int kind)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    // Shot() dereferences m_pShot without a check, so this must run before the derived
    // constructors bind to it.
    if (m_Context.bNew) SetNewShotCommand(c, kind);
    else if (!c.m_pShot) c.m_pShot = std::make_shared<cEdShot>();  // a damaged record: bound to defaults
    // The lists are members because the list controls keep pointers to them, so they must live as
    // long as the dialog.
    DbList(m_vAnime, g_Database.m_vAnime);
    DbList(m_vSound, g_Database.m_vSound);
    DbList(m_vEffect, g_Database.m_vEffect);
}

void cEdCmdShotBaseDlg::Byte(WORD id, int8_t* var, int min, int max, WORD spin) {
    // Each helper appends one group and sets it. Groups are added only in constructors, before
    // OnInit registers the vectors.
    m_cgByte.emplace_back();
    // The 8-bit fields go through the char edit, with the range cast down. Every range given here
    // fits in 8 bits, for example -20 to 20 or 1 to 127.
    m_cgByte.back().m_Data.Set(id, reinterpret_cast<char*>(var), (char)min, (char)max, spin, (char)1);
}
void cEdCmdShotBaseDlg::Short(WORD id, int16_t* var, int min, int max, WORD spin) {
    m_cgShort.emplace_back();
    m_cgShort.back().m_Data.Set(id, var, (int16_t)min, (int16_t)max, spin, 1);
}
void cEdCmdShotBaseDlg::Check(WORD id, int8_t* var) {
    m_cgCheck.emplace_back();
    m_cgCheck.back().m_Data.Set(id, var);
}
void cEdCmdShotBaseDlg::Combo(WORD id, int8_t* var, const cString* table, int offset) {
    m_cgCombo.emplace_back();
    m_cgCombo.back().m_Data.Set(id, var, table, offset);
}
void cEdCmdShotBaseDlg::List(WORD id, int16_t* var, const cVector<cString>* items, int offset) {
    m_cgList.emplace_back();
    m_cgList.back().m_Data.Set(id, var, items, offset);
}
void cEdCmdShotBaseDlg::Label(WORD id) {
    m_cgStatic.emplace_back();
    m_cgStatic.back().m_Data.Set(id);
}

void cEdCmdShotBaseDlg::BindTiming(bool timeClone) {
    cEdCommand& c = Cmd();
    Check(IDC_CS_PARALLEL, &c.m_bParallel);
    Short(IDC_CS_TIME, &c.m_nTime, 1, 9999, IDC_CS_TIME_SPIN);
    // Only callers passing true get the time-clone edit (-500 to 500). The shot and summon dialogs
    // pass true; the sword dialog passes false.
    if (timeClone) Short(IDC_CS_TIME_CLONE, &c.m_nTimeClone, -500, 500, IDC_CS_TIME_CLONE_SPIN);
    List(IDC_CS_ANIME, &c.m_nAnime, &m_vAnime, 0);
    List(IDC_CS_SOUND, &c.m_nSound, &m_vSound, 0);
    Check(IDC_CS_MUTE_OFFSCREEN, &c.m_bSilentOffscreen);
}

// Each of the three formation parameters gets an edit from 0 to 999 plus a label that UpdateParams
// rewrites. The count runs 1 to 127, and both offsets run -640 to 640.
void cEdCmdShotBaseDlg::BindPosition() {
    cEdShot& s = Shot();
    Combo(IDC_CS_FORMATION, &s.m_nFormation, g_szShotFormation, 0);
    const WORD spins[3] = {IDC_CS_FORM_PARAM1_SPIN, IDC_CS_FORM_PARAM2_SPIN, IDC_CS_FORM_PARAM3_SPIN};
    for (int i = 0; i < 3; i++) {
        Short(kFormEdit[i], &s.m_nFormParam[i], 0, 999, spins[i]);
        Label(kFormLabel[i]);
    }
    Byte(IDC_CS_COUNT, &s.m_nCount, 1, 127, IDC_CS_COUNT_SPIN);
    Combo(IDC_CS_DIRECTION, &s.m_nDirection, g_szMoveDir, 0);
    Short(IDC_CS_OFFSET_X, &s.m_nOffsetX, -640, 640, IDC_CS_OFFSET_X_SPIN);
    Check(IDC_CS_MIRROR_X, &s.m_bMirrorX);
    Short(IDC_CS_OFFSET_Y, &s.m_nOffsetY, -640, 640, IDC_CS_OFFSET_Y_SPIN);
    Check(IDC_CS_MIRROR_Y, &s.m_bMirrorY);
}

// Every group vector is registered in a fixed order, even if it is empty. m_bInit is left for the
// derived OnInit to set after its own updates, so OnCommand ignores formation and kind
// notifications until then.
void cEdCmdShotBaseDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgByte);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgLong);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgList);
    AddCtrls(m_cgStatic);
    AddCtrls(m_cgButton);
    AllDataToCtrl();
    UpdateControls();
}

// A missing control counts as unchecked, so dialogs without that check see FALSE.
BOOL cEdCmdShotBaseDlg::IsChecked(WORD id) {
    CTRL_CHECK_CLASS<int8_t>* c = FindCtrl(m_cgCheck, id);
    return c && c->GetCheck() == BST_CHECKED;
}

// This returns the data of the selected item, or 0 when the combo is absent.
int cEdCmdShotBaseDlg::ComboValue(WORD id) {
    CTRL_COMBO_CLASS<int8_t>* c = FindCtrl(m_cgCombo, id);
    return c ? (int)c->GetCurData() : 0;
}

// For each of the three slots, ShotParamView turns the descriptor, the current value, the previous
// choice and the new choice into a label, range, value and enable state. A slot whose edit or
// label is missing is skipped.
void cEdCmdShotBaseDlg::UpdateParams(const PARAM_LABEL* d, const WORD* edits, const WORD* labels,
                                     int8_t& remembered, int chosen) {
    for (int i = 0; i < 3; i++) {
        CTRL_EDITVAL_CLASS<int16_t>* e = FindCtrl(m_cgShort, edits[i]);
        CTRL_STATIC_CLASS* l = FindCtrl(m_cgStatic, labels[i]);
        if (!e || !l) continue;
        const SHOT_PARAM_VIEW v = ShotParamView(d[i], e->GetValue(), remembered, chosen);
        l->SetString(v.strLabel.c_str());
        // An edit that ends up enabled is enabled before its range and value change. One that ends
        // up disabled is disabled only after they are set.
        if (v.bEnabled) e->Enable(TRUE);
        e->SetRange(v.nMin, v.nMax);
        e->SetValue(v.nValue);
        if (!v.bEnabled) e->Enable(FALSE);
    }
    // The choice is remembered after all three slots, so the next call compares against it. The
    // start value of -1 marks that no choice has been seen. For example, with formation 0 at init
    // and then 2, the second call sees remembered 0 and then stores 2.
    remembered = (int8_t)chosen;
}

void cEdCmdShotBaseDlg::UpdateFormation() {
    const int f = ComboValue(IDC_CS_FORMATION);
    // Only the shot dialog returns true here, so only it adjusts the aim and position-by-angle
    // checks. The other dialogs update just the parameter slots.
    if (HasShotFormation()) {
        const FORMATION_CHECKS c = FormationChecks(f);
        EnableCtrl(m_cgCheck, IDC_CS_AIM_TARGET, c.bAimEnabled);
        // A negative forced value leaves the aim check as it is; zero or more sets it.
        if (c.nAimForced >= 0)
            if (CTRL_CHECK_CLASS<int8_t>* aim = FindCtrl(m_cgCheck, IDC_CS_AIM_TARGET)) aim->SetCheck((int8_t)c.nAimForced);
        EnableCtrl(m_cgCheck, IDC_CS_POS_BY_ANGLE, c.bPosByAngleEnabled);
    }
    UpdateParams(FormationParams(f), kFormEdit, kFormLabel, m_nPrevForm, f);
}

void cEdCmdShotBaseDlg::FillEntries(int palette, int type) {
    // The list is cleared first, so any palette other than 0 or 1 leaves it empty.
    m_vEntry.clear();
    const bool common = palette == 0;
    if (palette != 0 && palette != 1) return;
    switch (type) {
    case 0: MakeRecordNameListEx(m_vEntry, common ? g_CommonPalette.m_vBlock : g_Stage.m_vPltBlock, nullptr, 1, 3, 0); break;
    case 1: MakeRecordNameListEx(m_vEntry, common ? g_CommonPalette.m_vChara : g_Stage.m_vPltChara, nullptr, 1, 3, 0); break;
    // Type 2 and any other type both read the item lists.
    default: MakeRecordNameListEx(m_vEntry, common ? g_CommonPalette.m_vItem : g_Stage.m_vPltItem, nullptr, 1, 3, 0); break;
    }
}

void cEdCmdShotBaseDlg::UpdateItemSource() {
    // Source 0 disables the item list and leaves m_vEntry as it was. Sources 1 and 2 become
    // palettes 0 and 1; for example, source 2 reads the stage items.
    const int source = ComboValue(IDC_CS_ITEM_SRC);
    EnableCtrl(m_cgList, IDC_CS_ITEM, source != 0);
    if (source == 0) return;
    FillEntries(source - 1, 2);
    // SetItems makes the list control show the refilled m_vEntry.
    if (CTRL_COMBO_CLASS<int16_t>* items = FindCtrl(m_cgList, IDC_CS_ITEM)) items->SetItems(&m_vEntry);
}

void cEdCmdShotBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_CS_SOUND && code == CBN_SELCHANGE) {
        // The notification reaches DLG_CLASS before the preview, and this happens even before
        // init, so a sound change is previewed from the first selection.
        DLG_CLASS::OnCommand(wParam, lParam);
        PreviewComboSoundShort(m_hWnd, m_cgList, id);
        return;
    }
    // Formation changes are handled only after init and only where the formation combo exists. The
    // combo's own handling runs first, so ComboValue reads the new choice.
    if (m_bInit && id == IDC_CS_FORMATION && FindCtrl(m_cgCombo, IDC_CS_FORMATION)) {
        DLG_CLASS::OnCommand(wParam, lParam);
        if (code == CBN_SELCHANGE) UpdateFormation();
        return;
    }
    // OK and Cancel are kept from OnKindCommand so they always reach cEdCmdDlg, which stores or
    // discards the edits.
    if (m_bInit && id != IDC_CS_OK && id != IDC_CS_CANCEL && OnKindCommand(id, code)) return;
    cEdCmdDlg::OnCommand(wParam, lParam);
}

// ---- ショット

cEdCmdShotDlg::cEdCmdShotDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdShotBaseDlg(resID, parent, mode, context, list, place, center, 11) {
    cEdShot& s = Shot();
    BindTiming(true);
    // The graphic number runs 1 to 120 and can also be picked through the list button bound next
    // to it.
    Short(IDC_CS_GRAPHIC, &s.m_nGraphic, 1, 120, IDC_CS_GRAPHIC_SPIN);
    m_cgButton.emplace_back();
    m_cgButton.back().m_Data.Set(IDC_CS_GRAPHIC_LIST);
    m_cgPreview.m_Data.Set(IDC_CS_PREVIEW, kPreviewDots, kPreviewDots);
    Check(IDC_CS_TRANSPARENT, &s.m_bTransparent);
    Byte(IDC_CS_Z, &s.m_nZ, 0, 7, IDC_CS_Z_SPIN);
    BindPosition();
    Byte(IDC_CS_CLONES, &s.m_nClones, 0, 20, IDC_CS_CLONES_SPIN);
    Check(IDC_CS_AIM_TARGET, &s.m_bAimTarget);
    Short(IDC_CS_ANGLE, &s.m_nAngle, -7200, 7200, IDC_CS_ANGLE_SPIN);
    Short(IDC_CS_ANGLE_CLONE, &s.m_nAngleClone, -7200, 7200, IDC_CS_ANGLE_CLONE_SPIN);
    Check(IDC_CS_MIRROR_TURN, &s.m_bMirrorTurn);
    Short(IDC_CS_SPREAD, &s.m_nSpread, 0, 180, IDC_CS_SPREAD_SPIN);
    Check(IDC_CS_POS_BY_ANGLE, &s.m_bPosByAngle);
    Short(IDC_CS_OFFSET_X_CLONE, &s.m_nOffsetXClone, -640, 640, IDC_CS_OFFSET_X_CLONE_SPIN);
    Short(IDC_CS_OFFSET_Y_CLONE, &s.m_nOffsetYClone, -640, 640, IDC_CS_OFFSET_Y_CLONE_SPIN);
    Byte(IDC_CS_FORCE, &s.m_nFaction, 0, 7, IDC_CS_FORCE_SPIN);
    Check(IDC_CS_SAME_FORCE, &s.m_bSameFaction);
    Combo(IDC_CS_GIANT, &s.m_nGiant, g_szEnlarge, 1);
    Combo(IDC_CS_MOVE_TYPE, &s.m_nMoveType, g_szShotTrajectory, 0);
    const WORD spins[3] = {IDC_CS_MOVE_PARAM1_SPIN, IDC_CS_MOVE_PARAM2_SPIN, IDC_CS_MOVE_PARAM3_SPIN};
    for (int i = 0; i < 3; i++) {
        Short(kMoveEdit[i], &s.m_nMoveParam[i], 0, 999, spins[i]);
        Label(kMoveLabel[i]);
    }
    Check(IDC_CS_SCROLL_SYNC, &s.m_bScrollSync);
    Short(IDC_CS_SPEED, &s.m_nSpeed, -200, 200, IDC_CS_SPEED_SPIN);
    Short(IDC_CS_SPEED_CLONE, &s.m_nSpeedClone, -200, 200, IDC_CS_SPEED_CLONE_SPIN);
    Check(IDC_CS_ACCEL_ON, &s.m_bAccel);
    Short(IDC_CS_ACCEL, &s.m_nAccel, -200, 200, IDC_CS_ACCEL_SPIN);
    Short(IDC_CS_ACCEL_CLONE, &s.m_nAccelClone, -200, 200, IDC_CS_ACCEL_CLONE_SPIN);
    Check(IDC_CS_RANGE_ON, &s.m_bRange);
    Short(IDC_CS_RANGE, &s.m_nRange, 0, 64, IDC_CS_RANGE_SPIN);
    Short(IDC_CS_RANGE_CLONE, &s.m_nRangeClone, -40, 40, IDC_CS_RANGE_CLONE_SPIN);
    Check(IDC_CS_KEEP_AT_END, &s.m_bKeepAtEnd);
    Check(IDC_CS_LIFE_ON, &s.m_bLifeTime);
    Short(IDC_CS_LIFE, &s.m_nLifeTime, 1, 999, IDC_CS_LIFE_SPIN);
    Short(IDC_CS_LIFE_CLONE, &s.m_nLifeTimeClone, -99, 99, IDC_CS_LIFE_CLONE_SPIN);
    Check(IDC_CS_SHOT_BREAKS, &s.m_bShotBreaks);
    Byte(IDC_CS_BREAK_VALUE, &s.m_nBreakValue, 1, 9, IDC_CS_BREAK_VALUE_SPIN);
    Check(IDC_CS_PASS_BLOCK, &s.m_bPassBlock);
    Check(IDC_CS_PASS_CHARA, &s.m_bPassChara);
    Check(IDC_CS_PASS_BLOCKCHARA, &s.m_bPassBlockChara);
    // Power needs the 32-bit group because its range is -999999 to 999999.
    m_cgLong.emplace_back();
    m_cgLong.back().m_Data.Set(IDC_CS_POWER, &s.m_nPower, -999999, 999999, IDC_CS_POWER_SPIN, 1);
    Byte(IDC_CS_IMPACT, &s.m_nImpact, -20, 20, IDC_CS_IMPACT_SPIN);
    List(IDC_CS_EFFECT, &s.m_nEffect, &m_vEffect, 0);
    // The item-source table depends on g_EdState.m_nEditFrom.
    Combo(IDC_CS_ITEM_SRC, &s.m_nItemPalette, ItemSourceTable(g_EdState.m_nEditFrom), 0);
    // m_vEntry is filled before the list binds to it. A stored source of 0 gives palette -1, which
    // leaves the list empty.
    FillEntries(s.m_nItemPalette - 1, 2);
    List(IDC_CS_ITEM, &s.m_nItemIndex, &m_vEntry, 1);
}

void cEdCmdShotDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdShotBaseDlg::OnInit(wParam, lParam);
    // The preview is not in any of the base's vectors, so it is registered here, after the base
    // has copied data to the controls. It has no data of its own.
    AddCtrl(m_cgPreview);
    // Both updates run before m_bInit is set, so the labels and ranges match the stored choices
    // before any notification is acted on.
    UpdateFormation();
    UpdateMoveType();
    m_bInit = 1;
}

void cEdCmdShotDlg::UpdateMoveType() {
    const int m = ComboValue(IDC_CS_MOVE_TYPE);
    // This works like UpdateFormation but uses the move-type descriptors and their own remembered
    // choice, m_nPrevMove.
    UpdateParams(MoveTypeParams(m), kMoveEdit, kMoveLabel, m_nPrevMove, m);
}

void cEdCmdShotDlg::UpdateControls() {
    // A ticked same-faction box disables the faction edit. Each of the following on-checks enables
    // only its own edits; for example, turning range off disables the range edit, the range-clone
    // edit and keep-at-end.
    EnableCtrl(m_cgByte, IDC_CS_FORCE, !IsChecked(IDC_CS_SAME_FORCE));
    const BOOL accel = IsChecked(IDC_CS_ACCEL_ON);
    EnableCtrl(m_cgShort, IDC_CS_ACCEL, accel);
    EnableCtrl(m_cgShort, IDC_CS_ACCEL_CLONE, accel);
    const BOOL range = IsChecked(IDC_CS_RANGE_ON);
    EnableCtrl(m_cgShort, IDC_CS_RANGE, range);
    EnableCtrl(m_cgShort, IDC_CS_RANGE_CLONE, range);
    EnableCtrl(m_cgCheck, IDC_CS_KEEP_AT_END, range);
    const BOOL life = IsChecked(IDC_CS_LIFE_ON);
    EnableCtrl(m_cgShort, IDC_CS_LIFE, life);
    EnableCtrl(m_cgShort, IDC_CS_LIFE_CLONE, life);
    EnableCtrl(m_cgByte, IDC_CS_BREAK_VALUE, IsChecked(IDC_CS_SHOT_BREAKS));
    UpdateItemSource();
}

bool cEdCmdShotDlg::OnKindCommand(WORD id, WORD code) {
    if (id == IDC_CS_GRAPHIC_LIST) {
        // The button's notification still reaches DLG_CLASS. Returning true for every code keeps
        // it from reaching the base.
        DLG_CLASS::OnCommand(MAKEWPARAM(id, code), 0);
        if (code != BN_CLICKED) return true;
        int32_t cell = 0;
        // Only a click opens the list. On OK the chosen cell goes into the graphic edit, and it
        // reaches the shot only when the dialog stores on OK.
        if (OpenGraphicList(&cell, kListShot, this, FindCtrl(m_cgButton, IDC_CS_GRAPHIC_LIST)) == IDOK)
            if (CTRL_EDITVAL_CLASS<int16_t>* g = FindCtrl(m_cgShort, IDC_CS_GRAPHIC)) g->SetValue((int16_t)cell);
        return true;
    }
    if (id == IDC_CS_MOVE_TYPE) {
        DLG_CLASS::OnCommand(MAKEWPARAM(id, code), 0);
        if (code == CBN_SELCHANGE) UpdateMoveType();
        return true;
    }
    return false;
}

void cEdCmdShotDlg::OnPaint() {
    CTRL_PICTURE_CLASS& pic = m_cgPreview.m_Ctrl;
    if (!m_bInit || !pic.m_hWnd || !pic.m_dsBack.m_hDC || !pic.m_dsWindow.m_hDC) return;
    const PALQUAD& c0 = g_DIBPalette[0];
    // The background is palette entry 0's colour, so a missing sheet leaves the preview in that
    // colour only.
    pic.m_dsBack.Fill(RGB(c0.rgbRed, c0.rgbGreen, c0.rgbBlue));
    CTRL_EDITVAL_CLASS<int16_t>* g = FindCtrl(m_cgShort, IDC_CS_GRAPHIC);
    int x = 0, y = 0;
    // The cell comes from the edit's live value, or from 0 when the edit is missing.
    ShotPreviewCell(g ? g->GetValue() : 0, &x, &y);
    const cDIBSurface& sheet = g_EdSheet[kSheetShot];
    if (sheet.m_hDC) pic.m_dsBack.Blt(0, 0, kPreviewDots, kPreviewDots, sheet, x, y, FALSE);
    // The back buffer is copied to the window only after it is fully drawn.
    pic.m_dsWindow.Blt(0, 0, kPreviewDots, kPreviewDots, pic.m_dsBack, 0, 0, FALSE);
}

// ---- ソード

cEdCmdSwordDlg::cEdCmdSwordDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdShotBaseDlg(resID, parent, mode, context, list, place, center, 12) {
    cEdShot& s = Shot();
    // The sword dialog passes false, so it gets no time-clone edit.
    BindTiming(false);
    Byte(IDC_CS_FORCE, &s.m_nFaction, 0, 7, IDC_CS_FORCE_SPIN);
    Check(IDC_CS_SAME_FORCE, &s.m_bSameFaction);
    MakeRecordNameListEx(m_vSwordType, g_Database.m_vSwordType, nullptr, 0, 2, 0);
    m_cgCombo.emplace_back();
    // The sword type is stored in m_nMoveType and picked from the database names. Unlike DbList,
    // this list has no "なし" label.
    m_cgCombo.back().m_Data.Set(IDC_CS_SWORD_TYPE, &s.m_nMoveType, &m_vSwordType, 0);
    Combo(IDC_CS_GIANT, &s.m_nGiant, g_szEnlarge, 1);
    m_cgLong.emplace_back();
    m_cgLong.back().m_Data.Set(IDC_CS_POWER, &s.m_nPower, -999999, 999999, IDC_CS_POWER_SPIN, 1);
    Byte(IDC_CS_IMPACT, &s.m_nImpact, -20, 20, IDC_CS_IMPACT_SPIN);
    List(IDC_CS_EFFECT, &s.m_nEffect, &m_vEffect, 0);
    Combo(IDC_CS_ITEM_SRC, &s.m_nItemPalette, ItemSourceTable(g_EdState.m_nEditFrom), 0);
    FillEntries(s.m_nItemPalette - 1, 2);
    List(IDC_CS_ITEM, &s.m_nItemIndex, &m_vEntry, 1);
    Check(IDC_CS_TRANSPARENT, &s.m_bTransparent);
    Byte(IDC_CS_Z, &s.m_nZ, 0, 7, IDC_CS_Z_SPIN);
}

void cEdCmdSwordDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdShotBaseDlg::OnInit(wParam, lParam);
    // At init the time edit is overwritten with the type's time, so the time shown follows the
    // sword type rather than the stored time.
    UpdateSwordTime();
    m_bInit = 1;
}

void cEdCmdSwordDlg::UpdateSwordTime() {
    // SwordTypeTime gives the type's time and SwordStoredTime converts it to the stored form.
    // Nothing happens without the time edit.
    if (CTRL_EDITVAL_CLASS<int16_t>* t = FindCtrl(m_cgShort, IDC_CS_TIME))
        t->SetValue(SwordStoredTime(SwordTypeTime(ComboValue(IDC_CS_SWORD_TYPE))));
}

void cEdCmdSwordDlg::UpdateControls() {
    EnableCtrl(m_cgByte, IDC_CS_FORCE, !IsChecked(IDC_CS_SAME_FORCE));
    UpdateItemSource();
}

bool cEdCmdSwordDlg::OnKindCommand(WORD id, WORD code) {
    if (id != IDC_CS_SWORD_TYPE) return false;
    // The combo's own handling runs first, so ComboValue sees the new type.
    DLG_CLASS::OnCommand(MAKEWPARAM(id, code), 0);
    if (code == CBN_SELCHANGE) UpdateSwordTime();
    return true;
}

// ---- summons

cEdCmdSummonDlg::cEdCmdSummonDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* place, BOOL center, int kind)
    : cEdCmdShotBaseDlg(resID, parent, mode, context, list, place, center, kind), m_nKind(kind) {
    cEdShot& s = Shot();
    BindTiming(true);
    // Kind 13 gets the block mode and the two fail checks. Kinds 14 and 15 get a lifetime of 1 to
    // 9999 instead.
    if (kind == 13) {
        Combo(IDC_CS_SUMMON_MODE, &s.m_nSummonMode, g_szBlockSummonMode, 0);
        Check(IDC_CS_FAIL_HERO, &s.m_bFailOnHero);
        Check(IDC_CS_FAIL_ENEMY, &s.m_bFailOnEnemy);
    } else {
        Check(IDC_CS_LIFE_ON, &s.m_bLifeTime);
        Short(IDC_CS_LIFE, &s.m_nLifeTime, 1, 9999, IDC_CS_LIFE_SPIN);
    }
    if (kind == 14) {
        // Kind 14 binds the faction mode to the same mode combo ID that kind 13 uses for the block
        // mode. Its faction also allows 8, one more than the shot's 0 to 7.
        Combo(IDC_CS_SUMMON_MODE, &s.m_nFactionMode, g_szSummonFaction, 0);
        Byte(IDC_CS_FORCE, &s.m_nFaction, 0, 8, IDC_CS_FORCE_SPIN);
        Check(IDC_CS_REVERSE_FACING, &s.m_bReverseFacing);
        Check(IDC_CS_ZERO_SCORE, &s.m_bZeroScore);
    }
    Combo(IDC_CS_SUMMON_SRC, &s.m_nSummonPalette, SummonSourceTable(g_EdState.m_nEditFrom), 0);
    // Unlike the item source, the summon palette is used directly (0 common, 1 stage). The kind
    // minus 13 picks the list: 0 blocks, 1 characters, 2 items.
    FillEntries(s.m_nSummonPalette, kind - 13);
    List(IDC_CS_SUMMON_ENTRY, &s.m_nSummonIndex, &m_vEntry, 1);
    BindPosition();
}

void cEdCmdSummonDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdShotBaseDlg::OnInit(wParam, lParam);
    // The summons return false from HasShotFormation, so only the formation parameter slots change
    // here.
    UpdateFormation();
    m_bInit = 1;
}

void cEdCmdSummonDlg::UpdateControls() {
    if (m_nKind == 13) {
        // The block mode decides whether the source, the entry list and both fail checks are
        // enabled.
        const BOOL entry = BlockSummonUsesEntry(ComboValue(IDC_CS_SUMMON_MODE));
        EnableCtrl(m_cgCombo, IDC_CS_SUMMON_SRC, entry);
        EnableCtrl(m_cgList, IDC_CS_SUMMON_ENTRY, entry);
        EnableCtrl(m_cgCheck, IDC_CS_FAIL_HERO, entry);
        EnableCtrl(m_cgCheck, IDC_CS_FAIL_ENEMY, entry);
    }
    const int palette = ComboValue(IDC_CS_SUMMON_SRC);
    // The entries are refilled on every call for palettes 0 and 1. Any other value leaves m_vEntry
    // and the list as they were.
    if (palette == 0 || palette == 1) {
        FillEntries(palette, m_nKind - 13);
        if (CTRL_COMBO_CLASS<int16_t>* entries = FindCtrl(m_cgList, IDC_CS_SUMMON_ENTRY)) entries->SetItems(&m_vEntry);
    }
    if (m_nKind != 13) EnableCtrl(m_cgShort, IDC_CS_LIFE, IsChecked(IDC_CS_LIFE_ON));
    // Only kind 14 gates the faction edit, using SummonForceUsed on its faction mode.
    if (m_nKind == 14) EnableCtrl(m_cgByte, IDC_CS_FORCE, SummonForceUsed(ComboValue(IDC_CS_SUMMON_MODE)));
}

// ---- makers

namespace {
template <class D>
cEdCmdDlg* Make(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                CTRL_CLASS* anchor) {
    // Every maker passes the palette as parent, in mode 1 and centred. With nothrow new, a failed
    // allocation returns null.
    return new (std::nothrow) D(resID, palette, 1, context, list, anchor, TRUE);
}
}  // namespace

cEdCmdDlg* MakeCmdShotDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                          CTRL_CLASS* anchor) {
    return Make<cEdCmdShotDlg>(resID, palette, context, list, anchor);
}
cEdCmdDlg* MakeCmdSwordDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                           CTRL_CLASS* anchor) {
    return Make<cEdCmdSwordDlg>(resID, palette, context, list, anchor);
}
cEdCmdDlg* MakeCmdSummonBlockDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor) {
    return Make<cEdCmdSummonBlockDlg>(resID, palette, context, list, anchor);
}
cEdCmdDlg* MakeCmdSummonCharaDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor) {
    return Make<cEdCmdSummonCharaDlg>(resID, palette, context, list, anchor);
}
cEdCmdDlg* MakeCmdSummonItemDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                cWndList* list, CTRL_CLASS* anchor) {
    return Make<cEdCmdSummonItemDlg>(resID, palette, context, list, anchor);
}
