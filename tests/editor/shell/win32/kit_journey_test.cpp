// The whole kit's journey as a user takes it, in a fresh copy of the starter project with the
// two programs beside it: a new enemy made in the character editor (its name, picture, HP and a
// flow that walks toward the hero and shoots once the hero is near, built with the command and
// condition dialogs), a sound added in the database window, a new game title in the system
// settings, the enemy placed on a new stage, the stage added to the world map as a new event,
// everything saved, the whole game test-played from the title by script to the stage's clear
// with a saved replay, the same play in the game started on its own registering a ranking (a
// test play keeps none), the replay played back by the runner, and a second start
// of the editor that finds every change on disk. Only menu commands, real mouse and keyboard
// input and dialog buttons drive the programs.
#include "data/common_palette.h"
#include "data/database.h"
#include "data/palette_lists.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "editor/commands/app/cmd_basic_res.h"
#include "editor/commands/app/cmd_move_res.h"
#include "editor/commands/app/cmd_shot_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/commands/app/cond_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/database/app/database_res.h"
#include "editor/database/app/world_map_res.h"
#include "editor/palettes/app/entry_pages_res.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "tests/editor/shell/win32/journey_support.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The starter's common palette: characters 1 (hero) to 5; the new enemy is entry 6.
constexpr int kHero = 1, kEnemy = 6, kGoal = 10, kStone = 6;
// The enemy: its picture (a row of the character sheet), HP, the distance (hbl) within which
// it shoots, its shot's speed and the wait after a shot (1/10 s).
constexpr int kEnemyGraphic = 7, kEnemyHP = 3, kShootWithin = 6, kShotGraphic = 2, kShotSpeed = 40, kShotWait = 30;
constexpr int kWalkSpeed = 10;
// The stage: the hero, the enemy ahead of it and the goal beyond, on the template's ground.
constexpr int kGroundRow = 12, kHeroCol = 3, kEnemyCol = 12, kGoalCol = 18;
// The world map: the new event beside the start (the house at 3,11).
constexpr int kEventX = 2, kEventY = 11, kWorldNo = 4;
constexpr const char* kTitle = "ジャーニー物語";
constexpr const char* kEnemyName = "ガンナー";
constexpr const char* kSoundName = "ページ";
constexpr const char* kSoundPath = "wave\\page.wav";
constexpr const char* kStageFile = "data\\stg4\\kit.stg4_646";
constexpr const char* kReplayFile = "user_data\\rpl4\\kit_00.rpl4_646";
constexpr const char* kRankFile = "user_data\\story\\kit.rkg";
// Command kinds of the command palette (button 1266 + kind) and the distance condition.
constexpr int kCmdWaitKind = 1, kCmdLineKind = 2, kCmdFaceKind = 9, kCmdShotKind = 11, kCondDistanceButton = 1273;
// 向き変更: ターゲットがいる方を向く.
constexpr int kFaceTarget = 2;
// The distance condition dialog: its axis, value and within/outside.
constexpr int kDistAxis = 1049, kDistValue = 1183, kDistWithin = 1048;
// The system settings' game title.
constexpr int kSysTitle = 1317;
// Trace fields: frame, scene, phase, then hero x y vx vy HP.
constexpr int kSceneStage = 4, kPhasePlay = 2, kPhaseClear = 4;

void Type(HWND dlg, int id, const std::string& text) { SendMessageA(GetDlgItem(dlg, id), WM_SETTEXT, 0, (LPARAM)text.c_str()); }

// A drop-down list's line chosen, as the list tells its dialog, once the list holds it.
bool Choose(HWND dlg, int id, int line) {
    HWND c = GetDlgItem(dlg, id);
    if (!c || !WaitFor([&] { return SendMessageA(c, CB_GETCOUNT, 0, 0) > line; }, 10000)) return false;
    if (SendMessageA(c, CB_SETCURSEL, line, 0) != line) return false;
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)c);
    return true;
}

int Lines(HWND list) { return (int)SendMessageA(list, LB_GETCOUNT, 0, 0); }

