// The dialog of the command コードの実行.
#include "editor/commands/win32/cmd_code_dlg.h"

#include "editor/commands/app/cmd_code_res.h"
#include "editor/commands/code_check.h"
#include "editor/commands/win32/var_rename.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"

#include <new>

namespace {
// The byte limit given to the code line's edit control.
constexpr int kCodeBytes = 100;
}  // namespace

cEdCmdRunCodeDlg::cEdCmdRunCodeDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center) {
    cEdCommand& c = Cmd();
    // A new code command starts with time 0 and the parallel flag set. This kind calls no
    // SetNewCommandDefaults.
    if (m_Context.bNew) {
        c.m_nTime = 0;
        c.m_bParallel = 1;
    }
    // Scope 0 is the common variables and scope 1 the stage's; Rename rebuilds these same lists
    // the same way.
    MakeRecordNameList(m_vCommon, VarNames(0));
    MakeRecordNameList(m_vStage, VarNames(1));
    m_cgText.resize(1);
    m_cgText[0].m_Data.Set(IDC_CODE_TEXT, &c.m_strText, kCodeBytes, FALSE);
    m_cgCombo.resize(2);
    m_cgCombo[0].m_Data.Set(IDC_CODE_COMMON_VAR, &m_nCommonVar, &m_vCommon, 1);
    m_cgCombo[1].m_Data.Set(IDC_CODE_STAGE_VAR, &m_nStageVar, &m_vStage, 1);
    m_cgButton.resize(2);
    m_cgButton[0].m_Data.Set(IDC_CODE_COMMON_RENAME);
    m_cgButton[1].m_Data.Set(IDC_CODE_STAGE_RENAME);
}

void cEdCmdRunCodeDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgText);
    AddCtrls(m_cgButton);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

void cEdCmdRunCodeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam);
    if (id == 1000) {
        std::string code;
        if (CTRL_EDITSTR_CLASS* text = FindCtrl(m_cgText, IDC_CODE_TEXT)) text->GetText(code);
        // For id 1000 the line is read from the edit and checked. If the edit is not found, the
        // empty string is checked instead. A failed check returns before cEdCmdDlg sees the
        // message.
        if (!CheckExpression(code.c_str(), 0)) return;  // the checker has said why; the text stays
    } else if ((id == IDC_CODE_COMMON_RENAME || id == IDC_CODE_STAGE_RENAME) && HIWORD(wParam) == BN_CLICKED) {
        DLG_CLASS::OnCommand(wParam, lParam);
        if (id == IDC_CODE_COMMON_RENAME)
            Rename(0, IDC_CODE_COMMON_VAR, id);
        else
            Rename(1, IDC_CODE_STAGE_VAR, id);
        return;
    }
    cEdCmdDlg::OnCommand(wParam, lParam);
}

void cEdCmdRunCodeDlg::Rename(int scope, WORD combo, WORD button) {
    CTRL_COMBO_CLASS<int16_t>* list = FindCtrl(m_cgCombo, combo);
    if (!list) return;
    const int number = list->GetCurData();
    // The number renamed is the one selected in the combo. If RenameVariable reports false, the
    // lists and the saved names stay untouched.
    if (!RenameVariable(this, scope, number, FindCtrl(m_cgButton, button), 1)) return;
    cVector<cString>& names = scope == 0 ? m_vCommon : m_vStage;
    MakeRecordNameList(names, VarNames(scope));
    // SetItems replaces the combo's entries, so the same variable number is selected again
    // afterwards. For example, renaming variable 5 leaves variable 5, with its new name, selected.
    list->SetItems(&names);
    list->SetCurData((int16_t)number);
    if (scope == 0) SaveCommonVarNames();  // the stage's names go with the stage
}

cEdCmdDlg* MakeCmdRunCodeDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                             CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdRunCodeDlg(resID, palette, 1, context, list, anchor, TRUE);
}
