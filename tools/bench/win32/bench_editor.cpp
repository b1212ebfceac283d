// Editor benchmark, driven as a user drives the editor, in a scratch copy of the starter project
// with editor.exe and game.exe side by side:
//  - the test play: from the stage window's test-play command to the game's first drawn frame,
//    beside game.exe started directly on the same stage, to its first frame;
//  - the editor idle with a stage open: its CPU time over a while, beside a plain window's;
//  - the editor's windows opened on the starter project (character editor, database, world map,
//    system settings) and the flow page of a character with 999 commands, each from its command
//    to the window shown and painted, in frames of 1/60 s, in the editor's own windows run in a
//    second copy of this program (the editor's start-up runs once a process);
//  - a pen stroke across the view of a square stage (512x512 unless --pen-size) and its undo (Ctrl+Z), with real mouse
//    and key input, in the editor's own windows run in this process: the time the editor
//    spends on each, beside the 1/60 s of a frame.
// The game's first frame is seen from outside: its window is first painted in its class's
// light grey, and the first presented frame replaces that.
//   bench_editor [--runs N] [--idle-seconds S] [--stage FILE] [--pen-size N] [--pen-only] [--windows-only] [--keep]
//   bench_editor --idle-window   (the idle yardstick: a window waiting for messages)
#include "common/checked.h"
#include "common/log.h"
#include "common/win32/dlg_class.h"
#include "data/common_palette.h"
#include "data/edit_config.h"
#include "data/file_name.h"
#include "data/flow_tables.h"
#include "data/stage.h"
#include "editor/commands/cmd_defaults.h"
#include "editor/commands/cmd_summary.h"
#include "editor/database/editor_frames.h"
#include "editor/palettes/app/entry_pages_res.h"
#include "editor/palettes/data_frames.h"
#include "editor/palettes/flow_rules.h"
#include "editor/palettes/win32/flow_page.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/palette_edit.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr COLORREF kClassGrey = RGB(192, 192, 192);  // LTGRAY_BRUSH, the game window's background
const char kBigStage[] = "data\\stg4\\bench_pen.stg4_646";
int s_nPenSize = 512;  // the pen stroke's stage is this many cells square
constexpr int kPalBrick = 3;  // the starter's brick in the common block palette
constexpr double kAimFrames = 6;  // a window opens within 0.1 s

double Seconds() {
    static LARGE_INTEGER s_Freq;
    if (!s_Freq.QuadPart) QueryPerformanceFrequency(&s_Freq);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)s_Freq.QuadPart;
}

// Wine reports no CPU times of another process: there they are read from the host's process
// table (Z:\proc), for the host process whose command line starts with the program's path (and
// holds the argument, when given).
double HostCpuSeconds(const std::string& exeTail, const char* arg) {
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &fd);
    if (find == INVALID_HANDLE_VALUE) return -1;
    double found = -1;
    do {
        if (!isdigit((unsigned char)fd.cFileName[0])) continue;
        const std::string dir = std::string("Z:\\proc\\") + fd.cFileName;
        FILE* fp = fopen((dir + "\\cmdline").c_str(), "rb");
        if (!fp) continue;
        char cmd[1024] = {};
        const size_t n = fread(cmd, 1, sizeof cmd - 1, fp);
        fclose(fp);
        std::string first = cmd, all(cmd, n);
        if (arg && all.find(arg) == std::string::npos) continue;
        CharLowerBuffA(first.data(), (DWORD)first.size());
        if (first.size() < exeTail.size() || first.compare(first.size() - exeTail.size(), exeTail.size(), exeTail)) continue;
        fp = fopen((dir + "\\stat").c_str(), "rb");
        if (!fp) continue;
        char stat[1024] = {};
        fread(stat, 1, sizeof stat - 1, fp);
        fclose(fp);
        // Fields 14 and 15 (user and system time in ticks of 1/100 s) follow the name in brackets.
        const char* p = strrchr(stat, ')');
        unsigned long long ut = 0, st = 0;
        if (p && sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &ut, &st) == 2)
            found = (double)(ut + st) / 100;
    } while (found < 0 && FindNextFileA(find, &fd));
    FindClose(find);
    return found;
}

double CpuSeconds(HANDLE process, const char* exeTail, const char* arg = nullptr) {
    FILETIME c, e, k, u;
    if (!GetProcessTimes(process, &c, &e, &k, &u)) return -1;
    auto v = [](const FILETIME& f) { return (double)(((uint64_t)f.dwHighDateTime << 32) | f.dwLowDateTime) * 1e-7; };
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine ? HostCpuSeconds(exeTail, arg) : v(k) + v(u);
}

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\') + 1);
}


