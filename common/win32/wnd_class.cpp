// Window base and window registry.
#include "common/win32/wnd_class.h"
#include "common/log.h"
#include "common/platform.h"
#include "common/win32/ctrl_class.h"
#include "common/win32/prop_sheet.h"

#include <prsht.h>

// Pixel heights used by layout: each tool bar row takes g_nToolBarHeight, and the status bar takes
// g_nStatusBarHeight.
int g_nToolBarHeight = 28;
int g_nStatusBarHeight = 20;
// Latches are shared by every cMouse, so one press counts once across all windows.
int32_t cMouse::s_bLLatch = 0;
int32_t cMouse::s_bRLatch = 0;

namespace {
// Name of the window property that holds the object pointer.
const char kObjectProp[] = "WND_CLASS";
// Object waiting for its window: SetCreating sets it, and the first message of a window with no
// object yet takes it. It is per thread, so windows created on different threads cannot take each
// other's objects.
thread_local WND_CLASS* s_lpCreating = nullptr;

// The high bit of GetAsyncKeyState means the key is down now.
bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }
}  // namespace

// ---- cMouse

int cMouse::Update(int mask) {
    // Hold states before this call, kept for release detection. Mask bit 1 refreshes holds, bit 2
    // presses and bit 4 releases.
    int32_t prevL = bLHold, prevR = bRHold;
    if (mask & 1) {
        bLHold = KeyDown(VK_LBUTTON);
        bRHold = KeyDown(VK_RBUTTON);
    }
    if (mask & 2) {
        // A press is "pressed" for one Update only, whichever window polls first.
        struct { int vk; int32_t* latch; int32_t* push; } b[2] = {{VK_LBUTTON, &s_bLLatch, &bLPush},
                                                                  {VK_RBUTTON, &s_bRLatch, &bRPush}};
        for (auto& e : b) {
            if (KeyDown(e.vk)) {
                // The first poll with the button down sets latch and push to 1. Later polls, from
                // any window, see the latch and give push 0 until the button is up.
                if (!*e.latch) *e.latch = *e.push = 1;
                else *e.push = 0;
            } else {
                *e.latch = *e.push = 0;
            }
        }
    }
    if (mask & 4) {
        // A release is a hold that was 1 before this call and is 0 now. Hold changes only with bit
        // 1, so bit 4 alone reports no release.
        bLRelease = prevL == 1 && bLHold == 0;
        bRRelease = prevR == 1 && bRHold == 0;
    }
    return 1;
}

// ---- binding of objects to windows

void WND_CLASS::SetCreating(WND_CLASS* wnd) { s_lpCreating = wnd; }

WND_CLASS* WND_CLASS::FromWindow(HWND hwnd) { return hwnd ? (WND_CLASS*)GetPropA(hwnd, kObjectProp) : nullptr; }

// A window already bound keeps its object. An unbound window takes the waiting object once, so
// only the first window created after SetCreating gets it.
static WND_CLASS* Bind(HWND hwnd) {
    WND_CLASS* w = WND_CLASS::FromWindow(hwnd);
    if (!w && s_lpCreating) {
        w = s_lpCreating;
        s_lpCreating = nullptr;
        SetPropA(hwnd, kObjectProp, w);
    }
    return w;
}

INT_PTR CALLBACK WND_CLASS::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WND_CLASS* w = Bind(hwnd);
    if (msg == WM_NCDESTROY) {
        // The properties go at the window's last message, which still reaches the object below.
        RemovePropA(hwnd, kObjectProp);
        RemovePropA(hwnd, "cHook");
    }
    // FALSE before binding tells the dialog manager the message was not handled.
    return w ? w->MsgProc(hwnd, msg, wParam, lParam) : FALSE;
}

LRESULT CALLBACK WND_CLASS::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WND_CLASS* w = Bind(hwnd);
    if (msg == WM_NCDESTROY) RemovePropA(hwnd, kObjectProp);
    // A nonzero MsgProc means handled and returns 0; otherwise the default procedure runs.
    if (w && w->MsgProc(hwnd, msg, wParam, lParam)) return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void WND_CLASS::Unbind() {
    // The property is removed only while it still points at this object, so a window bound to
    // another object keeps its own.
    if (m_hWnd && IsWindow(m_hWnd) && FromWindow(m_hWnd) == this) RemovePropA(m_hWnd, kObjectProp);
    // A pending creation is dropped so no later window binds to this object.
    if (s_lpCreating == this) s_lpCreating = nullptr;
}

