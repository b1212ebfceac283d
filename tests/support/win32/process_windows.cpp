// Watching another program's windows from a test: finding them and waiting for them.
#include "tests/support/win32/process_windows.h"

#include <cstring>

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

bool WaitFor(const std::function<bool()>& cond, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!cond()) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}
