// The game's first thread: logs, one running copy, the main window, start-up, the game thread,
// the message loop and the shut-down.
#include "game/shell/win32/game_main.h"
#include "common/log.h"
#include "common/message_box.h"
#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/shell/init_game.h"
#include "game/shell/win32/game_wnd.h"

#include <psapi.h>

#include <cstring>

namespace {
// The full image path of a process, lower-cased for comparison; empty when unknown.
std::string ImagePath(HANDLE process) {
    char path[MAX_PATH * 2] = {};
    DWORD n = sizeof path;
    if (process) {
        if (!QueryFullProcessImageNameA(process, 0, path, &n)) return "";
    } else if (!GetModuleFileNameA(nullptr, path, sizeof path)) {
        return "";
    }
    CharLowerA(path);
    return path;
}

bool SameImage(HANDLE process) {
    std::string mine = ImagePath(nullptr), theirs = ImagePath(process);
    return !mine.empty() && mine == theirs;
}

// The second start: ask, and end the running game.
bool SettleSingleInstance(HANDLE mutex) {
    if (GetLastError() != ERROR_ALREADY_EXISTS) return true;
    if (MessageBoxA(nullptr, "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？", "二重起動",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Every top-level window of the class: the editor's root window bears it too.
    HWND wnd = nullptr;
    while ((wnd = FindWindowExA(nullptr, wnd, "Brenvale4", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        if (pid == GetCurrentProcessId()) continue;
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        bool ours = p && SameImage(p);
        if (p) CloseHandle(p);
        if (!ours) continue;
        if (!EndRunningCopy(wnd)) {
            MessageBoxA(nullptr, "プログラムの終了に失敗しました。", "二重起動", MB_OK);
            return false;
        }
        break;
    }
    return true;
}

bool RegisterGameClass(HINSTANCE hInst) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GameWndProc;
    wc.hInstance = hInst;
    wc.hIcon = LoadIconA(hInst, MAKEINTRESOURCEA(101));
    wc.hIconSm = (HICON)LoadImageA(hInst, MAKEINTRESOURCEA(101), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                   GetSystemMetrics(SM_CYSMICON), 0);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "Brenvale4";
    return RegisterClassExA(&wc) != 0;
}

// The main window: a 640x480 client area, centred.
bool CreateMainWindow(HINSTANCE hInst) {
    const DWORD style = WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
    g_MainWnd.SetWindowInfo(640, 480, 100, 100, 640, 480, style, 0, 0, 0, 0, 0);
    RECT rc = {0, 0, 640, 480};
    AdjustWindowRectEx(&rc, style, FALSE, 0);
    HWND hwnd = CreateWindowExA(0, "Brenvale4", "", style, 100, 100, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                                nullptr, hInst, nullptr);
    if (!hwnd) {
        ErrorBox("ウインドウが生成出来ません！");
        return false;
    }
    g_MainWnd.m_hWnd = hwnd;
    g_MainWnd.SetResource(0, nullptr, &g_WndList);
    g_MainWnd.Center();
    InstallWindowHost();
    return true;
}

// Where the start of the game thread got to.
enum eThreadStart {
    kThreadNotStarted,
    kThreadEnded,  // it ended before it had a message queue
    kThreadReady,
};

// Starts the game thread; it is ready once it has a message queue.
eThreadStart StartGameThread() {
    if (!thGame.Start(GameLoop, nullptr)) {
        ReportLog("ゲームスレッドを開始できません！");
        return kThreadNotStarted;
    }
    while (!PostThreadMessageA(thGame.m_dwThreadId, WM_APP, 0, 0)) {
        // A thread that ended before making its queue never will.
        if (WaitForSingleObject((HANDLE)thGame.m_hThread, 0) == WAIT_OBJECT_0) {
            ReportLog("ゲームスレッドが開始直後に終了しました！");
            return kThreadEnded;
        }
        Sleep(0);
    }
    return kThreadReady;
}

// The first thread's loop; the exit code WM_QUIT carries.
int RunMessageLoop() {
    MSG msg = {};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (!g_bActive) {
            WaitMessage();
        }
        Sleep(1);
    }
    return (int)msg.wParam;
}

// The start-up, the game thread and the message loop, then the one shut-down; the exit code.
int RunGame(const char* cmdLine, int showCmd) {
    if (g_bTestPlay) NotifyEditorStart();
    int code = 0;
    eThreadStart thread = kThreadNotStarted;
    if (InitGame(cmdLine, showCmd)) {
        g_bInitDone = 1;
        thread = StartGameThread();
        code = thread == kThreadReady ? RunMessageLoop() : 1;
    }
    UnInitGame();
    // A game thread that ran leaves the end notice to the window.
    if (thread == kThreadNotStarted && g_bTestPlay) NotifyEditorEnd(0);
    return code;
}
}  // namespace

BOOL EndRunningCopy(HWND wnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    if (!p) return FALSE;
    // A close request first, so the running copy can shut down in order.
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(p, 3000) != WAIT_OBJECT_0) {
        TerminateProcess(p, 0);
        WaitForSingleObject(p, 500);
    }
    CloseHandle(p);
    return TRUE;
}

int GameMain(HINSTANCE hInst, const char* cmdLine, int showCmd) {
    if (!StartLogs("Report_Game.txt", "EC_Game.txt")) return 0;
    g_bTestPlay = showCmd == SW_SHOW;

    // One running copy.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "ゲーム");
    int code = 0;
    if (SettleSingleInstance(mutex) && RegisterGameClass(hInst) && CreateMainWindow(hInst))
        code = RunGame(cmdLine, showCmd);
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    return code;
}
