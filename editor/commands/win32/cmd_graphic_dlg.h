// The graphic (kind 25), animation-set (kind 26) and animation (kind 27) commands' dialogs.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

// Edits three params: a kind combo, plus number and shift edits, together with a preview and a
// picker button. The chosen kind's rule re-ranges the edits.
class cEdCmdChangeGraphicDlg : public cEdCmdDlg {
public:
    // Index 0 is the number and 1 the shift; the code finds them by id.
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    // Drawn in OnPaint from the controls' current values.
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;
    // Opens the graphic picker for the current kind.
    CTRL_GROUP<CTRL_BUTTON_CLASS> m_cgList;

    cEdCmdChangeGraphicDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                           CTRL_CLASS* place, BOOL center);
    ~cEdCmdChangeGraphicDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    // Handles only the list button.
    bool OnKindCommand(WPARAM wParam) override;
    // Re-ranges the edits for the chosen kind and repaints.
    void UpdateControls() override;
    // The chip the controls show now, drawn as a character would be.
    void OnPaint() override;
};

// One record combo: the animation set (kind 26) or the animation (kind 27).
class cEdCmdAnimeDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    // Record names the combo shows, filled in the constructor.
    cVector<cString> m_vNames;

    cEdCmdAnimeDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                   CTRL_CLASS* place, BOOL center);
    ~cEdCmdAnimeDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};
using cEdCmdChangeAnimeSetDlg = cEdCmdAnimeDlg;
using cEdCmdPlayAnimeDlg = cEdCmdAnimeDlg;

// Each maker returns null when allocation fails.
cEdCmdDlg* MakeCmdChangeGraphicDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdChangeAnimeSetDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                    cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdPlayAnimeDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* anchor);
