// The shared base of the command and condition palettes and their kinds' dialogs.
#include "editor/commands/kind_dlg.h"

#include "common/message_box.h"

int cEdContextDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int handled = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    if (!handled) return 0;
    OnPaint();
    return 1;
}

cEdKindDlg::cEdKindDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                       CTRL_CLASS* place, BOOL center)
    : cEdContextDlg(resID, parent, mode, list, place, center) {
    m_Context = context;
}

int cEdKindDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The palette that opened this dialog ends with it, so it goes first: a window manager hands
    // the keyboard on to the window it focused last, which must be the entry editor then, not a
    // palette that is gone a moment later.
    if (msg == WM_WINDOWPOSCHANGING && (((const WINDOWPOS*)lParam)->flags & SWP_HIDEWINDOW)) {
        if (auto* palette = dynamic_cast<cEdKindPaletteDlg*>(m_lpParentClass))
            if (palette->m_hWnd && IsWindowVisible(palette->m_hWnd)) ShowWindow(palette->m_hWnd, SW_HIDE);
    }
    // Esc reaches the dialog as IDCANCEL: it goes the way of the キャンセル button, so that every
    // kind (and whatever it does on cancel, such as stopping a preview) sees one cancel.
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        wParam = MAKEWPARAM(1001, BN_CLICKED);
        lParam = (LPARAM)GetDlgItem(hwnd, 1001);
    }
    return cEdContextDlg::MsgProc(hwnd, msg, wParam, lParam);
}

void cEdKindDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case 1000:
        AllCtrlToData();
        OnAccept();
        End(IDOK);
        return;
    case 1001: End(0); return;
    default: break;
    }
    if (OnKindCommand(wParam)) return;
    if (m_bInit && IsDataChange(wParam)) UpdateControls();
}

cEdKindPaletteDlg::cEdKindPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context,
                                     cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdContextDlg(resID, parent, mode, list, place, center), m_lpAnchor(place) {
    if (context) m_Context = *static_cast<const EDIT_CONTEXT*>(context);
}

void cEdKindPaletteDlg::OnPaint() {
    if (m_lpParentClass)
        m_lpParentClass->RedrawList();
    else
        DebugErrorBoxf("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}
