// The flow-change dialog of the item commands.
#include "editor/palettes/win32/item_flow_dlg.h"

#include "common/message_box.h"
#include "data/palette_tables.h"
#include "editor/commands/item_cmd_kinds.h"
#include "editor/commands/win32/item_cmd_palette.h"
#include "editor/core/globals.h"
#include "editor/palettes/app/item_effect_res.h"

#include <new>

namespace {
// Indices into m_cgCombo; kCombos is their count and sizes the vector.
enum { kComboOp, kComboId, kCombos };
// Operation values as stored in Param(0), which the combo is bound to with a base of 0.
enum { kOpAdd = 0, kOpChange = 1, kOpDelete = 2 };
}  // namespace

cEdItemFlowOpDlg::cEdItemFlowOpDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                   cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdParamDlg(resID, parent, mode, context, list, place, center, 0) {
    cEdCommand& c = Cmd();
    // Only a new command is reset. An existing one opens with its stored operation, ID and flows.
    if (m_Context.bNew) {
        // 追加, 全て削除 and no flows.
        std::fill(c.m_Params.begin(), c.m_Params.end(), 0);
        c.m_Flows.clear();
    }
    // The dialog edits a copy. OnAccept alone copies it back, so cancelling leaves the command's
    // flows untouched.
    m_vFlows = c.m_Flows;
    m_cgCombo.resize(kCombos);
    m_cgCombo[kComboOp].m_Data.Set(IDC_IF_OP, Param(0), g_szItemFlowOp, 0);
    m_cgCombo[kComboId].m_Data.Set(IDC_IF_ID, Param(1), g_szItemFlowId, 0);
}

cEdItemFlowOpDlg::~cEdItemFlowOpDlg() { Destroy(); }

void cEdItemFlowOpDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    cEdCmdParamDlg::OnInit(wParam, lParam);
    SetWindowTextA(m_hWnd, g_EventCmdKindTable[1].strName.c_str());
}

void cEdItemFlowOpDlg::UpdateControls() {
    // 追加 removes nothing; 削除 hands over no flows. A stored value outside the list leaves both.
    const int op = ComboValue(IDC_IF_OP);
    if (op < kOpAdd || op > kOpDelete) return;
    EnableCtrl(m_cgCombo, IDC_IF_ID, op != kOpAdd);
    EnableWindow(GetDlgItem(m_hWnd, IDC_IF_FLOWS), op != kOpDelete);
}

void cEdItemFlowOpDlg::OnAccept() { Cmd().m_Flows = m_vFlows; }

bool cEdItemFlowOpDlg::OnKindCommand(WPARAM wParam) {
    if (LOWORD(wParam) != IDC_IF_FLOWS || HIWORD(wParam) != BN_CLICKED) return false;
    EditFlows();
    return true;
}

void cEdItemFlowOpDlg::EditFlows() {
    cEdState& st = g_EdState;
    // Set before the flow page is built, because its item-flow constructor works on the list this
    // points to. It is cleared on every exit path, so no pointer to m_vFlows outlives this call.
    st.m_lpItemFlowList = &m_vFlows;
    m_FlowPage.m_pDlg = new (std::nothrow) cEdFlowPage(IDD_FLOW_PAGE, this, &g_WndList);
    if (!m_FlowPage.m_pDlg) {
        st.m_lpItemFlowList = nullptr;
        OutOfMemory();
        return;
    }
    // This dialog stays disabled while the flow page runs modally, then is re-enabled and brought
    // to the front.
    EnableWindow(m_hWnd, FALSE);
    m_FlowPage.m_pDlg->DoModal(0);
    SafeDelete(m_FlowPage.m_pDlg);
    st.m_lpItemFlowList = nullptr;
    EnableWindow(m_hWnd, TRUE);
    SetForegroundWindow(m_hWnd);
}

int OpenItemFlowChange(cEdItemCmdPaletteDlg* palette) {
    // Without a palette, 0 is returned and no dialog is created.
    if (!palette) return 0;
    // The holder of flow kind 1 is free in the item palette: item kind 1 keeps its dialog there.
    return palette->RunInSlot(palette->m_aKindDlg[0],
                              new (std::nothrow) cEdItemFlowOpDlg(IDD_ITEM_FLOW_OP, palette, 1, palette->m_Context,
                                                                  &g_WndList, palette->m_lpAnchor, TRUE));
}
