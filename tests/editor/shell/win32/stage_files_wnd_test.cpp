// The stage window's file commands under Windows: the save dialogs driven by a helper thread, the
// backup and older-version files, a failed write, the save question, and test plays of the real
// game and of a stand-in that ends without an accepted notice.
#include "common/dib_bitmap.h"
#include "common/log.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_files.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"
#include "editor/shell/win32/game_program.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/test_platform.h"

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string GameExe() { return AssetPath("..\\game\\shell\\game.exe"); }
std::string StarterDir() { return AssetPath("..\\starter"); }
std::string Standin() { return ProgramFolder() + "game_standin.exe"; }

std::string Here() {
    char dir[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof dir, dir);
    return std::string(dir) + "\\";
}

// The test's loop: quit and rebuild requests are the root window's business, tested with it.
bool LoopMsg(MSG& m) {
    return m.message == WM_QUIT || (m.message == WM_USER && m.hwnd == g_hwnd) || g_WndList.PreTranslate(&m);
}

// Runs the messages of this thread (the root window's notices, the game watch's timer).
void Pump() { PumpQueued(LoopMsg); }

// Waits for the condition with this file's own pump.
bool WaitPumping(const std::function<bool()>& cond, DWORD ms = 30000) { return WaitFor(cond, ms, Pump); }

// The visible top-level window of a class that belongs to a process (null when none).
HWND VisibleWindow(DWORD pid, const char* cls) {
    return FindVisibleWindow([&](HWND, DWORD p, const char* c) { return p == pid && !strcmp(c, cls); });
}

// The share of the window's client area (every 8th pixel each way) that shows the colour.
double ColourShare(HWND w, COLORREF colour) {
    RECT rc;
    GetClientRect(w, &rc);
    POINT o = {0, 0};
    ClientToScreen(w, &o);
    HDC screen = GetDC(nullptr);
    int same = 0, all = 0;
    for (int y = 0; y < rc.bottom; y += 8)
        for (int x = 0; x < rc.right; x += 8) {
            all++;
            if ((GetPixel(screen, o.x + x, o.y + y) & 0xFFFFFF) == colour) same++;
        }
    ReleaseDC(nullptr, screen);
    return all ? (double)same / all : 0;
}

// The colour most of the client area shows, for the failure message.
std::string Dominant(HWND w) {
    RECT rc;
    GetClientRect(w, &rc);
    POINT o = {0, 0};
    ClientToScreen(w, &o);
    HDC screen = GetDC(nullptr);
    std::map<COLORREF, int> count;
    for (int y = 0; y < rc.bottom; y += 8)
        for (int x = 0; x < rc.right; x += 8) count[GetPixel(screen, o.x + x, o.y + y) & 0xFFFFFF]++;
    ReleaseDC(nullptr, screen);
    COLORREF best = 0;
    int n = 0;
    for (auto& [c, k] : count)
        if (k > n) best = c, n = k;
    char text[160];
    RECT wr;
    GetWindowRect(w, &wr);
    snprintf(text, sizeof text, "%06lx x %d; window %ld,%ld-%ld,%ld iconic %d visible %d", (unsigned long)best, n,
             wr.left, wr.top, wr.right, wr.bottom, (int)IsIconic(w), (int)IsWindowVisible(w));
    return text;
}

using cTestPlatform = cMainWndPlatform;

