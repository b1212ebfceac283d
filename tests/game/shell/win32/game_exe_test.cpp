// The game program started as a player or the editor starts it, in a copy of the starter
// project: what it writes (logs, folders, files) and what its window shows.
#include "common/dib_bitmap.h"
#include "common/log.h"
#include "data/file_name.h"
#include "game/shell/app/game_res.h"
#include "game/shell/option.h"
#include "game/shell/ranking.h"
#include "game/shell/win32/name_dlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string GameExe() { return AssetPath("..\\game\\shell\\game.exe"); }
std::string StarterDir() { return AssetPath("..\\starter"); }



struct cGameProcess : cStartedProcess {
    bool Start(const std::string& args, int show) { return cStartedProcess::Start(GameExe(), args, show); }
    HWND Window(const char* cls = "Brenvale4", const char* caption = nullptr) {
        return cStartedProcess::Window(cls, caption);
    }
    int Wait(DWORD ms = 20000) { return ExitCode(ms); }
    // Answers every error box with OK until the program has ended; its exit code (-1 after the
    // time-out).
    int WaitPressingOk(DWORD ms = 20000) {
        WaitFor([&] {
            if (HWND box = FindProcessWindow(pi.dwProcessId, "#32770", "エラー"))
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return Ended();
        }, ms);
        return Wait(1000);
    }
};

// Presses a button of a dialog (a message box or the draw-mode dialog).
void Press(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

class GameExeTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ASSERT_TRUE(fs::exists(GameExe())) << GameExe();
        // The game runs in a copy of the starter project, with data\ made from default\.
        fs::copy(fs::path(StarterDir()), fs::current_path(), fs::copy_options::recursive);
        // The starter folder is also where the run command plays: only its template is wanted.
        for (const char* played : {"data", "user_data", "Report_Game.txt", "EC_Game.txt", "game-screenshot.png"})
            fs::remove_all(played);
        fs::copy(fs::path("default"), fs::path("data"), fs::copy_options::recursive);
        SetCurrentDirectoryA(m_pDir->Path().c_str());
    }
    void SetIni(const std::string& text) { PutFile("System.ini", std::vector<uint8_t>(text.begin(), text.end())); }
    std::vector<std::string> GameLog() { return FileLines("Report_Game.txt"); }
    bool LogHas(const std::string& text) {
        for (auto& l : GameLog())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(GameExeTest, StartsInItsWindowWritesItsLogAndFoldersAndEndsOnEsc) {
    cGameProcess game;
    ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
    HWND w = game.Window();
    ASSERT_TRUE(w != nullptr);
    ASSERT_TRUE(WaitFor([&] { return LogHas("Mode : Window"); })) << FileText("Report_Game.txt");

    RECT rc;
    GetClientRect(w, &rc);
    EXPECT_EQ(640, rc.right - rc.left);
    EXPECT_EQ(480, rc.bottom - rc.top);
    char caption[256] = {};
    GetWindowTextA(w, caption, sizeof caption);
    EXPECT_STREQ("ブレンベールの冒険", caption);
    const DWORD style = WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
    EXPECT_EQ(style, (DWORD)GetWindowLongA(w, GWL_STYLE) & style);

    auto log = GameLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ("App : ver 646", log[0]);
    EXPECT_EQ(0u, log[1].rfind("OS : ", 0)) << log[1];
    for (const char* f : {"user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
                          "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp\\hbt", "bmp\\convert"})
        EXPECT_TRUE(fs::is_directory(f)) << f;

    PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(0, game.Wait());
}

TEST_F(GameExeTest, MissingDataIsOfferedFromDefaultAndDecliningEndsQuietly) {
    struct Case {
        int line, answer;
        bool dataAfter;
    } cases[] = {{__LINE__, IDNO, false}, {__LINE__, IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.answer);
        fs::remove_all("data");
        cGameProcess game;
        ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
        HWND box = game.Window("#32770", "デフォルトデータ作成の確認");
        ASSERT_TRUE(box != nullptr);
        Press(box, c.answer);
        if (c.dataAfter) {
            HWND w = game.Window();
            ASSERT_TRUE(w != nullptr);
            ASSERT_TRUE(WaitFor([&] { return LogHas("Mode : Window"); }));
            EXPECT_TRUE(fs::exists("data\\database\\Sound.dat"));
            PostMessageA(w, WM_CLOSE, 0, 0);
        }
        EXPECT_EQ(0, game.WaitPressingOk());
        EXPECT_EQ(c.dataAfter, fs::is_directory("data"));
    }
}

TEST_F(GameExeTest, MissingDatabaseFileIsNamedAndNothingIsRepaired) {
    fs::remove("data\\database\\Sound.dat");
    cGameProcess game;
    ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
    HWND box = game.Window("#32770", "エラー");
    ASSERT_TRUE(box != nullptr);
    EXPECT_TRUE(LogHas("data\\database\\Sound.dat のロードに失敗！"));
    Press(box, IDOK);
    EXPECT_EQ(0, game.WaitPressingOk());
    EXPECT_TRUE(LogHas("データベースの読み込みに失敗…"));
    EXPECT_FALSE(fs::exists("data\\database\\Sound.dat"));
}

TEST_F(GameExeTest, IniWithoutExitAsksForTheDrawModeAndTheAnswerIsKept) {
    SetIni("Direct3D=0\r\nWindowMode=1\r\n");  // no "Exit": the project's defaults apply (ask)
    {
        cGameProcess game;
        ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
        HWND dlg = game.Dialog("ブレンベールの冒険");
        ASSERT_TRUE(dlg != nullptr);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dlg, 1002));
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dlg, 1004));
        // The project's default is full screen, which this display cannot give: choose and
        // remember, then the screen-mode check decides.
        CheckRadioButton(dlg, 1002, 1003, 1003);
        CheckDlgButton(dlg, 1004, BST_CHECKED);
        Press(dlg, 1000);
        // Full screen is refused here: answer whatever error box comes.
        game.WaitPressingOk();
        EXPECT_TRUE(LogHas("System.ini の読み込みに失敗しました！"));
    }
    EXPECT_EQ(Bytes().i32(646).i32(2).i32(0).i32(1).i32(0).v, FileBytes("user_data\\Boot.dat"));

    // Asked not to show it again: the next start goes on without the dialog.
    SetIni("WindowMode=1\r\nExit\r\n");
    cGameProcess game;
    ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
    HWND w = game.Window();
    ASSERT_TRUE(w != nullptr);
    ASSERT_TRUE(WaitFor([&] { return LogHas("Mode : Window"); })) << FileText("Report_Game.txt");
    EXPECT_EQ(nullptr, FindProcessWindow(game.pi.dwProcessId, "#32770"));
    PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.Wait());
}

