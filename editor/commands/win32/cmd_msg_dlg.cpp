/*
 * Builds the message command dialog: text, seven number edits, eight boxes and two combos bound to
 * slots of the command's params, plus two variable pickers with rename buttons. UpdateControls
 * packs the on-screen box and combo states into a MSG_FORM and lets MessageRules decide what is
 * enabled or ticked. On accept, the parallel flag is derived from the pause slot. The pickers are
 * bound to dialog members rather than the command, so choosing a variable only picks what to
 * rename.
 */
#include "editor/commands/win32/cmd_msg_dlg.h"

#include "editor/commands/cmd_msg.h"
#include "editor/commands/win32/cmd_more_util.h"
#include "editor/controls/win32/ctrl_bind.h"

#include <new>

cEdCmdMessageDlg::cEdCmdMessageDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    // Defaults come first, since the binds below point into the params.
    if (m_Context.bNew) MessageNewDefaults(c);
    int* p = c.m_Params.data();
    m_cgText.resize(1);
    CTRL_EDITSTR_DATA& t = m_cgText[0].m_Data;
    t.Set(IDC_MSG_TEXT, &c.m_strText, 0, TRUE);
    t.nByteLimit = 0;  // the edit's default
    // The line length and line count come from kMsgLineChars and kMsgLines.
    t.nLineLen = kMsgLineChars;
    t.nLineCount = kMsgLines;

    // Each row binds one params slot to an edit and its spin with that range; for example, kMsgX
    // takes 0 to 20 and kMsgTime 1 to 9999.
    const struct {
        WORD id, spin;
        int param, min, max;
    } edits[] = {
        {IDC_MSG_X, IDC_MSG_X_SPIN, kMsgX, 0, 20},
        {IDC_MSG_Y, IDC_MSG_Y_SPIN, kMsgY, 0, 15},
        {IDC_MSG_OFS_X, IDC_MSG_OFS_X_SPIN, kMsgOfsX, -999, 999},
        {IDC_MSG_OFS_Y, IDC_MSG_OFS_Y_SPIN, kMsgOfsY, -999, 999},
        {IDC_MSG_TIME, IDC_MSG_TIME_SPIN, kMsgTime, 1, 9999},
        {IDC_MSG_ID, IDC_MSG_ID_SPIN, kMsgId, 0, 999},
        {IDC_MSG_INTERVAL, IDC_MSG_INTERVAL_SPIN, kMsgInterval, 1, 9999},
    };
    m_cgEdit.resize(std::size(edits));
    for (size_t i = 0; i < std::size(edits); i++)
        m_cgEdit[i].m_Data.Set(edits[i].id, &p[edits[i].param], edits[i].min, edits[i].max, edits[i].spin, 1);

    // Each box writes its own params slot.
    const struct {
        WORD id;
        int param;
    } checks[] = {
        {IDC_MSG_KEEP_ON, kMsgKeepOn}, {IDC_MSG_PAUSE, kMsgPause},   {IDC_MSG_EXPAND, kMsgExpand},
        {IDC_MSG_FOLLOW, kMsgFollow},  {IDC_MSG_REFRESH, kMsgRefresh}, {IDC_MSG_USE_ID, kMsgUseId},
        {IDC_MSG_WINDOW, kMsgWindow},  {IDC_MSG_ERASE, kMsgErase},
    };
    m_cgCheck.resize(std::size(checks));
    for (size_t i = 0; i < std::size(checks); i++) m_cgCheck[i].m_Data.Set(checks[i].id, &p[checks[i].param]);

    // The position and time-mode combos both start at first value 0.
    m_cgCombo.resize(2);
    m_cgCombo[0].m_Data.Set(IDC_MSG_POS, &p[kMsgPos], g_szMessagePos, 0);
    m_cgCombo[1].m_Data.Set(IDC_MSG_TIME_MODE, &p[kMsgTimeMode], g_szMessageTime, 0);

    // The name lists are members, so the combos keep pointing at them, and they are rebuilt after
    // a rename.
    MakeCommonVarNames(m_vCommonNames);
    MakeStageVarNames(m_vStageNames);
    m_cgVar.resize(2);
    // Offset 1 gives the first listed variable the value 1.
    m_cgVar[0].m_Data.Set(IDC_MSG_COMMON_VAR, &m_nCommonVar, &m_vCommonNames, 1);
    m_cgVar[1].m_Data.Set(IDC_MSG_STAGE_VAR, &m_nStageVar, &m_vStageNames, 1);
    m_cgButton.resize(2);
    m_cgButton[0].m_Data.Set(IDC_MSG_COMMON_RENAME);
    m_cgButton[1].m_Data.Set(IDC_MSG_STAGE_RENAME);
}

cEdCmdMessageDlg::~cEdCmdMessageDlg() { Destroy(); }

void cEdCmdMessageDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    // The controls are attached, then filled, then the rules are applied from the filled controls;
    // m_bInit is set last.
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgText);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgVar);
    AddCtrls(m_cgButton);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdMessageDlg::UpdateControls() {
    MSG_FORM f{};
    // The rules follow the boxes and combos as shown, not the stored params.
    f.bErase = FindCtrl(m_cgCheck, IDC_MSG_ERASE)->GetCheck() != 0;
    f.bExpand = FindCtrl(m_cgCheck, IDC_MSG_EXPAND)->GetCheck() != 0;
    f.bRefresh = FindCtrl(m_cgCheck, IDC_MSG_REFRESH)->GetCheck() != 0;
    f.bUseId = FindCtrl(m_cgCheck, IDC_MSG_USE_ID)->GetCheck() != 0;
    f.nPos = FindCtrl(m_cgCombo, IDC_MSG_POS)->GetCurData();
    f.nTimeMode = FindCtrl(m_cgCombo, IDC_MSG_TIME_MODE)->GetCurData();
    ApplyCtrlRules(this, MessageRules(f));
}

// Only m_bParallel is set here, and it follows the stored pause slot.
void cEdCmdMessageDlg::OnAccept() { Cmd().m_bParallel = ParallelFromPause(Cmd().m_Params[kMsgPause]); }

bool cEdCmdMessageDlg::OnKindCommand(WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    // Other ids return false and go to the caller; the rename buttons' notifications other than a
    // click are consumed.
    if (id != IDC_MSG_COMMON_RENAME && id != IDC_MSG_STAGE_RENAME) return false;
    if (HIWORD(wParam) != BN_CLICKED) return true;
    const bool common = id == IDC_MSG_COMMON_RENAME;
    CTRL_COMBO_CLASS<short>* list = FindCtrl(m_cgVar, common ? IDC_MSG_COMMON_VAR : IDC_MSG_STAGE_VAR);
    if (!list) return true;
    const int n = list->GetCurData();
    // The button is passed to the rename prompt. Common names are saved to their file at once.
    if (!RenameVar(this, AttachedCtrl(this, id), common, n, true)) return true;
    cVector<cString>& names = common ? m_vCommonNames : m_vStageNames;
    // Only the renamed list is rebuilt and handed back to its combo, so that combo shows the new
    // name.
    if (common) MakeCommonVarNames(names);
    else MakeStageVarNames(names);
    list->SetItems(&names);
    return true;
}

cEdCmdDlg* MakeCmdMessageDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* anchor) {
    // Returns null when allocation fails.
    return new (std::nothrow) cEdCmdMessageDlg(resID, palette, 1, context, list, anchor, TRUE);
}