WND_CLASS::~WND_CLASS() { Unbind(); }

// ---- setup and geometry

void WND_CLASS::SetResource(uint32_t resID, HWND parent, cWndList* list) {
    // Only the low 16 bits are kept, the range of a resource id.
    m_nResID = resID & 0xFFFF;
    m_hParent = parent;
    m_lpWndList = list;
    // The instance comes from the main window, so resources load from that module.
    m_hInst = (HINSTANCE)GetWindowLongPtrA((HWND)Platform().MainWindow(), GWLP_HINSTANCE);
}

void WND_CLASS::SetWindowInfo(int clientW, int clientH, int minW, int minH, int maxW, int maxH, DWORD style, int menu,
                              int toolRows, int statusMode, DWORD exStyle, int scrollBars) {
    m_nReqW = clientW;
    m_nReqH = clientH;
    m_nReqMinW = minW;
    m_nReqMinH = minH;
    m_nReqMaxW = maxW;
    m_nReqMaxH = maxH;
    m_dwStyle = style;
    m_bMenu = menu;
    m_nToolRows = toolRows;
    m_nStatusMode = statusMode;
    m_dwExStyle = exStyle;
    m_nScrollBars = scrollBars;
    m_nViewX = 0;
    // The view starts below the tool bar rows; e.g. 2 rows of 28 pixels give 56.
    m_nViewY = toolRows * g_nToolBarHeight;
    int extraW = (scrollBars & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // Example: client 320x240 with a vertical bar, 1 tool row and status mode 1 becomes 320 plus
    // the bar width by 240+20+28.
    int extraH = ((scrollBars & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0) +
                 ((statusMode == 1 || statusMode == 2) ? g_nStatusBarHeight : 0) + m_nViewY;
    m_rcClient = {0, 0, clientW + extraW, clientH + extraH};
    m_rcInitClient = m_rcClient;
    m_rcMinTrack = {0, 0, minW + extraW, minH + extraH};
    m_rcMaxTrack = {0, 0, maxW + extraW, maxH + extraH};
    Layout();
}

void WND_CLASS::Layout() {
    // Frame sizes come from the system metrics of the style, so window size equals client size
    // plus frame.
    m_nFrameL = m_nFrameR = m_nFrameT = m_nFrameB = 0;
    if (m_dwStyle & WS_CAPTION) m_nFrameT += GetSystemMetrics(SM_CYCAPTION);
    if (m_dwStyle & WS_THICKFRAME) {
        m_nFrameL += GetSystemMetrics(SM_CXFRAME);
        m_nFrameR += GetSystemMetrics(SM_CXFRAME);
        m_nFrameT += GetSystemMetrics(SM_CYFRAME);
        m_nFrameB += GetSystemMetrics(SM_CYFRAME);
    } else if (m_dwStyle & WS_DLGFRAME) {
        m_nFrameL += GetSystemMetrics(SM_CXDLGFRAME);
        m_nFrameR += GetSystemMetrics(SM_CXDLGFRAME);
        m_nFrameT += GetSystemMetrics(SM_CYDLGFRAME);
        m_nFrameB += GetSystemMetrics(SM_CYDLGFRAME);
    }
    if (m_dwStyle & WS_VSCROLL) m_nFrameR += GetSystemMetrics(SM_CXVSCROLL);
    if (m_dwStyle & WS_HSCROLL) m_nFrameB += GetSystemMetrics(SM_CYHSCROLL);
    if (m_bMenu) m_nFrameT += GetSystemMetrics(SM_CYMENU);
    m_rcWindow = {0, 0, m_rcClient.right + m_nFrameL + m_nFrameR, m_rcClient.bottom + m_nFrameT + m_nFrameB};
    m_nViewX = 0;
    m_nViewY = m_nToolRows * g_nToolBarHeight;
    m_nViewW = m_rcClient.right;
    // The view is the client area minus the tool rows and scroll bars. Only status mode 1 also
    // takes the status bar out.
    m_nViewH = m_rcClient.bottom - m_nViewY;
    if (m_nScrollBars & 1) m_nViewH -= GetSystemMetrics(SM_CYHSCROLL);
    if (m_nScrollBars & 2) m_nViewW -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_nStatusMode == 1) m_nViewH -= g_nStatusBarHeight;
}

void WND_CLASS::UpdateStyle() {
    if (m_hWnd) {
        // A live window supplies its real style and client rect before the relayout. Without a
        // window the stored values are laid out.
        m_dwStyle = (DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE);
        ::GetClientRect(m_hWnd, &m_rcClient);
    }
    Layout();
}

void WND_CLASS::OnGetMinMaxInfo(MINMAXINFO* mmi) {
    // Track limits are window sizes: the stored client limits plus the frame.
    mmi->ptMinTrackSize.x = m_rcMinTrack.right + m_nFrameL + m_nFrameR;
    mmi->ptMinTrackSize.y = m_rcMinTrack.bottom + m_nFrameT + m_nFrameB;
    mmi->ptMaxTrackSize.x = m_rcMaxTrack.right + m_nFrameL + m_nFrameR;
    mmi->ptMaxTrackSize.y = m_rcMaxTrack.bottom + m_nFrameT + m_nFrameB;
}

void WND_CLASS::GetPos(int pos[2]) {
    RECT r = {};
    GetWindowRect(m_hWnd, &r);
    pos[0] = r.left;
    pos[1] = r.top;
}

void WND_CLASS::Move(int x, int y) {
    // The size stays the computed window size, and the position is remembered.
    SetWindowPos(m_hWnd, nullptr, x, y, m_rcWindow.right, m_rcWindow.bottom, 0);
    m_nX = x;
    m_nY = y;
    Layout();
}

void WND_CLASS::FitToWorkArea() {
    int x, y;
    const int ownHalfW = m_rcClient.right / 2, ownHalfH = m_rcClient.bottom / 2;
    bool stored = false;
    // Placement uses m_lpPlaceWnd's top-left, else m_lpPlaceCtrl's, else the stored position. With
    // m_bCenter, the window is centered on the target's client size.
    if (m_lpPlaceWnd) {
        RECT r = {}, c = {};
        GetWindowRect(m_lpPlaceWnd->m_hWnd, &r);
        x = r.left;
        y = r.top;
        if (m_bCenter) {
            ::GetClientRect(m_lpPlaceWnd->m_hWnd, &c);
            x += c.right / 2 - ownHalfW;
            y += c.bottom / 2 - ownHalfH;
        }
    } else if (m_lpPlaceCtrl) {
        RECT r = {}, c = {};
        GetWindowRect(m_lpPlaceCtrl->m_hWnd, &r);
        x = r.left;
        y = r.top;
        if (m_bCenter) {
            // A control with no window only shifts by this window's half size.
            if (m_lpPlaceCtrl->m_hWnd) {
                ::GetClientRect(m_lpPlaceCtrl->m_hWnd, &c);
                x += c.right / 2;
                y += c.bottom / 2;
            }
            x -= ownHalfW;
            y -= ownHalfH;
        }
    } else {
        // -1000 marks no stored position; the window then stays where it is.
        if (m_nStoreX == -1000 || m_nStoreY == -1000) return;
        x = m_nStoreX;
        y = m_nStoreY;
        stored = true;
    }
    RECT wa = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
    // The left and top edges are kept at 0 or more. The right and bottom edges are pulled inside;
    // e.g. work area right 1920, width 400, x 1700 moves to 1520.
    if (x < 0) x = 0;
    else if (x + m_rcWindow.right >= wa.right) x = wa.right - m_rcWindow.right;
    if (y < 0) y = 0;
    else if (y + m_rcWindow.bottom >= wa.bottom) y = wa.bottom - m_rcWindow.bottom;
    if (stored) {
        // The clamped position is stored, so the next placement reuses it.
        m_nStoreX = x;
        m_nStoreY = y;
    }
    Move(x, y);
}

void WND_CLASS::Center() {
    RECT d = {};
    GetWindowRect(GetDesktopWindow(), &d);
    // Centered on the desktop window's rectangle.
    Move((d.right - m_rcWindow.right) / 2, (d.bottom - m_rcWindow.bottom) / 2);
}

RECT* WND_CLASS::GetClientRect(RECT* rc) {
    if (!m_hWnd) return nullptr;
    *rc = m_rcClient;
    return rc;
}

void WND_CLASS::SetClientSize(int width, int height) {
    m_rcClient = {0, 0, width, height};
    RECT r = {};
    GetWindowRect(m_hWnd, &r);
    // The position is kept, and the window size is the requested client size plus the frame.
    SetWindowPos(m_hWnd, nullptr, r.left, r.top, width + m_nFrameL + m_nFrameR, height + m_nFrameT + m_nFrameB, 0);
    Layout();
}

void WND_CLASS::AddStyle(DWORD bits) {
    // Reads the live style so bits set elsewhere are kept. UpdateStyle then relays out, since
    // frame metrics depend on the style.
    m_dwStyle = (DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE) | bits;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)m_dwStyle);
    UpdateStyle();
}

