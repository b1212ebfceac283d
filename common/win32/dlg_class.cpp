// Dialog base and keyboard hook.
#include "common/win32/dlg_class.h"
#include "common/message_box.h"

#include <imm.h>

#include <cstring>
#include <vector>

WORD DLG_CLASS::s_wHScrollID = 0;
WORD DLG_CLASS::s_wVScrollID = 0;
HHOOK cHook::s_hHook = nullptr;
int32_t cHook::s_bCtrl = 0;

namespace {
const char kDlgProp[] = "DLG_CLASS";
const char kHookProp[] = "cHook";
// SubclassProc falls back to this when a window no longer has its object property. Each
// subclassing overwrites it.
WNDPROC s_lpDialogProc = nullptr;  // the system procedure the subclassed dialogs had
// The indices follow the order of the edges in ScrollDialog.
int s_nEdge[4];                     // auto-scroll counters: left, right, top, bottom
// A copy of a child template with the style of a modal popup, its controls as they are; empty
// when the template is missing or too short.
std::vector<uint8_t> PopupTemplate(HINSTANCE inst, uint32_t resID) {
    // The copy is taken because resource memory is read-only. Only the style word changes:
    // WS_CHILD and WS_DISABLED come off, and popup, caption, system menu and modal frame go on. An
    // 18-byte minimum is the size of a plain DLGTEMPLATE header.
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA(resID), (LPCSTR)RT_DIALOG);
    HGLOBAL mem = res ? LoadResource(inst, res) : nullptr;
    const uint8_t* p = mem ? (const uint8_t*)LockResource(mem) : nullptr;
    const DWORD size = res ? SizeofResource(inst, res) : 0;
    if (!p || size < 18) return {};
    std::vector<uint8_t> t(p, p + size);
    // DLGTEMPLATEEX (version 1, signature 0xFFFF) keeps its style after helpID and exStyle.
    const bool ex = t[0] == 1 && t[1] == 0 && t[2] == 0xFF && t[3] == 0xFF;
    // In an extended template, dlgVer, signature, helpID and exStyle take the first 12 bytes.
    const size_t at = ex ? 12 : 0;
    DWORD style = 0;
    std::memcpy(&style, &t[at], sizeof style);
    style &= ~(DWORD)(WS_CHILD | WS_DISABLED);
    style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::memcpy(&t[at], &style, sizeof style);
    return t;
}

// True while the focused control (or the combo box around a focused edit) has its list dropped:
// the list takes the keys then (Enter and Esc close it, the arrows move in it).
bool ListDropped() {
    HWND focus = GetFocus();
    // The focus itself is checked, then its parent, for the edit inside a combo box. The first
    // combo box found decides the answer.
    for (HWND w : {focus, focus ? GetParent(focus) : nullptr}) {
        char cls[16] = "";
        if (w && GetClassNameA(w, cls, sizeof cls) && lstrcmpiA(cls, "ComboBox") == 0)
            return SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    return false;
}
}  // namespace

// ---- keyboard hook

cHook::~cHook() {
    // The property is removed only while it still names this object, so a newer hook on the same
    // window is kept.
    if (m_hOwner && IsWindow(m_hOwner) && GetPropA(m_hOwner, kHookProp) == this) RemovePropA(m_hOwner, kHookProp);
}

// The thread hook is installed once and shared by every dialog. Each owner window carries its
// cHook in a property, and HookProc finds it through the active window. Returns whether the shared
// hook exists.
BOOL cHook::KeyboardHook(HWND owner, int flag) {
    m_hOwner = owner;
    m_bCtrlSuppress = flag;
    SetPropA(owner, kHookProp, this);
    if (!s_hHook) s_hHook = SetWindowsHookExA(WH_KEYBOARD, HookProc, nullptr, GetCurrentThreadId());
    return s_hHook != nullptr;
}

BOOL cHook::IsHookKey(WPARAM key) {
    // Space, the four arrows, Delete and F1 to F8.
    return key == VK_SPACE || (key >= VK_LEFT && key <= VK_DOWN) || key == VK_DELETE || (key >= VK_F1 && key <= VK_F8);
}

