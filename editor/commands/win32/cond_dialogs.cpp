// The dialogs of the seven condition kinds.
#include "editor/commands/win32/cond_dialogs.h"
#include "editor/commands/win32/var_rename.h"

#include "data/stage.h"
#include "data/var_name.h"
#include "editor/commands/cond_vocab.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"

#include <algorithm>

namespace {
// Limit for the value edits, used as -999999 to 999999.
constexpr int32_t kValueLimit = 999999;

// New items with another number for position 0; the chosen value stays where it is still
// listed, else it is clamped into the list.
template <class T, class Items>
void Relist(CTRL_COMBO_CLASS<T>* c, const Items* items, int offset) {
    // A missing control is skipped.
    if (!c) return;
    // The value is read before the offset changes, so it keeps its number: a value of 3 stays 3 if
    // the new list still covers it, otherwise Adjust moves it into the list.
    const T value = c->GetCurData();
    c->m_nOffset = offset;
    c->SetItems(items);
    c->SetCurData(value);
    c->Adjust();
}
}  // namespace

// ---- the bound controls

cEdCondCtrlDlg::cEdCondCtrlDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCondDlg(resID, parent, mode, context, list, place, center) {
    // Defaults are applied only when the condition is new.
    if (m_Context.bNew) ApplyCondDefaults(Cond());
}

// Each helper appends one group. AttachAll attaches only the groups present, so the helpers belong
// in the constructors, before OnInit.
void cEdCondCtrlDlg::Combo8(WORD id, int8_t* var, const cString* table, int offset) {
    m_cgCombo8.emplace_back();
    m_cgCombo8.back().m_Data.Set(id, var, table, offset);
}
void cEdCondCtrlDlg::Combo16(WORD id, int16_t* var, const cVector<cString>* items, int offset) {
    m_cgCombo16.emplace_back();
    m_cgCombo16.back().m_Data.Set(id, var, items, offset);
}
void cEdCondCtrlDlg::Combo16(WORD id, int16_t* var, const cString* table, int offset) {
    m_cgCombo16.emplace_back();
    m_cgCombo16.back().m_Data.Set(id, var, table, offset);
}
void cEdCondCtrlDlg::Number(WORD id, WORD spin, int32_t* var, int32_t min, int32_t max) {
    m_cgEdit.emplace_back();
    m_cgEdit.back().m_Data.Set(id, var, min, max, spin, 1);
}
void cEdCondCtrlDlg::Check(WORD id, int8_t* var) {
    m_cgCheck.emplace_back();
    m_cgCheck.back().m_Data.Set(id, var);
}
void cEdCondCtrlDlg::Button(WORD id) {
    m_cgButton.emplace_back();
    m_cgButton.back().m_Data.Set(id);
}

// The controls are attached before AllDataToCtrl, so the stored values reach every bound control.
void cEdCondCtrlDlg::AttachAll() {
    AddCtrls(m_cgCombo8);
    AddCtrls(m_cgCombo16);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgButton);
    AllDataToCtrl();
    // A stored value outside its list (a damaged file) shows the nearest line instead of
    // none, so that OK never stores "no choice".
    auto settle = [](auto& groups) {
        for (auto& g : groups)
            if (SendMessageA(g.m_Ctrl.m_hWnd, CB_GETCURSEL, 0, 0) == CB_ERR) g.m_Ctrl.Adjust();
    };
    settle(m_cgCombo8);
    settle(m_cgCombo16);
}

void cEdCondCtrlDlg::EnableId(WORD id, BOOL on) {
    // GetDlgItem covers controls of any kind; the loop also enables the matching value edit
    // through its group.
    if (HWND h = GetDlgItem(m_hWnd, id)) EnableWindow(h, on);
    for (auto& g : m_cgEdit)
        if (g.m_Ctrl.m_wID == id) g.m_Ctrl.Enable(on);  // with its up-down
}

