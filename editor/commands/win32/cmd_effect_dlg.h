// The effect (kind 28), character-effect (29), screen-effect (30) and picture (31) commands'
// dialogs.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

// Kinds 28 and 31: what is shown where, paused or not; OK sets the parallel flag from the pause.
class cEdCmdShowDlg : public cEdCmdDlg {
public:
    // Set once from FlowKindOf when the dialog is built. 31 selects the picture layout and any
    // other value the effect layout.
    int m_nFlowKind;
    // In order: X, Y, offset X, offset Y and scale, then the picture's ID and time.
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;
    // Entry 0 is the pause. The picture adds the use-ID, follow and front checks.
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    // Entry 0 is the effect or picture record, entry 1 the position, and entry 2 the picture's
    // time mode.
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    // The list shown by combo 0, with the erase entry first.
    cVector<cString> m_vNames;

    cEdCmdShowDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center);
    ~cEdCmdShowDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    // Only the parallel flag is written here; the bound controls carry the parameters.
    void OnAccept() override;
};
using cEdCmdPlayEffectDlg = cEdCmdShowDlg;
using cEdCmdShowPictureDlg = cEdCmdShowDlg;

// Kinds 29 and 30: one effect record, its play mode and whether it loops.
class cEdCmdEffectKindDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    // Entry 0 is the effect record and entry 1 the play mode.
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    // The character-effect or screen-effect names, with なし first.
    cVector<cString> m_vNames;

    cEdCmdEffectKindDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                        CTRL_CLASS* place, BOOL center);
    ~cEdCmdEffectKindDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};
using cEdCmdPlayCharaEffectDlg = cEdCmdEffectKindDlg;
using cEdCmdPlayScrEffectDlg = cEdCmdEffectKindDlg;

cEdCmdDlg* MakeCmdPlayEffectDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdPlayCharaEffectDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                     cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdPlayScrEffectDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdShowPictureDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor);