TEST_F(GameExeTest, SecondStartAsksBeforeEndingTheFirst) {
    cGameProcess first;
    ASSERT_TRUE(first.Start("", SW_SHOWNORMAL));
    HWND w1 = first.Window();
    ASSERT_TRUE(w1 != nullptr);
    ASSERT_TRUE(WaitFor([&] { return LogHas("Mode : Window"); }));

    struct Case {
        int line, answer;
        bool firstEnds;
    } cases[] = {{__LINE__, IDNO, false}, {__LINE__, IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.answer);
        cGameProcess second;
        ASSERT_TRUE(second.Start("", SW_SHOWNORMAL));
        HWND box = second.Window("#32770", "二重起動");
        ASSERT_TRUE(box != nullptr);
        Press(box, c.answer);
        if (!c.firstEnds) {
            EXPECT_EQ(0, second.Wait());
            EXPECT_FALSE(first.Ended());
            continue;
        }
        EXPECT_TRUE(WaitFor([&] { return first.Ended(); }));
        HWND w2 = second.Window();
        ASSERT_TRUE(w2 != nullptr);
        PostMessageA(w2, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, second.Wait());
    }
}

namespace {
// A stand-in for the editor's root window that records the game's notices.
std::vector<std::pair<ULONG_PTR, int32_t>> g_Notices;
std::vector<DWORD> g_NoticeSenders;  // process of the window each notice names as its sender
LRESULT CALLBACK EditorProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COPYDATA) {
        auto* cd = (COPYDATASTRUCT*)lp;
        int32_t v = cd->cbData == 4 ? *(int32_t*)cd->lpData : -1;
        g_Notices.push_back({cd->dwData, v});
        DWORD pid = 0;
        if (wp && IsWindow((HWND)wp)) GetWindowThreadProcessId((HWND)wp, &pid);
        g_NoticeSenders.push_back(pid);
        return 1;
    }
    return DefWindowProcA(w, m, wp, lp);
}
}  // namespace