bool ReportHas(const char* text) {
    for (auto& l : ReportLines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

class StageFilesWndTest : public ScratchTest {
protected:
    // What the editor said (its boxes) and logged, for a failure's message.
    std::string Said() const {
        std::string said;
        for (auto& b : plat->boxes) said += "box " + b.caption + ": " + b.text + "\n";
        for (auto& l : ReportLines()) said += "report: " + l + "\n";
        return said;
    }

    cTestPlatform* plat = nullptr;
    cEdStageWnd* wnd = nullptr;
    HWND root = nullptr;
    bool m_bRegistered = false;

    void SetUp() override {
        ScratchTest::SetUp();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        // The root window tests register the class once for themselves: it is only borrowed.
        WNDCLASSEXA wc = {sizeof wc};
        if (!GetClassInfoExA(GetModuleHandleA(nullptr), kEdRootClass, &wc)) {
            ASSERT_TRUE(RegisterRootClass(GetModuleHandleA(nullptr)));
            m_bRegistered = true;
        }
        root = CreateRootWnd(GetModuleHandleA(nullptr));
        ASSERT_TRUE(root != nullptr);
        g_hwnd = root;
        g_EdRootWnd.Attach(0, nullptr, &g_WndList);
        plat = new cTestPlatform;
        plat->main = root;
        DLG_CLASS::SetDialogScrollIds(IDC_STAGE_HSCROLL, IDC_STAGE_VSCROLL);
        PutToolBarStrips();
        for (const char* f : {"data", "data\\stg4", "data\\work"}) CreateDirectoryA(f, nullptr);
        InitEditorGlobals();
        g_Stage = cEdStage();
        g_EdState.Reset();
        g_EdCursor.Reset();
        g_bEdTestPlay = 0;
        g_dwEdTestPlayTime = 0;
    }
    void TearDown() override {
        if (wnd) delete wnd;
        wnd = nullptr;
        Pump();
        // A test play still watched ends with the test: its game is not left running, and the
        // editor's watch has seen it end.
        if (g_dwEdGameProcessId) {
            if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, g_dwEdGameProcessId)) {
                TerminateProcess(p, 99);
                WaitForSingleObject(p, 5000);
                CloseHandle(p);
            }
            WaitPumping([] { return g_bEdTestPlay == 0; }, 10000);
        }
        Pump();
        if (IsWindow(root)) DestroyWindow(root);
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        if (m_bRegistered) UnregisterClassA(kEdRootClass, GetModuleHandleA(nullptr));
        g_hwnd = nullptr;
        g_EdRootWnd.m_hWnd = nullptr;
        // The root window object joined the window list when it was attached.
        g_WndList.RemoveDialog(&g_EdRootWnd);
        g_EdState.ClearUndo();
        g_EdState.Reset();
        g_Stage = cEdStage();
        g_CommonPalette = cEdCommonPalette();
        g_PrjOption = cEdPrjOption();
        g_bEdTestPlay = 0;
        g_dwEdGameProcessId = 0;
        g_bAppActive = 0;
        delete plat;
        ScratchTest::TearDown();
    }
    // A stage with its player, a block whose number tells versions apart, open under path.
    void OpenStage(const char* path, int mark, bool saved) {
        ASSERT_TRUE(g_Stage.SetSize(20, 15, 0, 0));
        g_Stage.m_nUndoLevels = 4;
        cEdChara& hero = g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(1, 1));
        hero.m_nGraphic = 1;
        hero.m_nControl = 0;
        g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic = (int16_t)mark;
        if (saved) {
            ASSERT_TRUE(g_Stage.Save(path));
        }
        g_EdState.m_bStageOpen = 1;
        g_EdState.m_strStagePath = path;
        g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    }
    void Show() {
        wnd = new cEdStageWnd(IDD_STAGE_WND, nullptr, 1, &g_WndList);
        wnd->DoModeless(0, TRUE);
        ASSERT_NE(wnd->m_hWnd, nullptr);
        Pump();
    }
    void Command(UINT id) { SendMessageA(wnd->m_hWnd, WM_COMMAND, id, 0); }
    std::string Caption() {
        char text[300] = "";
        GetWindowTextA(wnd->m_hWnd, text, sizeof text);
        return text;
    }
    int Mark(const char* path) {
        cEdStage s;
        if (!s.Load(path)) return -1;
        return s.m_vBlock.CheckedAt(s.CellIndex(2, 2)).m_nGraphic;
    }
    bool MenuEnabled(UINT id) { return !(GetMenuState(wnd->m_hMenu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); }
    bool ButtonEnabled(UINT id) { return SendMessageA(wnd->m_hToolBar, TB_ISBUTTONENABLED, id, 0) != 0; }
    static bool WorkEmpty() { return fs::is_empty("data\\work"); }
    std::string Path() { return g_EdState.m_strStagePath.c_str(); }
};

}  // namespace