void WND_CLASS::RemoveStyle(DWORD bits) {
    m_dwStyle = (DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~bits;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)m_dwStyle);
    UpdateStyle();
}

void WND_CLASS::Show(BOOL show) { ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }

void WND_CLASS::Enable(BOOL enable) {
    // Works on the WS_DISABLED style bit through the style helpers.
    if (enable) RemoveStyle(WS_DISABLED);
    else AddStyle(WS_DISABLED);
}

// ---- tool bar and accelerators

void WND_CLASS::AddToolButtons(TOOLBUTTON* buttons, int count) {
    TBADDBITMAP ab = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    // TB_ADDBITMAP returns the index of the first added image, and button images are offsets from
    // it.
    int base = (int)SendMessageA(m_hToolBar, TB_ADDBITMAP, 0, (LPARAM)&ab);
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    for (int i = 0; i < count; i++) {
        TBBUTTON b = buttons[i].tb;
        // Separators keep iBitmap as it is.
        if (!(b.fsStyle & TBSTYLE_SEP)) b.iBitmap += base;
        SendMessageA(m_hToolBar, TB_ADDBUTTONSA, 1, (LPARAM)&b);
        // -1 makes CreateToolTips use the button just added, the last one.
        CreateToolTips(&buttons[i], -1);
    }
}

