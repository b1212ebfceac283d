// The Windows side of the record list box: list-box messages, subclassing, command resources.
#include "editor/controls/win32/list_ctrl.h"

namespace {
// This window property links a list box window to its object, and the static WndProc reads it back
// to find that object.
const char kListProp[] = "CTRL_LIST_CLASS";
}

CTRL_LIST_BASE::~CTRL_LIST_BASE() {
    // A list deleted before its window must not stay that window's procedure.
    if (m_hWnd && m_lpOldProc && IsWindow(m_hWnd) && GetPropA(m_hWnd, kListProp) == (HANDLE)this) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpOldProc);
        RemovePropA(m_hWnd, kListProp);
    }
}

void CTRL_LIST_BASE::AttachWindow(DLG_CLASS* parent, WORD id) {
    CTRL_CLASS::Attach(parent, id);
    // Without LBS_SORT, LB_ADDSTRING appends, so lines keep the order in which they are added.
    RemoveStyle(LBS_SORT);
    // A set m_lpOldProc marks the window as already subclassed, so a second Attach does not wrap
    // the procedure twice.
    if (!m_lpOldProc && m_hWnd) {
        // The property is set before the procedure is swapped, so the first message to WndProc
        // already finds the object.
        SetPropA(m_hWnd, kListProp, (HANDLE)this);
        m_lpOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)WndProc);
    }
}

LRESULT CALLBACK CTRL_LIST_BASE::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CTRL_LIST_BASE* self = (CTRL_LIST_BASE*)GetPropA(hwnd, kListProp);
    WNDPROC old = self ? self->m_lpOldProc : nullptr;
    // A window with no object or no saved procedure gets the default window procedure.
    if (!old) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_DESTROY) {
        // The original procedure and the property are restored before WM_DESTROY is passed on.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)old);
        RemovePropA(hwnd, kListProp);
        // Forgotten, so that a window made again for this object is subclassed again.
        self->m_lpOldProc = nullptr;
    } else if (msg == WM_VSCROLL && self->m_lpSelect) {
        // The top index is read before the original procedure handles the scroll, so it is the top
        // line from before this scroll step.
        self->m_lpSelect->m_nTopIndex = (int)CallWindowProcA(old, hwnd, LB_GETTOPINDEX, 0, 0);
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

// ---- command maps

BOOL CTRL_LIST_BASE::SetCommands(WORD accelTable, WORD menu, int flag, int type) {
    BOOL accel = SetAccel(accelTable, flag, type);
    BOOL popup = SetPopup(menu, flag, type);
    // Both maps are always attempted, even when the first fails. TRUE only when both succeed.
    return accel && popup;
}

BOOL CTRL_LIST_BASE::SetAccel(WORD accelTable, int flag, int type) {
    // The accelerator table is registered before the identifiers are looked up, so it stays
    // registered even when that lookup fails.
    if (m_lpParent) m_lpParent->AddAccelerator(m_hWnd, accelTable);
    uint16_t ids[LIST_OPS];
    // A type and flag with no identifier set shows a debug error box and leaves the selection's
    // accelerator ids unchanged.
    if (!ListAccelIds(type, flag, ids)) {
        DebugErrorBoxf("アクセラレータのIDが用意されていません！");
        return FALSE;
    }
    if (m_lpSelect) m_lpSelect->SetAccelIds(ids);
    return TRUE;
}

BOOL CTRL_LIST_BASE::SetPopup(WORD menu, int flag, int type) {
    LoadPopup(menu);
    uint16_t ids[LIST_OPS];
    if (!ListPopupIds(type, flag, ids)) {
        DebugErrorBoxf("ポップアップメニューのIDが用意されていません！");
        return FALSE;
    }
    if (m_lpSelect) m_lpSelect->SetPopupIds(ids);
    return TRUE;
}

void CTRL_LIST_BASE::SetAccelCustom(WORD accelTable, WORD cut, WORD copy, WORD paste, WORD add, WORD insert,
                                    WORD clear, WORD del) {
    if (m_lpParent) m_lpParent->AddAccelerator(m_hWnd, accelTable);
    // The array order is cut, copy, paste, add, insert, clear, delete, one id for each of the
    // LIST_OPS operations.
    const uint16_t ids[LIST_OPS] = {cut, copy, paste, add, insert, clear, del};
    if (m_lpSelect) m_lpSelect->SetAccelIds(ids);
}

void CTRL_LIST_BASE::SetPopupCustom(WORD menu, WORD cut, WORD copy, WORD paste, WORD add, WORD insert, WORD clear,
                                    WORD del) {
    LoadPopup(menu);
    const uint16_t ids[LIST_OPS] = {cut, copy, paste, add, insert, clear, del};
    if (m_lpSelect) m_lpSelect->SetPopupIds(ids);
}

void CTRL_LIST_BASE::LoadPopup(WORD menu) {
    // Menus are loaded at every call and never destroyed: they live as long as the program.
    HMENU bar = LoadMenuA(m_lpParent ? m_lpParent->m_hInst : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menu));
    // The pop-up is the first submenu of the loaded bar. A failed load leaves m_hMenu null.
    m_hMenu = bar ? GetSubMenu(bar, 0) : nullptr;
}

