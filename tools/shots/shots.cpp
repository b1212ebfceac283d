// Takes the README's pictures: drives editor.exe and game.exe, in the project folder it runs in
// (a copy of the starter project with the programs beside it), through their menu commands,
// mouse input and input scripts. At each picture it prints
//   shot NAME LEFT TOP RIGHT BOTTOM    (the screen rectangle to keep)
//   window NAME CAPTION                (one window alone, by its caption in Shift-JIS)
// and waits for a line on its input while the caller takes it.
//   shots [--map-script FILE] [--stage-script FILE]
// The map script leads from the title to the world map, the stage script into a stage, where
// the hero then stands.
#include "data/edit_config.h"
#include "data/file_name.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const char kStage[] = "data\\stg4\\stage1.stg4_646";
constexpr int kCell = 32;
constexpr int kPalWalker = 3;  // the starter's walker: a flow that patrols and shoots
constexpr int kFlowPage = 3;   // the character editor's fourth page
constexpr COLORREF kClassGrey = RGB(192, 192, 192);  // the game window's background before a frame

void Fail(const char* what) { fprintf(stderr, "shots: %s\n", what); }

void Command(HWND w, int id) { PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

std::string Caption(HWND w) {
    char t[512] = {};
    GetWindowTextA(w, t, sizeof t);
    return t;
}

std::string TextOf(HWND w) {
    char t[512] = {};
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof t, (LPARAM)t, SMTO_ABORTIFHUNG, 2000, nullptr);
    return t;
}

// The top-level windows of a process that are big enough to be seen (when shown is true, the
// visible ones only).
std::vector<HWND> ShownWindows(DWORD pid, bool shown = true) {
    struct Find {
        DWORD pid;
        bool shown;
        std::vector<HWND> found;
    } f = {pid, shown, {}};
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            Find* f = (Find*)lp;
            DWORD p = 0;
            GetWindowThreadProcessId(w, &p);
            RECT r;
            if (p == f->pid && (!f->shown || IsWindowVisible(w)) && GetWindowRect(w, &r) && r.right - r.left > 40 &&
                r.bottom - r.top > 40)
                f->found.push_back(w);
            return TRUE;
        },
        (LPARAM)&f);
    return f.found;
}

// The windows shown now that were not shown before.
std::vector<HWND> NewWindows(DWORD pid, const std::vector<HWND>& before) {
    std::vector<HWND> out;
    for (HWND w : ShownWindows(pid))
        if (std::find(before.begin(), before.end(), w) == before.end()) out.push_back(w);
    return out;
}

RECT Union(const std::vector<HWND>& ws) {
    RECT u = {};
    for (HWND w : ws) {
        RECT r;
        if (GetWindowRect(w, &r)) UnionRect(&u, &u, &r);
    }
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&u, &u, &screen);
    return u;
}

RECT ClientOnScreen(HWND w) {
    RECT r = {};
    GetClientRect(w, &r);
    MapWindowPoints(w, nullptr, (POINT*)&r, 2);
    return r;
}

// The screen's colours at a grid of points of a rectangle.
std::vector<COLORREF> Sample(const RECT& r) {
    std::vector<COLORREF> px;
    HDC dc = GetDC(nullptr);
    for (int j = 1; j < 16; j++)
        for (int i = 1; i < 16; i++)
            px.push_back(GetPixel(dc, r.left + (r.right - r.left) * i / 16, r.top + (r.bottom - r.top) * j / 16));
    ReleaseDC(nullptr, dc);
    return px;
}

// Waits until the rectangle has looked the same for a while (at least ms_min after the call),
// or ms_max has passed: windows that are still painting or fading in are not taken.
void Settle(const RECT& r, DWORD msMin, DWORD msMax, const std::function<void()>& each = nullptr) {
    const DWORD start = GetTickCount();
    std::vector<COLORREF> last;
    int same = 0;
    for (;;) {
        if (each) each();
        std::vector<COLORREF> now = Sample(r);
        same = now == last ? same + 1 : 0;
        last = std::move(now);
        const DWORD t = GetTickCount() - start;
        if ((same >= 3 && t >= msMin) || t >= msMax) return;
        Sleep(150);
    }
}

bool AwaitTaken() {
    fflush(stdout);
    char line[64];
    return fgets(line, sizeof line, stdin) != nullptr;
}

// Asks the caller to take one window alone, found by its caption: under Wine the X window of a
// hidden window can stay mapped above it, so that the screen there shows the hidden one.
bool WindowShot(const char* name, HWND w) {
    printf("window %s %s\n", name, Caption(w).c_str());
    return AwaitTaken();
}