void cHook::Unhook() {
    // This removes the one hook that every dialog shares.
    if (s_hHook) UnhookWindowsHookEx(s_hHook);
    s_hHook = nullptr;
}

LRESULT CALLBACK cHook::HookProc(int code, WPARAM key, LPARAM lParam) {
    // Negative codes must be passed on untouched. HC_NOREMOVE is a peek that will come again when
    // the message is removed, so copying it would post the key twice.
    if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(s_hHook, code, key, lParam);
    HWND active = GetActiveWindow();
    cHook* hook = active ? (cHook*)GetPropA(active, kHookProp) : nullptr;
    // Only acts for a dialog that installed a hook and is itself the active window.
    if (!hook || hook->m_hOwner != active) return CallNextHookEx(s_hHook, code, key, lParam);

    // Bit 31 of lParam is the key's transition state, which is set on release.
    if (lParam & 0x80000000) {  // key up
        // Cleared before the check below, so the release of Ctrl itself is still posted.
        if (key == VK_CONTROL) s_bCtrl = 0;
        // Tab is never copied. A dialog with m_bCtrlSuppress set gets no copies while Ctrl is
        // down.
        if (key != VK_TAB && !(hook->m_bCtrlSuppress && s_bCtrl)) PostMessageA(active, WM_KEYUP, key, lParam);
        return CallNextHookEx(s_hHook, code, key, lParam);
    }

    // A key a dropped list takes must not reach the dialog again as a key of its own: its manager
    // would take the copy of Enter as OK and of Esc as a cancel.
    const bool dropped = ListDropped();
    bool post = true;
    HIMC imc = ImmGetContext(active);
    // Without an input context, only Ctrl is tracked and the key falls through to the usual
    // WM_KEYDOWN copy.
    if (!imc) {
        DebugErrorBoxf("Err ImmGetContext");
        if (key == VK_CONTROL) s_bCtrl = 1;
    } else {
        // A composition string of non-zero length means the IME is still composing.
        bool composing = ImmGetCompositionStringA(imc, GCS_COMPSTR, nullptr, 0) > 0;
        ImmReleaseContext(active, imc);
        if (key == VK_RETURN) {
            post = !composing;  // Enter ends a composition: not the dialog's
        } else if (key == VK_TAB) {
            post = false;
        } else if (IsHookKey(key) && !composing) {
            // Hook keys are never copied as WM_KEYDOWN. They arrive as WM_HOOKKEY, which
            // DefMsgProc turns back into WM_KEYDOWN.
            if (!dropped) PostMessageA(active, WM_HOOKKEY, key, lParam);
            post = false;
        } else if (key == VK_CONTROL) {
            s_bCtrl = 1;
        }
    }
    if (post && !dropped && !(hook->m_bCtrlSuppress && s_bCtrl)) PostMessageA(active, WM_KEYDOWN, key, lParam);
    // The key is always passed on, so the focused control still receives it.
    return CallNextHookEx(s_hHook, code, key, lParam);
}

// ---- construction

DLG_CLASS::DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list) { Prepare(resID, parent, kind, list); }

DLG_CLASS::DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center)
    : WND_CLASS(place, center) {
    Prepare(resID, parent, kind, list);
}

DLG_CLASS::DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, WND_CLASS* place, BOOL center)
    : WND_CLASS(place, center) {
    Prepare(resID, parent, kind, list);
}

DLG_CLASS::DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int x, int y) {
    m_nStoreX = x;
    m_nStoreY = y;
    Prepare(resID, parent, kind, list);
}

DLG_CLASS::~DLG_CLASS() {
    // The original window procedure goes back only if the window still exists and is still bound
    // to this object.
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kDlgProp) == this) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpOldProc);
        RemovePropA(m_hWnd, kDlgProp);
    }
    // The registry must never keep a deleted dialog.
    if (m_lpRegist && m_lpWndList) m_lpWndList->RemoveDialog(m_lpRegist);
}

// Resets the run state before Setup, so every constructor starts from a modal, uninitialised,
// ownerless dialog.
void DLG_CLASS::Prepare(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list) {
    m_nKind = kind;
    m_bInit = 0;
    m_nMode = 0;
    m_nOwnerFlags = 0;
    Setup(resID, parent, list);
}