TEST_F(GameExeTest, TestPlayTellsTheEditorOfItsStartAndEnd) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = EditorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Brenvale4";
    RegisterClassA(&wc);
    HWND editor = CreateWindowA("Brenvale4", "Brenvale4", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_TRUE(editor != nullptr);
    g_Notices.clear();

    struct Case {
        int line;
        const char* ini;
        std::vector<std::pair<ULONG_PTR, int32_t>> notices;
    } cases[] = {
        {__LINE__, "Direct3D=1\r\nWindowMode=1\r\nExit\r\n", {{1, 1}, {0, 1}}},
        // A screen mode the display cannot give: the start-up fails after the start notice.
        {__LINE__, "Direct3D=1\r\nWindowMode=1\r\nBpp=8\r\nExit\r\n", {{1, 1}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.ini);
        g_Notices.clear();
        g_NoticeSenders.clear();
        SetIni(c.ini);
        cGameProcess game;
        ASSERT_TRUE(game.Start("", SW_SHOW));
        if (c.notices.back().second == 1) {
            HWND w = game.Window();
            ASSERT_TRUE(w != nullptr);
            ASSERT_TRUE(WaitFor([&] { return LogHas("Mode : Window"); })) << FileText("Report_Game.txt");
            PostMessageA(w, WM_CLOSE, 0, 0);
        }
        game.WaitPressingOk();
        WaitFor([&] { return g_Notices.size() >= 2; }, 2000);
        EXPECT_EQ(c.notices, g_Notices);
        // Each notice names the game's own window: the editor accepts it from that process only.
        EXPECT_EQ(g_NoticeSenders, std::vector<DWORD>(g_Notices.size(), game.pi.dwProcessId));
    }
    DestroyWindow(editor);
}

namespace {
// An 8-bit bitmap of the project as its colours.
struct cBitmapColours {
    std::vector<uint8_t> data;
    BMPLAYOUT l;
    PALQUAD pal[256] = {};
    bool Load(const char* path) {
        data = FileBytes(path);
        return ParseBMP(data.data(), data.size(), &l) == eBmpStatus::Ok && l.bpp == 8 &&
               ReadBMPPalette(data.data(), data.size(), pal);
    }
    COLORREF At(int x, int y) const {
        const int row = l.topDown ? y : l.height - 1 - y;
        const PALQUAD& q = pal[data[(size_t)l.offset + (size_t)row * l.stride + (size_t)x]];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
};

// The share of the client rectangle (every 4th pixel each way) that shows the bitmap's
// rectangle at (sx, sy) exactly.
double Match(HWND w, int x0, int y0, int width, int height, const cBitmapColours& bmp, int sx, int sy) {
    POINT o = {0, 0};
    ClientToScreen(w, &o);
    HDC screen = GetDC(nullptr);
    int same = 0, all = 0;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            all++;
            if ((GetPixel(screen, o.x + x0 + x, o.y + y0 + y) & 0xFFFFFF) == bmp.At(sx + x, sy + y)) same++;
        }
    ReleaseDC(nullptr, screen);
    return all ? (double)same / all : 0;
}

// Starts game.exe driven by the input script (the variable is set for this start only).
bool StartScripted(cGameProcess& game, const std::string& script) {
    SetEnvironmentVariableA("B4_INPUT_SCRIPT", script.c_str());
    const bool started = game.Start("", SW_SHOWNORMAL);
    SetEnvironmentVariableA("B4_INPUT_SCRIPT", nullptr);
    return started;
}

void PressKey(WORD key) {
    for (bool up : {false, true}) {
        SendKey(key, up);
        Sleep(150);
    }
}
}  // namespace

TEST_F(GameExeTest, FrameRateBoxShowsOnlyWhenAsked) {
    cBitmapColours title;
    ASSERT_TRUE(title.Load("bmp\\Title.bmp"));
    struct Case {
        int line, show;
        bool box;
    };
    for (const Case& c : {Case{__LINE__, 0, false}, Case{__LINE__, 1, true}}) {
        SCOPED_ROW_AT(c.line, c.show);
        // DirectDraw in a window: the frames reach the screen through GDI, where they can be read.
        SetIni(std::string("Direct3D=0\r\nWindowMode=1\r\nShowFps=") + std::to_string(c.show) + "\r\nExit\r\n");
        cGameProcess game;
        ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
        HWND w = game.Window();
        ASSERT_TRUE(w != nullptr);
        SetForegroundWindow(w);
        // The title shows once its fade-in has ended; the box sits at its bottom right, drawn
        // into every frame: the corner then shows the box, or the picture.
        ASSERT_TRUE(WaitFor([&] { return Match(w, 0, 0, 640, 224, title, 0, 0) > 0.95; }));
        auto corner = [&] { return Match(w, 495, 463, 145, 17, title, 495, 463); };
        EXPECT_TRUE(WaitFor([&] { return c.box ? corner() < 0.8 : corner() > 0.95; }, 10000)) << corner();
        PostMessageA(w, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, game.Wait());
    }
}

// After start-up the title picture fills the screen; a new story chosen with the decide key
// shows the world map, its road chip beside the character.
TEST_F(GameExeTest, TitleAfterStartUpAndTheWorldMapOfANewStory) {
    cBitmapColours title, chips;
    ASSERT_TRUE(title.Load("bmp\\Title.bmp"));
    ASSERT_TRUE(chips.Load("bmp\\WorldMapChip.bmp"));
    SetIni("Direct3D=0\r\nWindowMode=1\r\nExit\r\n");
    cGameProcess game;
    ASSERT_TRUE(game.Start("", SW_SHOWNORMAL));
    HWND w = game.Window();
    ASSERT_TRUE(w != nullptr);
    SetForegroundWindow(w);
    // Above the menu window the screen is the picture.
    ASSERT_TRUE(WaitFor([&] { return Match(w, 0, 0, 640, 224, title, 0, 0) > 0.95; }))
        << Match(w, 0, 0, 640, 224, title, 0, 0);
    // The map opens on the start cell (3, 11): the cell right of the character is map cell
    // (4, 11), a road, chip kind 6.
    // The key is pressed again until the window has it (decide does nothing on the map's
    // start cell).
    auto mapShown = [&] { return Match(w, 320, 224, 32, 32, chips, 32, 32) > 0.95; };
    ASSERT_TRUE(WaitFor([&] {
        if (mapShown()) return true;
        SetForegroundWindow(w);
        PressKey('Z');
        return WaitFor(mapShown, 1000);
    }, 30000)) << Match(w, 320, 224, 32, 32, chips, 32, 32);
    EXPECT_LT(Match(w, 0, 0, 640, 224, title, 0, 0), 0.5);
    PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.Wait());
}

