// Driving other programs from a test: finding their windows, waiting for them, real key input,
// running a console program, looking into its resources.
#include "tests/support/win32/process_windows.h"

#include "tests/support/win32/dialog_driver.h"

#include <cstring>

// Only top-level windows are checked. The process id and the class must match exactly, and the
// caption only when one is given. Hidden windows count too, unlike in FindVisibleWindow.
HWND FindProcessWindow(DWORD pid, const char* cls, const char* caption) {
    struct Find {
        DWORD pid;
        const char* cls;
        const char* caption;
        HWND found;
    } f = {pid, cls, caption, nullptr};
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            Find* f = (Find*)lp;
            DWORD p = 0;
            GetWindowThreadProcessId(w, &p);
            // Class names longer than 63 characters and captions longer than 255 are cut off, so
            // they never match in full.
            char name[64] = {}, text[256] = {};
            GetClassNameA(w, name, sizeof name);
            GetWindowTextA(w, text, sizeof text);
            if (p == f->pid && !strcmp(name, f->cls) && (!f->caption || !strcmp(text, f->caption))) {
                f->found = w;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&f);
    return f.found;
}

HWND FindVisibleWindow(const std::function<bool(HWND, DWORD, const char*)>& match) {
    struct Find {
        const std::function<bool(HWND, DWORD, const char*)>* match;
        HWND found;
    } f = {&match, nullptr};
    // The callback captures nothing, so it converts to the plain function pointer EnumWindows
    // takes. The matcher travels through LPARAM by address instead.
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            Find* f = (Find*)lp;
            DWORD p = 0;
            GetWindowThreadProcessId(w, &p);
            char name[64] = {};
            GetClassNameA(w, name, sizeof name);
            if (!IsWindowVisible(w) || !(*f->match)(w, p, name)) return TRUE;
            f->found = w;
            return FALSE;
        },
        (LPARAM)&f);
    return f.found;
}

