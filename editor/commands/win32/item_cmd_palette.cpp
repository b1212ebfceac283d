// The item command palette.
#include "editor/commands/win32/item_cmd_palette.h"

#include "common/message_box.h"
#include "editor/palettes/app/item_effect_res.h"
#include "editor/shell/globals.h"

#include <new>

namespace {

constexpr uint16_t kFlowChangeTemplate = 217;

}  // namespace

cEdItemCmdPaletteDlg::cEdItemCmdPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context,
                                           cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdPaletteDlg(resID, parent, mode, context, list, place, center) {
    // The same button ids as the flow palette; only the 21 item kinds show.
    for (int e = 1; e < kCmdPaletteEntries; e++) {
        m_aButton[e].wTemplate = 0;
        m_aButton[e].bVisible = 0;
        if (e == 1) m_aButton[e].wTemplate = kFlowChangeTemplate;
        else if (e <= kEventCmdKinds) m_aButton[e].wTemplate = g_CmdDlgTemplate[FlowKindOfItemKind(e)];
        if (e <= kEventCmdKinds) m_aButton[e].bVisible = 1;
    }
    // The condition subject labels read it while the item's commands are edited.
    m_bWasItemCommands = g_EdState.m_bItemCommands;
    g_EdState.m_bItemCommands = 1;
}

cEdItemCmdPaletteDlg::~cEdItemCmdPaletteDlg() {
    Destroy();
    g_EdState.m_bItemCommands = m_bWasItemCommands;
}

void cEdItemCmdPaletteDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    if (m_cgPicture.m_Ctrl.m_hWnd) m_cgPicture.m_Ctrl.Show(FALSE);
    AddCtrls(m_cgButton);
    for (int e = 1; e < kCmdPaletteEntries; e++) {
        CTRL_BUTTON_CLASS& b = m_cgButton[(size_t)e - 1].m_Ctrl;
        if (m_aButton[e].bVisible) b.SetString(g_EventCmdKindTable[e].strName);
        else b.Show(FALSE);
    }
    AllDataToCtrl();
    if (!m_Context.lpRecord) {
        End(0);
        return;
    }
    if (!m_Context.bNew) {
        // An existing command goes straight to its kind's dialog; the palette never shows.
        const int kind = Cmd().m_nKind;
        if (!Cmd().m_bEventCmd || kind < 1 || kind > kEventCmdKinds) {
            ErrorBoxf("コマンドの種類 (%d) が正しくありません！", kind);
            End(0);
            return;
        }
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_aButton[kind].wID, BN_CLICKED), 0);
        return;
    }
    m_bInit = 1;
}

void cEdItemCmdPaletteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    if (id == IDCANCEL) {
        End(0);
        return;
    }
    for (int e = 1; e <= kEventCmdKinds; e++) {
        if (m_aButton[e].wID != id || !m_aButton[e].wTemplate) continue;
        Cmd().m_bEventCmd = 1;
        Cmd().m_nKind = (int8_t)e;
        End(OpenItemKind(e));
        return;
    }
}

int cEdItemCmdPaletteDlg::OpenItemKind(int kind) {
    if (!g_EdState.m_lpItemDataFrame) return 0;
    if (kind == 1) return OpenItemFlowChange(this);
    const int flow = FlowKindOfItemKind(kind);
    if (!flow) return 0;
    if (!g_CmdDlgMakers[flow]) {
        cString text;
        text.Format("「%s」の設定画面はまだありません。", g_EventCmdKindTable[kind].strName.c_str());
        MesBox(m_hWnd, text.c_str(), "コマンド", mb::Ok);
        return 0;
    }
    cDlgPtr<cEdCmdDlg>& slot = m_aKindDlg[flow - 1];
    slot.m_pDlg = g_CmdDlgMakers[flow](g_CmdDlgTemplate[flow], this, m_Context, &g_WndList, m_lpAnchor);
    if (!slot.m_pDlg) {
        OutOfMemory();
        return 0;
    }
    const int r = slot.m_pDlg->DoModal(0);
    SafeDelete(slot.m_pDlg);
    return r;
}