// A list box's line made the selected one by a click (the list shows its first lines); a line
// that is already the only one selected needs none. True once the list has taken the whole click:
// a click still queued would otherwise reach whatever a command sent meanwhile opens over it.
bool ClickLine(HWND list, int line) {
    auto selected = [&] { return SendMessageA(list, LB_GETSEL, line, 0) > 0; };
    if (selected() && SendMessageA(list, LB_GETSELCOUNT, 0, 0) <= 1) return true;
    const int h = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    const int top = (int)SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    if (h <= 0 || line < top) return false;
    POINT p = {8, (line - top) * h + h / 2};
    ClientToScreen(list, &p);
    SetCursorPos(p.x, p.y);
    LeftClick();
    // The list takes the mouse before it selects the line and lets it go at the button's release.
    const DWORD thread = GetWindowThreadProcessId(list, nullptr);
    return WaitFor([&] {
        GUITHREADINFO gi = {};
        gi.cbSize = sizeof gi;
        return selected() && GetGUIThreadInfo(thread, &gi) && gi.hwndCapture != list;
    }, 10000);
}

HWND CurrentPage(HWND sheet) { return (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0); }

// A property sheet's page shown as its tab shows it. The tab's place is not to be had from
// another process and the pages' own dialog keys take Ctrl+Tab, so the sheet is asked directly.
bool ShowTab(HWND sheet, int n) {
    HWND tabs = FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr);
    if (!tabs || !Bring(sheet)) return false;
    PostMessageA(sheet, PSM_SETCURSEL, n, 0);
    return WaitFor([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == n && CurrentPage(sheet) != nullptr; }, 10000);
}

// A line of the runner's trace as its fields (numbers, or "-" where there is no hero).
std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    std::string w;
    while (in >> w) f.push_back(w);
    return f;
}

// The state after the phase of each line of one stage's play: from its first frame of play to
// its clear. scene: the trace is of the game from the title (a scene field before the phase).
std::vector<std::string> PlayToClear(const char* file, bool scene) {
    std::vector<std::string> out;
    bool playing = false;
    for (const std::string& line : FileLines(file)) {
        const std::vector<std::string> f = Fields(line);
        const size_t at = scene ? 2 : 1;
        if (f.size() <= at) continue;
        if (scene && std::stoi(f[1]) != kSceneStage) {
            if (playing) break;
            continue;
        }
        const int phase = std::stoi(f[at]);
        playing = playing || phase == kPhasePlay;
        if (!playing) continue;
        std::string state;
        for (size_t i = at + 1; i < f.size(); i++) state += " " + f[i];
        out.push_back(state);
        if (phase == kPhaseClear) break;
    }
    return out;
}

// The enemy as the common palette file holds it.
void ExpectEnemy(const cEdCommonPalette& common) {
    ASSERT_GT(common.m_vChara.size(), (size_t)kEnemy);
    const cEdChara& c = common.m_vChara.CheckedAt(kEnemy);
    EXPECT_EQ(std::string(c.m_szName.Str()), kEnemyName);
    EXPECT_EQ(c.m_nHP, kEnemyHP);
    EXPECT_EQ(c.m_nGraphicKind, 1);
    EXPECT_EQ(c.m_nGraphic, kEnemyGraphic);
    ASSERT_EQ(c.m_vFlow.size(), 2u);
    const cEdFlow& shoot = c.m_vFlow[0];
    ASSERT_EQ(shoot.m_Conditions.size(), 1u);
    EXPECT_EQ(shoot.m_Conditions[0].m_nKind, 7);
    EXPECT_EQ(shoot.m_Conditions[0].m_nValue, kShootWithin);
    ASSERT_EQ(shoot.m_Commands.size(), 2u);
    EXPECT_EQ(shoot.m_Commands[0].m_nKind, kCmdShotKind);
    ASSERT_TRUE(shoot.m_Commands[0].m_pShot);
    EXPECT_EQ(shoot.m_Commands[0].m_pShot->m_nSpeed, kShotSpeed);
    EXPECT_EQ(shoot.m_Commands[1].m_nKind, kCmdWaitKind);
    const cEdFlow& walk = c.m_vFlow[1];
    EXPECT_TRUE(walk.m_Conditions.empty());
    ASSERT_EQ(walk.m_Commands.size(), 2u);
    EXPECT_EQ(walk.m_Commands[0].m_nKind, kCmdFaceKind);
    ASSERT_FALSE(walk.m_Commands[0].m_Params.empty());
    EXPECT_EQ(walk.m_Commands[0].m_Params[0], kFaceTarget);
    EXPECT_EQ(walk.m_Commands[1].m_nKind, kCmdLineKind);
    ASSERT_TRUE(walk.m_Commands[1].m_pMove);
    EXPECT_EQ(walk.m_Commands[1].m_pMove->m_nSpeed, kWalkSpeed);

    const cEdCommand& shot = shoot.m_Commands[0];
    EXPECT_EQ(shot.m_pShot->m_nCount, 1);
    EXPECT_EQ(shot.m_pShot->m_nPower, 1);
    EXPECT_EQ(shot.m_pShot->m_bSameFaction, 1);
    EXPECT_EQ(shot.m_pShot->m_nGraphic, kShotGraphic);
    EXPECT_TRUE(shoot.m_KeyConds.empty());
    EXPECT_TRUE(walk.m_KeyConds.empty());
}

class KitJourneyTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ASSERT_TRUE(PutStarterProject());
        dir = m_pDir->Path();
        script = dir + "\\kit.txt";
        PutFile("kit.txt", std::vector<uint8_t>(kScript, kScript + strlen(kScript)));
        SetEnvironmentVariableA("B4_INPUT_SCRIPT", script.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("B4_INPUT_SCRIPT", nullptr);
        ScratchTest::TearDown();
    }

    // The player's keys from the title (the frames found with the runner): a new game, one step
    // left on the world map onto the new event, yes to its stage, right to the goal; at the clear
    // the replay (F1), then the ranking (F3), and on to the world map.
    static constexpr const char* kScript =
        "12 z\r\n"
        "34 left\r\n"
        "41 up\r\n"
        "43 z\r\n"
        "145-300 right\r\n"
        "340 f1\r\n"
        "400 f3\r\n"
        "480 z\r\n";
    static constexpr int kScriptEnd = 480;

    // Presses a dialog's button that opens a modal dialog and returns that dialog.
    HWND Opens(HWND dlg, int button, const char* caption) {
        Press(dlg, button);
        return ed.Dialog(caption, 15000);
    }
    // Waits until a dialog has gone.
    bool Gone(HWND dlg) { return WaitFor([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, 15000); }

    // A command through the flow page's command palette and the kind's dialog.
    void AddCommand(HWND page, int kind, const char* caption, const std::function<void(HWND)>& fill) {
        HWND cmds = GetDlgItem(page, IDC_FP_CMD_LIST);
        const int before = Lines(cmds);
        ASSERT_TRUE(ClickLine(cmds, before - 1));  // the end line: the new command goes last
        HWND palette = Opens(page, IDC_FP_CMD_INSERT, "コマンド");
        ASSERT_TRUE(palette);
        HWND dlg = Opens(palette, IDC_CMD_BUTTON_1 + kind - 1, caption);
        ASSERT_TRUE(dlg) << caption;
        fill(dlg);
        Press(dlg, 1000);
        // The line was added when the palette opened; the palette closes after the dialog.
        ASSERT_TRUE(Gone(dlg) && Gone(palette)) << caption;
        ASSERT_TRUE(WaitFor([&] { return Lines(cmds) == before + 1; }, 15000)) << caption;
    }

    // A new flow at the end of the flow list, selected.
    void AddFlow(HWND page) {
        HWND flows = GetDlgItem(page, IDC_FP_FLOW_LIST);
        const int before = Lines(flows);
        ASSERT_TRUE(ClickLine(flows, before - 1));
        Press(page, IDC_FP_FLOW_INSERT);
        ASSERT_TRUE(WaitFor([&] { return Lines(flows) == before + 1; }, 15000));
        ASSERT_TRUE(ClickLine(flows, before - 1));
    }

    void MakeEnemy(HWND stage);
    void AddSound(HWND stage);
    void ChangeTitle(HWND stage);
    void NewStage(HWND& stage);
    void MakeStage(HWND stage);
    void AddWorldEvent(HWND stage);
    // Keeps the game in front and answers its dialogs (the ranking name, the replay's file)
    // until done holds; saved tells whether the replay's dialog was answered.
    bool PlayAnswering(cGame& game, bool& saved, const std::function<bool()>& done);
    void TestPlayTheGame(HWND stage);
    void RankInTheGameItself();
    void CheckTheEnemyAndTheReplay();
    void CheckOnDisk();

    cEditor ed;
    std::string dir, script;
    int sounds = 0;
};

