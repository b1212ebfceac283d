// The game's main window: its procedure, the requests it carries out for the game's threads,
// the orderly shut-down, and the notices to the editor of a test play.
#include "game/shell/win32/game_wnd.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/file_dialog.h"
#include "game/graphics/dd_dialog.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/win32/dd_win32.h"
#include "game/shell/bgm_request.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/free_play.h"
#include "game/objects/play_data.h"
#include "game/shell/replay.h"
#include "game/shell/scripted_input.h"
#include "game/shell/win32/name_dlg.h"
#include "game/stage/stage_scene.h"

#include <atomic>
#include <deque>
#include <string>
#include <mutex>


namespace {
struct REQUEST {
    UINT msg;
    uintptr_t wParam;
    intptr_t lParam;
};

// Only requests that the game's own threads queued are carried out: a bare private message
// from anywhere else finds nothing queued and is ignored.
std::mutex s_Lock;
std::deque<REQUEST> s_Queue;
// Set once the window has begun ending the game's threads: their requests are dropped, and a
// thread waiting for a dialog's answer stops waiting.
std::atomic<bool> s_bClosing{false};

bool TakeRequest(UINT msg, REQUEST* out) {
    std::lock_guard<std::mutex> lock(s_Lock);
    for (auto it = s_Queue.begin(); it != s_Queue.end(); ++it) {
        if (it->msg != msg) continue;
        *out = *it;
        s_Queue.erase(it);
        return true;
    }
    return false;
}

bool IsDialogRequest(unsigned msg) {
    return msg == WM_GAME_NAMEDLG || msg == WM_GAME_OPENSTAGE || msg == WM_GAME_OPENREPLAY ||
           msg == WM_GAME_SAVEREPLAY;
}

class cWindowHost : public cGameHost {
public:
    int Request(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
        HWND hwnd = g_MainWnd.m_hWnd;
        if (!hwnd || s_bClosing) return 0;
        std::atomic<int>* done = msg == WM_GAME_NAMEDLG ? &g_bNameDlgDone : &g_bDlgDone;
        if (IsDialogRequest(msg)) *done = 0;
        {
            std::lock_guard<std::mutex> lock(s_Lock);
            s_Queue.push_back({msg, wParam, lParam});
        }
        SendMessageA(hwnd, msg, 0, 0);
        if (!IsDialogRequest(msg)) return 0;
        // The window may be gone meanwhile (the game is closing): stop waiting then.
        while (!*done && IsWindow(hwnd) && !s_bClosing) Sleep(1);
        return msg == WM_GAME_NAMEDLG ? 1 : g_bDlgResult.load();
    }
};
cWindowHost s_WindowHost;

void NotifyEditor(int started, int payload, HWND from) {
    HWND editor = FindWindowA("Brenvale4", "Brenvale4");
    if (!editor) return;
    int32_t value = payload;
    COPYDATASTRUCT cd = {};
    cd.dwData = (ULONG_PTR)started;
    cd.cbData = sizeof value;
    cd.lpData = &value;
    SendMessageA(editor, WM_COPYDATA, (WPARAM)from, (LPARAM)&cd);
}

// The common file dialog for a stage or a replay to play; 1 when a file was chosen.
int ChooseFile(char* path, const char* folder, const char* title, const char* desc, const char* pattern) {
    path[0] = 0;
    // The filter is a list of NUL-ended texts ended by a second NUL.
    std::string filter = std::string(desc) + '\0' + pattern + '\0' + '\0';
    DDSetDialogMode(TRUE);
    BOOL chosen = OpenFileDialog(g_MainWnd.m_hWnd, path, 260, folder, title, filter.c_str(), nullptr, FALSE, nullptr);
    DDSetDialogMode(FALSE);
    return chosen ? 1 : 0;
}
}  // namespace

void InstallWindowHost() { SetGameHost(&s_WindowHost); }

