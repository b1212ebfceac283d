// The item command palette.
#include "editor/commands/win32/item_cmd_palette.h"

#include "common/message_box.h"
#include "editor/core/globals.h"
#include "editor/palettes/app/item_effect_res.h"

#include <new>

int (*g_pfnOpenItemFlowChange)(cEdItemCmdPaletteDlg* palette) = nullptr;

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
    cEdCmdPaletteDlg::OnInit(wParam, lParam);
    if (m_cgPicture.m_Ctrl.m_hWnd) m_cgPicture.m_Ctrl.Show(FALSE);
}

const cString& cEdItemCmdPaletteDlg::KindName(int kind) const { return g_EventCmdKindTable[kind].strName; }

bool cEdItemCmdPaletteDlg::HasKindDialog(int kind) const {
    if (kind == 1) return true;
    const int flow = FlowKindOfItemKind(kind);
    return flow && g_CmdDlgMakers[flow];
}

int cEdItemCmdPaletteDlg::RunKind(int kind) {
    if (!g_EdState.m_lpItemDataFrame) return 0;
    if (kind == 1) return g_pfnOpenItemFlowChange ? g_pfnOpenItemFlowChange(this) : 0;
    // Item kind k from 2 on edits as flow kind k + 15.
    return OpenKind(FlowKindOfItemKind(kind));
}