TEST_F(StageFilesWndTest, SavesThroughTheDialogsWithBackupsAndOlderVersions) {
    OpenStage("data\\stg4\\a.stg4_500", 1, true);
    g_PrjOption.m_nStageMigration = 0;
    Show();

    // Saving in place a stage of an older version asks for the name under the current
    // extension; confirmed as offered, the older file goes to old_ver.
    g_EdState.m_bStageModified = 1;
    {
        cDialogDriver driver = AnswerFileDialog("保存先のファイルの選択", nullptr, IDOK);
        Command(IDM_SAVE);
        driver.Join();
        ASSERT_TRUE(driver.found) << driver.missed;
    }
    EXPECT_EQ(Path(), ".\\data\\stg4\\a.stg4_646");
    EXPECT_EQ(Mark("data\\stg4\\a.stg4_646"), 1);
    EXPECT_FALSE(FileExists("data\\stg4\\a.stg4_500"));
    EXPECT_EQ(Mark("data\\stg4\\old_ver\\a.stg4_500"), 1);
    EXPECT_EQ(g_EdState.m_bStageModified, 0);
    EXPECT_EQ(Caption(), "Brenvale4  .\\data\\stg4\\a.stg4_646");
    EXPECT_TRUE(FileExists("data\\CommonPalette.cplt4"));

    // Save As: a name without extension gets the current one.
    {
        cDialogDriver driver = AnswerFileDialog("保存先のファイルの選択", (Here() + "data\\stg4\\X").c_str(), IDOK);
        Command(IDM_SAVE_AS);
        driver.Join();
        ASSERT_TRUE(driver.found) << driver.missed;
    }
    EXPECT_EQ(Path(), ".\\data\\stg4\\X.stg4_646");
    EXPECT_EQ(Mark("data\\stg4\\X.stg4_646"), 1);

    // In place: the backup in data\work\ is gone once the file is written.
    g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic = 2;
    g_EdState.m_bStageModified = 1;
    Command(IDM_SAVE);
    EXPECT_EQ(Mark("data\\stg4\\X.stg4_646"), 2);
    EXPECT_TRUE(WorkEmpty());
    EXPECT_EQ(g_EdState.m_bStageModified, 0);
    EXPECT_TRUE(plat->boxes.empty());

    // A write that fails keeps the previous file and the modified flag.
    const std::vector<uint8_t> before = FileBytes("data\\stg4\\X.stg4_646");
    CreateDirectoryA("data\\stg4\\X.stg4_646.tmp~", nullptr);
    g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic = 3;
    g_EdState.m_bStageModified = 1;
    Command(IDM_SAVE);
    EXPECT_EQ(FileBytes("data\\stg4\\X.stg4_646"), before);
    EXPECT_TRUE(WorkEmpty());
    EXPECT_EQ(g_EdState.m_bStageModified, 1);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].caption, "エラー");

    // Nor does the editor close or drop the stage over it: the save question then returns 0.
    plat->boxes.clear();
    plat->answer = mb::IdYes;
    Command(IDM_CLOSE_STAGE);
    EXPECT_EQ(g_EdState.m_bStageOpen, 1);
    SendMessageA(wnd->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(plat->destroys, 0);
    EXPECT_TRUE(IsWindow(wnd->m_hWnd));
    ASSERT_EQ(plat->boxes.size(), 4u);
    EXPECT_EQ(plat->boxes[0].caption, "保存確認");
    EXPECT_EQ(plat->boxes[2].caption, "保存確認");

    // With the write possible again the common palette is asked for too, and both are saved.
    RemoveDirectoryA("data\\stg4\\X.stg4_646.tmp~");
    g_EdState.m_bCommonModified = 1;
    plat->boxes.clear();
    SendMessageA(wnd->m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(plat->boxes.size(), 2u);
    EXPECT_EQ(plat->boxes[1].text, "コモンパレットが変更された可能性があります。\n保存しますか？");
    EXPECT_EQ(Mark("data\\stg4\\X.stg4_646"), 3);
    EXPECT_EQ(g_EdState.m_bCommonModified, 0);
    EXPECT_EQ(plat->destroys, 1);
}

TEST_F(StageFilesWndTest, StagePaletteFilesRoundTrip) {
    OpenStage("data\\stg4\\p.stg4_646", 1, true);
    CreateDirectoryA("data\\plt4", nullptr);
    g_Stage.Validate();
    g_Stage.m_vPltBlock.resize(3);
    g_Stage.m_vPltBlock[2].m_nGraphic = 9;
    Show();
    {
        cDialogDriver driver = AnswerFileDialog("保存先のファイルの選択", (Here() + "data\\plt4\\mine").c_str(), IDOK);
        Command(IDM_SAVE_STAGE_PALETTE);
        driver.Join();
        ASSERT_TRUE(driver.found) << driver.missed;
    }
    ASSERT_TRUE(FileExists("data\\plt4\\mine.plt4"));
    g_Stage.m_vPltBlock.resize(2);
    {
        cDialogDriver driver = AnswerFileDialog("読み込むファイルの選択", (Here() + "data\\plt4\\mine.plt4").c_str(), IDOK);
        Command(IDM_LOAD_STAGE_PALETTE);
        driver.Join();
        ASSERT_TRUE(driver.found) << driver.missed;
    }
    ASSERT_EQ(g_Stage.m_vPltBlock.size(), 3u);
    EXPECT_EQ(g_Stage.m_vPltBlock[2].m_nGraphic, 9);
    EXPECT_EQ(g_EdState.m_bStageModified, 1);  // the command marks the stage changed

    // A file that cannot be read is reported; the palette and the editor stay.
    PutFile("data\\plt4\\bad.plt4", {0x86, 2, 0, 0, 9, 0, 0, 0});
    {
        cDialogDriver driver = AnswerFileDialog("読み込むファイルの選択", (Here() + "data\\plt4\\bad.plt4").c_str(), IDOK);
        Command(IDM_LOAD_STAGE_PALETTE);
        driver.Join();
    }
    EXPECT_EQ(g_Stage.m_vPltBlock.size(), 3u);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].caption, "エラー");
    EXPECT_EQ(plat->destroys, 0);
}

