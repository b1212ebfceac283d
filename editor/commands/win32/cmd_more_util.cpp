/*
 * Helpers the command dialogs share: finding an attached control by id, applying enable and check
 * rule lists, building variable name lists, and renaming a variable with an optional save of the
 * common names.
 */
#include "editor/commands/win32/cmd_more_util.h"

#include "common/message_box.h"
#include "data/file_name.h"
#include "data/stage.h"
#include "editor/controls/record_names.h"
#include "editor/commands/win32/var_rename.h"
#include "editor/core/globals.h"

// Returns the first match in the dialog's control list and skips null entries.
CTRL_CLASS* AttachedCtrl(DLG_CLASS* dlg, uint16_t id) {
    for (CTRL_CLASS* c : dlg->m_vCtrl)
        if (c && c->m_wID == id) return c;
    return nullptr;
}

// Enables go through the attached control when there is one and straight to the window otherwise.
// Checks are always sent as BM_SETCHECK to the dialog item, after all the enables.
void ApplyCtrlRules(DLG_CLASS* dlg, const CTRL_RULES& rules) {
    for (const CTRL_RULE& r : rules.vEnable) {
        if (CTRL_CLASS* c = AttachedCtrl(dlg, r.wID)) c->Enable(r.bOn);
        else EnableWindow(GetDlgItem(dlg->m_hWnd, r.wID), r.bOn);
    }
    for (const CTRL_RULE& r : rules.vCheck)
        SendDlgItemMessageA(dlg->m_hWnd, r.wID, BM_SETCHECK, r.bOn ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MakeCommonVarNames(cVector<cString>& out) { MakeRecordNameList(out, g_GValInfo); }
void MakeStageVarNames(cVector<cString>& out) { MakeRecordNameList(out, g_Stage.m_vVarName); }

bool RenameVar(DLG_CLASS* dlg, CTRL_CLASS* button, bool common, int n, bool saveCommon) {
    // 0 selects common variables and 1 stage variables; a refused rename stops here with false.
    if (!RenameVariable(dlg, common ? 0 : 1, n, button, 0)) return false;
    if (common && saveCommon) {
        const char* path = g_FileName[FN_GVAL_INFO].Str();
        // A failed save is only reported: the rename stands and true is still returned.
        if (!SaveGValInfo(g_GValInfo, path)) ErrorBoxf("変数名を %s に保存できませんでした！", path);
    }
    return true;
}