void WND_CLASS::AddToolBitmap(TOOLBUTTON* buttons, int count, const char* file) {
    // One image per button, 16 pixels wide and 15 high. If the file fails to load, no button is
    // added.
    HBITMAP bmp = (HBITMAP)LoadImageA(nullptr, file, IMAGE_BITMAP, count * 16, 15, LR_LOADFROMFILE | LR_SHARED);
    if (!bmp) return;
    TBADDBITMAP ab = {nullptr, (UINT_PTR)bmp};
    int base = (int)SendMessageA(m_hToolBar, TB_ADDBITMAP, count, (LPARAM)&ab);
    SendMessageA(m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    for (int i = 0; i < count; i++) {
        TBBUTTON b = buttons[i].tb;
        b.iBitmap += base;
        SendMessageA(m_hToolBar, TB_ADDBUTTONSA, 1, (LPARAM)&b);
        CreateToolTips(&buttons[i], -1);
    }
}

void WND_CLASS::CreateToolTips(TOOLBUTTON* button, int index) {
    // Each button gets its own tooltip window, owned by this window.
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, m_hWnd, nullptr, m_hInst, nullptr);
    if (index == -1) index = (int)SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0) - 1;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;  // the form every comctl32 accepts
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = m_hToolBar;
    // The tip text pointer also serves as the tool id.
    ti.uId = (UINT_PTR)button->lpTip;
    ti.lpszText = (LPSTR)button->lpTip;
    // The tool's rectangle is the button's rectangle at this moment.
    SendMessageA(m_hToolBar, TB_GETITEMRECT, index, (LPARAM)&ti.rect);
    SendMessageA(tip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

int WND_CLASS::AddAccelerator(HWND target, uint32_t resID) {
    HACCEL table = LoadAcceleratorsA(m_hInst, MAKEINTRESOURCEA(resID));
    m_vAccel.push_back({table, target});
    // The new count, i.e. the 1-based position of this entry. A table that failed to load is
    // stored as null and skipped by PreTranslate.
    return (int)m_vAccel.size();
}

// ---- mouse and messages

BOOL WND_CLASS::GetCursorPosClient(BOOL allowOutside, int mask) {
    POINT pt = {};
    if (!GetCursorPos(&pt)) ECLogf("GetCursorPos失敗！");
    POINT screen = pt;
    ScreenToClient(m_hWnd, &pt);
    // View coordinates: client coordinates minus the view origin, so y 0 is the first row under
    // the tool bars.
    pt.x -= m_nViewX;
    pt.y -= m_nViewY;
    // Outside the view, unless allowed, nothing is updated and FALSE is returned; e.g. a view 320
    // wide rejects x 320.
    if (!allowOutside && (pt.x < 0 || pt.x >= m_nViewW || pt.y < 0 || pt.y >= m_nViewH)) return FALSE;
    m_Mouse.x = pt.x;
    m_Mouse.y = pt.y;
    // The screen position is kept for PopupMenu.
    m_nPopupX = screen.x;
    m_nPopupY = screen.y;
    m_Mouse.Update(mask);
    return TRUE;
}

BOOL WND_CLASS::IsContextClick() {
    if (!m_bInit) return FALSE;
    if (!m_bContextArmed) {
        // A right button held since the window opened must be seen released first.
        if (!m_Mouse.bRHold) m_bContextArmed = 1;
        return FALSE;
    }
    // Needs a right release this update, without the left button held.
    if (m_Mouse.bLHold || !m_Mouse.bRRelease) return FALSE;
    // A sheet page (kind 2) must be its sheet's current page. Any other window must be the active
    // one.
    if (m_nKind == 2) return (HWND)SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == m_hWnd;
    return GetActiveWindow() == m_hWnd;
}

BOOL WND_CLASS::PopupMenu(HMENU menu) {
    // The menu opens at the screen point of the last accepted cursor read.
    return TrackPopupMenu(menu, TPM_RIGHTBUTTON, m_nPopupX, m_nPopupY, 0, m_hWnd, nullptr);
}

int WND_CLASS::DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // After WM_DESTROY the handle is dead: the last message must not store it again.
    m_hWnd = msg == WM_NCDESTROY ? nullptr : hwnd;
    if (msg == WM_COMMAND) {
        if (m_bInCommand) return 0;  // a command sent from inside a command is dropped
        m_bInCommand = 1;
    }
    // Every message refreshes the mouse state with all three mask bits, but only while the cursor
    // is inside the view.
    GetCursorPosClient(FALSE, 7);
    switch (msg) {
    case WM_DESTROY:
        m_hWnd = nullptr;
        return 1;
    case WM_MOVE: {
        int p[2];
        GetPos(p);
        m_nX = p[0];
        m_nY = p[1];
        return 1;
    }
    case WM_SIZE:
        // Relays out from the live window first, so the status bar sits at the new client bottom
        // across the view width.
        UpdateStyle();
        SendMessageA(m_hToolBar, WM_SIZE, wParam, lParam);
        if (m_hStatusBar) {
            SetWindowPos(m_hStatusBar, nullptr, 0, m_rcClient.bottom - g_nStatusBarHeight, m_nViewW, g_nStatusBarHeight,
                         SWP_NOZORDER);
            SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
        }
        return 1;
    case WM_ACTIVATEAPP: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        OnPaint();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_GETMINMAXINFO: OnGetMinMaxInfo((MINMAXINFO*)lParam); return 1;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        // The guard set above is cleared only after OnCommand returns.
        m_bInCommand = 0;
        return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
    // 0 leaves the message unhandled.
    default: return 0;
    }
}