void Press(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

// ---- the scratch project

bool MakeProject(const fs::path& dir, const fs::path& build) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    try {
        fs::copy(build / "starter", dir, fs::copy_options::recursive);
    } catch (const fs::filesystem_error& e) {
        fprintf(stderr, "bench_editor: cannot copy the starter project: %s\n", e.what());
        return false;
    }
    for (const char* played : {"data", "user_data", "e_data", "Report_Game.txt", "EC_Game.txt", "Report_Editor.txt",
                               "EC_Editor.txt", "game-screenshot.png"})
        fs::remove_all(dir / played, ec);
    // As the programs offer on a first start: data\ made from default\.
    fs::copy(dir / "default", dir / "data", fs::copy_options::recursive, ec);
    // The kit's layout: the editor finds the game beside itself.
    for (const char* f : {"editor/shell/editor.exe", "game/shell/game.exe", "editor/shell/Vox.dll"}) {
        fs::copy_file(build / f, dir / fs::path(f).filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fprintf(stderr, "bench_editor: %s: %s\n", (build / f).string().c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

// The pen's stage, s_nPenSize cells square: its lower half filled with bricks, the hero standing
// on them in the middle.
bool WriteBigStage() {
    g_nDataVersion = kDataVersion;
    cEdCommonPalette pal;
    if (!pal.Load(g_FileName[FN_COMMON_PALETTE].Str()) || pal.m_vBlock.size() <= (size_t)kPalBrick ||
        pal.m_vChara.size() < 2) {
        fprintf(stderr, "bench_editor: the project's common palette is not the starter's\n");
        return false;
    }
    cEdStage s;
    s.Reset();
    const int n = s_nPenSize;
    if (!s.SetSize(n, n, 0, 0)) return false;
    s.m_strName = "ベンチマーク";
    s.m_vPltBlock.push_back(pal.m_vBlock[1]);
    s.m_vPltChara.push_back(pal.m_vChara[1]);
    s.m_vPltItem.push_back(pal.m_vItem[1]);
    cEdBlock brick = pal.m_vBlock[(size_t)kPalBrick];
    brick.m_nInheritKind = 0;
    for (int y = n / 2; y < n; y++)
        for (int x = 0; x < n; x++) s.m_vBlock[(size_t)s.CellIndex(x, y)] = brick;
    cEdChara hero = pal.m_vChara[1];
    s.PutCharaAt(n / 2, n / 2 - 1, hero);
    return s.Save(kBigStage) != 0;
}

// A character appended to the common palette with one flow of 999 commands, the 36 kinds in
// turn, each with the values a new command of its kind gets. Its index, or -1.
int WriteFlowChara() {
    g_nDataVersion = kDataVersion;
    cEdCommonPalette pal;
    const char* path = g_FileName[FN_COMMON_PALETTE].Str();
    if (!pal.Load(path) || pal.m_vChara.size() < 2) {
        fprintf(stderr, "bench_editor: the project's common palette is not the starter's\n");
        return -1;
    }
    cEdChara c = pal.m_vChara[1];
    c.m_nInheritKind = 0;
    c.m_szName = "フロー999";
    cEdFlow f;
    f.m_nID = 1;
    f.m_Commands.resize((size_t)kMaxFlowCommands);
    for (size_t i = 0; i < f.m_Commands.size(); i++) {
        cEdCommand& cmd = f.m_Commands[i];
        cmd.m_nKind = (int8_t)(1 + i % kCmdKinds);
        cmd.m_Params.resize((size_t)cmd.ParamCount(), 0);
        SetNewCommandDefaults(cmd, cmd.m_nKind);
        if (cmd.NeedsMove() && !cmd.m_pMove) cmd.NewMove();
        if (cmd.NeedsShot() && !cmd.m_pShot) cmd.NewShot();
    }
    c.m_vFlow.assign(1, f);
    pal.m_vChara.push_back(c);
    if (!pal.Save(path)) {
        fprintf(stderr, "bench_editor: %s cannot be written\n", path);
        return -1;
    }
    return (int)pal.m_vChara.size() - 1;
}

// ---- the game's first frame, seen on the screen

// The screen's colours at a grid of points of a window's client area.
std::vector<COLORREF> ClientColours(HWND w) {
    std::vector<COLORREF> out;
    RECT rc;
    if (!GetClientRect(w, &rc) || rc.right < 8 || rc.bottom < 8) return out;
    HDC dc = GetDC(nullptr);
    for (int j = 1; j <= 3; j++) {
        for (int i = 1; i <= 3; i++) {
            POINT p = {rc.right * i / 4, rc.bottom * j / 4};
            ClientToScreen(w, &p);
            out.push_back(GetPixel(dc, p.x, p.y));
        }
    }
    ReleaseDC(nullptr, dc);
    return out;
}

// Another program's game window (class "Brenvale4"), visible, not of the given process.
HWND FindGameWindow(DWORD notPid) {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, "Brenvale4", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != notPid && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

// Waits for a game window to show its first frame: its client area seen in the class's grey,
// then mostly anything else. The time it was seen, or a negative value after ms.
double WaitFirstFrame(DWORD notPid, HWND& game, DWORD ms = 60000) {
    game = nullptr;
    bool grey = false;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        if (!game || !IsWindow(game)) game = FindGameWindow(notPid);
        if (game) {
            const std::vector<COLORREF> c = ClientColours(game);
            const size_t greys = (size_t)std::count(c.begin(), c.end(), kClassGrey);
            if (!c.empty() && greys == c.size()) grey = true;
            else if (grey && greys * 2 < c.size()) return Seconds();
        }
        Sleep(1);
    }
    return -1;
}

// Ends a game through its window and waits for its process.
bool CloseGame(HWND game) {
    DWORD pid = 0;
    GetWindowThreadProcessId(game, &pid);
    HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageA(game, WM_CLOSE, 0, 0);
    const bool ended = p && WaitForSingleObject(p, 20000) == WAIT_OBJECT_0;
    if (p) CloseHandle(p);
    return ended;
}

// ---- the editor program

struct cEditor : cStartedProcess {
    HWND root = nullptr, stage = nullptr;
    bool Start() {
        if (!cStartedProcess::Start(fs::current_path().string() + "\\editor.exe", "", SW_SHOWNORMAL)) return false;
        root = Window("Brenvale4", "Brenvale4");
        return root != nullptr;
    }
    // The stage it had open at its last exit comes back at the start.
    bool StartOn(const std::string& path) {
        CreateDirectoryA("e_data", nullptr);
        EditConfig.Load(g_FileName[FN_EDIT_CONFIG].Str());
        EditConfig.m_szLastStage = path.c_str();
        if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].Str()) || !Start()) return false;
        const std::string caption = "Brenvale4  " + path;
        return WaitFor([&] { return (stage = FindProcessWindow(pi.dwProcessId, "#32770", caption.c_str())) != nullptr; },
                       30000);
    }
    int Quit() {
        PostMessageA(root, WM_CLOSE, 0, 0);
        WaitFor([&] {
            if (HWND box = FindProcessWindow(pi.dwProcessId, "#32770", "終了確認")) Press(box, IDYES);
            return Ended();
        });
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        return (int)code;
    }
};

struct TIMES {
    std::vector<double> v;
    double Median() const {
        if (v.empty()) return 0;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
    double Min() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    double Max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    double Mean() const {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum / (double)v.size();
    }
};

void PrintTimes(const char* what, const TIMES& t) {
    printf("  %-44s median %7.0f ms  (min %6.0f, max %6.0f, %zu runs)\n", what, t.Median() * 1e3, t.Min() * 1e3,
           t.Max() * 1e3, t.v.size());
}

// The editor idle beside a plain window's process, over the same seconds.
int MeasureIdle(cEditor& ed, int seconds) {
    cStartedProcess yard;
    if (!yard.Start(ExeFolder() + "bench_editor.exe", "--idle-window", SW_SHOWNORMAL) ||
        !yard.Window("B4BenchIdle", "bench_editor idle")) {
        fprintf(stderr, "bench_editor: the idle yardstick did not start\n");
        return 1;
    }
    // The editor is the active program, as while the user looks at it.
    SetForegroundWindow(ed.stage);
    Sleep(1000);
    DWORD fg = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &fg);
    const char* kEdTail = "bench_editor_project\\editor.exe";
    const char* kYardTail = "bench_editor.exe";
    const double e0 = CpuSeconds(ed.pi.hProcess, kEdTail), y0 = CpuSeconds(yard.pi.hProcess, kYardTail, "--idle-window"), t0 = Seconds();
    Sleep((DWORD)seconds * 1000);
    const double e1 = CpuSeconds(ed.pi.hProcess, kEdTail), y1 = CpuSeconds(yard.pi.hProcess, kYardTail, "--idle-window"), t1 = Seconds();
    PostMessageA(yard.Window("B4BenchIdle", "bench_editor idle"), WM_CLOSE, 0, 0);
    const double wall = t1 - t0;
    printf("Editor idle with a stage open%s, %.1f s:\n", fg == ed.pi.dwProcessId ? " and active" : " (not active)",
           wall);
    if (e0 < 0 || y0 < 0) {
        printf("  the CPU times of the two processes are not available here\n");
        return 0;
    }
    printf("  a plain window waiting for messages        CPU %7.3f s  (%5.2f %% of one core; %.2f s since its start)\n",
           y1 - y0, (y1 - y0) / wall * 100, y1);
    printf("  editor                                     CPU %7.3f s  (%5.2f %% of one core; %.2f s since its start)\n",
           e1 - e0, (e1 - e0) / wall * 100, e1);
    return 0;
}

int MeasureTestPlay(cEditor& ed, const std::string& stage, int runs) {
    TIMES fromEditor, direct;
    for (int r = 0; r < runs; r++) {
        // The test-play command, as from the stage window's menu.
        double t0 = Seconds();
        PostMessageA(ed.stage, WM_COMMAND, IDM_TESTPLAY, 0);
        HWND game = nullptr;
        double t1 = WaitFirstFrame(ed.pi.dwProcessId, game);
        if (t1 < 0 || !game) {
            fprintf(stderr, "bench_editor: no first frame of the test play (run %d)\n", r + 1);
            return 1;
        }
        fromEditor.v.push_back(t1 - t0);
        if (!CloseGame(game)) {
            fprintf(stderr, "bench_editor: the test play's game did not end\n");
            return 1;
        }
        Sleep(1000);  // the editor takes the end notice and is active again

        // The game alone on the same stage, as a player starts it with a stage file.
        cStartedProcess g;
        t0 = Seconds();
        if (!g.Start(fs::current_path().string() + "\\game.exe", stage, SW_SHOWNORMAL)) return 1;
        t1 = WaitFirstFrame(ed.pi.dwProcessId, game);
        if (t1 < 0 || !game) {
            fprintf(stderr, "bench_editor: no first frame of the game started directly (run %d)\n", r + 1);
            return 1;
        }
        direct.v.push_back(t1 - t0);
        if (!CloseGame(game)) return 1;
        Sleep(1000);
    }
    printf("Test play of %s, to the game's first drawn frame:\n", stage.c_str());
    PrintTimes("game.exe started directly on the stage", direct);
    PrintTimes("editor's test-play command", fromEditor);
    printf("  ratio %.2f x\n", fromEditor.Median() / direct.Median());
    return 0;
}

// ---- the pen stroke, in the editor's own windows in this process

// Runs the editor's loop for ms: its messages and, after any, its idle step. The seconds spent
// in them (waiting not counted).
// Runs the messages queued in the editor's loop, then its idle step when there were any; true
// when there were.
bool RunQueued() {
    bool any = false;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        HandleMessage(m);
    }
    if (any && g_bAppActive) IdleStep();
    return any;
}

