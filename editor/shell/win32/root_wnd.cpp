// The editor's hidden root window and the plain top-level window base it stands on.
#include "editor/shell/root_wnd.h"
#include "common/checked.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "data/stage.h"
#include "editor/core/globals.h"
#include "editor/shell/app/editor_dialogs.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"
#include "editor/shell/win32/game_program.h"

cEdRootWnd g_EdRootWnd;
// Set only by RequestStageRebuild and cleared by the WM_USER case. While it is 0, a WM_USER from
// anywhere is ignored.
int32_t g_bEdRebuildPending = 0;

namespace {

// Whether a notice comes from the game this editor started: its window belongs to that process.
bool FromStartedGame(HWND sender) {
    // Returns false when no game was started (the process id is 0) and when the sender is null or
    // no longer a window.
    if (!g_dwEdGameProcessId || !sender || !IsWindow(sender)) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(sender, &pid);
    return pid == g_dwEdGameProcessId;
}
}  // namespace

// The base processing runs first, so OnInit sees a window that the base class has already set up
// for WM_CREATE. The caller gets the base result unchanged.
int TOP_WND_CLASS::DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = WND_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) OnInit(wParam, lParam);
    return r;
}

cEdRootWnd::~cEdRootWnd() {
    // The state's host pointer is cleared before the stage window is deleted, so g_EdState never
    // keeps a pointer to a freed window. CreateStageWnd and RebuildStageWnd repeat this step for
    // the same reason.
    if (g_EdState.m_pHost == (cEdStateHost*)m_lpStageWnd) g_EdState.m_pHost = nullptr;
    SafeDelete(m_lpStageWnd);
}

void cEdRootWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    TOP_WND_CLASS::OnInit(wParam, lParam);
    m_bCreated = 1;
}

void cEdRootWnd::Attach(uint32_t id, HWND owner, cWndList*) {
    // Not in g_WndList: the root window takes no accelerators and is never shown or hidden
    // with the editor windows.
    SetResource(id, owner, nullptr);
    // When the main window already exists, its handle is adopted as this object's handle.
    if (g_hwnd) m_hWnd = g_hwnd;
}

void OnFirstMessage() {}

LRESULT CALLBACK RootWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return g_EdRootWnd.MsgProc(hwnd, msg, wParam, lParam);
}

BOOL RegisterRootClass(HINSTANCE inst) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RootWndProc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(103));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = kEdRootClass;
    return RegisterClassExA(&wc) != 0;
}

HWND CreateRootWnd(HINSTANCE inst) {
    // Off the screen, a few dots large: it is never seen, but it is the owner of the editor.
    g_EdRootWnd.SetWindowInfo(16, 16, 16, 16, 16, 16, 0, 0, 0, 0, 0, 0);
    g_EdRootWnd.m_hInst = inst;
    // Created at 9999,9999 with a size of 16 by 16, with no parent and no menu.
    return CreateWindowExA(0, kEdRootClass, kEdRootClass, 0, 9999, 9999, 16, 16, nullptr, nullptr, inst, nullptr);
}

void RequestStageRebuild() {
    g_bEdRebuildPending = 1;
    // The message is posted, not sent, so the rebuild runs later from the message loop and not
    // inside the handler that asked for it. A wParam of 1 makes RebuildStageWnd create a new stage
    // window; any other value only deletes the old one.
    PostMessageA((HWND)Platform().MainWindow(), WM_USER, 1, 0);
}

int cEdRootWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The result decides the default case: nonzero answers 0, zero passes the message on to
    // DefWindowProcA.
    const int handled = DefMsgProc(hwnd, msg, wParam, lParam);
    if (!m_bFirstMessage) {
        m_bFirstMessage = 1;
        OnFirstMessage();
    }
    switch (msg) {
    case WM_DESTROY:
        // The editor thread is told to exit before PostQuitMessage ends the message loop.
        g_EdThread.Exit();
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        return 0;
    case WM_CLOSE:
        // The window is destroyed only when ConfirmQuit returns nonzero; otherwise the close is
        // dropped.
        if (ConfirmQuit(hwnd)) DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // This comes back through WM_ACTIVATEAPP with wParam 1 and lParam 0, so OnActivateApp only
        // sets g_bAppActive to 1 and returns early.
        SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
        return 0;
    case WM_COPYDATA:
        OnCopyData(wParam, (const COPYDATASTRUCT*)lParam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before comparing, as Win32
        // requires. Restore is acted on only while a stage window with a handle exists.
        if (m_lpStageWnd && m_lpStageWnd->m_hWnd && (wParam & 0xFFF0) == SC_RESTORE) RestoreEditors();
        return 0;
    case WM_KEYDOWN:
        // Escape posts WM_CLOSE, so quitting still goes through ConfirmQuit.
        if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    case WM_USER:
        // Only the editor's own request: another program cannot make it drop the stage window.
        if (!g_bEdRebuildPending) return 0;
        g_bEdRebuildPending = 0;
        RebuildStageWnd(wParam);
        return 0;
    default:
        return handled ? 0 : (int)DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void cEdRootWnd::OnActivateApp(WPARAM wParam, LPARAM lParam) {
    g_bAppActive = (int)wParam;
    // lParam 0, as in the message sent from WM_WINDOWPOSCHANGING, records the active flag and
    // nothing else.
    if (!m_lpStageWnd || !m_lpStageWnd->m_hWnd || lParam == 0) return;
    if (wParam) {
        RestoreEditors();
        return;
    }
    // Deactivation minimises the root window only when the active editor's own window is
    // minimised. Editor 0 checks the stage window and hides its windows; editor 1 checks the world
    // map and hides it.
    if (m_nActiveEditor == 0) {
        if (m_lpStageWnd->m_bInit && m_lpStageWnd->m_bMinimized) {
            m_lpStageWnd->HideAll();
            ShowWindow(g_hwnd, SW_MINIMIZE);
        }
    } else if (m_nActiveEditor == 1) {
        cEdShellLinks& links = EdShellLinks();
        if (links.WorldMapWindow() && links.WorldMapMinimized()) {
            links.HideWorldMap();
            ShowWindow(g_hwnd, SW_MINIMIZE);
        }
    }
}

void cEdRootWnd::RestoreEditors() {
    ShowWindow(g_hwnd, SW_RESTORE);
    g_bRefocus = 1;
    if (m_nActiveEditor == 0) {
        if (m_lpStageWnd && m_lpStageWnd->m_bInit && m_lpStageWnd->m_bMinimized) {
            m_lpStageWnd->ShowToolWnds();
            m_lpStageWnd->m_bMinimized = 0;
        }
    } else if (m_nActiveEditor == 1) {
        cEdShellLinks& links = EdShellLinks();
        // Only restores the world map when it exists and is minimised.
        if (links.WorldMapWindow() && links.WorldMapMinimized()) links.ShowWorldMap();
    }
}

BOOL cEdRootWnd::OnCopyData(WPARAM wParam, const COPYDATASTRUCT* cd) {
    // Only the game this editor started, only during its test play, only the notice's own size.
    if (!cd || !g_bEdTestPlay || cd->cbData != sizeof(int32_t) || !cd->lpData) return FALSE;
    if (!FromStartedGame((HWND)wParam)) {
        ReportLog("テストプレイ中のゲーム以外からの通知を無視しました");
        return FALSE;
    }
    // Any dwData other than 0 is accepted without any action. Only 0 ends the test play.
    if (cd->dwData != 0) return TRUE;  // 1: the game has started; nothing to do
    cEdStageWnd::OnTestPlayEnd();
    return TRUE;
}

void cEdRootWnd::CreateStageWnd() {
    if (g_EdState.m_pHost == (cEdStateHost*)m_lpStageWnd) g_EdState.m_pHost = nullptr;
    SafeDelete(m_lpStageWnd);
    // The window is allocated with nothrow, so a failed allocation is reported through OutOfMemory
    // and the host pointer stays null.
    m_lpStageWnd = new (std::nothrow) cEdStageWnd(IDD_STAGE_WND, this, 1, &g_WndList);
    if (!m_lpStageWnd) {
        OutOfMemory();
        return;
    }
    g_EdState.m_pHost = m_lpStageWnd;
    m_lpStageWnd->DoModeless(0, TRUE);
}

void cEdRootWnd::RebuildStageWnd(WPARAM wParam) {
    Sleep(100);
    // The global is cleared before the window is deleted, so the editors' close callbacks, which
    // check it for null, cannot reach the freed window.
    g_lpEdStageWnd = nullptr;
    if (g_EdState.m_pHost == (cEdStateHost*)m_lpStageWnd) g_EdState.m_pHost = nullptr;
    SafeDelete(m_lpStageWnd);
    // Any wParam other than 1 only drops the stage window.
    if (wParam != 1) return;
    // A fresh state for the new window; the open stage stays open.
    cString path = g_EdState.m_strStagePath;
    const int32_t open = g_EdState.m_bStageOpen;
    // Reset wipes every field, so the path and open flag saved just above are written back
    // afterwards.
    g_EdState.Reset();
    g_EdState.m_strStagePath = path;
    g_EdState.m_bStageOpen = open;
    g_EdCursor.Reset();
    CreateStageWnd();
    // Left null when CreateStageWnd failed to allocate, so the steps below are skipped.
    g_lpEdStageWnd = m_lpStageWnd;
    if (!m_lpStageWnd) return;
    m_lpStageWnd->CreateToolWnds();
    if (m_lpStageWnd->m_hWnd) SetFocus(m_lpStageWnd->m_hWnd);
}