void DLG_CLASS::Setup(uint32_t resID, WND_CLASS* parent, cWndList* list) {
    m_hParent = parent ? parent->m_hWnd : nullptr;
    m_lpParentClass = parent;
    m_lpOldProc = nullptr;
    // The procedure that the dialog creation calls pass to the system.
    m_lpProc = WND_CLASS::DialogProc;
    SetResource(resID, m_hParent, list);
}

void DLG_CLASS::SetDialogScrollIds(WORD horizontal, WORD vertical) {
    s_wHScrollID = horizontal;
    s_wVScrollID = vertical;
}

// ---- runs

int DLG_CLASS::DoModal(int flags) {
    // A dialog that already has a window is not run again, and 0 is returned.
    if (m_hWnd) return 0;
    End(0);
    m_nMode = 0;
    m_nOwnerFlags = flags;
    // Bit 2 hides and bit 4 disables the owner list's windows for the length of the run. Both are
    // undone once the dialog returns.
    if (m_lpWndList) {
        if (flags & 2) m_lpWndList->ShowAll(FALSE);
        if (flags & 4) m_lpWndList->EnableAll(FALSE);
    }
    // Creation is bracketed by SetCreating(this) and SetCreating(nullptr).
    SetCreating(this);
    INT_PTR r = -1;
    if (m_bPopup) {
        const std::vector<uint8_t> t = PopupTemplate(m_hInst, m_nResID);
        // When the template cannot be read, r stays -1, which is also what DialogBoxParamA returns
        // when it fails.
        if (!t.empty()) r = DialogBoxIndirectParamA(m_hInst, (LPCDLGTEMPLATEA)t.data(), m_hParent, m_lpProc, 0);
    } else {
        r = DialogBoxParamA(m_hInst, MAKEINTRESOURCEA(m_nResID), m_hParent, m_lpProc, 0);
    }
    SetCreating(nullptr);
    // A modal run returns only after its window is destroyed, so the handle is stale here.
    m_hWnd = nullptr;
    if (m_lpWndList) {
        if (flags & 2) m_lpWndList->ShowAll(TRUE);
        if (flags & 4) m_lpWndList->EnableAll(TRUE);
    }
    return (int)r;
}

void DLG_CLASS::DoModeless(int flags, BOOL show) {
    End(0);
    if (m_hWnd) return;
    // Mode 1 makes OnInit register the dialog in the owner list and makes End destroy the window
    // rather than call EndDialog.
    m_nMode = 1;
    m_nOwnerFlags = flags;
    if (m_lpWndList) {
        if (flags & 2) m_lpWndList->ShowAll(FALSE);
        if (flags & 4) m_lpWndList->EnableAll(FALSE);
    }
    SetCreating(this);
    HWND h = CreateDialogParamA(m_hInst, MAKEINTRESOURCEA(m_nResID), m_hParent, m_lpProc, 0);
    SetCreating(nullptr);
    if (!h) {
        if (m_lpWndList) m_lpWndList->EnableAll(TRUE);
        ResourceError();
    }
    Show(show);
}

// The control list is cleared even when there is no window. EndDialog is only for modal dialogs,
// so a modeless window is destroyed instead.
void DLG_CLASS::End(int result) {
    m_nResult = result;
    m_vCtrl.clear();
    if (!m_hWnd) return;
    if (m_nMode == 0) EndDialog(m_hWnd, result);
    else DestroyWindow(m_hWnd);
}

void DLG_CLASS::Destroy() {
    if (m_nMode == 1 && m_hWnd) End(0);
    // Only a modeless run registers itself, in OnInit. A failed removal is reported in a message
    // box.
    if (!m_lpRegist) return;  // never registered: a modal run or no window yet
    if (!m_lpWndList || !m_lpWndList->RemoveDialog(m_lpRegist)) ErrorBoxf("ウインドウの破棄に失敗！");
    m_lpRegist = nullptr;
}

// Runs on WM_DESTROY, so a modeless dialog, whose DoModeless returned long before, gives its owner
// list back when it closes.
void DLG_CLASS::RestoreOwner() {
    if (!m_lpWndList) return;
    if (m_nOwnerFlags & 2) m_lpWndList->ShowAll(TRUE);
    if (m_nOwnerFlags & 4) m_lpWndList->EnableAll(TRUE);
}