// The starter played by the script that the headless runner plays natively: a new story through
// every story stage to the game clear, the challenge world to its end and the title again. The
// replay offered at each clear is saved in the save dialog (the game holds meanwhile); the runner
// plays each back to its clear.
TEST_F(GameExeTest, ScriptedPlayThroughTheStoryAndTheChallenge) {
    const std::string script = SourcePath("tests/tools/stage_sim/play/through.txt");
    ASSERT_TRUE(fs::exists(script)) << script;
    cBitmapColours title;
    ASSERT_TRUE(title.Load("bmp\\Title.bmp"));
    SetIni("Direct3D=0\r\nWindowMode=1\r\nExit\r\n");
    cGameProcess game;
    ASSERT_TRUE(StartScripted(game, script));
    HWND w = game.Window();
    ASSERT_TRUE(w != nullptr);

    const char* const replays[] = {"user_data\\rpl4\\stage1_00.rpl4_646", "user_data\\rpl4\\stage2_00.rpl4_646",
                                   "user_data\\rpl4\\stage3_00.rpl4_646", "user_data\\rpl4\\c01_00.rpl4_646"};
    HWND answered = nullptr;
    auto ended = [&] {
        if (HWND dlg = FindProcessWindow(game.pi.dwProcessId, "#32770", "保存先のファイル選択")) {
            // Answered once it has finished its start-up: OK before that may find no name yet.
            if (dlg != answered && IsWindowVisible(dlg) && FileDialogReady(dlg)) {
                Press(dlg, IDOK);
                answered = dlg;
            }
            return false;
        }
        // Only the active game runs its frames.
        if (GetForegroundWindow() != w) SetForegroundWindow(w);
        for (const char* r : replays)
            if (!fs::exists(r)) return false;
        return fs::exists("user_data\\challenge\\Challenge.dat") &&
               Match(w, 0, 0, 640, 224, title, 0, 0) > 0.95;
    };
    const DWORD start = GetTickCount();
    ASSERT_TRUE(WaitFor(ended, 300000)) << FileText("Report_Game.txt");
    printf("played through in %lu ms\n", (unsigned long)(GetTickCount() - start));
    EXPECT_TRUE(LogHas("入力スクリプト : " + script));
    PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.Wait());

    // Each replay of the game's play, played back by the runner, clears its stage.
    const std::string sim = AssetPath("..\\tools\\stage_sim\\stage_sim.exe");
    ASSERT_TRUE(fs::exists(sim)) << sim;
    for (const char* r : replays) {
        SCOPED_TRACE(r);
        fs::remove("trace.txt");
        ASSERT_EQ(0, RunProgram(sim, std::string("--project . --replay ") + r + " --frames 2500 --trace trace.txt"));
        bool cleared = false;
        for (const std::string& line : FileLines("trace.txt")) {
            int frame = 0, phase = 0;
            if (sscanf(line.c_str(), "%d %d", &frame, &phase) == 2 && phase == 4) cleared = true;
        }
        EXPECT_TRUE(cleared);
    }
}

