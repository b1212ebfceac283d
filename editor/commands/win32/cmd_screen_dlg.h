// The screen-colour (kind 32) and background (kind 33) commands' dialogs.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/controls/win32/ctrl_slider.h"

// Binds four sliders, two edits and two checks to kind 32's parameters and shows a sample of the
// slider colour.
class cEdCmdScreenColorDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_SLIDER_CLASS>> m_cgSlider;
    // A single picture rather than a vector. It is registered separately in OnInit and is only
    // drawn, never read back.
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgSample;

    cEdCmdScreenColorDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                         CTRL_CLASS* place, BOOL center);
    ~cEdCmdScreenColorDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    // The colour the R, G and B sliders give now.
    void OnPaint() override;
};

// Binds one number edit and one action combo. It declares no UpdateControls, so the base class's
// version runs after the data reaches the controls.
class cEdCmdChangeBackgroundDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdCmdChangeBackgroundDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                              cWndList* list, CTRL_CLASS* place, BOOL center);
    ~cEdCmdChangeBackgroundDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

// Both makers create their dialog with nothrow new and return null when allocation fails.
cEdCmdDlg* MakeCmdScreenColorDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdChangeBackgroundDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                      cWndList* list, CTRL_CLASS* anchor);
