// The status-operation command's dialog (kind 22): left side, operator and right side.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

class cEdCmdStatusOpDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;
    cVector<cString> m_vCharaStatus, m_vSystemStatus, m_vCommonNames, m_vStageNames, m_vCharaVars;
    // The left item chosen last, kept for as long as the editor runs (-1: none yet).
    static int32_t s_nLastLeftItem;

    cEdCmdStatusOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
    ~cEdCmdStatusOpDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    bool OnKindCommand(WPARAM wParam) override;
    void UpdateControls() override;

private:
    struct STATUS_FORM Form();
    void LeftItemChange();
    void RightItemChange();
    void ApplyVarRule(bool left);
    void Rename(bool left);
};

cEdCmdDlg* MakeCmdStatusOpDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                              cWndList* list, CTRL_CLASS* anchor);
