// Renaming a variable through the string-input dialog.
#include "editor/commands/win32/var_rename.h"

#include "common/message_box.h"
#include "data/file_name.h"
#include "data/stage.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"

// Any scope other than 0 selects the stage names, so -1 also reads them.
cVector<cEdVarName>& VarNames(int scope) { return scope == 0 ? g_GValInfo : g_Stage.m_vVarName; }

bool RenameVariable(DLG_CLASS* owner, int scope, int number, CTRL_CLASS* anchor, int centre) {
    cVector<cEdVarName>& names = VarNames(scope);
    // Entry 0 and numbers past the end are not variables here: a beep and false, with nothing
    // changed.
    if (number <= 0 || number >= (int)names.size()) {
        MessageBeep(MB_OK);
        return false;
    }
    cString name = names[(size_t)number].m_strName;
    // The copy is edited, so a cancelled input leaves the stored name as it was.
    if (!InputStringDlg(owner, &g_WndList, &name, 12, 1, "変数名の入力", anchor, centre)) return false;
    names[(size_t)number].m_strName = name;
    // Stage names are saved with the stage, so closing it must ask.
    if (scope != 0) g_EdState.m_bStageModified = 1;
    return true;
}

void SaveCommonVarNames() {
    const char* path = g_FileName[FN_GVAL_INFO].Str();
    // The path comes from g_FileName[FN_GVAL_INFO] and is named in the error box when saving
    // fails.
    if (!SaveGValInfo(g_GValInfo, path)) ErrorBoxf("%s の保存に失敗しました", path);
}