double Pump(int ms) {
    double busy = 0;
    const DWORD end = GetTickCount() + (DWORD)ms;
    do {
        const double t0 = Seconds();
        const bool any = RunQueued();
        if (any) busy += Seconds() - t0;
        Sleep(1);
    } while ((int)(end - GetTickCount()) > 0);
    return busy;
}

void SendMouseAt(HWND w, int x, int y, DWORD flags) {
    POINT p = {x, y};
    ClientToScreen(w, &p);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (LONG)(p.x * 65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
    in.mi.dy = (LONG)(p.y * 65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    SendInput(1, &in, sizeof in);
}

int BlocksOnRow(int row, int graphic) {
    int n = 0;
    for (int x = 0; x < g_Stage.m_nWidth; x++) n += g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(x, row)).m_nGraphic == graphic;
    return n;
}

// The editor's own start in this process, as its entry runs it: it opens the last stage, path.
// The seconds it took, or -1 when it did not start.
double StartEditorHere(const char* path) {
    CreateDirectoryA("e_data", nullptr);
    EditConfig.Load(g_FileName[FN_EDIT_CONFIG].Str());
    EditConfig.m_szLastStage = path;
    if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].Str())) {
        fprintf(stderr, "bench_editor: %s cannot be written\n", g_FileName[FN_EDIT_CONFIG].Str());
        return -1;
    }
    g_hinstance = GetModuleHandleA(nullptr);
    timeBeginPeriod(1);
    DLG_CLASS::SetDialogScrollIds(1008, 1009);
    g_CheckedAction = eCheckedAction::DestroyMain;
    const double start = Seconds();
    if (!StartLogs("Report_Editor.txt", "EC_Editor.txt") || !RegisterRootClass(g_hinstance) || !InitApp()) {
        fprintf(stderr, "bench_editor: the editor did not start in this process\n");
        return -1;
    }
    return Seconds() - start;
}

