// The command palette and the base of the command kinds' dialogs.
#include "editor/commands/cmd_dlg.h"

#include "common/message_box.h"
#include "editor/core/globals.h"

#include <new>

// The dialog template of each command kind, indexed by kind; entry 0 is unused. The palette copies
// these into its buttons, and OpenKind hands the same entry to the kind's maker.
const uint16_t g_CmdDlgTemplate[kCmdKinds + 1] = {
    0,   207, 208, 259, 260, 261, 214, 262, 273, 263, 243, 209, 224, 258, 256, 257, 225, 245, 244,
    239, 264, 265, 215, 266, 268, 232, 230, 227, 234, 213, 231, 233, 238, 240, 228, 229, 252,
};

// ---- the base of the kind dialogs

cEdCmdDlg::cEdCmdDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                     CTRL_CLASS* place, BOOL center)
    : cEdKindDlg(resID, parent, mode, context, list, place, center) {
    // Before anything reads the parameters; a later Cancel does not undo it.
    cEdCommand& c = Cmd();
    // resize keeps the existing values and fills new entries with 0. A record with more parameters
    // than ParamCount loses the extra ones. Every kind dialog's constructor relies on this size
    // when it takes pointers into m_Params.
    c.m_Params.resize((size_t)c.ParamCount(), 0);
}

cEdCmdDlg::~cEdCmdDlg() { Destroy(); }

// ---- the palette

cEdCmdPaletteDlg::cEdCmdPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context, cWndList* list,
                                   CTRL_CLASS* place, BOOL center)
    : cEdKindPaletteDlg(resID, parent, mode, context, list, place, center) {
    // Entry 0 only makes an entry's index its kind; 37 to 45 have buttons that never show.
    for (int e = 1; e < kCmdPaletteEntries; e++) {
        // Every entry gets its button id. Only kinds 1 to kCmdKinds get a template and are made
        // visible.
        m_aButton[e].wID = CmdButtonId(e);
        if (e <= kCmdKinds) {
            m_aButton[e].wTemplate = g_CmdDlgTemplate[e];
            m_aButton[e].bVisible = 1;
        }
    }
    // Button group e - 1 belongs to palette entry e.
    m_cgButton.resize(kCmdPaletteEntries - 1);
    for (int e = 1; e < kCmdPaletteEntries; e++) m_cgButton[(size_t)e - 1].m_Data.Set(m_aButton[e].wID);
}

cEdCmdPaletteDlg::~cEdCmdPaletteDlg() { Destroy(); }

void cEdCmdPaletteDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgButton);
    for (int e = 1; e < kCmdPaletteEntries; e++) {
        CTRL_BUTTON_CLASS& b = m_cgButton[(size_t)e - 1].m_Ctrl;
        if (m_aButton[e].bVisible)
            b.SetString(KindName(e));
        else
            b.Show(FALSE);
    }
    AllDataToCtrl();
    // With no record to edit, the palette ends with 0 as soon as its controls are set up.
    if (!m_Context.lpRecord) {
        End(0);
        return;
    }
    if (!m_Context.bNew) {
        // An existing command goes straight to its kind's dialog; the palette never shows.
        const int kind = Cmd().m_nKind;
        // The command must belong to this palette's command set and have a kind from 1 to
        // KindCount; otherwise an error box is shown and the palette ends with 0.
        if (Cmd().m_bEventCmd != CommandSet() || kind < 1 || kind > KindCount()) {
            ErrorBoxf("コマンドの種類 (%d) が正しくありません！", kind);
            End(0);
            return;
        }
        // A click is sent to the kind's own button, so OnCommand takes the same path as a user's
        // choice. m_bInit stays unset on this path.
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_aButton[kind].wID, BN_CLICKED), 0);
        return;
    }
    m_bInit = 1;
}

void cEdCmdPaletteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    if (id == IDCANCEL) {
        End(0);
        return;
    }
    for (int e = 1; e <= KindCount(); e++) {
        // Only entries up to KindCount are searched, and a button with template 0 is passed over.
        if (m_aButton[e].wID != id || !m_aButton[e].wTemplate) continue;
        if (!HasKindDialog(e)) {
            cString text;
            text.Format("「%s」の設定画面はまだありません。", KindName(e).c_str());
            MesBox(m_hWnd, text.c_str(), "コマンド", mb::Ok);
            // For a new command the palette stays open so another kind can be chosen.
            if (!m_Context.bNew) End(0);  // an existing command: nothing more to choose here
            return;
        }
        // The command set and the kind are written only once the kind has a dialog. The palette
        // then ends with whatever RunKind returns.
        Cmd().m_bEventCmd = (int8_t)CommandSet();
        Cmd().m_nKind = (int8_t)e;
        End(RunKind(e));
        return;
    }
}

int cEdCmdPaletteDlg::OpenKind(int kind) {
    // A kind outside 1 to kCmdKinds, or one with no maker, returns 0 without opening anything.
    if (kind < 1 || kind > kCmdKinds || !g_CmdDlgMakers[kind]) return 0;
    return RunInSlot(m_aKindDlg[kind - 1],
                     g_CmdDlgMakers[kind](g_CmdDlgTemplate[kind], this, m_Context, &g_WndList, m_lpAnchor));
}

// The slot holds the dialog while it runs modally. The dialog is deleted through the slot
// afterwards, and DoModal's result is returned.
int cEdCmdPaletteDlg::RunInSlot(cDlgPtr<cEdCmdDlg>& slot, cEdCmdDlg* dlg) {
    slot.m_pDlg = dlg;
    if (!dlg) {
        OutOfMemory();
        return 0;
    }
    const int r = dlg->DoModal(0);
    SafeDelete(slot.m_pDlg);
    return r;
}