TEST_F(StageFilesWndTest, TestPlayOfTheStageStartsTheRealGame) {
    ASSERT_TRUE(fs::exists(GameExe())) << GameExe();
    fs::copy(fs::path(StarterDir()), fs::current_path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* played : {"data", "user_data", "Report_Game.txt", "EC_Game.txt", "game-screenshot.png"})
        fs::remove_all(played);
    fs::copy(fs::path("default"), fs::path("data"), fs::copy_options::recursive);
    CreateDirectoryA("data\\work", nullptr);
    const char ini[] = "Direct3D=0\r\nWindowMode=1\r\nExit\r\n";
    PutFile("System.ini", std::vector<uint8_t>(ini, ini + sizeof ini - 1));

    // The starter's first stage behind a plain colour: what the game shows proves it plays it.
    const std::vector<uint8_t> bmp = FileBytes("bmp\\plt\\Palette.bmp");
    PALQUAD pal[256] = {};
    ASSERT_TRUE(ReadBMPPalette(bmp.data(), bmp.size(), pal));
    const int colourNo = 100;
    const COLORREF colour = RGB(pal[colourNo].rgbRed, pal[colourNo].rgbGreen, pal[colourNo].rgbBlue);
    ASSERT_TRUE(g_CommonPalette.Load("data\\CommonPalette.cplt4"));
    ASSERT_TRUE(g_Stage.Load("data\\stg4\\stage1.stg4_646"));
    ASSERT_TRUE(g_Stage.HasHero());
    ASSERT_FALSE(g_Stage.m_vBack.empty());
    for (auto& b : g_Stage.m_vBack) b.m_bShowAtStart = 0;
    g_Stage.m_vBack[0].m_bShowAtStart = 1;
    g_Stage.m_vBack[0].m_bFront = 0;
    g_Stage.m_vBack[0].m_bUseColour = 1;
    g_Stage.m_vBack[0].m_nColour = colourNo;
    g_EdState.m_bStageOpen = 1;
    g_EdState.m_strStagePath = "data\\stg4\\tp.stg4_646";
    g_EdState.m_bStageModified = 1;
    g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    g_PrjOption.m_bAutoGameProgram = 0;
    g_PrjOption.m_szGameProgram = GameExe().c_str();
    plat->answer = mb::IdYes;  // the program outside the editor's folder is confirmed
    Show();

    for (int run = 0; run < 2; run++) {
        SCOPED_ROW(run);
        wnd->TestPlay(FALSE);
        ASSERT_EQ(g_bEdTestPlay, 1);
        EXPECT_EQ(g_EdState.m_bStageModified, 0);
        EXPECT_EQ(g_bAppActive, 0);
        const DWORD pid = g_dwEdGameProcessId;
        ASSERT_NE(pid, 0u);
        HWND game = nullptr;
        ASSERT_TRUE(WaitPumping([&] { return (game = VisibleWindow(pid, "Brenvale4")) != nullptr; }));
        // The game runs only while its window is active, as it is when a user starts it; the
        // editor's own window may still take the front back as it settles, so it is brought to
        // the front again until it shows the stage.
        // No question of the game's (a second copy, a missing file) gets in the way.
        std::string shown;
        EXPECT_TRUE(WaitPumping([&] {
            if (GetForegroundWindow() != game) SetForegroundWindow(game);
            if (IsWindowVisible(game)) shown += Dominant(game) + "\n";
            return ColourShare(game, colour) > 0.5;
        })) << " want " << std::hex << colour << " shown " << shown;
        EXPECT_EQ(VisibleWindow(pid, "#32770"), nullptr);
        PostMessageA(game, WM_CLOSE, 0, 0);
        // The game's end notice ends the test play.
        EXPECT_TRUE(WaitPumping([&] { return g_bEdTestPlay == 0; }));
        EXPECT_FALSE(ReportHas("通知をせずに"));
    }
    EXPECT_EQ(Mark("data\\stg4\\tp.stg4_646"), Mark("data\\stg4\\stage1.stg4_646"));
    ASSERT_EQ(plat->boxes.size(), 1u);
    char full[MAX_PATH] = {};
    GetFullPathNameA(GameExe().c_str(), sizeof full, full, nullptr);
    EXPECT_NE(plat->boxes[0].text.find(full), std::string::npos) << plat->boxes[0].text;
}