bool cEdCondCtrlDlg::RenameVar(int scope, int number, WORD button) {
    // The button group found by id is passed to RenameVariable; a missing id passes whatever
    // FindCtrl returns.
    return RenameVariable(this, scope, number, FindCtrl(m_cgButton, button), 0);
}

// ---- kinds 1 to 3

cEdCondVarDlg::cEdCondVarDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center, int scope, WORD listId)
    : cEdCondCtrlDlg(resID, parent, mode, context, list, place, center), m_nScope(scope), m_wListId(listId) {
    cEdCondition& c = Cond();
    // A scope of 0 or more lists that scope's variable names with rename button 1050; a negative
    // scope lists the character variable labels and has no button.
    if (scope >= 0) {
        MakeRecordNameList(m_vNames, VarNames(scope));
        Combo16(listId, &c.m_nVarIndex, &m_vNames, 1);
        Button(1050);
    } else {
        Combo16(listId, &c.m_nVarIndex, g_szCharaVarLabel, 1);
    }
    // The compared value is limited to plus or minus kValueLimit.
    Number(1046, 1047, &c.m_nValue, -kValueLimit, kValueLimit);
    Combo8(1048, &c.m_nCompare, g_szCompare, 0);
}

void cEdCondVarDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCondDlg::OnInit(wParam, lParam);
    AttachAll();
    UpdateControls();
    m_bInit = 1;
}

void cEdCondVarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only a click on the rename button of a named scope is handled here. It goes to DLG_CLASS
    // directly, bypassing cEdCondDlg::OnCommand.
    if (m_nScope >= 0 && LOWORD(wParam) == 1050 && HIWORD(wParam) == BN_CLICKED) {
        DLG_CLASS::OnCommand(wParam, lParam);
        CTRL_COMBO_CLASS<int16_t>* list = C16(m_wListId);
        if (!list) return;
        const int number = list->GetCurData();
        // When the rename does not happen, the list is left unchanged.
        if (!RenameVar(m_nScope, number, 1050)) return;
        MakeRecordNameList(m_vNames, VarNames(m_nScope));
        list->SetItems(&m_vNames);
        // The number is set again after the items are replaced, so the same variable stays
        // selected under its new name.
        list->SetCurData((int16_t)number);
        if (m_nScope == 0) SaveCommonVarNames();  // the stage's names go with the stage
        return;
    }
    cEdCondDlg::OnCommand(wParam, lParam);
}

// ---- kind 4

cEdCondStatusDlg::cEdCondStatusDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCondCtrlDlg(resID, parent, mode, context, list, place, center) {
    cEdCondition& c = Cond();
    MakeRecordNameList(m_vCommon, g_GValInfo);
    MakeRecordNameList(m_vStage, g_Stage.m_vVarName);
    // The left and right subject combos share one subject table.
    const cString* subjects = CondSubjectList(&g_EdState, true);
    Combo8(11175, &c.m_nLeftSource, g_szLeftKind, 0);
    Combo8(1400, &c.m_nSubject, subjects, 0);
    // The status names follow the stored subject, so the stored status number is read against the
    // right table.
    Combo8(1401, &c.m_nStatus, CondStatusNames(c.m_nSubject), 0);
    Combo8(11176, &c.m_nLeftScope, g_szVarKind, 0);
    // The variable lists start as the rules will choose them, so the stored number is shown.
    const CondVarList left = CondLeftVarList(c.m_nLeftSource, c.m_nSubject, c.m_nStatus, c.m_nLeftScope);
    // Character variables use the label table; the other lists use stage names for scope 1 and
    // common names otherwise.
    if (left == CondVarList::CharaVars)
        Combo16(1402, &c.m_nVarIndex, g_szCharaVarLabel, 1);
    else
        Combo16(1402, &c.m_nVarIndex, c.m_nLeftScope == 1 ? &m_vStage : &m_vCommon, 1);
    Button(1405);
    Combo8(11177, &c.m_nRightKind, g_szRightKind, 0);
    Number(1403, 1404, &c.m_nValue, -kValueLimit, kValueLimit);
    Number(1048, 1053, &c.m_nRandomMin, -kValueLimit, kValueLimit);
    Number(1054, 1055, &c.m_nRandomMax, -kValueLimit, kValueLimit);
    Combo8(11178, &c.m_nRightSubject, subjects, 0);
    Combo8(1176, &c.m_nRightStatus, CondStatusNames(c.m_nRightSubject), 0);
    Combo8(11179, &c.m_nRightScope, g_szVarKind, 0);
    const CondVarList right = CondRightVarList(c.m_nRightKind, c.m_nRightSubject, c.m_nRightStatus, c.m_nRightScope);
    if (right == CondVarList::CharaVars)
        Combo16(1051, &c.m_nRightVarIndex, g_szCharaVarLabel, 1);
    else
        Combo16(1051, &c.m_nRightVarIndex, c.m_nRightScope == 1 ? &m_vStage : &m_vCommon, 1);
    Button(1052);
    Check(1175, &c.m_bPercent);
    Combo8(1407, &c.m_nCompare, g_szCompare, 0);
}

void cEdCondStatusDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCondDlg::OnInit(wParam, lParam);
    AttachAll();
    UpdateControls();
    // UpdateControls only sets the ranges. This second pass also writes each value back under its
    // range once the dialog opens.
    Ranges(true);
    m_bInit = 1;
}

void cEdCondStatusDlg::UpdateControls() {
    // Enables come first, then the left variable list, then the status lists, which Ranges reads;
    // the right side follows in the same way.
    LeftEnable();
    LeftVarList();
    ItemLists();
    Ranges(false);
    RightEnable();
    RightVarList();
}

void cEdCondStatusDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam);
    // Both rename buttons share this path: 1405 pairs with list 1402 and scope combo 11176, and
    // 1052 with list 1051 and scope combo 11179.
    if ((id == 1405 || id == 1052) && HIWORD(wParam) == BN_CLICKED) {
        DLG_CLASS::OnCommand(wParam, lParam);
        const WORD list = id == 1405 ? 1402 : 1051;
        CTRL_COMBO_CLASS<int8_t>* kind = C8(id == 1405 ? 11176 : 11179);
        CTRL_COMBO_CLASS<int16_t>* vars = C16(list);
        if (!kind || !vars) return;
        const int scope = kind->GetCurData();
        // Only scope 0 (common) and scope 1 (stage) have names that can be renamed.
        if (scope != 0 && scope != 1) return;
        const int number = vars->GetCurData();
        if (!RenameVar(scope, number, id)) return;
        // Common names renamed here are saved when the editor closes.
        MakeRecordNameList(scope == 0 ? m_vCommon : m_vStage, VarNames(scope));
        // Both variable lists are refreshed because either side may show the list that was
        // rebuilt.
        LeftVarList();
        RightVarList();
        return;
    }
    // A change of left status can change the left variable list and the operand ranges, and the
    // values are written back under the new range.
    if (m_bInit && IsCtrlChange(CTRL_TYPE_COMBO, 1401, wParam)) {
        DLG_CLASS::OnCommand(wParam, lParam);
        LeftVarList();
        Ranges(true);
        return;
    }
    if (m_bInit && IsCtrlChange(CTRL_TYPE_COMBO, 1176, wParam)) {
        DLG_CLASS::OnCommand(wParam, lParam);
        // The right variable list is refreshed only while the right kind is 2.
        if (C8(11177) && C8(11177)->GetCurData() == 2) RightVarList();
        return;
    }
    cEdCondDlg::OnCommand(wParam, lParam);
}

void cEdCondStatusDlg::LeftEnable() {
    // Left source 0 is a status: subject and status are enabled and the variable controls
    // disabled. Any other source reverses this.
    const BOOL status = C8(11175)->GetCurData() == 0;
    EnableId(1400, status);
    EnableId(1401, status);
    EnableId(11176, !status);
    EnableId(1402, !status);
    EnableId(1405, !status);
}