void CTRL_LIST_BASE::HoldOwners(cWndList* owners, int ownerMode, BOOL release) {
    if (!owners) return;
    // A release of TRUE shows or enables the owners again. Any other mode leaves them alone.
    if (ownerMode == 1) owners->ShowAll(release);
    else if (ownerMode == 2) owners->EnableAll(release);
}

// ---- list-box messages

void CTRL_LIST_BASE::LbResetContent() { SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0); }
void CTRL_LIST_BASE::LbAddString(const char* text) { SendMessageA(m_hWnd, LB_ADDSTRING, 0, (LPARAM)text); }
int CTRL_LIST_BASE::LbGetCount() { return (int)SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0); }
void CTRL_LIST_BASE::LbSetSel(BOOL select, int line) { SendMessageA(m_hWnd, LB_SETSEL, select, line); }
int CTRL_LIST_BASE::LbGetSel(int line) { return (int)SendMessageA(m_hWnd, LB_GETSEL, line, 0); }
void CTRL_LIST_BASE::LbSetCurSel(int line) { SendMessageA(m_hWnd, LB_SETCURSEL, line, 0); }
int CTRL_LIST_BASE::LbGetCurSel() { return (int)SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0); }
void CTRL_LIST_BASE::LbSetCaretIndex(int line) { SendMessageA(m_hWnd, LB_SETCARETINDEX, line, FALSE); }
int CTRL_LIST_BASE::LbGetCaretIndex() { return (int)SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0); }
void CTRL_LIST_BASE::LbSetAnchorIndex(int line) { SendMessageA(m_hWnd, LB_SETANCHORINDEX, line, 0); }
int CTRL_LIST_BASE::LbGetAnchorIndex() { return (int)SendMessageA(m_hWnd, LB_GETANCHORINDEX, 0, 0); }
void CTRL_LIST_BASE::LbSetTopIndex(int line) { SendMessageA(m_hWnd, LB_SETTOPINDEX, line, 0); }
int CTRL_LIST_BASE::LbGetTopIndex() { return (int)SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0); }
void CTRL_LIST_BASE::LbSetRedraw(BOOL on) {
    SendMessageA(m_hWnd, WM_SETREDRAW, on, 0);
    // Turned back on, the box shows what changed meanwhile.
    if (on && m_bRedrawOff) InvalidateRect(m_hWnd, nullptr, TRUE);
    // The flag records an off state, so only a switch from off to on invalidates the box.
    m_bRedrawOff = !on;
}
void CTRL_LIST_BASE::LbBeep() { MessageBeep(MB_OK); }
BOOL CTRL_LIST_BASE::LbHasFocus() { return m_hWnd && GetFocus() == m_hWnd; }
void CTRL_LIST_BASE::LbSetFocus() { SetFocus(m_hWnd); }
// The command goes to the parent as WM_COMMAND with notification code 0 and no control handle, the
// form a menu command takes.
void CTRL_LIST_BASE::LbSendCommand(uint16_t id) { SendMessageA(m_hParent, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

BOOL CTRL_LIST_BASE::LbHitTest(int x, int y) {
    POINT pt = {x, y};
    // The point goes to the control's own HitTest in the coordinates the caller gave.
    return HitTest(&pt);
}

int CTRL_LIST_BASE::LbWindowTop() {
    RECT r = {};
    // GetWindowRect gives screen coordinates, so this is the box's top edge on the screen, or 0 if
    // the call fails.
    GetWindowRect(m_hWnd, &r);
    return r.top;
}
