// The movement command dialogs, 直線移動 (2) to 移動の無効化 (8): the command's timing and its
// movement record. The linear dialog binds nearly every field; the others a part of them.
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

cEdCmdDlg* MakeCmdLinearMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);
cEdCmdDlg* MakeCmdGroundTurnMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);
cEdCmdDlg* MakeCmdCircleMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);
cEdCmdDlg* MakeCmdChargeMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);
cEdCmdDlg* MakeCmdHomingMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);
cEdCmdDlg* MakeCmdOffscreenAvoidMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);
cEdCmdDlg* MakeCmdDisableMoveDlg(uint32_t, cEdCmdPaletteDlg*, const EDIT_CONTEXT&, cWndList*, CTRL_CLASS*);

// The family's controls and rules; each kind's class binds its own part.
class cEdCmdMoveDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<double>>> m_cgReal;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgList;  // the animation
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_cgStatic;         // the ratio lines
    cVector<cString> m_vAnimeNames;
    int32_t m_nFlowKind;

    cEdCmdMoveDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center, int flowKind);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;

    cEdMove& Move() { return *Cmd().m_pMove; }
    void Short(WORD id, int16_t* v, int16_t min, int16_t max, WORD spin);
    void Check(WORD id, int8_t* v);
    void Combo(WORD id, int8_t* v, const cString* table);
    // Time, clone factor and parallel flag of the command.
    void BindTiming();
    // The time mode with speed, distance, unit, the ratio lines, inertia and the animation.
    void BindSpeedAndDistance();
    void BindAnime();

private:
    void Enable(WORD id, BOOL enable);
    void Show(WORD id, BOOL show);
    int ComboValue(WORD id);
    bool Checked(WORD id);
    int16_t ShortValue(WORD id);
    void UpdateDirection();
    void UpdateSpeedAndDistance();
    void UpdateCircle();
    void UpdateAnime();
    bool ValidatesRatio() const;
};