// No save question: what the benchmark changed was undone or cancelled.
void EndEditorHere() {
    g_EdState.m_bStageModified = 0;
    if (g_hwnd) DestroyWindow(g_hwnd);
    Pump(100);
    ExitApp();
}

int MeasurePen() {
    const double start = StartEditorHere(kBigStage);
    if (start < 0) return 1;
    int rc = 1;
    cEdStageWnd* wnd = g_lpEdStageWnd;
    if (wnd && wnd->m_hWnd && g_EdState.m_bStageOpen && g_Stage.m_nWidth == s_nPenSize) {
        printf("Editor start with the %dx%d stage opened (its layers and undo store): %.2f s\n", s_nPenSize,
               s_nPenSize, start);
        SetForegroundWindow(wnd->m_hWnd);
        Pump(500);
        // The brick picked from the common block palette with a click.
        cEdPaletteWnd* plt = wnd->m_lpCommonBlockPlt;
        if (plt && plt->m_hWnd) {
            const int x = plt->m_nViewX + kPalBrick % kPaletteColumns * kPaletteChip + kPaletteChip / 2;
            const int y = plt->m_nViewY + kPalBrick / kPaletteColumns * kPaletteChip + kPaletteChip / 2;
            SendMouseAt(plt->m_hWnd, x, y, 0);
            Pump(50);
            SendMouseAt(plt->m_hWnd, x, y, MOUSEEVENTF_LEFTDOWN);
            Pump(50);
            SendMouseAt(plt->m_hWnd, x, y, MOUSEEVENTF_LEFTUP);
            Pump(100);
        }
        const int brick = g_EdState.m_vCopyBlock.empty() ? 0 : g_EdState.m_vCopyBlock[0].m_nGraphic;
        SetForegroundWindow(wnd->m_hWnd);
        Pump(200);
        // Across the view's middle row, one cell at a time, over air and into the bricks.
        const int cols = wnd->m_nViewW / 32, rowInView = wnd->m_nViewH / 32 / 2;
        const int row = wnd->m_nScrollY + rowInView;
        const int before = BlocksOnRow(row, brick);
        auto cellX = [&](int c) { return wnd->m_nViewX + c * 32 + 16; };
        const int cy = wnd->m_nViewY + rowInView * 32 + 16;
        SendMouseAt(wnd->m_hWnd, cellX(0), cy, 0);
        Pump(100);
        const int undoBefore = g_EdState.m_nUndoCount;
        SendMouseAt(wnd->m_hWnd, cellX(0), cy, MOUSEEVENTF_LEFTDOWN);
        const double press = Pump(100);
        TIMES moves;
        for (int c = 1; c < cols; c++) {
            SendMouseAt(wnd->m_hWnd, cellX(c), cy, 0);
            moves.v.push_back(Pump(40));
        }
        SendMouseAt(wnd->m_hWnd, cellX(cols - 1), cy, MOUSEEVENTF_LEFTUP);
        const double release = Pump(100);
        const int painted = BlocksOnRow(row, brick) - before;
        const int undoAfter = g_EdState.m_nUndoCount;
        // Ctrl+Z.
        SendKey(VK_CONTROL, false);
        Pump(40);
        SendKey('Z', false);
        double undo = Pump(100);
        SendKey('Z', true);
        SendKey(VK_CONTROL, true);
        undo += Pump(100);
        const int left = BlocksOnRow(row, brick) - before;
        // Where those steps' time goes, each part called directly: the undo store's own work
        // (a snapshot and its undo leave the stage as it is) and the painting.
        auto timed = [](auto f) {
            const double t0 = Seconds();
            f();
            return Seconds() - t0;
        };
        const double partPush = timed([] { g_EdState.PushUndo(kLayerAll, g_Stage.m_vBlock, g_Stage.m_vChara, g_Stage.m_vItem); });
        const double partUndo = timed([] { g_EdState.Undo(g_Stage.m_vBlock, g_Stage.m_vChara, g_Stage.m_vItem); });
        const double partView = timed([&] { wnd->OnPaint(); });
        const double partPalettes = timed([&] { wnd->RedrawPalettes(); });
        const double partIdle = timed([] { IdleStep(); });

        double sum = 0;
        for (double m : moves.v) sum += m;
        printf("Pen stroke across the view (%d cells, row %d) of a %dx%d stage, and its undo; %d undo level(s):\n",
               cols, row, s_nPenSize, s_nPenSize, g_Stage.m_nUndoLevels);
        printf("  a frame                                    %7.2f ms\n", kFrame * 1e3);
        printf("  button down (with the undo snapshot)       %7.2f ms%s\n", press * 1e3, press > kFrame ? "  over a frame" : "");
        printf("  each move to the next cell                 mean %5.2f ms, worst %5.2f ms%s\n",
               sum / std::max<size_t>(1, moves.v.size()) * 1e3, moves.Max() * 1e3,
               moves.Max() > kFrame ? "  over a frame" : "");
        printf("  button up                                  %7.2f ms\n", release * 1e3);
        printf("  undo (Ctrl+Z)                              %7.2f ms%s\n", undo * 1e3, undo > kFrame ? "  over a frame" : "");
        printf("  cells painted %d, left after the undo %d, undo levels used %d\n", painted, left, undoAfter - undoBefore);
        printf("  parts: snapshot of all layers %.2f ms, its undo %.2f ms, view painted %.2f ms,\n"
               "         palettes and view painted %.2f ms, idle step %.2f ms\n",
               partPush * 1e3, partUndo * 1e3, partView * 1e3, partPalettes * 1e3, partIdle * 1e3);
        rc = painted > 0 && left == 0 ? 0 : 1;
        if (rc) fprintf(stderr, "bench_editor: the stroke or its undo did not reach the stage\n");
    } else {
        fprintf(stderr, "bench_editor: the editor did not open %s\n", kBigStage);
    }
    EndEditorHere();
    return rc;
}