// 1. The character palette grows by one entry; its editor opens on the new entry.
void KitJourneyTest::MakeEnemy(HWND stage) {
    Command(stage, IDM_LAYER_CHARA);
    HWND charas = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (charas = ed.Palette("[コモン]キャラパレット")) != nullptr; }));
    Command(charas, IDM_PLT_COUNT);  // 編集 > データ数の変更
    HWND count = ed.Dialog("データ数");
    ASSERT_TRUE(count);
    ASSERT_TRUE(WaitFor([&] { return TextOf(GetDlgItem(count, IDC_INPUT_EDIT)) == std::to_string(kEnemy - 1); }, 10000))
        << TextOf(GetDlgItem(count, IDC_INPUT_EDIT));
    Type(count, IDC_INPUT_EDIT, std::to_string(kEnemy));
    Press(count, IDC_INPUT_OK);
    ASSERT_TRUE(Gone(count));
    ASSERT_TRUE(PickEntry(charas, kEnemy));
    // A right click on the entry opens its editor.
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    HWND sheet = ed.Dialog("キャラデータ");
    ASSERT_TRUE(sheet) << FileText("Report_Editor.txt");

    ASSERT_TRUE(ShowTab(sheet, 0));
    HWND basic = CurrentPage(sheet);
    Type(basic, IDC_EP_NAME, kEnemyName);
    ASSERT_TRUE(ShowTab(sheet, 1));
    HWND display = CurrentPage(sheet);
    ASSERT_TRUE(Choose(display, IDC_CD_GRAPHIC_KIND, 1));  // the character sheet
    Type(display, IDC_CD_GRAPHIC, std::to_string(kEnemyGraphic));
    ASSERT_TRUE(ShowTab(sheet, 2));
    HWND ability = CurrentPage(sheet);
    Type(ability, IDC_CA_HP, std::to_string(kEnemyHP));
    ASSERT_TRUE(ShowTab(sheet, 3));
    HWND page = CurrentPage(sheet);

    // Flow 1: with the hero within the distance, a shot at it and a wait.
    ASSERT_NO_FATAL_FAILURE(AddFlow(page));
    HWND conds = GetDlgItem(page, IDC_FP_COND_LIST);
    const int condsBefore = Lines(conds);
    ASSERT_TRUE(ClickLine(conds, condsBefore - 1));
    HWND condPalette = Opens(page, IDC_FP_COND_INSERT, "条件");
    ASSERT_TRUE(condPalette);
    HWND dist = Opens(condPalette, kCondDistanceButton, "距離条件");
    ASSERT_TRUE(dist);
    ASSERT_TRUE(Choose(dist, kDistAxis, 0));    // 横
    ASSERT_TRUE(Choose(dist, kDistWithin, 0));  // 以内
    Type(dist, kDistValue, std::to_string(kShootWithin));
    Press(dist, 1000);
    ASSERT_TRUE(Gone(dist) && Gone(condPalette));
    ASSERT_TRUE(WaitFor([&] { return Lines(conds) == condsBefore + 1; }, 15000));
    ASSERT_NO_FATAL_FAILURE(AddCommand(page, kCmdShotKind, "ショット", [](HWND d) {
        Type(d, IDC_CS_COUNT, "1");
        Type(d, IDC_CS_GRAPHIC, std::to_string(kShotGraphic));
        Type(d, IDC_CS_SPEED, std::to_string(kShotSpeed));
        Type(d, IDC_CS_POWER, "1");
        // The shot takes the enemy's side.
        if (SendMessageA(GetDlgItem(d, IDC_CS_SAME_FORCE), BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageA(GetDlgItem(d, IDC_CS_SAME_FORCE), BM_CLICK, 0, 0);
    }));
    ASSERT_NO_FATAL_FAILURE(AddCommand(page, kCmdWaitKind, "ウエイト", [](HWND d) {
        Type(d, IDC_CMD_TIME, std::to_string(kShotWait));
    }));
    // Flow 2: always, a turn toward the hero and a step forward.
    ASSERT_NO_FATAL_FAILURE(AddFlow(page));
    ASSERT_NO_FATAL_FAILURE(AddCommand(page, kCmdFaceKind, "向き変更", [](HWND d) {
        ASSERT_TRUE(Choose(d, IDC_FACING_MODE, kFaceTarget));
    }));
    ASSERT_NO_FATAL_FAILURE(AddCommand(page, kCmdLineKind, "直線移動", [](HWND d) {
        Type(d, IDC_MV_SPEED, std::to_string(kWalkSpeed));
    }));

    Press(sheet, IDOK);
    ASSERT_TRUE(Gone(sheet)) << ShownWindows(ed.Pid()) << FileText("Report_Editor.txt");
    // ファイル > コモンパレットの保存.
    Command(stage, IDM_SAVE_COMMON);
}

// 2. The database window's sound page: a new record naming a WAVE of the project; OK writes
// the database.
void KitJourneyTest::AddSound(HWND stage) {
    Command(stage, IDM_DATABASE);
    HWND sheet = ed.Dialog("データベース");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(ShowTab(sheet, 8));
    HWND page = CurrentPage(sheet);
    HWND list = GetDlgItem(page, IDC_DB_SOUND_LIST);
    ASSERT_TRUE(list);
    sounds = Lines(list);
    Press(page, IDC_DB_NEW);
    ASSERT_TRUE(WaitFor([&] { return Lines(list) == sounds + 1; }, 10000));
    Type(page, IDC_DB_NAME, kSoundName);
    Type(page, IDC_DB_PATH, kSoundPath);
    Press(sheet, IDOK);
    ASSERT_TRUE(Gone(sheet));
}

// 3. The system settings' first page: the game title; OK writes the system data.
void KitJourneyTest::ChangeTitle(HWND stage) {
    Command(stage, IDM_SYSTEM);
    HWND sheet = ed.Dialog("システムの設定");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(ShowTab(sheet, 0));
    HWND page = CurrentPage(sheet);
    ASSERT_TRUE(WaitFor([&] { return !TextOf(GetDlgItem(page, kSysTitle)).empty(); }, 10000));
    Type(page, kSysTitle, kTitle);
    Press(sheet, IDOK);
    ASSERT_TRUE(Gone(sheet));
}

// A new stage from the template: the stage window is made again around it, with the palette
// windows.
void KitJourneyTest::NewStage(HWND& stage) {
    Command(stage, IDM_NEW);
    // The stage window may ask about the stage it shows (the template's, untouched): no.
    HWND dlg = nullptr, ask = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        if ((ask = FindProcessWindow(ed.Pid(), "#32770", "保存確認")) != nullptr) Press(ask, IDNO);
        return (dlg = ed.Dialog("ステージの新規作成", 0)) != nullptr;
    }));
    ASSERT_TRUE(WaitFor([&] { return !TextOf(GetDlgItem(dlg, IDC_NS_TEMPLATE)).empty(); }, 10000));
    Press(dlg, IDC_DLG_OK);
    ASSERT_TRUE(Gone(dlg));
    ASSERT_TRUE(WaitFor([&] { return ed.Palette("[コモン]ブロックパレット") != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return (stage = ed.Stage()) != nullptr; }));
}

