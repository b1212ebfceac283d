// The dialog of command kind 36, コードの実行: one line of the code language, checked before it
// is accepted, with the variable names beside it for reference and renaming.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_combo.h"

class cEdCmdRunCodeDlg : public cEdCmdDlg {
public:
    // The variables shown for reference; not part of the command.
    int16_t m_nCommonVar = 1;
    int16_t m_nStageVar = 1;
    cVector<cString> m_vCommon, m_vStage;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;

    cEdCmdRunCodeDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Rename(int scope, WORD combo, WORD button);
};

cEdCmdDlg* MakeCmdRunCodeDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                             CTRL_CLASS* anchor);