// ---- the editor's windows opened, in the editor's own windows in this process

// Runs the editor's loop until ready() holds with nothing left in the queue to handle or paint:
// the window is shown, painted and takes input. The seconds since t0, or -1 after ms.
double WaitReady(double t0, const std::function<bool()>& ready, DWORD ms = 30000) {
    const DWORD start = GetTickCount();
    for (;;) {
        RunQueued();
        if (!HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) && ready())
            return Seconds() - t0;
        if (GetTickCount() - start > ms) return -1;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

// The editor's loop until closed() holds. A sheet closed by its buttons is destroyed at the
// loop's next message: one comes every few milliseconds, as the mouse's moves do.
bool WaitClosed(HWND post, const std::function<bool()>& closed, DWORD ms = 30000) {
    const DWORD start = GetTickCount();
    while (!closed()) {
        if (GetTickCount() - start > ms) return false;
        PostMessageA(post, WM_NULL, 0, 0);
        Pump(10);
    }
    return true;
}

bool Shown(HWND w) { return w && IsWindowVisible(w); }

// A property sheet shown with its current page.
bool SheetShown(const cPropSheet* f) {
    return f && Shown(f->m_hSheet) && Shown((HWND)SendMessageA(f->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void CancelSheet(const cPropSheet* f) {
    if (f && f->m_hSheet) PostMessageA(f->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

void PrintFrames(const char* what, const TIMES& t) {
    const double mean = t.Mean() * 60, worst = t.Max() * 60;
    printf("  %-42s mean %5.2f, worst %5.2f frames (first %5.2f, %zu runs)  aim %.0f: %s\n", what, mean, worst,
           t.v.empty() ? 0 : t.v[0] * 60, t.v.size(), kAimFrames,
           worst <= kAimFrames ? "met" : mean <= kAimFrames ? "met on average, not in every run" : "missed");
}

struct WINDOW_CASE {
    const char* name;
    std::function<void()> open, close;
    std::function<bool()> ready, closed;
};

// Each window opened runs times on the stage given, from its command to the window shown and
// painted, and closed again; then the flow page of common palette character flowChara.
int MeasureWindows(const std::string& stage, int runs, int flowChara) {
    if (StartEditorHere(stage.c_str()) < 0) return 1;
    cEdStageWnd* s = g_lpEdStageWnd;
    if (!s || !s->m_hWnd || !g_EdState.m_bStageOpen || !s->m_lpCommonCharaPlt) {
        fprintf(stderr, "bench_editor: the editor did not open %s\n", stage.c_str());
        EndEditorHere();
        return 1;
    }
    SetForegroundWindow(s->m_hWnd);
    Pump(1000);
    // The character layer, whose palette the character editor is opened from.
    PostMessageA(s->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    Pump(300);
    cEdPaletteWnd* plt = s->m_lpCommonCharaPlt;
    // The starter character with the most commands in its flows.
    int chara = 1;
    size_t most = 0;
    for (int i = 1; i < (int)g_CommonPalette.m_vChara.size(); i++) {
        if (i == flowChara) continue;
        size_t n = 0;
        for (const cEdFlow& f : g_CommonPalette.m_vChara[(size_t)i].m_vFlow) n += f.m_Commands.size();
        if (n > most) most = n, chara = i;
    }
    const size_t flows = g_CommonPalette.m_vChara[(size_t)chara].m_vFlow.size();
    auto stageBack = [s] { return Shown(s->m_hWnd) && IsWindowEnabled(s->m_hWnd); };
    auto command = [s](UINT id) { return [s, id] { PostMessageA(s->m_hWnd, WM_COMMAND, id, 0); }; };
    const WINDOW_CASE cases[] = {
        {"character editor (palette entry)", [&] { plt->OpenEntryEditor(chara); }, [&] { CancelSheet(plt->m_lpCharaFrame); },
         [&] { return SheetShown(plt->m_lpCharaFrame); }, [&] { return !plt->m_lpCharaFrame; }},
        {"database window", command(IDM_DATABASE), [&] { CancelSheet(s->m_lpDatabaseFrame); },
         [&] { return SheetShown(s->m_lpDatabaseFrame); }, [&] { return !s->m_lpDatabaseFrame; }},
        {"world-map editor", command(IDM_WORLDMAP),
         [&] { if (s->m_lpWorldMapWnd && s->m_lpWorldMapWnd->m_hWnd) PostMessageA(s->m_lpWorldMapWnd->m_hWnd, WM_CLOSE, 0, 0); },
         [&] {
             const cEdWorldMapWnd* w = s->m_lpWorldMapWnd;
             return w && Shown(w->m_hWnd) && ((w->m_lpChipPalette && Shown(w->m_lpChipPalette->m_hWnd)) ||
                                              (w->m_lpEventPalette && Shown(w->m_lpEventPalette->m_hWnd)));
         },
         [&] { return !s->m_lpWorldMapWnd || !s->m_lpWorldMapWnd->m_hWnd; }},
        {"system settings", command(IDM_SYSTEM), [&] { CancelSheet(s->m_lpSystemFrame); },
         [&] { return SheetShown(s->m_lpSystemFrame); }, [&] { return !s->m_lpSystemFrame; }},
    };
    printf("Editor windows opened on the starter project with %s open, from the command to the window shown\n"
           "and painted, in frames of 1/60 s (the character editor on common palette character %d, %zu flows,\n"
           "%zu commands):\n", stage.c_str(), chara, flows, most);
    int rc = 0;
    for (const WINDOW_CASE& c : cases) {
        TIMES t;
        for (int r = 0; r < runs && !rc; r++) {
            EditConfig.m_nCharaFramePage = 0;  // the editor opens on its first page, as in a new project
            const double t0 = Seconds();
            c.open();
            const double took = WaitReady(t0, c.ready);
            c.close();
            if (took < 0 || !WaitClosed(s->m_hWnd, [&] { return c.closed() && stageBack(); })) {
                fprintf(stderr, "bench_editor: the %s did not %s\n", c.name, took < 0 ? "open" : "close");
                rc = 1;
            }
            t.v.push_back(took);
            Pump(300);
        }
        if (!rc) PrintFrames(c.name, t);
    }

    // The flow page of the character with 999 commands: a click on its tab, to the page shown
    // with the command list filled and painted.
    TIMES page;
    double fill = 0, paint = 0, format = 0;
    int lines = 0;
    for (int r = 0; r < runs && !rc; r++) {
        EditConfig.m_nCharaFramePage = 0;
        plt->OpenEntryEditor(flowChara);
        cEdCharaDataFrame* f = nullptr;
        if (WaitReady(Seconds(), [&] { return SheetShown(f = plt->m_lpCharaFrame); }) < 0 || f->m_vEntryPage.size() < 4) {
            fprintf(stderr, "bench_editor: the character editor did not open\n");
            rc = 1;
            break;
        }
        Pump(200);
        HWND tab = (HWND)SendMessageA(f->m_hSheet, PSM_GETTABCONTROL, 0, 0);
        RECT tr = {};
        SendMessageA(tab, TCM_GETITEMRECT, 3, (LPARAM)&tr);
        const int x = (tr.left + tr.right) / 2, y = (tr.top + tr.bottom) / 2;
        SendMouseAt(tab, x, y, 0);
        Pump(100);
        auto* fp = static_cast<cEdFlowPage*>(f->m_vEntryPage[3]);
        HWND list = nullptr;
        const double t0 = Seconds();
        SendMouseAt(tab, x, y, MOUSEEVENTF_LEFTDOWN);
        SendMouseAt(tab, x, y, MOUSEEVENTF_LEFTUP);
        const double took = WaitReady(t0, [&] {
            list = fp->m_hWnd ? GetDlgItem(fp->m_hWnd, IDC_FP_CMD_LIST) : nullptr;
            return fp->m_bInit && Shown(fp->m_hWnd) && Shown(list) &&
                   (lines = (int)SendMessageA(list, LB_GETCOUNT, 0, 0)) >= kMaxFlowCommands;
        });
        if (took < 0) {
            fprintf(stderr, "bench_editor: the flow page did not show its %d commands\n", kMaxFlowCommands);
            rc = 1;
        } else {
            page.v.push_back(took);
            Pump(200);
            // Its parts, called directly: the list filled with the summary lines as the page
            // shows a flow, and painted.
            CTRL_LIST_CLASS<cEdCommand>& cmds = fp->m_cgCmdList.m_Ctrl;
            double t1 = Seconds();
            cString text;
            for (const cEdCommand& c : fp->m_CurFlow.m_Commands) {
                text.clear();
                FormatCmdSummary(text, c);
            }
            format += Seconds() - t1;
            t1 = Seconds();
            cmds.DataToCtrl();
            cmds.ClearSel(0, FALSE);
            cmds.Refresh();
            fill += Seconds() - t1;
            t1 = Seconds();
            RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            paint += Seconds() - t1;
        }
        CancelSheet(plt->m_lpCharaFrame);
        if (!WaitClosed(s->m_hWnd, [&] { return !plt->m_lpCharaFrame && stageBack(); })) {
            fprintf(stderr, "bench_editor: the character editor did not close\n");
            rc = 1;
        }
        Pump(300);
    }
    if (!rc) {
        printf("Flow page of a character whose flow has %d commands of the %d kinds (common palette character %d):\n",
               kMaxFlowCommands, kCmdKinds, flowChara);
        PrintFrames("tab to the flow page, its lines drawn", page);
        const double n = (double)page.v.size();
        printf("  parts (mean): the summary lines made %.2f ms; the shown list filled with them (%d lines) %.2f ms,\n"
               "               painted %.2f ms\n", format / n * 1e3, lines, fill / n * 1e3, paint / n * 1e3);
    }
    EndEditorHere();
    return rc;
}

// The windows measured in a second copy of this program, in the project folder, writing to the
// same console.
int RunWindowsHere(const std::string& stage, int runs, int flowChara) {
    std::string cmd = "\"" + ExeFolder() + "bench_editor.exe\" --windows-here " + std::to_string(flowChara) +
                      " --window-runs " + std::to_string(runs) + " --stage \"" + stage + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "bench_editor: the windows' run did not start\n");
        return 1;
    }
    DWORD code = 1;
    if (WaitForSingleObject(pi.hProcess, 15 * 60 * 1000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return (int)code;
}

int IdleWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(h, m, w, l);
    };
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "B4BenchIdle";
    RegisterClassA(&wc);
    HWND w = CreateWindowA("B4BenchIdle", "bench_editor idle", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           wc.hInstance, nullptr);
    if (!w) return 1;
    ShowWindow(w, SW_SHOWNORMAL);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3, idleSeconds = 10, windowRuns = 10, windowsHere = -1;
    std::string stage = "data\\stg4\\stage1.stg4_646";
    bool keep = false, penOnly = false, windowsOnly = false;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--idle-window") return IdleWindow();
        if (a == "--keep") keep = true;
        else if (a == "--pen-only") penOnly = true;
        else if (a == "--windows-only") windowsOnly = true;
        else if (a == "--window-runs" && i + 1 < argc) windowRuns = std::max(1, atoi(argv[++i]));
        else if (a == "--windows-here" && i + 1 < argc) windowsHere = atoi(argv[++i]);
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, atoi(argv[++i]));
        else if (a == "--idle-seconds" && i + 1 < argc) idleSeconds = std::max(1, atoi(argv[++i]));
        else if (a == "--stage" && i + 1 < argc) stage = argv[++i];
        else if (a == "--pen-size" && i + 1 < argc) s_nPenSize = std::clamp(atoi(argv[++i]), 32, 512);
        else {
            fprintf(stderr, "bench_editor [--runs N] [--idle-seconds S] [--stage FILE] [--pen-size N] [--window-runs N]\n"
                            "             [--pen-only | --windows-only] [--keep]\n");
            return 2;
        }
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (windowsHere >= 0) return MeasureWindows(stage, windowRuns, windowsHere);
    const fs::path build = fs::path(ExeFolder()) / ".." / "..";
    const fs::path project = fs::path(ExeFolder()) / "bench_editor_project";
    if (!MakeProject(project, build)) return 1;
    fs::current_path(project);
    if (!WriteBigStage()) return 1;
    const int flowChara = WriteFlowChara();
    if (flowChara < 0) return 1;

    int rc = 0;
    if (!penOnly && !windowsOnly) {
        cEditor ed;
        if (!ed.StartOn(stage)) {
            fprintf(stderr, "bench_editor: the editor did not open %s\n", stage.c_str());
            return 1;
        }
        rc = MeasureIdle(ed, idleSeconds);
        if (!rc) rc = MeasureTestPlay(ed, stage, runs);
        if (ed.Quit() != 0) fprintf(stderr, "bench_editor: the editor did not end cleanly\n");
    }
    if (!rc && !penOnly) rc = RunWindowsHere(stage, windowRuns, flowChara);
    if (!rc && !windowsOnly) rc = MeasurePen();
    fs::current_path(ExeFolder());
    if (!keep) {
        std::error_code ec;
        fs::remove_all(project, ec);
    }
    return rc;
}
