/*
 * Runs the status-operation dialog: a left side that is either a status (subject plus item) or a
 * variable, an arithmetic operator, and a right side that is a constant, a random range, a status
 * or a variable. Each control is bound to a command parameter through the kSo indices. Form
 * snapshots the combos' current choices, and the StatusRules, StatusVarRule and
 * StatusLeftItemChange results decide what is enabled, which names each list shows and the operand
 * ranges; this dialog only applies them. OnInit attaches and fills the controls before running the
 * change handlers, and m_bInit keeps notifications from acting until then. The rename buttons
 * rename common or stage variables and rebuild both name lists.
 */
#include "editor/commands/win32/cmd_status_dlg.h"

#include "editor/commands/cmd_status.h"
#include "editor/commands/cond_vocab.h"
#include "editor/commands/win32/cmd_more_util.h"
#include "editor/controls/win32/ctrl_bind.h"

#include <iterator>
#include <new>

// Shared by every instance of the dialog, so a change of left item is measured against the last
// one chosen in any instance.
int32_t cEdCmdStatusOpDlg::s_nLastLeftItem = -1;

namespace {

// Copies the names of the first n entries, replacing whatever out held.
void StatusNames(cVector<cString>& out, const STATUS_DEF* t, int n) {
    out.clear();
    for (int i = 0; i < n; i++) out.push_back(t[i].strName);
}

}  // namespace

cEdCmdStatusOpDlg::cEdCmdStatusOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    if (m_Context.bNew) StatusOpNewDefaults(c);
    int* p = c.m_Params.data();
    StatusNames(m_vCharaStatus, g_CharaStatusDef, (int)std::size(g_CharaStatusDef));
    StatusNames(m_vSystemStatus, g_SystemStatusDef, (int)std::size(g_SystemStatusDef));
    // Labels are read up to the first empty entry, so the table must end with one.
    for (int i = 0; !g_szCharaVarLabel[i].empty(); i++) m_vCharaVars.push_back(g_szCharaVarLabel[i]);
    MakeCommonVarNames(m_vCommonNames);
    MakeStageVarNames(m_vStageNames);

    m_cgEdit.resize(3);
    // All three edits start on the widest operand range; LeftItemChange narrows them to the chosen
    // item.
    m_cgEdit[0].m_Data.Set(IDC_SO_CONST, &p[kSoConst], kSoOperandMin, kSoOperandMax, IDC_SO_CONST_SPIN, 1);
    m_cgEdit[1].m_Data.Set(IDC_SO_RAND_MIN, &p[kSoRandMin], kSoOperandMin, kSoOperandMax, IDC_SO_RAND_MIN_SPIN, 1);
    m_cgEdit[2].m_Data.Set(IDC_SO_RAND_MAX, &p[kSoRandMax], kSoOperandMin, kSoOperandMax, IDC_SO_RAND_MAX_SPIN, 1);
    m_cgCheck.resize(3);
    m_cgCheck[0].m_Data.Set(IDC_SO_PERCENT, &p[kSoPercent]);
    m_cgCheck[1].m_Data.Set(IDC_SO_BAR, &p[kSoBar]);
    m_cgCheck[2].m_Data.Set(IDC_SO_INVINCIBLE, &p[kSoInvincible]);
    m_cgCombo.resize(12);
    m_cgCombo[0].m_Data.Set(IDC_SO_LEFT_KIND, &p[kSoLeftKind], g_szLeftKind, 0);
    m_cgCombo[1].m_Data.Set(IDC_SO_LEFT_VAR_KIND, &p[kSoLeftVarKind], g_szVarKind, 0);
    // Offset 1 makes the first variable number 1; the right list below uses the same numbering.
    m_cgCombo[2].m_Data.Set(IDC_SO_LEFT_VAR, &p[kSoLeftVar], &m_vCharaVars, 1);
    m_cgCombo[3].m_Data.Set(IDC_SO_LEFT_SUBJECT, &p[kSoLeftSubject], g_szSubject3, 0);
    m_cgCombo[4].m_Data.Set(IDC_SO_LEFT_ITEM, &p[kSoLeftItem], &m_vCharaStatus, 0);
    m_cgCombo[5].m_Data.Set(IDC_SO_OP, &p[kSoOp], g_szArith, 0);
    m_cgCombo[6].m_Data.Set(IDC_SO_RIGHT_KIND, &p[kSoRightKind], g_szRightKind, 0);
    m_cgCombo[7].m_Data.Set(IDC_SO_RIGHT_VAR_KIND, &p[kSoRightVarKind], g_szVarKind, 0);
    m_cgCombo[8].m_Data.Set(IDC_SO_RIGHT_VAR, &p[kSoRightVar], &m_vCharaVars, 1);
    m_cgCombo[9].m_Data.Set(IDC_SO_RIGHT_SUBJECT, &p[kSoRightSubject], g_szSubject3, 0);
    m_cgCombo[10].m_Data.Set(IDC_SO_RIGHT_ITEM, &p[kSoRightItem], &m_vCharaStatus, 0);
    m_cgCombo[11].m_Data.Set(IDC_SO_CALC, &p[kSoCalc], g_szCalcMode, 0);
    // The lists the stored sides show.
    if (p[kSoLeftKind] == 0 && p[kSoLeftSubject] == 2) m_cgCombo[4].m_Data.lpItems = &m_vSystemStatus;
    if (p[kSoRightSubject] == 2) m_cgCombo[10].m_Data.lpItems = &m_vSystemStatus;
    // A variable side (left kind 1, right kind 3) shows common names for variable kind 0 and stage
    // names for kind 1. Any other combination keeps the character variable labels.
    for (bool left : {true, false}) {
        const int kind = p[left ? kSoLeftKind : kSoRightKind];
        const int varKind = p[left ? kSoLeftVarKind : kSoRightVarKind];
        if (kind == (left ? 1 : 3) && varKind == 0) m_cgCombo[left ? 2 : 8].m_Data.lpItems = &m_vCommonNames;
        if (kind == (left ? 1 : 3) && varKind == 1) m_cgCombo[left ? 2 : 8].m_Data.lpItems = &m_vStageNames;
    }
    m_cgButton.resize(2);
    m_cgButton[0].m_Data.Set(IDC_SO_LEFT_RENAME);
    m_cgButton[1].m_Data.Set(IDC_SO_RIGHT_RENAME);
}