// Hands the rectangle to the caller and waits until it has taken the picture.
bool Shot(const char* name, const RECT& r) {
    if (r.right - r.left < 40 || r.bottom - r.top < 40) {
        fprintf(stderr, "shots: %s: no window to take\n", name);
        return false;
    }
    printf("shot %s %ld %ld %ld %ld\n", name, r.left, r.top, r.right, r.bottom);
    return AwaitTaken();
}

void Click(int x, int y) {
    SetCursorPos(x, y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof in[0]);
}

// A window a command opens: the windows of the process that show up after it, once no more come.
std::vector<HWND> Opened(DWORD pid, const std::vector<HWND>& before) {
    std::vector<HWND> got;
    if (!WaitFor([&] { return !(got = NewWindows(pid, before)).empty(); }, 30000)) return got;
    size_t n = 0;
    do {
        n = got.size();
        WaitFor([] { return false; }, 500);
        got = NewWindows(pid, before);
    } while (got.size() != n);
    return got;
}

// Closes windows a command opened and waits until they are gone.
bool CloseAll(DWORD pid, const std::vector<HWND>& before, const std::vector<HWND>& opened) {
    for (HWND w : opened)
        if (IsWindow(w)) PostMessageA(w, WM_CLOSE, 0, 0);
    return WaitFor([&] { return NewWindows(pid, before).empty(); }, 15000);
}

// ---- the editor

struct cEditor : cStartedProcess {
    HWND Named(const char* caption) {
        HWND w = nullptr;
        WaitFor([&] {
            w = FindVisibleWindow([&](HWND h, DWORD p, const char*) { return p == Pid() && Caption(h) == caption; });
            return w || Ended();
        }, 30000);
        return w;
    }
};

