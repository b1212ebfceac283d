// The message command's dialog (kind 19): the text, where and how long it shows, and the names
// of the variables the text may show.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

class cEdCmdMessageDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<short>>> m_cgVar;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;
    int16_t m_nCommonVar = 1, m_nStageVar = 1;  // only for renaming; never stored
    cVector<cString> m_vCommonNames, m_vStageNames;

    cEdCmdMessageDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    ~cEdCmdMessageDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    void OnAccept() override;
    bool OnKindCommand(WPARAM wParam) override;
};

cEdCmdDlg* MakeCmdMessageDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* anchor);