void NotifyEditorStart() { NotifyEditor(1, 1, g_MainWnd.m_hWnd); }
void NotifyEditorEnd(int result) { NotifyEditor(0, result, g_MainWnd.m_hWnd); }

void SuspendThreads() {
    for (cThread* t : {&thGame, &thPause, &thRanking, &thLoad})
        if (t->m_hThread) t->Suspend();
}

void ResumeThreads() {
    for (cThread* t : {&thGame, &thPause, &thRanking, &thLoad})
        if (t->m_hThread) t->Resume();
}

LRESULT CALLBACK GameWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return g_MainWnd.MsgProc(hwnd, msg, wParam, lParam);
}

int cGameWnd::DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = (int)DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) OnInit(wParam, lParam);
    return r;
}

int cGameWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    m_hWnd = hwnd;
    GetCursorPosClient();
    switch (msg) {
    case WM_CREATE:
        m_bCreated = 1;
        s_bClosing = false;  // a window made again in the same process (tests) starts open
        return 0;
    case WM_DESTROY:
        // While the window still exists: the editor accepts the notice from the game's window.
        if (g_bTestPlay) NotifyEditorEnd(1);
        m_hWnd = nullptr;
        g_hwnd = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_MOVE: {
        RECT rc;
        ::GetClientRect(hwnd, &rc);
        POINT tl = {rc.left, rc.top}, br = {rc.right, rc.bottom};
        ClientToScreen(hwnd, &tl);
        ClientToScreen(hwnd, &br);
        g_rcWindow = {tl.x, tl.y, br.x, br.y};
        return 0;
    }
    case WM_SIZE:
        UpdateStyle();
        return 0;
    case WM_PAINT: {
        if (lpDTCon) return (int)DefWindowProcA(hwnd, msg, wParam, lParam);
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        if (g_bInitDone && g_Primary.lpDDObj && g_Primary.lpDDObj->lpDDS && g_BackBuffer.lpDDObj &&
            g_BackBuffer.lpDDObj->lpDDS)
            g_Primary.lpDDObj->lpDDS->Blt(&g_rcWindow, g_BackBuffer.lpDDObj->lpDDS, nullptr, DDBLT_WAIT, nullptr);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_ACTIVATEAPP:
        g_bActive = (int)wParam;
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo((MINMAXINFO*)lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    case WM_PALETTECHANGED:
        if ((HWND)wParam == hwnd) return 0;
        [[fallthrough]];
    case WM_QUERYNEWPALETTE:
        if (!lpDTCon && g_Primary.lpDDObj && g_Primary.lpDDObj->lpDDS && g_lpDDPalette)
            g_Primary.lpDDObj->lpDDS->SetPalette(g_lpDDPalette);
        return 0;
    case WM_GAME_NAMEDLG:
    case WM_GAME_OPENSTAGE:
    case WM_GAME_OPENREPLAY:
    case WM_GAME_SAVEREPLAY:
    case WM_GAME_PLAYSE:
    case WM_GAME_PLAYBGM:
    case WM_GAME_RESETDEVICE:
        OnRequest(msg);
        return 0;
    default:
        return (int)DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void cGameWnd::OnClose() {
    if (thPause.m_hThread) {
        // A command holds the game thread in the pause loop: let the stage end it, which
        // sends WM_CLOSE again once the loop has returned.
        if (g_lpStage) g_lpStage->m_bCloseRequest = 1;
        PostThreadMessageA(thPause.m_dwThreadId, WM_QUIT, 0, 0);
        return;
    }
    s_bClosing = true;
    g_Bgm.Stop();
    thLoad.Exit();
    thPause.Exit();
    thRanking.Exit();
    thGame.Exit();
    DestroyWindow(m_hWnd);
}

void cGameWnd::OnRequest(UINT msg) {
    REQUEST r;
    if (!TakeRequest(msg, &r)) return;
    if (s_bClosing) {
        // Sent by the game thread while the window waits for it to end: it only needs its answer.
        g_bDlgResult = 0;
        g_bDlgDone = 1;
        g_bNameDlgDone = 1;
        return;
    }
    switch (msg) {
    case WM_GAME_NAMEDLG:
        DDSetDialogMode(TRUE);
        SuspendThreads();
        NameDialogRequest();
        DDSetDialogMode(FALSE);
        ResumeThreads();
        g_bNameDlgDone = 1;
        break;
    case WM_GAME_OPENSTAGE: {
        char path[260];
        if (!ChooseFile(path, "data\\stg4\\", "ステージファイルの選択", "StageFile ( *.stg4_*;*.rpl4_* )",
                        "*.stg4_*;*.rpl4_*")) {
            g_bDlgResult = 0;
            g_bDlgDone = 1;
            break;
        }
        if (!StartFreePlay(path, 0)) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        g_bDlgResult = 1;
        g_bDlgDone = 1;
        break;
    }
    case WM_GAME_OPENREPLAY: {
        char path[260];
        if (!ChooseFile(path, "user_data\\rpl4", "リプレイファイルの選択", "ReplayFile ( *.rpl4_* )", "*.rpl4_*")) {
            g_bDlgResult = 0;
            g_bDlgDone = 1;
            break;
        }
        if (!LoadReplayRequest(path)) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        g_StageData.m_strPath = path;
        g_bDlgResult = 1;
        g_bDlgDone = 1;
        break;
    }
    case WM_GAME_SAVEREPLAY: {
        char path[260] = {};
        if (!ChooseReplayPath(path, g_Play.m_szStageFile.Str())) {
            g_bDlgResult = 0;
            g_bDlgDone = 1;
            break;
        }
        // A replay that cannot be written is reported by the save; the play goes on.
        SaveReplayRequest(r.wParam != 0, path);
        g_bDlgResult = 1;
        g_bDlgDone = 1;
        break;
    }
    case WM_GAME_PLAYSE: {
        // A slot outside the table is a checked-access fault: slot 0 plays instead.
        cVector<SEDATA>& table = static_cast<cVector<SEDATA>&>(g_SeTable);
        if (!table.empty()) DS_Play(&table.CheckedAt((int)r.wParam), 0);
        else CheckedAccessFailed('V', (int)r.wParam, 0, (int)sizeof(SEDATA), g_CheckedAction);
        break;
    }
    case WM_GAME_PLAYBGM: {
        BGMCHOICE c = ChooseBgm(g_System, (int)r.wParam, (int)r.lParam, g_Play.m_bBgmLoop, g_SceneMgr.m_nScene,
                                g_SceneMgr.m_nPrevScene);
        if (r.wParam == 4) g_Play.m_nBgm = (int)r.lParam;
        if (c.bStop) {
            g_Bgm.Stop();
            break;
        }
        const cEdBgm& bgm = g_Database.m_vBgm.CheckedAt(c.nNumber);
        g_Bgm.SetFile(c.nSlot, bgm.m_strPath.Str());
        g_Bgm.Play(0, c.nSlot, c.bLoop, 0, c.bRestart);
        break;
    }
    case WM_GAME_RESETDEVICE:
        DDRestoreSurface();
        break;
    }
}

unsigned GameLoop(void*) {
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return 1;
            continue;
        }
        if (!g_bActive) {
            Sleep(1);
            continue;
        }
        // A frame is not cut short by the window's exit: it may hold the graphics library's
        // locks, which the shut-down needs next. It sees WM_QUIT when it is done.
        cThreadFileWork frame;
        if (!g_SceneMgr.Frame()) {
            PostMessageA(g_hwnd, WM_CLOSE, 0, 0);
            return 1;
        }
        // A script counts the frames it has been read in.
        if (cScriptedInput* script = ScriptedInput()) script->NextFrame();
    }
}