bool EditorShots() {
    // The editor opens the stage it had open last.
    CreateDirectoryA("e_data", nullptr);
    cEditConfig cfg;
    cfg.Load(g_FileName[FN_EDIT_CONFIG].Str());
    cfg.m_szLastStage = kStage;
    if (!cfg.Save(g_FileName[FN_EDIT_CONFIG].Str())) {
        Fail("cannot write the editor's settings");
        return false;
    }
    cEditor ed;
    if (!ed.Start("editor.exe", "", SW_SHOWNORMAL)) {
        Fail("cannot start editor.exe");
        return false;
    }
    HWND stage = nullptr;
    WaitFor([&] {
        stage = FindVisibleWindow([&](HWND h, DWORD p, const char* cls) {
            return p == ed.Pid() && !strcmp(cls, "#32770") && Caption(h).rfind("Brenvale4", 0) == 0;
        });
        return stage || ed.Ended();
    }, 60000);
    HWND blocks = stage ? ed.Named("[コモン]ブロックパレット") : nullptr;
    if (!blocks) {
        Fail("the stage window with its palettes did not show");
        return false;
    }
    bool ok = true;
    Bring(stage);
    Settle(Union(ShownWindows(ed.Pid())), 1000, 10000);
    ok = Shot("editor-stage", Union(ShownWindows(ed.Pid()))) && ok;

    // The character editor: an entry of the common character palette, its editor from the
    // palette's menu, its flow page.
    Command(stage, IDM_LAYER_CHARA);
    HWND charas = ed.Named("[コモン]キャラパレット");
    if (charas && Bring(charas)) {
        RECT v = {};
        GetWindowRect(GetDlgItem(charas, IDC_PLT_VIEW), &v);
        Click(v.left + (kPalWalker % 8) * kCell + kCell / 2, v.top + (kPalWalker / 8) * kCell + kCell / 2);
        const std::string want = std::to_string(kPalWalker) + " : ";
        HWND status = GetDlgItem(charas, IDC_PLT_STATUS);
        if (WaitFor([&] { return TextOf(status).rfind(want, 0) == 0; }, 10000)) {
            const std::vector<HWND> made = ShownWindows(ed.Pid(), false);
            Command(charas, IDM_ENTRY_EDIT);
            std::vector<HWND> sheet = Opened(ed.Pid(), made);
            if (!sheet.empty()) {
                SendMessageA(sheet[0], PSM_SETCURSEL, kFlowPage, 0);
                Settle(Union(sheet), 1000, 10000);
                ok = Shot("editor-chara-flows", Union(sheet)) && ok;
                SendMessageA(sheet[0], PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                WaitFor([&] { return NewWindows(ed.Pid(), made).empty(); }, 15000);
            } else {
                Fail("the character editor did not open");
                ok = false;
            }
        } else {
            Fail("the walker could not be picked in the character palette");
            ok = false;
        }
    } else {
        Fail("the character palette did not show");
        ok = false;
    }

    // The database window and the world-map editor, from the stage window's menu.
    for (auto [id, name] : {std::pair{IDM_DATABASE, "editor-database"}, std::pair{IDM_WORLDMAP, "editor-worldmap"}}) {
        // The windows it makes, not the tool windows it shows again.
        const std::vector<HWND> before = ShownWindows(ed.Pid(), false);
        Command(stage, id);
        const std::vector<HWND> opened = Opened(ed.Pid(), before);
        if (opened.empty()) {
            fprintf(stderr, "shots: %s: nothing opened\n", name);
            ok = false;
            continue;
        }
        // The largest window is the main one, the others its palettes.
        HWND top = *std::max_element(opened.begin(), opened.end(), [](HWND a, HWND b) {
            RECT ra, rb;
            GetWindowRect(a, &ra);
            GetWindowRect(b, &rb);
            return (ra.right - ra.left) * (ra.bottom - ra.top) < (rb.right - rb.left) * (rb.bottom - rb.top);
        });
        Bring(top);
        Settle(Union(opened), 1000, 10000);
        ok = (id == IDM_WORLDMAP ? WindowShot(name, top) : Shot(name, Union(opened))) && ok;
        if (id != IDM_WORLDMAP && !CloseAll(ed.Pid(), before, opened)) {
            fprintf(stderr, "shots: %s: its windows did not close\n", name);
            return false;
        }
    }
    // A scratch project: nothing of it is kept.
    TerminateProcess(ed.pi.hProcess, 0);
    WaitForSingleObject(ed.pi.hProcess, 10000);
    return ok;
}

// ---- the game

// Plays the game with a script (none: the keyboard, untouched) and takes its window's picture
// once the picture has settled, or after playMs when it keeps moving (a stage).
bool GameShot(const char* name, const char* script, DWORD playMs) {
    SetEnvironmentVariableA("B4_INPUT_SCRIPT", script);
    cStartedProcess g;
    if (!g.Start("game.exe", "", SW_SHOWNORMAL)) {
        Fail("cannot start game.exe");
        return false;
    }
    HWND w = g.Window("Brenvale4", nullptr, 60000);
    if (!w) {
        fprintf(stderr, "shots: %s: no game window\n", name);
        return false;
    }
    // The game runs its frames only while it is the active program.
    auto front = [&] {
        if (IsWindow(w) && GetForegroundWindow() != w) SetForegroundWindow(w);
    };
    // Its window shows the class's grey until the first frame is presented.
    auto greyShare = [&] {
        const std::vector<COLORREF> px = Sample(ClientOnScreen(w));
        return (double)std::count(px.begin(), px.end(), kClassGrey) / (double)px.size();
    };
    if (!WaitFor([&] { front(); return g.Ended() || greyShare() > 0.9; }, 60000) ||
        !WaitFor([&] { front(); return g.Ended() || greyShare() < 0.5; }, 60000) || g.Ended()) {
        fprintf(stderr, "shots: %s: the game drew no frame\n", name);
        return false;
    }
    if (playMs) {
        // A script's frames run unpaced, each as fast as it is drawn: under Wine's software
        // Direct3D 20 to 50 a second, so the script's 380 frames take up to 20 s. The hero
        // then stands where nothing reaches him for thousands of frames.
        WaitFor([&] { front(); return g.Ended(); }, playMs);
    } else {
        Settle(ClientOnScreen(w), 2000, 15000, front);
    }
    const bool ok = Shot(name, ClientOnScreen(w));
    PostMessageA(w, WM_CLOSE, 0, 0);
    if (g.ExitCode(15000) < 0) fprintf(stderr, "shots: %s: the game was ended by force\n", name);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapScript, stageScript;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--map-script")) mapScript = argv[i + 1];
        else if (!strcmp(argv[i], "--stage-script")) stageScript = argv[i + 1];
        else {
            fprintf(stderr, "usage: shots [--map-script FILE] [--stage-script FILE]\n");
            return 2;
        }
    }
    bool ok = EditorShots();
    ok = GameShot("game-title", nullptr, 0) && ok;
    if (!mapScript.empty()) ok = GameShot("game-map", mapScript.c_str(), 0) && ok;
    if (!stageScript.empty()) ok = GameShot("game-stage", stageScript.c_str(), 40000) && ok;
    return ok ? 0 : 1;
}