void PumpQueued(const MsgFilter& filter) {
    MSG m;
    // Drops each message the filter accepts and dispatches the rest, stopping as soon as the queue
    // is empty rather than waiting for more.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (filter && filter(m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

bool PumpIdle(const MsgFilter& filter, DWORD ms) {
    // A registered message posted to this thread marks the end of what is queued now. Once it has
    // come back and a later pass finds the queue empty, everything before it has been handled,
    // along with whatever that handling posted.
    static const UINT sentinel = RegisterWindowMessageA("B4TestPumpIdle");
    const DWORD thread = GetCurrentThreadId(), start = GetTickCount();
    bool back = false;
    PostThreadMessageA(thread, sentinel, 0, 0);
    for (;;) {
        MSG m;
        bool ran = false;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            ran = true;
            if (filter && filter(m)) continue;
            // Only a thread message (no window) with the registered id is the marker; a window
            // message with the same id is dispatched.
            if (!m.hwnd && m.message == sentinel) {
                back = true;
                continue;
            }
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        // A pass that found messages gets one more round, so messages posted while earlier ones
        // were handled are handled too.
        if (back && !ran) return true;
        // The unsigned subtraction still gives the elapsed time when the tick count wraps past
        // zero.
        if (GetTickCount() - start > ms) return false;
        // The filter or a modal loop run by a message may have taken it.
        if (!back) PostThreadMessageA(thread, sentinel, 0, 0);
    }
}

bool WaitFor(const std::function<bool()>& cond, DWORD ms, const std::function<void()>& pump) {
    const DWORD start = GetTickCount();
    // A condition that already holds returns at once without pumping. Between checks it sleeps 20
    // ms, so the limit can be overshot by about one round.
    while (!cond()) {
        if (pump) {
            pump();
        } else {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        }
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

bool TakeFocus(HWND w, HWND focus, const MsgFilter& filter, DWORD ms) {
    // Asked again while it is not yet so: on a busy machine another window of the test (one
    // made just before, still settling) can take the front back after the first request.
    const bool taken = WaitFor(
        [&] {
            if (GetForegroundWindow() != w) SetForegroundWindow(w);
            if (GetActiveWindow() != w) SetActiveWindow(w);
            if (focus && GetFocus() != focus) SetFocus(focus);
            return GetForegroundWindow() == w && GetActiveWindow() == w && (!focus || GetFocus() == focus);
        },
        ms, [&] { PumpQueued(filter); });
    // Asking the server where the cursor is goes there and back: the focus events it sent before
    // are then here, and the queue below handles them.
    POINT p;
    GetCursorPos(&p);
    // The idle pump also runs when the focus was not taken, so queued events are handled before
    // false is returned.
    return PumpIdle(filter, ms) && taken;
}

void SendKey(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    // The scan code is filled in along with the virtual key, so a receiver that reads either one
    // gets a matching value.
    in.ki.wScan = (WORD)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

// Waits at most ms. Returns -1 when the program cannot start, or when it is terminated after the
// wait runs out, since code then keeps its initial value. CREATE_NO_WINDOW starts a console
// program without a console window.
int RunProgram(const std::string& exe, const std::string& args, DWORD ms) {
    std::string cmd = "\"" + exe + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return (int)code;
}

std::vector<int> MissingDialogs(const std::string& exe, const std::vector<int>& ids) {
    // Loaded as an image of resources only: nothing of the program runs.
    HMODULE h = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    // A file that cannot be loaded reports every id as missing.
    if (!h) return ids;
    std::vector<int> missing;
    for (int id : ids)
        if (!FindResourceA(h, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5)))  // RT_DIALOG
            missing.push_back(id);
    FreeLibrary(h);
    return missing;
}

// A negative show leaves the window state to the program's own default. The process handles filled
// in here serve the later calls and the destructor.
bool cStartedProcess::Start(const std::string& exe, const std::string& args, int show) {
    std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (show >= 0) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = (WORD)show;
    }
    return CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
}

// A process that was never started counts as ended, so the waits below give up at once.
bool cStartedProcess::Ended() const { return !pi.hProcess || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }

HWND cStartedProcess::Window(const char* cls, const char* caption, DWORD ms) {
    HWND w = nullptr;
    // The wait also stops when the process ends, so a program that quits early yields null without
    // using up the full time.
    WaitFor([&] { return (w = FindProcessWindow(pi.dwProcessId, cls, caption)) != nullptr || Ended(); }, ms);
    return w;
}

HWND cStartedProcess::Dialog(const char* caption, DWORD ms) {
    auto find = [&] {
        HWND w = FindVisibleWindow([&](HWND h, DWORD p, const char* cls) {
            char text[256] = {};
            GetWindowTextA(h, text, sizeof text);
            return p == pi.dwProcessId && !strcmp(cls, "#32770") && !strcmp(text, caption);
        });
        // A dialog counts only once its thread answers within a second, so the caller gets one
        // that has finished its start-up.
        return w && DialogSettled(w, 1000) ? w : nullptr;
    };
    HWND w = nullptr;
    WaitFor([&] { return (w = find()) != nullptr || Ended(); }, ms);
    return w;
}

int cStartedProcess::ExitCode(DWORD ms) {
    if (!pi.hProcess) return -1;
    // On timeout the process is terminated and waited on for up to 5 s, and -1 is returned instead
    // of its exit code.
    if (!WaitFor([&] { return Ended(); }, ms)) {
        TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 5000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}

cStartedProcess::~cStartedProcess() {
    if (!pi.hProcess) return;
    // A process that is still running is terminated, then waited on for up to 5 s before both
    // handles are closed.
    if (!Ended()) TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

bool Bring(HWND w) {
    const DWORD tid = GetWindowThreadProcessId(w, nullptr);
    // Both the system's foreground window and the active window of w's own thread must be w.
    // SetForegroundWindow is asked again on each round, for up to 10 s.
    return WaitFor([&] {
        if (GetForegroundWindow() != w) SetForegroundWindow(w);
        GUITHREADINFO gi = {};
        gi.cbSize = sizeof gi;
        return GetForegroundWindow() == w && GetGUIThreadInfo(tid, &gi) && gi.hwndActive == w;
    }, 10000);
}
