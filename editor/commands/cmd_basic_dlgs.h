// The kind dialogs that edit only the command itself: ウエイト (1), 向き変更 (9), ジャンプ (10),
// 効果音の再生 (34) and BGMの再生 (35).
#pragma once
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

// The makers of g_CmdDlgMakers.
cEdCmdDlg* MakeCmdWaitDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                          CTRL_CLASS* anchor);
// Each maker takes the same parameters as MakeCmdWaitDlg, so all of them share one function type.
cEdCmdDlg* MakeCmdChangeFacingDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                  cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdJumpDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                          CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdPlaySoundDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                               cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdPlayBgmDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                             CTRL_CLASS* anchor);

// Keeps its controls in two groups, 16-bit edit values and 8-bit checks. It overrides only OnInit,
// so command handling stays with cEdCmdDlg.
class cEdCmdWaitDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;

    cEdCmdWaitDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

// Adds an int combo group and a 16-bit combo group to the edit and check groups the wait dialog
// has, and handles its own commands.
class cEdCmdChangeFacingDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgList;  // animation and sound
    // The animation and sound name lists, one cString per name.
    cVector<cString> m_vAnimeNames, m_vSoundNames;

    cEdCmdChangeFacingDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                          CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Has the same members as cEdCmdChangeFacingDlg, except that its edit group holds int values. Of
// these five dialogs, it alone overrides UpdateControls.
class cEdCmdJumpDlg : public cEdCmdDlg {
public:
    // Typed int, where the wait and facing dialogs type their edit groups int16_t.
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgList;
    cVector<cString> m_vAnimeNames, m_vSoundNames;

    cEdCmdJumpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
};

// Has no edit group, only 8-bit checks, an int combo group and the sound names.
class cEdCmdPlaySoundDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<cString> m_vSoundNames;

    cEdCmdPlaySoundDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Its check group is typed int, where the other four dialogs use int8_t.
class cEdCmdPlayBgmDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    // The music name list, held next to the combo group.
    cVector<cString> m_vBgmNames;

    cEdCmdPlayBgmDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};