// A script that cannot be read is named in the log and the start-up ends.
TEST_F(GameExeTest, InputScriptThatCannotBeReadEndsTheStart) {
    const std::string bad = "0-10 jump\r\n";
    PutFile("bad.txt", std::vector<uint8_t>(bad.begin(), bad.end()));
    SetIni("Direct3D=0\r\nWindowMode=1\r\nExit\r\n");
    for (const char* script : {"missing.txt", "bad.txt"}) {
        SCOPED_TRACE(script);
        cGameProcess game;
        ASSERT_TRUE(StartScripted(game, script));
        EXPECT_EQ(0, game.WaitPressingOk());
        EXPECT_TRUE(LogHas(std::string("入力スクリプト ") + script + " が読み込めません！"));
    }
}

// The program carries the template of every dialog its code opens.
TEST(GameResourcesTest, GameExeCarriesEveryDialogItsCodeOpens) {
    ASSERT_TRUE(fs::exists(GameExe())) << GameExe();
    const std::vector<int> ids(std::begin(kGameDialogs), std::end(kGameDialogs));
    EXPECT_EQ(std::vector<int>{}, MissingDialogs(GameExe(), ids));
}

namespace {
// The lines of through.txt up to its first clear, where it saves a replay with F1: F3 there
// registers the play in the rankings instead.
std::string FirstClearWithF3() {
    std::string out;
    for (const std::string& line : FileLines(SourcePath("tests/tools/stage_sim/play/through.txt").c_str())) {
        int frame = 0;
        char key[8] = {};
        if (sscanf(line.c_str(), "%d %7s", &frame, key) == 2 && strcmp(key, "f1") == 0)
            return out + std::to_string(frame) + " f3\n";
        out += line + "\n";
    }
    return "";
}

// The name of the first used entry of the story rankings of stage 1, when every used entry
// has that name; "" when there is none or the file cannot be read.
std::string StoryRankName() {
    std::string path;
    cRankFile file;
    if (!MakeRankingPath(path, 0, "stage1.") || !fs::exists(path) || !file.LoadFile(path.c_str())) return "";
    std::string name;
    for (const cRankTable& t : file.m_vTable)
        for (const cRankEntry& e : t.m_vEntry) {
            if (!e.m_bUsed) continue;
            if (!name.empty() && name != e.m_strName.Str()) return "?";
            name = e.m_strName.Str();
        }
    return name;
}

std::string OptionName() {
    cOption option;
    const char* path = g_FileName[FN_OPTION].Str();
    if (!fs::exists(path) || !option.Load(path)) return "";
    return option.m_strName;
}
}  // namespace

