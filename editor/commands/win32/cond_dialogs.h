// The dialogs of the seven condition kinds, opened by the condition palette.
#pragma once
#include "editor/commands/cond_palette.h"
#include "editor/commands/cond_rules.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

// The bound controls a condition dialog may carry, one group vector per type.
class cEdCondCtrlDlg : public cEdCondDlg {
public:
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo8;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgCombo16;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int32_t>>> m_cgEdit;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;

    cEdCondCtrlDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                   CTRL_CLASS* place, BOOL center);

protected:
    void Combo8(WORD id, int8_t* var, const cString* table, int offset);
    void Combo16(WORD id, int16_t* var, const cVector<cString>* items, int offset);
    void Combo16(WORD id, int16_t* var, const cString* table, int offset);
    void Number(WORD id, WORD spin, int32_t* var, int32_t min, int32_t max);
    void Check(WORD id, int8_t* var);
    void Button(WORD id);
    // Attaches every group and shows the bound values.
    void AttachAll();
    CTRL_COMBO_CLASS<int8_t>* C8(WORD id) { return FindCtrl(m_cgCombo8, id); }
    CTRL_COMBO_CLASS<int16_t>* C16(WORD id) { return FindCtrl(m_cgCombo16, id); }
    CTRL_EDITVAL_CLASS<int32_t>* Num(WORD id) { return FindCtrl(m_cgEdit, id); }
    void EnableId(WORD id, BOOL on);
    // Renames variable `number` of the common (scope 0) or stage (1) names through the
    // string-input dialog at the button; true when a name was entered.
    bool RenameVar(int scope, int number, WORD button);
};

// Kinds 1 to 3: a variable, a constant and a comparison. The variable list is the common
// names (scope 0), the stage names (1) or the eight character variables (-1).
class cEdCondVarDlg : public cEdCondCtrlDlg {
public:
    int m_nScope;
    WORD m_wListId;
    cVector<cString> m_vNames;

    cEdCondVarDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center, int scope, WORD listId);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class cEdCondCommonVarDlg : public cEdCondVarDlg {
public:
    cEdCondCommonVarDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                        CTRL_CLASS* place, BOOL center)
        : cEdCondVarDlg(resID, parent, mode, context, list, place, center, 0, 1045) {}
};
class cEdCondStageVarDlg : public cEdCondVarDlg {
public:
    cEdCondStageVarDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center)
        : cEdCondVarDlg(resID, parent, mode, context, list, place, center, 1, 1049) {}
};
class cEdCondCharaVarDlg : public cEdCondVarDlg {
public:
    cEdCondCharaVarDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center)
        : cEdCondVarDlg(resID, parent, mode, context, list, place, center, -1, 1429) {}
};

// Kind 4: a status or variable compared with a constant, a random number, a status or a
// variable.
class cEdCondStatusDlg : public cEdCondCtrlDlg {
public:
    cVector<cString> m_vCommon, m_vStage;

    cEdCondStatusDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;

private:
    void ItemLists();     // rule 3
    void LeftEnable();    // rule 1
    void LeftVarList();   // rule 2
    void Ranges(bool clamp);  // rule 4
    void RightEnable();   // rule 5
    void RightVarList();  // rule 6
    void ShowVarList(WORD combo, WORD button, CondVarList which, int scope);
};

// Kind 5: a state of a character or of the system has a value.
class cEdCondStatus2Dlg : public cEdCondCtrlDlg {
public:
    cVector<cString> m_vValues;
    const cString* m_lpStates = nullptr;

    cEdCondStatus2Dlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;

private:
    void StateList();
    void ValueList();
};

// Kind 6: a character is or is not in a situation.
class cEdCondStatus3Dlg : public cEdCondCtrlDlg {
public:
    cEdCondStatus3Dlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

// Kind 7: the distance to the target along an axis is within or outside a number of hbl.
class cEdCondDistanceDlg : public cEdCondCtrlDlg {
public:
    cEdCondDistanceDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};
