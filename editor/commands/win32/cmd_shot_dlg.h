// The dialogs of the commands that keep their settings in the command's cEdShot: ショット (11),
// ソード (12) and the three summons (13-15). Controls are bound to the command and its cEdShot
// and stored on OK only.
#pragma once
#include "common/win32/ctrl_class.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/commands/sound_preview.h"

// What the five dialogs share: the control groups, the name lists and the formation update.
class cEdCmdShotBaseDlg : public cEdCmdDlg {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<char>>> m_cgByte;  // the 8-bit fields, read as char
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int32_t>>> m_cgLong;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;   // option tables and the sword types
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>> m_cgList;   // database and palette lists
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_cgStatic;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;
    cVector<cString> m_vAnime, m_vSound, m_vEffect, m_vSwordType, m_vEntry;
    int8_t m_nPrevForm = -1;

    cEdCmdShotBaseDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                      CTRL_CLASS* place, BOOL center, int kind);
    cEdShot& Shot() const { return *Cmd().m_pShot; }

    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void Byte(WORD id, int8_t* var, int min, int max, WORD spin);
    void Short(WORD id, int16_t* var, int min, int max, WORD spin);
    void Check(WORD id, int8_t* var);
    void Combo(WORD id, int8_t* var, const cString* table, int offset);
    void List(WORD id, int16_t* var, const cVector<cString>* items, int offset);
    void Label(WORD id);
    // The controls every kind has: parallel flag, time, animation, sound, off-screen mute.
    void BindTiming(bool timeClone);
    // The formation with its three parameters, count, direction, offsets and mirroring.
    void BindPosition();
    // Labels, ranges, enable state and values of three parameter edits after the choice `chosen`.
    void UpdateParams(const PARAM_LABEL* d, const WORD* edits, const WORD* labels, int8_t& remembered, int chosen);
    void UpdateFormation();
    // Fills m_vEntry with the names of palette `palette` (0 common, 1 stage) of `type` (0 block,
    // 1 chara, 2 item) from entry 1; another palette empties it.
    void FillEntries(int palette, int type);
    // The item-source rule: source 0 disables the item list, 1 and 2 fill it from that palette.
    void UpdateItemSource();
    BOOL IsChecked(WORD id);
    int ComboValue(WORD id);
    // Called for the kind's own commands before the shared handling; true when handled.
    virtual bool OnKindCommand(WORD id, WORD code) { return false; }
    virtual bool HasShotFormation() const { return false; }
};

class cEdCmdShotDlg : public cEdCmdShotBaseDlg {
public:
    int8_t m_nPrevMove = -1;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;

    cEdCmdShotDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                  CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void UpdateControls() override;
    void UpdateMoveType();

protected:
    bool OnKindCommand(WORD id, WORD code) override;
    bool HasShotFormation() const override { return true; }
};

class cEdCmdSwordDlg : public cEdCmdShotBaseDlg {
public:
    cEdCmdSwordDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                   CTRL_CLASS* place, BOOL center);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    // Shows the chosen sword type's swing time in the time edit.
    void UpdateSwordTime();

protected:
    bool OnKindCommand(WORD id, WORD code) override;
};

// The three summons: kind 13 blocks, 14 characters, 15 items.
class cEdCmdSummonDlg : public cEdCmdShotBaseDlg {
public:
    int m_nKind;
    cEdCmdSummonDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                    CTRL_CLASS* place, BOOL center, int kind);
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
};
class cEdCmdSummonBlockDlg : public cEdCmdSummonDlg {
public:
    cEdCmdSummonBlockDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                         CTRL_CLASS* place, BOOL center)
        : cEdCmdSummonDlg(resID, parent, mode, context, list, place, center, 13) {}
};
class cEdCmdSummonCharaDlg : public cEdCmdSummonDlg {
public:
    cEdCmdSummonCharaDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                         CTRL_CLASS* place, BOOL center)
        : cEdCmdSummonDlg(resID, parent, mode, context, list, place, center, 14) {}
};
class cEdCmdSummonItemDlg : public cEdCmdSummonDlg {
public:
    cEdCmdSummonItemDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                        CTRL_CLASS* place, BOOL center)
        : cEdCmdSummonDlg(resID, parent, mode, context, list, place, center, 15) {}
};

// The makers the palette calls (g_CmdDlgMakers).
cEdCmdDlg* MakeCmdShotDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                          CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdSwordDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                           CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdSummonBlockDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdSummonCharaDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                 cWndList* list, CTRL_CLASS* anchor);
cEdCmdDlg* MakeCmdSummonItemDlg(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context,
                                cWndList* list, CTRL_CLASS* anchor);