// ---- initialisation and messages

void DLG_CLASS::OnInit(WPARAM wParam, LPARAM lParam) {
    m_vCtrl.clear();
    if (m_nMode == 1) {
        // Only modeless dialogs join the owner list. Destroy and the destructor take them out
        // again.
        m_lpRegist = this;
        if (m_lpWndList) m_lpWndList->AddWindow(this);
    }
    // The property is set before the procedure is swapped, so SubclassProc can find the object
    // from the first message it gets.
    if (!m_lpOldProc) {
        SetPropA(m_hWnd, kDlgProp, this);
        m_lpOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
        s_lpDialogProc = m_lpOldProc;
    }
    UpdateStyle();
    if (m_rcInitClient.right) SetClientSize(m_rcInitClient.right, m_rcInitClient.bottom);
    struct { int bit; CTRL_GROUP<CTRL_SCROLL_CLASS>* g; WORD id; } bars[2] = {{1, &m_cgHScroll, s_wHScrollID},
                                                                             {2, &m_cgVScroll, s_wVScrollID}};
    // Bit 1 builds the horizontal bar and bit 2 the vertical one, each with the id set by
    // SetDialogScrollIds. Each bar joins m_vCtrl, so it gets notifications and scroll messages
    // like any bound control.
    for (auto& b : bars) {
        if (!(m_nScrollBars & b.bit)) continue;
        b.g->m_Data = {b.id, nullptr, b.bit == 1 ? SB_HORZ : SB_VERT, 0, 0, 0, 0, TRUE};
        b.g->m_Ctrl.Attach(this, &b.g->m_Data);
        m_vCtrl.push_back(&b.g->m_Ctrl);
    }
    PlaceScrollBars();
    SCROLLINFO si = {sizeof si, SIF_POS};
    if (m_nScrollBars & 1) SetScrollInfo(m_cgHScroll.m_Ctrl.m_hWnd, SB_CTL, &si, TRUE);
    if (m_nScrollBars & 2) SetScrollInfo(m_cgVScroll.m_Ctrl.m_hWnd, SB_CTL, &si, TRUE);
    FitToWorkArea();
    // The mode doubles as the Ctrl flag, so a modeless dialog gets no key copies while Ctrl is
    // held.
    if (!m_Hook.KeyboardHook(m_hWnd, m_nMode)) ErrorBoxf("KeyboardHookに失敗!");
    GetCursorPosClient(FALSE, 7);
    m_MouseInit = m_Mouse;
    // A context action is armed only if the right button is not already held as the dialog opens.
    m_bContextArmed = !m_MouseInit.bRHold;
}

// Puts the bars along the view rectangle. For example, a view at (10,20) of 300x200 gets a
// horizontal bar at (10,220) that is 300 wide, and a vertical bar at (310,20) that is 200 tall.
// Bars not yet created are skipped.
void DLG_CLASS::PlaceScrollBars() {
    CTRL_SCROLL_CLASS& h = m_cgHScroll.m_Ctrl;
    CTRL_SCROLL_CLASS& v = m_cgVScroll.m_Ctrl;
    if ((m_nScrollBars & 1) && h.m_hWnd) {
        h.Move(m_nViewX, m_nViewY + m_nViewH);
        h.SetSize(m_nViewW, GetSystemMetrics(SM_CYHSCROLL));
    }
    if ((m_nScrollBars & 2) && v.m_hWnd) {
        v.Move(m_nViewX + m_nViewW, m_nViewY);
        v.SetSize(GetSystemMetrics(SM_CXVSCROLL), m_nViewH);
    }
}