// 4. On the new stage: a stone floor, the hero, the enemy and the goal clicked onto it, saved
// under a name.
void KitJourneyTest::MakeStage(HWND stage) {
    ASSERT_NO_FATAL_FAILURE(PlaceStage(ed, stage, {kGroundRow, kGoalCol + 1, kStone, kHero, kHeroCol, kEnemy, kEnemyCol,
                                                  kGoal, kGoalCol}));
    ASSERT_TRUE(SaveStageAs(ed, stage, "kit", kStageFile));
}

// 5. The world-map editor: the event palette's first template clicked onto the cell beside
// the start; its dialog names the new stage. ファイル > 上書き保存.
void KitJourneyTest::AddWorldEvent(HWND stage) {
    Command(stage, IDM_WORLDMAP);
    HWND map = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (map = ed.Palette("ワールドマップ")) != nullptr; }));
    // Large enough to show the start.
    SetWindowPos(map, nullptr, 0, 0, 900, 700, SWP_NOZORDER);
    Command(map, IDM_WM_TB_EVENTS);
    ASSERT_TRUE(WaitFor([&] { return ed.Palette("イベントパレット") != nullptr; }));
    ASSERT_TRUE(Bring(map));
    HWND status = FindWindowExA(map, nullptr, STATUSCLASSNAMEA, nullptr);
    ASSERT_TRUE(status);
    RECT v;
    ASSERT_TRUE(WaitFor([&] {
        GetWindowRect(GetDlgItem(map, IDC_WM_VIEW), &v);
        return v.bottom - v.top > (kEventY + 1) * kCell && v.right - v.left > (kEventX + 1) * kCell;
    }));
    SetCursorPos(v.left + kEventX * kCell + kCell / 2, v.top + kEventY * kCell + kCell / 2);
    char want[32];
    snprintf(want, sizeof want, "座標 (%d,%d)", kEventX, kEventY);
    ASSERT_TRUE(WaitFor([&] { return TextOf(status) == want; }, 10000)) << TextOf(status);
    LeftClick();
    HWND dlg = ed.Dialog("イベント");
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(WaitFor([&] { return TextOf(GetDlgItem(dlg, IDC_WE_NUMBER)) == std::to_string(kWorldNo); }, 10000))
        << TextOf(GetDlgItem(dlg, IDC_WE_NUMBER));
    Type(dlg, IDC_WE_NAME, "キット");
    Type(dlg, IDC_WE_WORLD_NAME, "キットの森");
    Type(dlg, IDC_WE_STAGE, kStageFile);
    Press(dlg, 1000);
    ASSERT_TRUE(Gone(dlg));
    Command(map, IDM_WM_SAVE);
    // Saved: the window is clean again (nothing asks on close).
    Command(map, IDM_WM_EXIT);
    ASSERT_TRUE(WaitFor([&] { return ed.Palette("ワールドマップ") == nullptr; }));
    EXPECT_FALSE(FindProcessWindow(ed.Pid(), "#32770", "保存確認"));
}