void cEdCondStatusDlg::ShowVarList(WORD combo, WORD button, CondVarList which, int scope) {
    CTRL_COMBO_CLASS<int16_t>* c = C16(combo);
    if (!c) return;
    switch (which) {
    case CondVarList::CharaVars:
        // The items are replaced only when another table is showing.
        if (c->m_lpTable != g_szCharaVarLabel) c->SetItems(g_szCharaVarLabel);
        EnableId(combo, TRUE);
        EnableId(button, FALSE);
        break;
    case CondVarList::Common:
    case CondVarList::Stage: {
        // Common and Stage share a branch; the names shown follow the scope argument, with 1
        // meaning stage and anything else common.
        const cVector<cString>* names = scope == 1 ? &m_vStage : &m_vCommon;
        c->SetItems(names);
        EnableId(combo, TRUE);
        EnableId(button, TRUE);
        break;
    }
    // Any other result disables both the list and its rename button.
    default:
        EnableId(combo, FALSE);
        EnableId(button, FALSE);
        break;
    }
}

void cEdCondStatusDlg::LeftVarList() {
    const int scope = C8(11176)->GetCurData();
    ShowVarList(1402, 1405,
                CondLeftVarList(C8(11175)->GetCurData(), C8(1400)->GetCurData(), C8(1401)->GetCurData(), scope), scope);
}

void cEdCondStatusDlg::RightVarList() {
    const int scope = C8(11179)->GetCurData();
    ShowVarList(1051, 1052,
                CondRightVarList(C8(11177)->GetCurData(), C8(11178)->GetCurData(), C8(1176)->GetCurData(), scope),
                scope);
}

void cEdCondStatusDlg::ItemLists() {
    // Each status list follows its own subject.
    C8(1401)->SetItems(CondStatusNames(C8(1400)->GetCurData()));
    C8(1176)->SetItems(CondStatusNames(C8(11178)->GetCurData()));
}

void cEdCondStatusDlg::Ranges(bool clamp) {
    // Ranges apply only when the left source is a status (source 0).
    if (C8(11175)->GetCurData() != 0) return;
    const STATUS_DEF* def = CondStatusAt(C8(1400)->GetCurData(), C8(1401)->GetCurData());
    // Without a definition for the subject and status, the ranges and the percent box keep their
    // state.
    if (!def) return;
    const int right = C8(11177)->GetCurData();
    auto range = [&](WORD id) {
        CTRL_EDITVAL_CLASS<int32_t>* e = Num(id);
        e->SetRange(def->nOperandMin, def->nOperandMax);
        if (clamp) e->SetValue(e->GetValue());
    };
    // Right kind 0 uses the constant edit and kind 1 the random pair; other kinds leave the ranges
    // alone.
    if (right == 0) range(1403);
    if (right == 1) {
        range(1048);
        range(1054);
    }
    CTRL_CHECK_CLASS<int8_t>* pc = FindCtrl(m_cgCheck, 1175);
    // A status whose nB is zero cannot use percent, so the box is disabled and cleared.
    if (def->nB) {
        EnableId(1175, TRUE);
    } else {
        EnableId(1175, FALSE);
        pc->SetCheck(0);
    }
}

void cEdCondStatusDlg::RightEnable() {
    // Kind 0 enables the value, 1 the random pair, 2 the status subject and item, and 3 the
    // variable scope. The right variable list and its button are left to RightVarList.
    const int k = C8(11177)->GetCurData();
    EnableId(1403, k == 0);
    EnableId(1048, k == 1);
    EnableId(1054, k == 1);
    EnableId(11178, k == 2);
    EnableId(1176, k == 2);
    EnableId(11179, k == 3);
}

// ---- kind 5

