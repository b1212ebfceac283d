// The kind dialogs whose commands keep their settings in the parameter vector and show none of
// the common fields: フローの操作 (16), ステージクリア (17) and ゲームウエイト (18).
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

// Has the CmdDlgMaker signature, so it can fill its kind's entry of g_CmdDlgMakers; a null result
// means the dialog could not be made.
cEdCmdDlg* MakeCmdFlowOpDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                            CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdStageClearDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdGameWaitDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                              cWndList* list, CTRL_CLASS* anchor);

// The parameters bound by one of these dialogs, in typed groups.
class cEdCmdParamDlg : public cEdCmdDlg {
public:
    // Each control type needs its own typed group; these bind straight to the 32-bit entries of
    // the parameter vector.
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;

    // Only this base takes the flow kind; the subclass constructors keep the common signature
    // without it.
    cEdCmdParamDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                   CTRL_CLASS* place, BOOL center, int flowKind);
    void OnInit(WPARAM wParam, LPARAM lParam) override;

protected:
    // Returns a pointer into m_Params for a group to bind; i must lie below the vector's size,
    // which the base fits to the kind.
    int32_t* Param(size_t i) { return &Cmd().m_Params[i]; }
    int ComboValue(WORD id);
    bool Checked(WORD id);
};

class cEdCmdFlowOpDlg : public cEdCmdParamDlg {
public:
    cEdCmdFlowOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                    CTRL_CLASS* place, BOOL center);
    void UpdateControls() override;
};

class cEdCmdStageClearDlg : public cEdCmdParamDlg {
public:
    cEdCmdStageClearDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                        CTRL_CLASS* place, BOOL center);
    void UpdateControls() override;
};

// Declares no UpdateControls, unlike its siblings, so it keeps the inherited behaviour.
class cEdCmdGameWaitDlg : public cEdCmdParamDlg {
public:
    cEdCmdGameWaitDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
};

cEdCmdDlg* MakeCmdWarpDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                          CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdSetTargetDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* anchor);

// ワープ (20): the fields of the command's movement record that a warp reads.
class cEdCmdWarpDlg : public cEdCmdDlg {
public:
    // These groups are narrower than cEdCmdParamDlg's, matching the int8_t and int16_t fields of
    // the movement record that a warp reads.
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;

    // Derives from cEdCmdDlg directly because its values live in the movement record, not in the
    // parameter vector; a new warp gets that record from SetNewCommandDefaults.
    cEdCmdWarpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
};

// ターゲットの設定 (21).
class cEdCmdSetTargetDlg : public cEdCmdParamDlg {
public:
    // A new target command starts with p4 and p6 at 1, set by SetNewCommandDefaults.
    cEdCmdSetTargetDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center);
    void UpdateControls() override;
};
