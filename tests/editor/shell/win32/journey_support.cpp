// Helpers of the tests that drive the built programs as a user does.
#include "tests/editor/shell/win32/journey_support.h"

#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

// Built programs are found one folder above the asset folder, through AssetPath with a "..\\"
// prefix.
std::string BuiltProgram(const char* rel) { return AssetPath((std::string("..\\") + rel).c_str()); }

namespace {

// A user reaches a window's buttons and menus only while its top-level window takes input: one
// that has just closed a modal dialog of its own is enabled again only when that dialog's loop
// has ended.
void WaitUsable(HWND w) {
    HWND top = GetAncestor(w, GA_ROOT);
    // Also succeeds once the window is gone. The result is ignored, so after 10 s the caller posts
    // its message anyway.
    WaitFor([&] { return !IsWindow(top) || (IsWindowEnabled(top) && DialogSettled(top, 1000)); }, 10000);
}

}  // namespace

void Press(HWND dlg, int id) {
    WaitUsable(dlg);
    // Posts the same WM_COMMAND that a clicked button sends, with the control's handle as lParam.
    // Posting rather than sending keeps the test from blocking when the handler opens a modal
    // dialog.
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

void Command(HWND wnd, int id) {
    WaitUsable(wnd);
    PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::string TextOf(HWND w) {
    char t[512] = {};
    // With SMTO_ABORTIFHUNG and a 2 s limit, a hung window yields empty text instead of stalling
    // the test. Text longer than 511 characters is cut off.
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof t, (LPARAM)t, SMTO_ABORTIFHUNG, 2000, nullptr);
    return t;
}

std::string Caption(HWND w) {
    char t[512] = {};
    GetWindowTextA(w, t, sizeof t);
    return t;
}

std::string ShownWindows(DWORD pid) {
    std::string shown;
    // The callback always returns false, so every visible window is visited. Each window of the
    // process adds one line with its class, caption and a disabled mark, for failure messages.
    FindVisibleWindow([&](HWND w, DWORD p, const char* cls) {
        if (p == pid)
            shown += std::string(cls) + " \"" + Caption(w) + "\"" + (IsWindowEnabled(w) ? "" : " (disabled)") + "\n";
        return false;
    });
    return shown;
}

HWND FindWindowOf(DWORD pid, const char* cls, const std::function<bool(const std::string&)>& caption) {
    return FindVisibleWindow([&](HWND w, DWORD p, const char* c) { return p == pid && !strcmp(c, cls) && caption(Caption(w)); });
}

HWND FindGameWindow(DWORD editorPid) {
    return FindVisibleWindow([&](HWND, DWORD p, const char* c) {
        // The game window has class "Brenvale4" and belongs to neither the editor's process nor
        // the test's own.
        return p != editorPid && p != GetCurrentProcessId() && !strcmp(c, "Brenvale4");
    });
}

void MouseButton(DWORD flags) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    // The INPUT carries only button flags, so the press or release happens wherever the cursor
    // already is.
    SendInput(1, &in, sizeof in);
}

void LeftClick() {
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
}

void Key(WORD vk) {
    for (bool up : {false, true}) {
        SendKey(vk, up);
        // The condition is never true, so this waits the full 100 ms between key down and key up.
        WaitFor([] { return false; }, 100);
    }
}

std::vector<COLORREF> Pixels(const RECT& r) {
    std::vector<COLORREF> px;
    HDC screen = GetDC(nullptr);
    // Every second pixel is sampled in both directions, enough to see a cell's picture change.
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2) px.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return px;
}

bool LogHas(const char* log, const std::string& text) {
    for (const std::string& l : FileLines(log))
        if (l.find(text) != std::string::npos) return true;
    return false;
}

bool EndNoticeMissed() {
    // Either message in the editor's log means a test play's end was not reported by the game's
    // own notice.
    return LogHas("Report_Editor.txt", "ゲームが終了の通知をせずに終了しました") ||
           LogHas("Report_Editor.txt", "テストプレイ中のゲーム以外からの通知を無視しました");
}

HWND cEditor::Stage() {
    // rfind with position 0 is a prefix test: the stage window is a dialog whose caption starts
    // with "Brenvale4".
    return FindWindowOf(Pid(), "#32770", [](const std::string& c) { return c.rfind("Brenvale4", 0) == 0; });
}

