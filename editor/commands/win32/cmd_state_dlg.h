// The state-change (kind 23) and item-gain (kind 24) commands' dialogs.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_combo.h"

// Works on a copy of the three parameters, written to the command on OK only.
class cEdCmdStatusOp2Dlg : public cEdCmdDlg {
public:
    int32_t m_anWork[3] = {};
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<cString> m_vCharaStates, m_vSystemStates, m_vValues;

    cEdCmdStatusOp2Dlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center);
    ~cEdCmdStatusOp2Dlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    bool OnKindCommand(WPARAM wParam) override;
    void OnAccept() override;
    void UpdateControls() override;
    // The value list of the state chosen now, starting at its lowest value.
    void RefreshValues();
};

class cEdCmdGetItemDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<cString> m_vItems;
    CTRL_GROUP<CTRL_STATIC_CLASS> m_cgNote;

    cEdCmdGetItemDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    ~cEdCmdGetItemDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
};

cEdCmdDlg* MakeCmdStatusOp2Dlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdGetItemDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* anchor);
