/*
 * Builds two dialogs: one for showing an effect or a picture (kinds 28 and 31, one class) and one
 * for character or screen effects (29 and 30, another), choosing controls by the flow kind of the
 * command being edited. Each constructor gives a new command EffectNewDefaults, then binds edits,
 * checks and combos to m_Params entries through a pointer taken once. OnInit fills the controls.
 * For kinds 28 and 31, UpdateControls hands the current choices to PictureRules or EffectRules and
 * applies the result, and OnAccept derives the parallel flag from the pause parameter. The four
 * makers at the end are what the palette's maker table calls.
 */
#include "editor/commands/win32/cmd_effect_dlg.h"

#include "data/flow_tables.h"
#include "editor/commands/cmd_effect.h"
#include "editor/commands/cmd_graphic.h"
#include "editor/commands/win32/cmd_more_util.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"

#include <iterator>
#include <new>

namespace {

// One numeric edit: its control and spin ids, the m_Params index it edits, and its range. The
// constructor loops over a table of these.
struct EDIT_BIND {
    WORD id, spin;
    int param, min, max;
};
struct CHECK_BIND {
    WORD id;
    int param;
};

}  // namespace

// ---- エフェクトの実行, ピクチャーの表示

cEdCmdShowDlg::cEdCmdShowDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center), m_nFlowKind(FlowKindOf(Cmd())) {
    cEdCommand& c = Cmd();
    // The defaults come before the data pointer below is taken.
    if (m_Context.bNew) EffectNewDefaults(c, m_nFlowKind);
    int* p = c.m_Params.data();
    // Kind 31 is the picture; any other kind gets the effect layout.
    const bool picture = m_nFlowKind == 31;
    // Both kinds share the position in parameters 2 and 3 (0 to 511) and the offset in 4 and 5
    // (-999 to 999). The scale index differs by kind.
    cVector<EDIT_BIND> edits = {
        {IDC_EF_X, IDC_EF_X_SPIN, 2, 0, 511},
        {IDC_EF_Y, IDC_EF_Y_SPIN, 3, 0, 511},
        {IDC_EF_OFS_X, IDC_EF_OFS_X_SPIN, 4, -999, 999},
        {IDC_EF_OFS_Y, IDC_EF_OFS_Y_SPIN, 5, -999, 999},
        {IDC_EF_SCALE, IDC_EF_SCALE_SPIN, picture ? kPiScale : kEfScale, 1, 1000},
    };
    cVector<CHECK_BIND> checks = {{IDC_EF_PAUSE, picture ? kPiPause : kEfPause}};
    // Only the picture adds its ID, its display time and three more checks. Entries are appended,
    // so the edit and check groups follow the table order.
    if (picture) {
        edits.push_back({IDC_PI_ID, IDC_PI_ID_SPIN, kPiId, 0, 999});
        edits.push_back({IDC_PI_TIME, IDC_PI_TIME_SPIN, kPiTime, 1, 9999});
        checks.push_back({IDC_PI_USE_ID, kPiUseId});
        checks.push_back({IDC_PI_FOLLOW, kPiFollow});
        checks.push_back({IDC_PI_FRONT, kPiFront});
    }
    m_cgEdit.resize(edits.size());
    for (size_t i = 0; i < edits.size(); i++)
        m_cgEdit[i].m_Data.Set(edits[i].id, &p[edits[i].param], edits[i].min, edits[i].max, edits[i].spin, 1);
    m_cgCheck.resize(checks.size());
    for (size_t i = 0; i < checks.size(); i++) m_cgCheck[i].m_Data.Set(checks[i].id, &p[checks[i].param]);

    // The third combo, the time mode, exists only for the picture. The second is the position on
    // parameter 1 for both kinds.
    m_cgCombo.resize(picture ? 3 : 2);
    if (picture) {
        // The list's first entry is the erase choice, ahead of the records. Parameter 0 holds the
        // chosen entry.
        MakeRecordNameListEx(m_vNames, g_Database.m_vPicture, "ピクチャーの消去(ID非設定なら全消去)", 0, 3, 0);
        m_cgCombo[0].m_Data.Set(IDC_PI_PICTURE, &p[0], &m_vNames, 0);
        m_cgCombo[2].m_Data.Set(IDC_PI_TIME_MODE, &p[kPiTimeMode], g_szDisplayTime, 0);
    } else {
        MakeRecordNameListEx(m_vNames, g_Database.m_vEffect, "エフェクトの消去", 0, 3, 0);
        m_cgCombo[0].m_Data.Set(IDC_EF_EFFECT, &p[0], &m_vNames, 0);
    }
    m_cgCombo[1].m_Data.Set(IDC_EF_POS, &p[1], g_szDisplayPos, 0);
}