HWND cEditor::Palette(const char* caption) {
    return FindWindowOf(Pid(), "#32770", [&](const std::string& c) { return c == caption; });
}

bool cGame::Find(DWORD editorPid) {
    if (!WaitFor([&] { return (wnd = FindGameWindow(editorPid)) != nullptr; }, 60000)) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    // SYNCHRONIZE allows waiting for the process, query rights allow reading the exit code, and
    // terminate rights are used by the destructor.
    process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
    return process != nullptr;
}

// A zero timeout makes this a check that never waits.
bool cGame::Ended() const { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

bool cGame::PlayUntil(const std::function<bool()>& cond, DWORD ms) {
    return WaitFor([&] {
        if (Ended() || cond()) return true;
        // Each poll puts the game window back in front if another window has taken the foreground.
        if (IsWindow(wnd) && GetForegroundWindow() != wnd) SetForegroundWindow(wnd);
        return false;
    }, ms);
}

// The condition is never true, so this returns true only if the game ends within ms.
bool cGame::PlayToItsEnd(DWORD ms) { return PlayUntil([] { return false; }, ms) && Ended(); }

int cGame::ExitCode() {
    // Returns -1 if the process has not ended within 30 s.
    if (!WaitFor([&] { return Ended(); }, 30000)) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return (int)code;
}

cGame::~cGame() {
    if (!process) return;
    // A game still running is ended with code 99, so none outlives the test.
    if (!Ended()) TerminateProcess(process, 99);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
}

bool PickEntry(HWND palette, int n) {
    if (!Bring(palette)) return false;
    RECT v = {};
    GetWindowRect(GetDlgItem(palette, IDC_PLT_VIEW), &v);
    // The palette view shows 8 entries per row. For example, n = 10 lies at column 2, row 1, and
    // the cursor goes to the centre of that cell.
    SetCursorPos(v.left + (n % 8) * kCell + kCell / 2, v.top + (n / 8) * kCell + kCell / 2);
    LeftClick();
    const std::string want = std::to_string(n) + " : ";
    HWND status = GetDlgItem(palette, IDC_PLT_STATUS);
    // The choice counts as taken once the status line starts with the number and " : ", e.g. "10 :
    // ".
    return WaitFor([&] { return TextOf(status).rfind(want, 0) == 0; }, 10000);
}

cView::cView(HWND w) : stage(w), status(GetDlgItem(w, IDC_STAGE_STATUS)) {}

RECT cView::Cell(int col, int row) const {
    RECT v = {};
    GetWindowRect(GetDlgItem(stage, IDC_STAGE_VIEW), &v);
    // Cells are measured from the view's top-left corner on screen. For example, column 3 starts 3
    // * kCell pixels to the right of it.
    const int x = v.left + col * kCell, y = v.top + row * kCell;
    return RECT{x, y, x + kCell, y + kCell};
}

RECT cView::Inside(int col, int row) const {
    RECT r = Cell(col, row);
    // The 4-pixel inset compares only a cell's interior.
    return RECT{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
}

bool cView::Hover(int col, int row) const {
    const RECT r = Cell(col, row);
    SetCursorPos(r.left + kCell / 2, r.top + kCell / 2);
    char want[32];
    snprintf(want, sizeof want, "座標 (%d,%d)", col, row);
    // The status shows these coordinates only after the editor has handled the move, so the click
    // lands on the intended cell.
    return WaitFor([&] { return TextOf(status) == want; }, 10000);
}

bool cView::Click(int col, int row) const {
    if (!Bring(stage)) return false;
    if (!Hover(col, row)) return false;
    const std::vector<COLORREF> before = Pixels(Inside(col, row));
    LeftClick();
    // The click counts only once the cell's interior looks different. Placing something that draws
    // the same fails after 10 s.
    return WaitFor([&] { return Pixels(Inside(col, row)) != before; }, 10000);
}

bool cView::Drag(int row, int from, int to) const {
    if (!Bring(stage)) return false;
    if (!Hover(from, row)) return false;
    // The pen paints the cell under the mouse at each of the editor's idle steps, which a busy
    // machine can space out: the mouse moves on only once the cell it is on shows the new block.
    bool ok = true;
    for (int c = from; ok && c <= to; c++) {
        const std::vector<COLORREF> before = Pixels(Inside(c, row));
        // The button goes down at the first cell only. Later cells are reached by moving while it
        // is held.
        if (c == from) MouseButton(MOUSEEVENTF_LEFTDOWN);
        else ok = Hover(c, row);
        ok = ok && WaitFor([&] { return Pixels(Inside(c, row)) != before; }, 10000);
    }
    // Released even after a failure, so no button stays held for later steps.
    MouseButton(MOUSEEVENTF_LEFTUP);
    return ok;
}

bool PutStarterProject() {
    namespace fs = std::filesystem;
    for (const char* p : {"editor\\shell\\editor.exe", "game\\shell\\game.exe", "game\\shell\\Vox.dll"})
        if (!fs::exists(BuiltProgram(p))) {
            ADD_FAILURE() << BuiltProgram(p) << " is missing";
            return false;
        }
    // After the starter is copied, everything a previous run of the programs would leave is
    // removed. Without "data", the editor asks on its first start to make the default data.
    fs::copy(fs::path(AssetPath("..\\starter")), fs::current_path(), fs::copy_options::recursive);
    for (const char* played : {"data", "user_data", "e_data", "Report_Game.txt", "EC_Game.txt", "Report_Editor.txt",
                               "EC_Editor.txt", "game-screenshot.png", "editor-screenshot.png"})
        fs::remove_all(played);
    for (const char* p : {"editor\\shell\\editor.exe", "game\\shell\\game.exe", "game\\shell\\Vox.dll"})
        fs::copy_file(BuiltProgram(p), fs::path(p).filename(), fs::copy_options::overwrite_existing);
    return true;
}

void PlaceStage(cEditor& ed, HWND stage, const STAGE_PLAN& p) {
    auto layer = [&](int command, const char* caption) {
        Command(stage, command);
        HWND palette = nullptr;
        // On a timeout this records a failure and returns nullptr, and the caller's ASSERT then
        // stops the placement.
        EXPECT_TRUE(WaitFor([&] { return (palette = ed.Palette(caption)) != nullptr; })) << caption;
        return palette;
    };
    cView view(stage);
    HWND blocks = layer(IDM_LAYER_BLOCK, "[コモン]ブロックパレット");
    ASSERT_TRUE(blocks && PickEntry(blocks, p.stone));
    ASSERT_TRUE(view.Drag(p.row, 0, p.floorEnd));
    HWND charas = layer(IDM_LAYER_CHARA, "[コモン]キャラパレット");
    ASSERT_TRUE(charas && PickEntry(charas, p.hero));
    // Characters and items go on the row just above the floor.
    ASSERT_TRUE(view.Click(p.heroCol, p.row - 1));
    ASSERT_TRUE(PickEntry(charas, p.enemy));
    ASSERT_TRUE(view.Click(p.enemyCol, p.row - 1));
    HWND items = layer(IDM_LAYER_ITEM, "[コモン]アイテムパレット");
    ASSERT_TRUE(items && PickEntry(items, p.goal));
    ASSERT_TRUE(view.Click(p.goalCol, p.row - 1));
}

bool SaveStageAs(cEditor& ed, HWND stage, const char* name, const std::string& file) {
    Command(stage, IDM_SAVE_AS);
    HWND save = ed.Dialog("保存先のファイルの選択");
    // The chain stops at the first step that fails, before anything is pressed.
    if (!save || !WaitFor([&] { return FileDialogReady(save); }, 10000) || !TypeFileName(save, name)) return false;
    Press(save, IDOK);
    // The caption after saving is "Brenvale4", two spaces, ".\\" and the file path.
    const std::string caption = "Brenvale4  .\\" + file;
    const bool named = WaitFor([&] { return Caption(stage) == caption; });
    EXPECT_TRUE(named) << Caption(stage);
    return named;
}

bool CloseWithoutQuestion(cEditor& ed, HWND stage) {
    PostMessageA(stage, WM_CLOSE, 0, 0);
    bool asked = false;
    const bool ended = WaitFor([&] {
        // Remembers whether a save or exit confirmation dialog appeared at any poll while waiting
        // for the editor to end.
        asked = asked || FindProcessWindow(ed.Pid(), "#32770", "保存確認") || FindProcessWindow(ed.Pid(), "#32770", "終了確認");
        return ed.Ended();
    });
    // True only if the editor ended, asked nothing and exited with code 0.
    return ended && !asked && ed.ExitCode() == 0;
}
