// Tells the desktop test where a window or a control of the editor is on the screen, so that it
// can click there through the X server as a user would. Runs in the editor's Wine prefix.
// Usage: window_probe CAPTION [ID]
//   Prints "x y w h" of the visible top-level window whose caption is CAPTION, or of its control
//   ID (in any of its child dialogs, such as a property sheet's pages); exit 1 when there is none.
// Usage: window_probe --active
//   Prints the caption of the window that has the keys (the foreground window); exit 1 when none.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Search {
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK ByCaption(HWND w, LPARAM p) {
    Search* s = (Search*)p;
    wchar_t text[256] = L"";
    GetWindowTextW(w, text, 256);
    if (IsWindowVisible(w) && wcscmp(text, s->caption) == 0) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

struct Control {
    int id;
    HWND found;
};

BOOL CALLBACK ById(HWND w, LPARAM p) {
    Control* c = (Control*)p;
    if (GetDlgCtrlID(w) == c->id && IsWindowVisible(w)) {
        c->found = w;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: window_probe CAPTION [ID] | window_probe --active\n");
        return 2;
    }
    if (wcscmp(argv[1], L"--active") == 0) {
        HWND w = GetForegroundWindow();
        wchar_t text[256] = L"";
        if (!w || !GetWindowTextW(w, text, 256)) return 1;
        char out[1024] = "";
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
        printf("%s\n", out);
        return 0;
    }
    Search s = {argv[1], nullptr};
    EnumWindows(ByCaption, (LPARAM)&s);
    HWND w = s.found;
    if (w && argc > 2) {
        Control c = {_wtoi(argv[2]), nullptr};
        EnumChildWindows(w, ById, (LPARAM)&c);
        w = c.found;
    }
    if (!w) return 1;
    RECT r = {};
    GetWindowRect(w, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}