bool KitJourneyTest::PlayAnswering(cGame& game, bool& saved, const std::function<bool()>& done) {
    DWORD pid = 0;
    GetWindowThreadProcessId(game.wnd, &pid);
    // The game's dialogs: the ranking name (an edit and OK, no caption) and the replay's file.
    auto dialog = [&](const std::function<bool(HWND)>& is) {
        return FindVisibleWindow([&](HWND w, DWORD p, const char* c) { return p == pid && !strcmp(c, "#32770") && is(w); });
    };
    return game.PlayUntil([&] {
        auto settled = [](HWND w) { return DialogSettled(w, 1000); };
        if (HWND d = dialog([&](HWND w) { return GetDlgItem(w, 1003) && !GetDlgItem(w, IDOK) && settled(w); })) {
            Type(d, 1003, "KIT");
            Press(d, 1000);
            WaitFor([&] { return !IsWindow(d) || !IsWindowVisible(d); }, 10000);
        }
        if (HWND d = dialog([&](HWND w) { return Caption(w) == "保存先のファイル選択" && FileDialogReady(w); })) {
            Press(d, IDOK);
            saved = true;
            WaitFor([&] { return !IsWindow(d) || !IsWindowVisible(d); }, 10000);
        }
        return done();
    });
}

// 7, 8. The whole game from the editor (F7): the script plays from the title to the new
// stage's clear and saves the replay through the game's dialog (a test play keeps no ranking).
void KitJourneyTest::TestPlayTheGame(HWND stage) {
    ASSERT_TRUE(Bring(stage));
    Key(VK_F7);
    cGame game;
    ASSERT_TRUE(game.Find(ed.Pid())) << FileText("Report_Editor.txt");
    bool saved = false;
    ASSERT_TRUE(PlayAnswering(game, saved, [&] { return saved && FileExists(kReplayFile); }))
        << FileText("Report_Game.txt");
    ASSERT_FALSE(game.Ended()) << FileText("Report_Game.txt");
    PostMessageA(game.wnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_TRUE(LogHas("Report_Game.txt", "入力スクリプト : " + script));
}

// The game started on its own (not a test play) plays the same script and registers the
// ranking at the clear under the name typed into its dialog.
void KitJourneyTest::RankInTheGameItself() {
    cStartedProcess started;
    ASSERT_TRUE(started.Start(dir + "\\game.exe"));
    cGame game;
    ASSERT_TRUE(game.Find(ed.Pid())) << FileText("Report_Game.txt");
    bool saved = false;
    ASSERT_TRUE(PlayAnswering(game, saved, [&] { return FileExists(kRankFile); })) << FileText("Report_Game.txt");
    EXPECT_FALSE(FileBytes(kRankFile).empty());
    PostMessageA(game.wnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.ExitCode(), 0);
}

// The runner plays the same script from the title: the new stage's play to its clear shows the
// enemy as its flow says; the replay the game saved plays back to the same frames.
void KitJourneyTest::CheckTheEnemyAndTheReplay() {
    const std::string sim = BuiltProgram("tools\\stage_sim\\stage_sim.exe");
    const std::string frames = " --frames " + std::to_string(kScriptEnd + 120);
    // The runner registers its own ranking.
    std::error_code gone;
    std::filesystem::remove(kRankFile, gone);
    ASSERT_EQ(RunProgram(sim, "--project . --title --input \"" + script + "\"" + frames + " --trace title.txt"), 0);
    // The ranking registered at the clear.
    EXPECT_TRUE(FileExists(kRankFile));
    const std::vector<std::string> played = PlayToClear("title.txt", true);
    ASSERT_GT(played.size(), 30u) << FileText("title.txt");
    // Each line: hero x y vx vy HP, lives, score, time, then id x y HP dead of each character.
    struct AT { double hx, ex; int hp; };
    std::vector<AT> at;
    for (const std::string& l : played) {
        const std::vector<std::string> f = Fields(l);
        ASSERT_GE(f.size(), 13u) << l;  // the enemy is on the stage
        at.push_back({std::stod(f[0]), std::stod(f[9]), std::stoi(f[4])});
    }
    // The enemy walks toward the hero (to the left) from the start of play.
    EXPECT_LT(at[20].ex, at[0].ex);
    // The hero is hit (by the shot) only once it came within the distance.
    const double within = kShootWithin * 16 + kCell;
    size_t reached = at.size(), hit = at.size();
    for (size_t i = 0; i < at.size(); i++) {
        if (reached == at.size() && at[i].ex - at[i].hx <= within) reached = i;
        if (hit == at.size() && at[i].hp < at[0].hp) hit = i;
    }
    ASSERT_LT(hit, at.size()) << "the hero was never hit";
    EXPECT_LE(reached, hit);
    EXPECT_GT(hit, 20u);

    ASSERT_EQ(RunProgram(sim, std::string("--project . --replay ") + kReplayFile + frames + " --trace replay.txt"), 0);
    EXPECT_EQ(PlayToClear("replay.txt", false), played);
}

// 9. What the first start wrote, read back with the data model.
void KitJourneyTest::CheckOnDisk() {
    cEdCommonPalette common;
    ASSERT_TRUE(common.Load("data\\CommonPalette.cplt4"));
    ExpectEnemy(common);

    cEdDatabase db;
    ASSERT_EQ(db.LoadAllForGame(), 1);
    ASSERT_EQ(db.m_vSound.size(), (size_t)sounds + 1);
    EXPECT_EQ(std::string(db.m_vSound.back().m_strName.Str()), kSoundName);
    EXPECT_EQ(std::string(db.m_vSound.back().m_strPath.Str()), kSoundPath);

    cEdSystem sys;
    ASSERT_EQ(sys.Load("data\\System.dat"), 1);
    EXPECT_EQ(std::string(sys.m_strTitle.Str()), kTitle);

    cEdWorldMap map;
    ASSERT_EQ(map.Load("data\\WorldMap.dat"), 1);
    const cEdWorldEvent* e = map.FindEventAt(kEventX, kEventY);
    ASSERT_TRUE(e);
    ASSERT_FALSE(e->m_vPage.empty());
    EXPECT_EQ(std::string(e->m_vPage[0].m_szStageFile.Str()), kStageFile);
    EXPECT_EQ(e->m_vPage[0].m_nWorldNo, kWorldNo);

    const PALETTE_LISTS old = g_CommonPaletteLists;
    g_CommonPaletteLists = {&common.m_vBlock, &common.m_vChara, &common.m_vItem};
    {
        cEdStage s;
        cLiveStageScope live(&s);
        EXPECT_TRUE(s.Load(kStageFile));
        int col = -1, row = -1;
        EXPECT_TRUE(s.FindHero(col, row));
        EXPECT_EQ(col, kHeroCol);
        EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(kEnemyCol, kGroundRow - 1)).m_nGraphic, kEnemyGraphic);
        EXPECT_EQ(std::string(s.m_vChara.CheckedAt(s.CellIndex(kEnemyCol, kGroundRow - 1)).m_szName.Str()), kEnemyName);
        EXPECT_EQ(s.m_vItem.CheckedAt(s.CellIndex(kGoalCol, kGroundRow - 1)).m_nGraphic,
                  common.m_vItem.CheckedAt(kGoal).m_nGraphic);
    }
    g_CommonPaletteLists = old;
}

}  // namespace

