// The flow-operation, stage-clear and game-wait command dialogs.
#include "editor/commands/cmd_flow_dlgs.h"

#include "editor/commands/app/cmd_flow_res.h"
#include "editor/commands/cmd_defaults.h"
#include "editor/controls/win32/ctrl_bind.h"

#include <new>

namespace {

template <class D>
cEdCmdDlg* Make(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                CTRL_CLASS* anchor) {
    return new (std::nothrow) D(resID, palette, 1, context, list, anchor, TRUE);
}

}  // namespace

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
    if (m_Context.bNew) SetNewCommandDefaults(Cmd(), flowKind);
}

void cEdCmdParamDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCheck);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

int cEdCmdParamDlg::ComboValue(WORD id) {
    CTRL_COMBO_CLASS<int>* c = FindCtrl(m_cgCombo, id);
    return c ? c->GetCurData() : -1;
}

bool cEdCmdParamDlg::Checked(WORD id) {
    CTRL_CHECK_CLASS<int>* c = FindCtrl(m_cgCheck, id);
    return c && c->GetCheck() == BST_CHECKED;
}

// ---- 16 フローの操作

cEdCmdFlowOpDlg::cEdCmdFlowOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 16) {
    m_cgCombo.resize(3);
    m_cgCombo[0].m_Data.Set(IDC_FLOW_OP, Param(0), g_szFlowOp, 0);
    m_cgCombo[1].m_Data.Set(IDC_FLOW_OP_TARGET, Param(1), g_szFlowTarget, 0);
    m_cgCombo[2].m_Data.Set(IDC_FLOW_OP_ID, Param(2), g_szFlowId, 0);
}

void cEdCmdFlowOpDlg::UpdateControls() {
    // Only "IDで指定" reads the ID; a stored target outside the list leaves it as it is.
    const int target = ComboValue(IDC_FLOW_OP_TARGET);
    if (target == 0 || target == 1) EnableCtrl(m_cgCombo, IDC_FLOW_OP_ID, FALSE);
    else if (target == 2) EnableCtrl(m_cgCombo, IDC_FLOW_OP_ID, TRUE);
}

// ---- 17 ステージクリア

cEdCmdStageClearDlg::cEdCmdStageClearDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                         cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 17) {
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_CLEAR_NEXT, Param(0), g_szStageClear, 0);
    m_cgInt.resize(3);
    m_cgInt[0].m_Data.Set(IDC_CLEAR_STAGE, Param(1), 1, 99, IDC_CLEAR_STAGE_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_CLEAR_X, Param(3), 0, 999, IDC_CLEAR_X_SPIN, 1);
    m_cgInt[2].m_Data.Set(IDC_CLEAR_Y, Param(4), 0, 999, IDC_CLEAR_Y_SPIN, 1);
    m_cgCheck.resize(1);
    m_cgCheck[0].m_Data.Set(IDC_CLEAR_WARP, Param(2));
}

void cEdCmdStageClearDlg::UpdateControls() {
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