TEST_F(StageFilesWndTest, TestPlayOfAStandinGame) {
    g_PrjOption.m_bAutoGameProgram = 0;
    g_PrjOption.m_szGameProgram = Standin().c_str();
    // The stand-in reads its command line: with the stage path below, it sends its end notice
    // without naming a window, which the editor does not accept.
    OpenStage("data\\stg4\\nosender.stg4_646", 1, false);
    g_EdState.m_bStageModified = 1;
    Show();
    wnd->TestPlay(FALSE);
    ASSERT_EQ(g_bEdTestPlay, 1) << Said();
    EXPECT_TRUE(FileExists("data\\stg4\\nosender.stg4_646"));
    // A second click right after starts nothing and says nothing.
    const DWORD pid = g_dwEdGameProcessId;
    wnd->TestPlay(FALSE);
    EXPECT_EQ(g_dwEdGameProcessId, pid);
    EXPECT_TRUE(plat->boxes.empty());
    // The game's end is noticed without the notice.
    EXPECT_TRUE(WaitPumping([] { return g_bEdTestPlay == 0; }, 20000));
    EXPECT_TRUE(ReportHas("通知をせずに"));
    EXPECT_EQ(g_EdState.UndoLevels(), 4);

    // The whole game: the stand-in gets no parameter and its notice is accepted.
    wnd->TestPlay(TRUE);
    ASSERT_EQ(g_bEdTestPlay, 1) << Said();
    EXPECT_TRUE(WaitPumping([] { return g_bEdTestPlay == 0; }, 20000));
    int silent = 0;
    for (auto& l : ReportLines()) silent += l.find("通知をせずに") != std::string::npos;
    EXPECT_EQ(silent, 1);

    // No game program: said so, and nothing runs.
    g_PrjOption.m_szGameProgram = "missing.exe";
    wnd->TestPlay(TRUE);
    EXPECT_EQ(g_bEdTestPlay, 0);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "ゲームプログラムが見つかりません！");
}

