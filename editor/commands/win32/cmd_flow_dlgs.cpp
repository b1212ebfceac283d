// The flow-operation, stage-clear and game-wait command dialogs.
#include "editor/commands/cmd_flow_dlgs.h"

#include "editor/commands/app/cmd_flow_res.h"
#include "editor/commands/cmd_defaults.h"
#include "editor/controls/win32/ctrl_bind.h"

#include <new>

namespace {

// Same maker body as the basic dialogs: nothrow new, mode 1, centred, with the palette as parent.
template <class D>
cEdCmdDlg* Make(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                CTRL_CLASS* anchor) {
    return new (std::nothrow) D(resID, palette, 1, context, list, anchor, TRUE);
}

}  // namespace

// The makers for kinds 16, 17, 18 and, below, 20 and 21.
cEdCmdDlg* MakeCmdFlowOpDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdFlowOpDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdStageClearDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdStageClearDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdGameWaitDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdGameWaitDlg>(r, p, c, l, a);
}

// ---- the shared part

cEdCmdParamDlg::cEdCmdParamDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* place, BOOL center, int flowKind)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    // The base constructor runs before the derived one, so the kind's defaults are in place before
    // any derived constructor binds its controls.
    if (m_Context.bNew) SetNewCommandDefaults(Cmd(), flowKind);
}

// One OnInit for every kind derived from this base: combos, then numeric edits, then checks, then
// the data, the enabling and finally m_bInit.
void cEdCmdParamDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

// Returns -1 when the combo is absent. The callers treat -1 as outside their lists: the flow
// operation leaves the ID as it is, and the target setting returns early.
int cEdCmdParamDlg::ComboValue(WORD id) {
    CTRL_COMBO_CLASS<int>* c = FindCtrl(m_cgCombo, id);
    return c ? c->GetCurData() : -1;
}

bool cEdCmdParamDlg::Checked(WORD id) {
    CTRL_CHECK_CLASS<int>* c = FindCtrl(m_cgCheck, id);
    // Only BST_CHECKED counts; an indeterminate state or a missing control gives false.
    return c && c->GetCheck() == BST_CHECKED;
}

// ---- 16 フローの操作

cEdCmdFlowOpDlg::cEdCmdFlowOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 16) {
    m_cgCombo.resize(3);
    // Parameters 0, 1 and 2: the operation, the target and the flow ID.
    m_cgCombo[0].m_Data.Set(IDC_FLOW_OP, Param(0), g_szFlowOp, 0);
    m_cgCombo[1].m_Data.Set(IDC_FLOW_OP_TARGET, Param(1), g_szFlowTarget, 0);
    m_cgCombo[2].m_Data.Set(IDC_FLOW_OP_ID, Param(2), g_szFlowId, 0);
}

void cEdCmdFlowOpDlg::UpdateControls() {
    // Only "IDで指定" reads the ID; a stored target outside the list leaves it as it is.
    const int target = ComboValue(IDC_FLOW_OP_TARGET);
    // For example, target 2 enables the ID combo, targets 0 and 1 disable it, and -1 or 3 change
    // nothing.
    if (target == 0 || target == 1) EnableCtrl(m_cgCombo, IDC_FLOW_OP_ID, FALSE);
    else if (target == 2) EnableCtrl(m_cgCombo, IDC_FLOW_OP_ID, TRUE);
}

// ---- 17 ステージクリア

cEdCmdStageClearDlg::cEdCmdStageClearDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                         cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 17) {
    m_cgCombo.resize(1);
    // Parameter order differs from control order: 0 is the next-stage choice, 1 the stage number,
    // 2 the warp flag, 3 and 4 the position.
    m_cgCombo[0].m_Data.Set(IDC_CLEAR_NEXT, Param(0), g_szStageClear, 0);
    m_cgInt.resize(3);
    m_cgInt[0].m_Data.Set(IDC_CLEAR_STAGE, Param(1), 1, 99, IDC_CLEAR_STAGE_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_CLEAR_X, Param(3), 0, 999, IDC_CLEAR_X_SPIN, 1);
    m_cgInt[2].m_Data.Set(IDC_CLEAR_Y, Param(4), 0, 999, IDC_CLEAR_Y_SPIN, 1);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_CLEAR_WARP, Param(2));
}