int DLG_CLASS::DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base procedure runs first, and its result is the one returned. The handling below only
    // adds to it.
    int result = WND_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    if (m_bInit && m_cgPicture.m_Ctrl.m_hWnd) {
        // The dialog's own scroll bars never keep the focus: the picture takes it.
        HWND focus = GetFocus();
        if (focus && (focus == m_cgVScroll.m_Ctrl.m_hWnd || focus == m_cgHScroll.m_Ctrl.m_hWnd))
            SetFocus(m_cgPicture.m_Ctrl.m_hWnd);
    }
    switch (msg) {
    case WM_DESTROY: RestoreOwner(); break;
    case WM_SIZE: PlaceScrollBars(); break;
    case WM_NOTIFY:
        for (size_t i = 0; i < m_vCtrl.size(); i++)
            if (m_vCtrl[i]->OnNotify(wParam, lParam)) break;
        break;
    case WM_KEYDOWN: {
        // PageUp, PageDown, Up and Down scroll vertically. Home and End page sideways, and Left
        // and Right move by a line. Each is posted with the bar's handle as lParam, which
        // OnDialogScroll needs in order to act.
        struct { WPARAM key; UINT msg; int code; } keys[] = {
            {VK_PRIOR, WM_VSCROLL, SB_PAGEUP}, {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN}, {VK_UP, WM_VSCROLL, SB_LINEUP},
            {VK_DOWN, WM_VSCROLL, SB_LINEDOWN}, {VK_HOME, WM_HSCROLL, SB_PAGELEFT}, {VK_END, WM_HSCROLL, SB_PAGERIGHT},
            {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}};
        for (auto& k : keys) {
            if (k.key != wParam) continue;
            HWND bar = k.msg == WM_VSCROLL ? m_cgVScroll.m_Ctrl.m_hWnd : m_cgHScroll.m_Ctrl.m_hWnd;
            PostMessageA(hwnd, k.msg, k.code, (LPARAM)bar);
        }
        // Bound controls see key presses only in modal runs.
        if (m_nMode == 0)
            for (size_t i = 0; i < m_vCtrl.size(); i++) m_vCtrl[i]->OnKeyDown(wParam, lParam, cHook::s_bCtrl);
        break;
    }
    case WM_INITDIALOG: OnInit(wParam, lParam); break;
    case WM_HSCROLL:
    case WM_VSCROLL: OnDialogScroll(msg, wParam, lParam); break;
    case WM_HOOKKEY: SendMessageA(hwnd, WM_KEYDOWN, wParam, lParam); break;
    default: break;
    }
    return result;
}

// Moves the dialog's own bar when the message comes from it, and repaints if the position changed.
// Every control's OnScroll is then offered the message until one handles it.
void DLG_CLASS::OnDialogScroll(UINT msg, WPARAM wParam, LPARAM lParam) {
    CTRL_SCROLL_CLASS& bar = msg == WM_HSCROLL ? m_cgHScroll.m_Ctrl : m_cgVScroll.m_Ctrl;
    if (bar.m_hWnd && (HWND)lParam == bar.m_hWnd) {
        SCROLLINFO si = {sizeof si, SIF_ALL};
        GetScrollInfo(bar.m_hWnd, SB_CTL, &si);
        int old = si.nPos, pos = old;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: pos--; break;
        case SB_LINEDOWN: pos++; break;
        case SB_PAGEUP: pos -= (int)si.nPage; break;
        case SB_PAGEDOWN: pos += (int)si.nPage; break;
        case SB_THUMBTRACK: pos = si.nTrackPos; break;
        case SB_TOP: pos = si.nMin; break;
        case SB_BOTTOM: pos = si.nMax; break;
        default: break;
        }
        si.fMask = SIF_POS;
        si.nPos = pos;
        // SetScrollInfo keeps the position inside the range, so the value is read back before it
        // is compared. For example, from 5 with a page of 10, PAGEUP asks for -5, which a range
        // starting at 0 stops at 0.
        SetScrollInfo(bar.m_hWnd, SB_CTL, &si, TRUE);
        if (bar.GetPos() != old) OnPaint();
    }
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        if (m_vCtrl[i]->OnScroll(wParam, lParam)) break;
}