cEdCmdStatusOpDlg::~cEdCmdStatusOpDlg() { Destroy(); }

STATUS_FORM cEdCmdStatusOpDlg::Form() {
    // Reads the current data of the combos, so the form reflects choices not yet stored.
    auto v = [this](WORD id) { return FindCtrl(m_cgCombo, id)->GetCurData(); };
    STATUS_FORM f{};
    f.nLeftKind = v(IDC_SO_LEFT_KIND);
    f.nLeftVarKind = v(IDC_SO_LEFT_VAR_KIND);
    f.nLeftSubject = v(IDC_SO_LEFT_SUBJECT);
    f.nLeftItem = v(IDC_SO_LEFT_ITEM);
    f.nRightKind = v(IDC_SO_RIGHT_KIND);
    f.nRightVarKind = v(IDC_SO_RIGHT_VAR_KIND);
    f.nRightSubject = v(IDC_SO_RIGHT_SUBJECT);
    f.nRightItem = v(IDC_SO_RIGHT_ITEM);
    return f;
}

void cEdCmdStatusOpDlg::ApplyVarRule(bool left) {
    const STATUS_FORM f = Form();
    // The rule gives which name list to show, whether the list is enabled and whether the rename
    // button is enabled.
    const VAR_RULE v = left ? StatusVarRule(true, f.nLeftKind, f.nLeftSubject, f.nLeftItem, f.nLeftVarKind)
                            : StatusVarRule(false, f.nRightKind, f.nRightSubject, f.nRightItem, f.nRightVarKind);
    CTRL_COMBO_CLASS<int>* list = FindCtrl(m_cgCombo, left ? IDC_SO_LEFT_VAR : IDC_SO_RIGHT_VAR);
    if (!list) return;
    // Any other list value leaves the items as they are but still applies the enables.
    if (v.nList == kVarListChara) SetItemsClamped(list, &m_vCharaVars);
    else if (v.nList == kVarListCommon) SetItemsClamped(list, &m_vCommonNames);
    else if (v.nList == kVarListStage) SetItemsClamped(list, &m_vStageNames);
    list->Enable(v.bList);
    EnableCtrl(m_cgButton, left ? IDC_SO_LEFT_RENAME : IDC_SO_RIGHT_RENAME, v.bRename);
}

