// The editor program started in a copy of the starter project: one running copy, its report
// log, the folders and data files it makes, and quitting through the root window.
#include "editor/shell/app/editor_dialogs.h"
#include "editor/shell/win32/game_program.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string EditorExe() { return ProgramFolder() + "editor.exe"; }
std::string StarterDir() { return AssetPath("..\\starter"); }



void Press(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

std::string BoxText(HWND dlg) {
    std::string all;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char t[512] = {};
        GetWindowTextA(c, t, sizeof t);
        all += t;
    }
    return all;
}

struct cEditorProcess : cStartedProcess {
    bool Start() { return cStartedProcess::Start(EditorExe()); }
    // Started in a folder without data\, agrees to make it: the root window, null when none came.
    HWND StartWithDefaultData() {
        if (!Start()) return nullptr;
        HWND ask = Window("#32770", "デフォルトデータ作成の確認");
        if (!ask) return nullptr;
        Press(ask, IDYES);
        return Window("Brenvale4", "Brenvale4");
    }
    // Asks the root window to quit and agrees; the exit code (-1 when it would not end).
    int Quit(HWND root) {
        PostMessageA(root, WM_CLOSE, 0, 0);
        WaitFor([&] {
            if (HWND box = FindProcessWindow(pi.dwProcessId, "#32770", "終了確認")) Press(box, IDYES);
            return Ended();
        });
        return ExitCode();
    }
};

class EditorExeTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ASSERT_TRUE(fs::exists(EditorExe())) << EditorExe();
        // A fresh project: the starter's pictures, sounds and template, no data\ of its own.
        fs::copy(fs::path(StarterDir()), fs::current_path(), fs::copy_options::recursive);
        for (const char* played : {"data", "user_data", "e_data", "Report_Game.txt", "EC_Game.txt",
                                   "Report_Editor.txt", "game-screenshot.png"})
            fs::remove_all(played);
    }
};
}  // namespace

TEST_F(EditorExeTest, FreshFolderGetsTheFoldersAndDataFilesAndTheLogBeginsWithTheVersion) {
    cEditorProcess ed;
    HWND root = ed.StartWithDefaultData();
    ASSERT_TRUE(root != nullptr) << FileText("Report_Editor.txt");

    auto log = FileLines("Report_Editor.txt");
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "App : ver 646");
    EXPECT_EQ(log[1].rfind("OS : ", 0), 0u) << log[1];
    for (const char* f : {"e_data", "e_bmp", "user_data", "user_data\\story", "user_data\\challenge",
                          "user_data\\free", "user_data\\rpl4", "data", "data\\database", "data\\stg4",
                          "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back", "bmp\\chara_sp",
                          "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt",
                          "wave", "bgm"})
        EXPECT_TRUE(fs::is_directory(f)) << f;
    for (const char* f : {"data\\GValInfo.dat", "data\\System.dat", "data\\CommonPalette.cplt4",
                          "data\\PrjOption.dat", "data\\WorldMap.dat", "data\\database\\Sound.dat"})
        EXPECT_TRUE(fs::exists(f)) << f;

    EXPECT_EQ(ed.Quit(root), 0);
    // The configuration is written at exit.
    EXPECT_TRUE(fs::exists("e_data\\EditConfig.dat"));
}

// A new user's first start: the starter's configuration names its first story stage, which
// opens once data\ is made from default\, with its palettes.
TEST_F(EditorExeTest, FirstStartShowsTheFirstStoryStageWithItsPalettes) {
    const fs::path config = fs::path(StarterDir()) / "e_data";
    ASSERT_TRUE(fs::exists(config / "EditConfig.dat")) << config;
    fs::copy(config, "e_data", fs::copy_options::recursive);
    cEditorProcess ed;
    HWND root = ed.StartWithDefaultData();
    ASSERT_TRUE(root != nullptr) << FileText("Report_Editor.txt");

    HWND stage = ed.Window("#32770", "Brenvale4  .\\data\\stg4\\stage1.stg4_646");
    ASSERT_TRUE(stage != nullptr) << FileText("Report_Editor.txt");
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(stage) != 0; }));
    for (const char* palette : {"[コモン]ブロックパレット", "[ステージ]ブロックパレット"})
        EXPECT_TRUE(WaitFor([&] {
            HWND w = FindProcessWindow(ed.Pid(), "#32770", palette);
            return w && IsWindowVisible(w);
        })) << palette;
    EXPECT_EQ(ed.Quit(root), 0);
}

TEST_F(EditorExeTest, SecondStartIsRefusedAndTheFirstRunsOn) {
    fs::copy(fs::path("default"), fs::path("data"), fs::copy_options::recursive);
    cEditorProcess first;
    ASSERT_TRUE(first.Start());
    HWND root = first.Window("Brenvale4", "Brenvale4");
    ASSERT_TRUE(root != nullptr) << FileText("Report_Editor.txt");

    cEditorProcess second;
    ASSERT_TRUE(second.Start());
    HWND box = second.Window("#32770", "二重起動");
    ASSERT_TRUE(box != nullptr);
    // The box can be found before its text is in place.
    EXPECT_TRUE(WaitFor([&] { return BoxText(box).find("既に起動しています") != std::string::npos; }, 5000))
        << BoxText(box);
    Press(box, IDOK);
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(IsWindow(root));
    EXPECT_FALSE(first.Ended());
    EXPECT_EQ(first.Quit(root), 0);
}

TEST_F(EditorExeTest, DecliningTheDefaultDataEndsQuietly) {
    cEditorProcess ed;
    ASSERT_TRUE(ed.Start());
    HWND ask = ed.Window("#32770", "デフォルトデータ作成の確認");
    ASSERT_TRUE(ask != nullptr);
    Press(ask, IDNO);
    EXPECT_EQ(ed.ExitCode(), 0);
    EXPECT_FALSE(fs::exists("data"));
    EXPECT_FALSE(fs::exists("e_data"));
}

// The program carries the template of every dialog its code opens.
TEST(EditorResourcesTest, EditorExeCarriesEveryDialogItsCodeOpens) {
    ASSERT_TRUE(fs::exists(EditorExe())) << EditorExe();
    const std::vector<int> ids(std::begin(kEditorDialogs), std::end(kEditorDialogs));
    EXPECT_EQ(std::vector<int>{}, MissingDialogs(EditorExe(), ids));
}