// However the test play ends, undo and redo start empty again and their commands turn grey.
TEST_F(StageFilesWndTest, EndOfATestPlayEmptiesUndoAndGreysItsCommands) {
    g_PrjOption.m_bAutoGameProgram = 0;
    g_PrjOption.m_szGameProgram = Standin().c_str();
    struct Case {
        const char* end;
        const char* stage;  // the stand-in reads its end from the stage path
    } cases[] = {
        {"the game's notice", "data\\stg4\\played.stg4_646"},
        {"no accepted notice", "data\\stg4\\nosender.stg4_646"},
    };
    OpenStage(cases[0].stage, 1, false);
    Show();
    for (auto& c : cases) {
        SCOPED_ROW(c.end);
        g_EdState.m_strStagePath = c.stage;
        wnd->TestPlay(FALSE);
        ASSERT_EQ(g_bEdTestPlay, 1);
        // Undo and redo entries shown while the game runs.
        g_EdState.m_nUndoCount = 2;
        g_EdState.m_nRedoCount = 1;
        wnd->UpdateUndoMenu();
        wnd->UpdateUndoButtons();
        for (UINT id : {IDM_UNDO, IDM_REDO}) {
            ASSERT_TRUE(MenuEnabled(id)) << id;
            ASSERT_TRUE(ButtonEnabled(id)) << id;
        }
        EXPECT_TRUE(WaitPumping([] { return g_bEdTestPlay == 0; }, 20000));
        EXPECT_EQ(g_EdState.m_nUndoCount, 0);
        EXPECT_EQ(g_EdState.m_nRedoCount, 0);
        EXPECT_EQ(g_EdState.UndoLevels(), 4);
        for (UINT id : {IDM_UNDO, IDM_REDO}) {
            EXPECT_FALSE(MenuEnabled(id)) << id;
            EXPECT_FALSE(ButtonEnabled(id)) << id;
        }
    }
    EXPECT_TRUE(plat->boxes.empty());
}

// The next test play right after one whose game has sent its end notice but is still closing:
// the editor waits for that process and answers other programs meanwhile, so the new game does
// not find it running; a game that does not close in time is said so, and nothing starts.
TEST_F(StageFilesWndTest, NextTestPlayWaitsForThePreviousGameToClose) {
    g_PrjOption.m_bAutoGameProgram = 0;
    g_PrjOption.m_szGameProgram = Standin().c_str();
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "game_standin_go");
    ASSERT_NE(go, nullptr);
    // Whatever fails, no stand-in stays and the editor waits as long as before.
    struct cRestore {
        HANDLE go;
        DWORD ms;
        ~cRestore() {
            SetEvent(go);
            CloseHandle(go);
            g_dwEdGameCloseMs = ms;
        }
    } restore = {go, g_dwEdGameCloseMs};
    OpenStage("data\\stg4\\linger.stg4_646", 1, false);  // the stand-in stays after its notice
    Show();
    const DWORD access = SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION;
    // A test play whose game has sent its end notice and still runs; its process.
    auto playEnded = [&] {
        wnd->TestPlay(FALSE);
        HANDLE p = g_dwEdGameProcessId ? OpenProcess(access, FALSE, g_dwEdGameProcessId) : nullptr;
        EXPECT_TRUE(WaitPumping([] { return g_bEdTestPlay == 0; }, 20000));
        EXPECT_EQ(WaitForSingleObject(p, 0), (DWORD)WAIT_TIMEOUT);
        return p;
    };

    HANDLE first = playEnded();
    ASSERT_NE(first, nullptr);
    bool launched = false, answered = false;
    std::thread closer([&] {
        // Once the next launch has begun, the editor is asked something before the game goes.
        launched = WaitFor([] { return *(volatile int32_t*)&g_bEdTestPlay != 0; }, 20000);
        answered = SendMessageTimeoutA(wnd->m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 3000, nullptr) != 0;
        SetEvent(go);
    });
    wnd->TestPlay(FALSE);
    closer.join();
    EXPECT_TRUE(launched);
    EXPECT_TRUE(answered);
    ASSERT_EQ(g_bEdTestPlay, 1);
    EXPECT_EQ(WaitForSingleObject(first, 0), (DWORD)WAIT_OBJECT_0);
    HANDLE second = OpenProcess(access, FALSE, g_dwEdGameProcessId);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(WaitPumping([] { return g_bEdTestPlay == 0; }, 20000));
    EXPECT_EQ(WaitForSingleObject(second, 20000), (DWORD)WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(second, &code);
    EXPECT_EQ(code, 0u) << "3: the second game found the first one running";
    EXPECT_TRUE(plat->boxes.empty());
    CloseHandle(first);
    CloseHandle(second);

    // A game that stays too long.
    ResetEvent(go);
    g_dwEdGameCloseMs = 300;
    HANDLE stays = playEnded();
    ASSERT_NE(stays, nullptr);
    wnd->TestPlay(FALSE);
    EXPECT_EQ(g_bEdTestPlay, 0);
    EXPECT_EQ(g_dwEdGameProcessId, 0u);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_NE(plat->boxes[0].text.find("まだ終了していません"), std::string::npos) << plat->boxes[0].text;
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(stays, 20000), (DWORD)WAIT_OBJECT_0);
    CloseHandle(stays);
}
