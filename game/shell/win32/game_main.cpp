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
    // 1-3: logs.
    if (!StartLogs("Report_Game.txt", "EC_Game.txt")) return 0;
    g_bTestPlay = showCmd == SW_SHOW;

    // 5: one running copy.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "ゲーム");
    auto releaseMutex = [&] {
        if (!mutex) return;
        ReleaseMutex(mutex);
        CloseHandle(mutex);
        mutex = nullptr;
    };
    if (!SettleSingleInstance(mutex)) {
        releaseMutex();
        return 0;
    }

    // 6: the window class.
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
    if (!RegisterClassExA(&wc)) {
        releaseMutex();
        return 0;
    }

    // 7: a 640x480 client area, centred.
    const DWORD style = WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
    g_MainWnd.SetWindowInfo(640, 480, 100, 100, 640, 480, style, 0, 0, 0, 0, 0);
    RECT rc = {0, 0, 640, 480};
    AdjustWindowRectEx(&rc, style, FALSE, 0);
    HWND hwnd = CreateWindowExA(0, "Brenvale4", "", style, 100, 100, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                                nullptr, hInst, nullptr);
    if (!hwnd) {
        ErrorBox("ウインドウが生成出来ません！");
        releaseMutex();
        return 0;
    }
    g_MainWnd.m_hWnd = hwnd;
    g_MainWnd.SetResource(0, nullptr, &g_WndList);
    g_MainWnd.Center();
    InstallWindowHost();

    // 8-9: the editor's notice and the start-up.
    ECLogf("G");
    if (g_bTestPlay) NotifyEditorStart();
    ECLogf("H");
    if (!InitGame(cmdLine, showCmd)) {
        UnInitGame();
        if (g_bTestPlay) NotifyEditorEnd(0);
        releaseMutex();
        return 0;
    }

    // 10: the game thread; it is ready once it has a message queue.
    g_bInitDone = 1;
    ECLogf("I");
    if (!thGame.Start(GameLoop, nullptr)) {
        ReportLog("ゲームスレッドを開始できません！");
        UnInitGame();
        if (g_bTestPlay) NotifyEditorEnd(0);
        releaseMutex();
        return 1;
    }
    while (!PostThreadMessageA(thGame.m_dwThreadId, WM_APP, 0, 0)) {
        // A thread that ended before making its queue never will.
        if (WaitForSingleObject((HANDLE)thGame.m_hThread, 0) == WAIT_OBJECT_0) {
            ReportLog("ゲームスレッドが開始直後に終了しました！");
            UnInitGame();
            releaseMutex();
            return 1;
        }
        Sleep(0);
    }
    ECLogf("J");

    // 11: the first thread's loop.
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

    // 12: shut-down.
    UnInitGame();
    ECLogf("UnInitGame後");
    releaseMutex();
    ECLogf("ReleaseMutex後");
    return (int)msg.wParam;
}