// The first control with this id and a notification it cares about gets OnChange or OnKillFocus,
// and the search stops there. After that, every list control has redrawing turned off and then
// runs AfterCommand.
void DLG_CLASS::OnCommand(WPARAM wParam, LPARAM lParam) {
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    for (size_t i = 0; i < m_vCtrl.size(); i++) {
        CTRL_CLASS* c = m_vCtrl[i];
        if (c->m_wID != id) continue;
        bool change = false, kill = false;
        switch (c->m_nType) {
        case CTRL_TYPE_EDITVAL:
        case CTRL_TYPE_EDITSTR: change = code == EN_UPDATE; kill = code == EN_KILLFOCUS; break;
        case CTRL_TYPE_COMBO: change = code == CBN_SELCHANGE; break;
        case CTRL_TYPE_LIST: change = code == LBN_SELCHANGE; kill = code == LBN_KILLFOCUS; break;
        default: break;
        }
        if (!change && !kill) continue;
        if (change) c->OnChange();
        else c->OnKillFocus();
        break;
    }
    for (size_t i = 0; i < m_vCtrl.size(); i++) {
        CTRL_CLASS* c = m_vCtrl[i];
        if (c->m_nType != CTRL_TYPE_LIST) continue;
        SendMessageA(c->m_hWnd, WM_SETREDRAW, FALSE, 0);
        c->AfterCommand();
    }
}

void DLG_CLASS::RedrawList() {
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        if (m_vCtrl[i]->m_nType == CTRL_TYPE_LIST) m_vCtrl[i]->Redraw();
}

void DLG_CLASS::AllDataToCtrl() {
    for (size_t i = 0; i < m_vCtrl.size(); i++) m_vCtrl[i]->DataToCtrl();
}

void DLG_CLASS::OtherDataToCtrl(CTRL_CLASS* ctrl) {
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        if (m_vCtrl[i]->m_wID != ctrl->m_wID) m_vCtrl[i]->DataToCtrl();
}

void DLG_CLASS::AllCtrlToData() {
    for (size_t i = 0; i < m_vCtrl.size(); i++) m_vCtrl[i]->CtrlToData();
}

// Returns the id when the notification means the control's value changed: a button's code 0, an
// edit's EN_UPDATE, a combo's CBN_SELCHANGE, or any notification from a check box. Returns 0 for
// anything else.
WORD DLG_CLASS::IsDataChange(WPARAM wParam) {
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    for (CTRL_CLASS* c : m_vCtrl) {
        if (c->m_wID != id) continue;
        switch (c->m_nType) {
        case CTRL_TYPE_BUTTON: if (code == 0) return id; break;
        case CTRL_TYPE_EDITVAL:
        case CTRL_TYPE_EDITSTR: if (code == EN_UPDATE) return id; break;
        case CTRL_TYPE_CHECK: return id;
        case CTRL_TYPE_COMBO: if (code == CBN_SELCHANGE) return id; break;
        default: break;
        }
    }
    return 0;
}

// Scrolls by one step per edge the mouse is outside of, and writes the new position to *x or *y
// when it moved.
void DLG_CLASS::ScrollDialog(int* x, int* y) {
    struct { bool outside; int beyond; CTRL_SCROLL_CLASS* bar; int delta; int* out; } edges[4] = {
        {m_Mouse.x < 0, -m_Mouse.x, &m_cgHScroll.m_Ctrl, -1, x},
        {m_Mouse.x >= m_nViewW, m_Mouse.x - m_nViewW + 1, &m_cgHScroll.m_Ctrl, 1, x},
        {m_Mouse.y < 0, -m_Mouse.y, &m_cgVScroll.m_Ctrl, -1, y},
        {m_Mouse.y >= m_nViewH, m_Mouse.y - m_nViewH + 1, &m_cgVScroll.m_Ctrl, 1, y}};
    for (int i = 0; i < 4; i++) {
        auto& e = edges[i];
        if (!e.outside) continue;
        s_nEdge[i]++;
        // Far outside: every call; near the edge: every eighth.
        if (e.beyond <= 32 && s_nEdge[i] < 8) continue;
        s_nEdge[i] = 0;
        int old = e.bar->GetPos(), pos = e.bar->Scroll(e.delta);
        if (pos != old && e.out) *e.out = pos;
    }
}

LRESULT CALLBACK DLG_CLASS::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DLG_CLASS* d = (DLG_CLASS*)GetPropA(hwnd, kDlgProp);
    // Once the property is gone, the last recorded system procedure still receives the message.
    WNDPROC old = d && d->m_lpOldProc ? d->m_lpOldProc : s_lpDialogProc;
    // WM_NCDESTROY is a window's last message, so both properties are taken off before it is
    // passed on.
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kDlgProp);
        RemovePropA(hwnd, kHookProp);
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}