int WND_CLASS::DefMsgProcCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    // OnInit runs after the default handling, so m_hWnd is already stored.
    if (msg == WM_CREATE) OnInit(wParam, lParam);
    return r;
}

// ---- cWndList

BOOL cWndList::PreTranslate(MSG* msg) {
    // Order: accelerators first, then dialog keys of each window, then of each sheet. The first
    // that takes the message ends the walk.
    HWND active = GetActiveWindow();
    for (WND_CLASS* w : m_lWnd) {
        for (const ACCELENTRY& a : w->m_vAccel) {
            if (!a.hAccel || !w->m_hWnd) continue;
            // A page counts as current only when its sheet is active and the page is the one
            // shown.
            bool current = w->m_nKind == 2
                               ? w->m_hSheet == active &&
                                     (HWND)SendMessageA(w->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == w->m_hWnd
                               : w->m_hWnd == active;
            // A table applies when its target is the window itself or has the focus.
            if (current && (a.hTarget == w->m_hWnd || GetFocus() == a.hTarget) &&
                TranslateAcceleratorA(w->m_hWnd, a.hAccel, msg))
                return TRUE;
        }
    }
    for (WND_CLASS* w : m_lWnd)
        if (w->m_hWnd && IsDialogMessageA(w->m_hWnd, msg)) return TRUE;
    for (const SHEETENTRY& e : m_lSheet)
        if (e.lpSheet->m_hSheet && SendMessageA(e.lpSheet->m_hSheet, PSM_ISDIALOGMESSAGE, 0, (LPARAM)msg)) return TRUE;
    return FALSE;
}

BOOL cWndList::DestroyClosedSheets() {
    // A sheet the user has closed has no current page: destroy it and free it through its owner.
    // Each deletion removes its entry (and may close others), so the walk starts over after it.
    BOOL any = FALSE;
    for (bool again = true; again;) {
        again = false;
        for (const SHEETENTRY& e : m_lSheet) {
            // Sheets without a window, and sheets still showing a page, are skipped.
            if (!e.lpSheet->m_hSheet || SendMessageA(e.lpSheet->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) continue;
            // The entry is copied because deleting the sheet erases it from the list being walked.
            SHEETENTRY closed = e;
            closed.lpSheet->Destroy(0);
            closed.Delete(closed.lpSlot);  // its destructor removes the entry
            any = again = true;
            break;
        }
    }
    return any;
}

void cWndList::ShowAll(BOOL show) {
    for (WND_CLASS* w : m_lWnd) ShowWindow(w->m_hWnd, show ? SW_SHOW : SW_HIDE);
    for (const SHEETENTRY& e : m_lSheet)
        if (e.lpSheet->m_hSheet) ShowWindow(e.lpSheet->m_hSheet, show ? SW_SHOW : SW_HIDE);
}

void cWndList::EnableAll(BOOL enable) {
    for (WND_CLASS* w : m_lWnd) {
        // Windows and sheets are enabled or disabled through the WS_DISABLED style bit.
        if (enable) w->RemoveStyle(WS_DISABLED);
        else w->AddStyle(WS_DISABLED);
    }
    for (const SHEETENTRY& e : m_lSheet) {
        if (!e.lpSheet->m_hSheet) continue;
        if (enable) e.lpSheet->ClearStyleBits(WS_DISABLED);
        else e.lpSheet->SetStyleBits(WS_DISABLED);
    }
}

void cWndList::AddWindow(WND_CLASS* wnd) {
    // A window already listed is not added twice.
    for (WND_CLASS* w : m_lWnd)
        if (w == wnd) return;
    m_lWnd.push_back(wnd);
}

BOOL cWndList::RemoveDialog(WND_CLASS* wnd) {
    // Removes the first match. FALSE means the window was not listed.
    for (auto it = m_lWnd.begin(); it != m_lWnd.end(); ++it) {
        if (*it == wnd) {
            m_lWnd.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL cWndList::RemoveSheet(cPropSheet* sheet) {
    // Removes the first match. The sheet's destructor relies on TRUE here.
    for (auto it = m_lSheet.begin(); it != m_lSheet.end(); ++it) {
        if (it->lpSheet == sheet) {
            m_lSheet.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}