cEdCondStatus2Dlg::cEdCondStatus2Dlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCondCtrlDlg(resID, parent, mode, context, list, place, center) {
    cEdCondition& c = Cond();
    int first = 0, valueFirst = 0;
    // The state names, value labels and their first numbers are looked up from the stored subject
    // and state, so the stored numbers are shown under the right numbering.
    m_lpStates = CondStateNames(c.m_nSubject, &first);
    CondStateValues(CondStateAt(c.m_nSubject, c.m_nStatus), m_vValues, &valueFirst);
    Combo8(11174, &c.m_nSubject, CondSubjectList(&g_EdState, true), 0);
    Combo8(1173, &c.m_nStatus, m_lpStates, first);
    Combo16(1397, &c.m_nVarIndex, &m_vValues, valueFirst);
    Combo8(1048, &c.m_nCompare, g_szCompare, 0);
}

void cEdCondStatus2Dlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCondDlg::OnInit(wParam, lParam);
    AttachAll();
    UpdateControls();
    m_bInit = 1;
}

void cEdCondStatus2Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A change of state after init rebuilds only the value list.
    if (m_bInit && IsCtrlChange(CTRL_TYPE_COMBO, 1173, wParam)) {
        DLG_CLASS::OnCommand(wParam, lParam);
        ValueList();
        return;
    }
    cEdCondDlg::OnCommand(wParam, lParam);
}

void cEdCondStatus2Dlg::UpdateControls() {
    // States first, since the value list is looked up from the selected state.
    StateList();
    ValueList();
}

void cEdCondStatus2Dlg::StateList() {
    // The list and its numbering switch together: the position shown stays.
    CTRL_COMBO_CLASS<int8_t>* c = C8(1173);
    int first = 0;
    m_lpStates = CondStateNames(C8(11174)->GetCurData(), &first);
    // The position is read before the switch and selected again under the new offset: position 2
    // with a first number of 1 becomes state 3. Adjust then pulls a position past the end of the
    // new list into range.
    const int pos = (int)SendMessageA(c->m_hWnd, CB_GETCURSEL, 0, 0);
    c->m_nOffset = first;
    c->SetItems(m_lpStates);
    c->SelectPos(pos);
    c->Adjust();
}

void cEdCondStatus2Dlg::ValueList() {
    int first = 0;
    CondStateValues(CondStateAt(C8(11174)->GetCurData(), C8(1173)->GetCurData()), m_vValues, &first);
    // Relist keeps the chosen value's number across the new labels and first number.
    Relist(C16(1397), &m_vValues, first);
}

// ---- kind 6

cEdCondStatus3Dlg::cEdCondStatus3Dlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCondCtrlDlg(resID, parent, mode, context, list, place, center) {
    cEdCondition& c = Cond();
    // The subject table is built with false here, unlike the kind 4 and 5 dialogs.
    Combo8(11174, &c.m_nSubject, CondSubjectList(&g_EdState, false), 0);
    Combo8(1173, &c.m_nStatus, g_szSituation, 0);
    Combo8(1048, &c.m_nCompare, g_szTruth, 0);
}

void cEdCondStatus3Dlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCondDlg::OnInit(wParam, lParam);
    AttachAll();
    // The lists here never change, so no UpdateControls pass is needed.
    m_bInit = 1;
}

// ---- kind 7

cEdCondDistanceDlg::cEdCondDistanceDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                       cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCondCtrlDlg(resID, parent, mode, context, list, place, center) {
    cEdCondition& c = Cond();
    Combo8(1049, &c.m_nAxis, g_szDistanceAxis, 0);
    // The distance edit accepts 0 to 40.
    Number(1183, 1184, &c.m_nValue, 0, 40);
    Combo8(1048, &c.m_nCompare, g_szWithinOutside, 0);
}

void cEdCondDistanceDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCondDlg::OnInit(wParam, lParam);
    AttachAll();
    m_bInit = 1;
}