void cEdCmdStatusOpDlg::LeftItemChange() {
    const STATUS_FORM f = Form();
    LEFT_ITEM_CHANGE c = StatusLeftItemChange(f);
    // The variable rule is applied here only when the left side is not kind 1.
    if (f.nLeftKind != 1) ApplyVarRule(true);
    // The variable list's items were set above; its enables are already applied.
    CTRL_RULES rest;
    for (const CTRL_RULE& r : c.rules.vEnable)
        if (r.wID != IDC_SO_LEFT_VAR && r.wID != IDC_SO_LEFT_RENAME) rest.vEnable.push_back(r);
    ApplyCtrlRules(this, rest);
    // The operand ranges follow the chosen left item, and only the edits the result marks as used
    // are changed.
    if (c.bConst) FindCtrl(m_cgEdit, IDC_SO_CONST)->SetRange(c.nMin, c.nMax);
    if (c.bRandom) {
        FindCtrl(m_cgEdit, IDC_SO_RAND_MIN)->SetRange(c.nMin, c.nMax);
        FindCtrl(m_cgEdit, IDC_SO_RAND_MAX)->SetRange(c.nMin, c.nMax);
    }
    // Once the dialog is open and the left item differs from the one remembered, each edit's value
    // is written back through SetValue under its new range. The remembered item is updated only
    // here, so the first call from OnInit neither rewrites values nor records the item.
    if (m_bInit && f.nLeftItem != s_nLastLeftItem) {
        for (auto& g : m_cgEdit) g.m_Ctrl.SetValue(g.m_Ctrl.GetValue());
        s_nLastLeftItem = f.nLeftItem;
    }
}

void cEdCmdStatusOpDlg::RightItemChange() {
    // Only a status-kind right side (kind 2) takes the variable rule here.
    if (Form().nRightKind == 2) ApplyVarRule(false);
}

void cEdCmdStatusOpDlg::UpdateControls() {
    STATUS_FORM f = Form();
    // Enables for the whole form come first. The left variable rule and the item lists follow, and
    // the right variable rule runs last, after the right item list is set.
    CTRL_RULES r = StatusRules(f);
    ApplyCtrlRules(this, r);
    ApplyVarRule(true);
    if (f.nLeftKind == 0)
        SetItemsClamped(FindCtrl(m_cgCombo, IDC_SO_LEFT_ITEM), f.nLeftSubject == 2 ? &m_vSystemStatus : &m_vCharaStatus);
    if (f.nRightKind == 2)
        SetItemsClamped(FindCtrl(m_cgCombo, IDC_SO_RIGHT_ITEM),
                        f.nRightSubject == 2 ? &m_vSystemStatus : &m_vCharaStatus);
    ApplyVarRule(false);
}

void cEdCmdStatusOpDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgButton);
    AllDataToCtrl();
    // These run while m_bInit is still 0, so LeftItemChange sets ranges without rewriting values.
    LeftItemChange();
    RightItemChange();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdStatusOpDlg::Rename(bool left) {
    const STATUS_FORM f = Form();
    CTRL_COMBO_CLASS<int>* list = FindCtrl(m_cgCombo, left ? IDC_SO_LEFT_VAR : IDC_SO_RIGHT_VAR);
    if (!list) return;
    const int n = list->GetCurData();
    // Number 0 or less means no variable is chosen, so the click only beeps.
    if (n <= 0) {
        DefaultBeep();
        return;
    }
    const bool isVar = left ? f.nLeftKind == 1 : f.nRightKind == 3;
    const int varKind = left ? f.nLeftVarKind : f.nRightVarKind;
    // Only a variable side with common (0) or stage (1) variables can be renamed; otherwise the
    // click does nothing.
    if (!isVar || (varKind != 0 && varKind != 1)) return;
    const bool common = varKind == 0;
    // Common names are saved with the others when the editor ends.
    if (!RenameVar(this, AttachedCtrl(this, left ? IDC_SO_LEFT_RENAME : IDC_SO_RIGHT_RENAME), common, n, false))
        return;
    // Both name lists are rebuilt, since either side may show the renamed name.
    MakeCommonVarNames(m_vCommonNames);
    MakeStageVarNames(m_vStageNames);
    list->SetItems(common ? &m_vCommonNames : &m_vStageNames);
}

bool cEdCmdStatusOpDlg::OnKindCommand(WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    switch (id) {
    case IDC_SO_LEFT_ITEM:
        // Before init the change is ignored but still counted as handled.
        if (m_bInit) LeftItemChange();
        return true;
    case IDC_SO_RIGHT_ITEM:
        if (m_bInit) RightItemChange();
        return true;
    case IDC_SO_LEFT_RENAME:
    case IDC_SO_RIGHT_RENAME:
        // Only a click renames, and the left button picks the left side.
        if (HIWORD(wParam) == BN_CLICKED) Rename(id == IDC_SO_LEFT_RENAME);
        return true;
    // Unhandled ids return false so the caller can process them.
    default: return false;
    }
}

cEdCmdDlg* MakeCmdStatusOpDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                              cWndList* list, CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdStatusOpDlg(resID, palette, 1, context, list, anchor, TRUE);
}