// The ranking name entry of game.exe itself, played by script: F3 at the first story clear, and
// the name item of the options (title entry 6, then its fifth item; back to the title after).
// The dialog opens over the game, the name is typed on the keyboard and confirmed with Enter,
// and the file the game writes holds it.
TEST_F(GameExeTest, RankingNameIsTypedInTheDialogAndKept) {
    struct Case {
        const char* what;
        std::string script;
        std::function<std::string()> name;
    } cases[] = {
        {"first clear, F3", FirstClearWithF3(), StoryRankName},
        {"options", "12 down\n14 down\n16 down\n18 down\n20 down\n22 z\n"
                    "60 down\n62 down\n64 down\n66 down\n68 z\n80 down\n82 z\n", OptionName},
    };
    SetIni("Direct3D=0\r\nWindowMode=1\r\nExit\r\n");
    for (const Case& c : cases) {
        SCOPED_ROW(c.what);
        ASSERT_FALSE(c.script.empty());
        fs::remove_all("user_data");
        PutFile("name.txt", std::vector<uint8_t>(c.script.begin(), c.script.end()));
        const std::string script = (fs::current_path() / "name.txt").string();
        cGameProcess game;
        ASSERT_TRUE(StartScripted(game, script));
        HWND w = game.Window();
        ASSERT_TRUE(w != nullptr);

        // Only the active game runs its frames: it is kept in front until the dialog is up (and
        // never brought back over a window of its own, such as the dialog coming up).
        auto keepInFront = [&] {
            DWORD pid = 0;
            GetWindowThreadProcessId(GetForegroundWindow(), &pid);
            if (pid != game.Pid()) SetForegroundWindow(w);
        };
        HWND dlg = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            dlg = FindProcessWindow(game.Pid(), "#32770");
            if (dlg && GetDlgItem(dlg, IDC_NAME_EDIT) && IsWindowVisible(dlg) && DialogSettled(dlg, 1000)) return true;
            if (game.Ended() || LogHas("を開けません")) return true;
            keepInFront();
            return false;
        }, 120000)) << FileText("Report_Game.txt");
        ASSERT_FALSE(game.Ended()) << FileText("Report_Game.txt");
        ASSERT_FALSE(LogHas("を開けません")) << FileText("Report_Game.txt");
        HWND edit = GetDlgItem(dlg, IDC_NAME_EDIT);
        ASSERT_TRUE(edit != nullptr);

        // The name shown is selected: typing replaces it.
        auto editText = [&] {
            // The edit keeps its text itself: asked for it, as GetWindowText does not across processes.
            char text[16] = {};
            DWORD_PTR len = 0;
            SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &len);
            return std::string(text);
        };
        // Keys reach the dialog once its thread has it active with the edit focused.
        const DWORD tid = GetWindowThreadProcessId(dlg, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            if (GetForegroundWindow() != dlg) SetForegroundWindow(dlg);
            GUITHREADINFO gi = {};
            gi.cbSize = sizeof gi;
            return GetForegroundWindow() == dlg && GetGUIThreadInfo(tid, &gi) && gi.hwndActive == dlg &&
                   gi.hwndFocus == edit;
        }, 10000));
        EXPECT_EQ("aaa", editText());  // the name held so far
        std::string typed;
        for (char ch : std::string("ren")) {
            for (bool up : {false, true}) SendKey((WORD)toupper(ch), up);
            typed += ch;
            ASSERT_TRUE(WaitFor([&] { return editText() == typed; }, 5000)) << editText();
        }
        for (bool up : {false, true}) SendKey(VK_RETURN, up);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(dlg); }, 5000));

        // The game goes on and writes the name where it keeps it.
        EXPECT_TRUE(WaitFor([&] {
            keepInFront();
            return c.name() == "ren";
        }, 60000)) << c.name() << "\n" << FileText("Report_Game.txt");
        EXPECT_FALSE(game.Ended());
        PostMessageA(w, WM_CLOSE, 0, 0);
        WaitFor([&] {
            keepInFront();
            return game.Ended();
        });
        EXPECT_EQ(0, game.Wait(1000));
    }
}