cEdCmdShowDlg::~cEdCmdShowDlg() { Destroy(); }

void cEdCmdShowDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdShowDlg::UpdateControls() {
    // Both values come from the current selections: combo 0 is the effect or picture, and pos is
    // the display position.
    const int what = m_cgCombo[0].m_Ctrl.GetCurData();
    const int pos = FindCtrl(m_cgCombo, IDC_EF_POS)->GetCurData();
    // The picture's rules also take the time mode and whether the ID check is set.
    if (m_nFlowKind == 31)
        ApplyCtrlRules(this, PictureRules(what, pos, FindCtrl(m_cgCombo, IDC_PI_TIME_MODE)->GetCurData(),
                                          FindCtrl(m_cgCheck, IDC_PI_USE_ID)->GetCheck() != 0));
    else
        ApplyCtrlRules(this, EffectRules(what, pos));
}

void cEdCmdShowDlg::OnAccept() {
    cEdCommand& c = Cmd();
    // The pause index is chosen by kind, just as the constructor bound it.
    c.m_bParallel = ParallelFromPause(c.m_Params[m_nFlowKind == 31 ? kPiPause : kEfPause]);
}

// ---- キャラエフェクトの実行, 画面エフェクトの実行

cEdCmdEffectKindDlg::cEdCmdEffectKindDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                         cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    const int kind = FlowKindOf(c);
    if (m_Context.bNew) EffectNewDefaults(c, kind);
    int* p = c.m_Params.data();
    m_cgCombo.resize(2);
    // Kind 29 lists character effects; any other kind lists screen effects. Both share one combo
    // slot on parameter 0.
    if (kind == 29) {
        MakeRecordNameListEx(m_vNames, g_Database.m_vCharaEffect, "なし", 0, 3, 0);
        m_cgCombo[0].m_Data.Set(IDC_KE_EFFECT, &p[0], &m_vNames, 0);
    } else {
        MakeRecordNameListEx(m_vNames, g_Database.m_vScrEffect, "なし", 0, 3, 0);
        m_cgCombo[0].m_Data.Set(IDC_SE_EFFECT, &p[0], &m_vNames, 0);
    }
    // Parameter 1 is the play mode and parameter 2, through the check, the loop flag.
    m_cgCombo[1].m_Data.Set(IDC_KE_MODE, &p[1], g_szEffectPlayMode, 0);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_KE_LOOP, &p[2]);
}

cEdCmdEffectKindDlg::~cEdCmdEffectKindDlg() { Destroy(); }

void cEdCmdEffectKindDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    m_bInit = 1;
}

// Kinds 28 and 31 share cEdCmdShowDlg, and kinds 29 and 30 share cEdCmdEffectKindDlg. Each class
// tells its two kinds apart by FlowKindOf.
cEdCmdDlg* MakeCmdPlayEffectDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdShowDlg(resID, palette, 1, context, list, anchor, TRUE);
}
cEdCmdDlg* MakeCmdPlayCharaEffectDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdEffectKindDlg(resID, palette, 1, context, list, anchor, TRUE);
}
cEdCmdDlg* MakeCmdPlayScrEffectDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdEffectKindDlg(resID, palette, 1, context, list, anchor, TRUE);
}
cEdCmdDlg* MakeCmdShowPictureDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdShowDlg(resID, palette, 1, context, list, anchor, TRUE);
}