void cEdCmdStageClearDlg::UpdateControls() {
    // The stage number is editable only when the next-stage choice is 1. X and Y are editable only
    // while the warp check is set.
    EnableCtrl(m_cgInt, IDC_CLEAR_STAGE, ComboValue(IDC_CLEAR_NEXT) == 1);
    const bool warp = Checked(IDC_CLEAR_WARP);
    EnableCtrl(m_cgInt, IDC_CLEAR_X, warp);
    EnableCtrl(m_cgInt, IDC_CLEAR_Y, warp);
}

// ---- 18 ゲームウエイト

cEdCmdGameWaitDlg::cEdCmdGameWaitDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 18) {
    // The wait time is the parameter; the command's own execution time stays as it is.
    m_cgInt.resize(1);
    m_cgInt[0].m_Data.Set(IDC_GAME_WAIT_TIME, Param(0), 0, 999, IDC_GAME_WAIT_TIME_SPIN, 1);
}

// ---- 20 ワープ

cEdCmdDlg* MakeCmdWarpDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    // The warp (20) and target-setting (21) makers live here as well.
    return Make<cEdCmdWarpDlg>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdSetTargetDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<cEdCmdSetTargetDlg>(r, p, c, l, a);
}

cEdCmdWarpDlg::cEdCmdWarpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) SetNewCommandDefaults(c, 20);
    // After this line m_pMove is never null, so the bindings below can take its fields' addresses.
    if (!c.m_pMove) c.NewMove();  // a damaged record: edit fresh settings rather than none
    cEdMove& m = *c.m_pMove;
    m_cgCombo.resize(3);
    // The warp edits fields of the move record, not m_Params.
    m_cgCombo[0].m_Data.Set(IDC_WARP_TYPE, &m.m_nDirMode, g_szWarpType, 0);
    m_cgCombo[1].m_Data.Set(IDC_WARP_DIR, &m.m_nDirection, g_szMoveDir, 0);
    m_cgCombo[2].m_Data.Set(IDC_WARP_TARGET_TYPE, &m.m_nTargetType, g_szCoordKind, 0);
    m_cgShort.resize(6);
    // The distance ranges from 0 to 64 and its clone factor from -40 to 40; the four target
    // coordinates range from -640 to 640.
    m_cgShort[0].m_Data.Set(IDC_WARP_DISTANCE, &m.m_nDistance, 0, 64, IDC_WARP_DISTANCE_SPIN, 1);
    m_cgShort[1].m_Data.Set(IDC_WARP_DISTANCE_CLONE, &m.m_nDistanceClone, -40, 40, IDC_WARP_DISTANCE_CLONE_SPIN, 1);
    m_cgShort[2].m_Data.Set(IDC_WARP_X, &m.m_nTargetX, -640, 640, IDC_WARP_X_SPIN, 1);
    m_cgShort[3].m_Data.Set(IDC_WARP_X_DOT, &m.m_nTargetDotX, -640, 640, IDC_WARP_X_DOT_SPIN, 1);
    m_cgShort[4].m_Data.Set(IDC_WARP_Y, &m.m_nTargetY, -640, 640, IDC_WARP_Y_SPIN, 1);
    m_cgShort[5].m_Data.Set(IDC_WARP_Y_DOT, &m.m_nTargetDotY, -640, 640, IDC_WARP_Y_DOT_SPIN, 1);
    m_cgCheck.resize(2);
    m_cgCheck[0].m_Data.Set(IDC_WARP_FLIP_X, &m.m_bMirrorX);
    m_cgCheck[1].m_Data.Set(IDC_WARP_FLIP_Y, &m.m_bMirrorY);
}

void cEdCmdWarpDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdWarpDlg::UpdateControls() {
    CTRL_COMBO_CLASS<int8_t>* type = FindCtrl(m_cgCombo, IDC_WARP_TYPE);
    CTRL_COMBO_CLASS<int8_t>* target = FindCtrl(m_cgCombo, IDC_WARP_TARGET_TYPE);
    if (!type || !target) return;
    const int mode = type->GetCurData();
    // A type outside 0 to 2 returns before any control's enabling is changed.
    if (mode != 0 && mode != 1 && mode != 2) return;  // a stored type outside the list: as it is
    // For example, mode 2 disables the direction and distances and enables the coordinates, the
    // coordinate kind and the mirrors. Modes 0 and 1 do the reverse.
    const BOOL byTarget = mode == 2;
    EnableCtrl(m_cgCombo, IDC_WARP_DIR, !byTarget);
    EnableCtrl(m_cgShort, IDC_WARP_DISTANCE, !byTarget);
    EnableCtrl(m_cgShort, IDC_WARP_DISTANCE_CLONE, !byTarget);
    for (WORD id : {(WORD)IDC_WARP_X, (WORD)IDC_WARP_X_DOT, (WORD)IDC_WARP_Y, (WORD)IDC_WARP_Y_DOT})
        EnableCtrl(m_cgShort, id, byTarget);
    EnableCtrl(m_cgCombo, IDC_WARP_TARGET_TYPE, byTarget);
    EnableCtrl(m_cgCheck, IDC_WARP_FLIP_X, byTarget);
    EnableCtrl(m_cgCheck, IDC_WARP_FLIP_Y, byTarget);
    // Outside mode 2 the mirror checks stay disabled and keep their state.
    if (!byTarget) return;
    // Only a relative position can be mirrored for a character placed facing right.
    const int kind = target->GetCurData();
    // For coordinate kinds 1 and 2 both mirrors are disabled and also cleared in the control. For
    // example, kind 0 leaves them enabled.
    if (kind == 1 || kind == 2) {
        for (WORD id : {(WORD)IDC_WARP_FLIP_X, (WORD)IDC_WARP_FLIP_Y}) {
            EnableCtrl(m_cgCheck, id, FALSE);
            if (CTRL_CHECK_CLASS<int8_t>* c = FindCtrl(m_cgCheck, id)) c->SetCheck(0);
        }
    }
}

// ---- 21 ターゲットの設定

cEdCmdSetTargetDlg::cEdCmdSetTargetDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                       cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 21) {
    m_cgCombo.resize(2);
    // Parameters 0 and 3: whom to target, and the range. Below, the force is parameter 1, the ID
    // 9, and the checks parameters 2 and 4 to 8.
    m_cgCombo[0].m_Data.Set(IDC_TARGET_WHOM, Param(0), g_szTargetKind, 0);
    m_cgCombo[1].m_Data.Set(IDC_TARGET_RANGE, Param(3), g_szTargetRange, 0);
    m_cgInt.resize(2);
    m_cgInt[0].m_Data.Set(IDC_TARGET_FORCE, Param(1), 0, 7, IDC_TARGET_FORCE_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_TARGET_ID, Param(9), 0, 99, IDC_TARGET_ID_SPIN, 1);
    m_cgCheck.resize(6);
    m_cgCheck[0].m_Data.Set(IDC_TARGET_ANY_FORCE, Param(2));
    m_cgCheck[1].m_Data.Set(IDC_TARGET_NOT_SELF, Param(4));
    m_cgCheck[2].m_Data.Set(IDC_TARGET_NOT_HIT_INVINCIBLE, Param(5));
    m_cgCheck[3].m_Data.Set(IDC_TARGET_NOT_PASS_INVINCIBLE, Param(6));
    m_cgCheck[4].m_Data.Set(IDC_TARGET_NOT_BLOCK, Param(7));
    m_cgCheck[5].m_Data.Set(IDC_TARGET_BY_ID, Param(8));
}

void cEdCmdSetTargetDlg::UpdateControls() {
    const int whom = ComboValue(IDC_TARGET_WHOM);
    // A value outside 0 to 3, including -1 from a missing combo, returns before any control's
    // enabling is changed.
    if (whom < 0 || whom > 3) return;
    // The hero and the character itself need no search: none of the filters applies.
    const BOOL search = whom >= 2;
    // The range is editable only for 2. For example, whom 3 enables the filters but not the range,
    // while 0 and 1 disable everything below.
    EnableCtrl(m_cgCombo, IDC_TARGET_RANGE, whom == 2);
    for (WORD id : {(WORD)IDC_TARGET_ANY_FORCE, (WORD)IDC_TARGET_BY_ID, (WORD)IDC_TARGET_NOT_SELF,
                    (WORD)IDC_TARGET_NOT_HIT_INVINCIBLE, (WORD)IDC_TARGET_NOT_PASS_INVINCIBLE, (WORD)IDC_TARGET_NOT_BLOCK})
        EnableCtrl(m_cgCheck, id, search);
    // The force edit is disabled while any force is allowed, and the ID edit is enabled only while
    // the by-ID check is set.
    EnableCtrl(m_cgInt, IDC_TARGET_FORCE, search && !Checked(IDC_TARGET_ANY_FORCE));
    EnableCtrl(m_cgInt, IDC_TARGET_ID, search && Checked(IDC_TARGET_BY_ID));
}
