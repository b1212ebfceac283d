// Helpers shared by the kind dialogs of the message, status, state, graphic, effect and screen
// commands.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/var_name.h"
#include "editor/commands/cmd_rules.h"

// Applies enables (through the control's own Enable, so an up-down follows its edit) and then
// ticks.
void ApplyCtrlRules(DLG_CLASS* dlg, const CTRL_RULES& rules);
// The control attached to the dialog with that id; null when none.
CTRL_CLASS* AttachedCtrl(DLG_CLASS* dlg, uint16_t id);

// Numbered names of variables 1 to 255 (common) or of the open stage's variables.
void MakeCommonVarNames(cVector<cString>& out);
void MakeStageVarNames(cVector<cString>& out);
// Asks for a new name of variable n (common or stage) at the button; true when it was renamed.
// A common variable's names are written to their file at once; a failed write is reported.
bool RenameVar(DLG_CLASS* dlg, CTRL_CLASS* button, bool common, int n, bool saveCommon);

// New items for a list combo whose value v is clamped into them (the combo alone would fall
// back to its first item when the value has none).
template <class C>
void SetItemsClamped(C* combo, const cVector<cString>* items, int v) {
    if (!combo || !items) return;
    const int first = combo->m_nOffset, last = first + (int)items->size() - 1;
    if (v > last) v = last;
    if (v < first) v = first;
    combo->SetItems(items);
    if (!items->empty()) combo->SetCurData((decltype(combo->GetCurData()))v);
}
template <class C>
void SetItemsClamped(C* combo, const cVector<cString>* items) {
    if (combo) SetItemsClamped(combo, items, (int)combo->GetCurData());
}