TEST_F(KitJourneyTest, EnemySoundTitleStageWorldEventSavedPlayedRankedReplayedAndFoundAgain) {
    ASSERT_TRUE(ed.Start(dir + "\\editor.exe"));
    HWND ask = ed.Dialog("デフォルトデータ作成の確認");
    ASSERT_TRUE(ask != nullptr);
    Press(ask, IDYES);
    HWND stage = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (stage = ed.Stage()) != nullptr || ed.Ended(); }) && stage)
        << FileText("Report_Editor.txt");
    ASSERT_NO_FATAL_FAILURE(AddSound(stage));
    ASSERT_NO_FATAL_FAILURE(ChangeTitle(stage));
    ASSERT_NO_FATAL_FAILURE(NewStage(stage));
    ASSERT_NO_FATAL_FAILURE(MakeEnemy(stage));
    {
        cEdCommonPalette common;
        ASSERT_TRUE(WaitFor([&] { return common.Load("data\\CommonPalette.cplt4") && common.m_vChara.size() > (size_t)kEnemy; }));
        ExpectEnemy(common);
    }
    ASSERT_NO_FATAL_FAILURE(MakeStage(stage));
    ASSERT_NO_FATAL_FAILURE(AddWorldEvent(stage));
    ASSERT_NO_FATAL_FAILURE(TestPlayTheGame(stage));
    ASSERT_NO_FATAL_FAILURE(RankInTheGameItself());
    ASSERT_NO_FATAL_FAILURE(CheckTheEnemyAndTheReplay());

    // Everything is saved: the stage window closes without a question.
    EXPECT_TRUE(CloseWithoutQuestion(ed, stage));
    EXPECT_FALSE(EndNoticeMissed()) << FileText("Report_Editor.txt");

    // The second start opens the new stage again; every change is on disk.
    cEditor second;
    ASSERT_TRUE(second.Start(dir + "\\editor.exe"));
    HWND reopened = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        reopened = second.Stage();
        return (reopened && Caption(reopened) == std::string("Brenvale4  .\\") + kStageFile) || second.Ended();
    })) << FileText("Report_Editor.txt");
    if (reopened) PostMessageA(reopened, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.ExitCode(), 0);
    CheckOnDisk();
}
