// The editor's journey as a user takes it, in a fresh copy of the starter project with the two
// programs beside it: the default data, a new stage from the template, the hero, blocks, an
// enemy and the goal chosen in the palette windows and clicked onto the stage, a save under a
// name, a test play that the game plays to the clear by script, the close and a second start.
// Only menu commands, real mouse and keyboard input and dialog buttons drive the editor.
#include "data/common_palette.h"
#include "data/palette_lists.h"
#include "data/stage.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "tests/editor/shell/win32/journey_support.h"
#include "tests/support/test_support.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The starter's common palette: block entry n shows block chip n; characters and items.
constexpr int kStone = 6, kGrass = 1, kHero = 1, kSlime = 2, kGoal = 10;
// The stage: the template's ground row, stone from its left end, the hero, the goal a few
// cells to the right, a slime at the screen's right edge, far from the hero's way.
constexpr int kFloorRow = 12, kFloorEnd = 12, kHeroCol = 3, kTemplateHeroCol = 2, kGoalCol = 10, kSlimeCol = 19;
// The script: right held for a while (the goal is reached well before), the pause menu at the
// clear (the stage's clear phase waits for a key).
constexpr int kWalkFrames = 100, kPauseFrame = 150, kPhaseClear = 4;

// The saved stage holds what was placed, each a copy of its common palette entry.
void ExpectPlaced(const char* file) {
    cEdCommonPalette common;
    ASSERT_TRUE(common.Load("data\\CommonPalette.cplt4"));
    const PALETTE_LISTS old = g_CommonPaletteLists;
    g_CommonPaletteLists = {&common.m_vBlock, &common.m_vChara, &common.m_vItem};
    {
        cEdStage s;
        cLiveStageScope live(&s);
        EXPECT_TRUE(s.Load(file));
        for (int c = 0; c <= kFloorEnd + 1; c++)
            EXPECT_EQ(s.m_vBlock.CheckedAt(s.CellIndex(c, kFloorRow)).m_nGraphic, c <= kFloorEnd ? kStone : kGrass) << c;
        int col = -1, row = -1;
        EXPECT_TRUE(s.FindHero(col, row));
        EXPECT_EQ(col, kHeroCol);
        EXPECT_EQ(row, kFloorRow - 1);
        EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(kTemplateHeroCol, kFloorRow - 1)).m_nGraphic, 0);
        EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(kSlimeCol, kFloorRow - 1)).m_nGraphic,
                  common.m_vChara.CheckedAt(kSlime).m_nGraphic);
        EXPECT_EQ(s.m_vItem.CheckedAt(s.CellIndex(kGoalCol, kFloorRow - 1)).m_nGraphic,
                  common.m_vItem.CheckedAt(kGoal).m_nGraphic);
    }
    g_CommonPaletteLists = old;
}

class EditorJourneyTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ASSERT_TRUE(PutStarterProject());
        dir = m_pDir->Path();
        // The player's keys: right to the goal; at the clear, the pause menu's first line (end).
        script = dir + "\\journey.txt";
        char text[256];
        snprintf(text, sizeof text, "0-%d right\r\n%d space\r\n%d up\r\n%d z\r\n", kWalkFrames, kPauseFrame,
                 kPauseFrame + 20, kPauseFrame + 40);
        PutFile("journey.txt", std::vector<uint8_t>(text, text + strlen(text)));
        // The game started by the editor inherits it.
        SetEnvironmentVariableA("B4_INPUT_SCRIPT", script.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("B4_INPUT_SCRIPT", nullptr);
        ScratchTest::TearDown();
    }
    std::string EditorExe() const { return dir + "\\editor.exe"; }

    // The frame at which the runner, playing the saved stage as a test play with the script,
    // reaches the clear (-1: never).
    int ClearFrame(const char* stageFile) {
        const std::string sim = BuiltProgram("tools\\stage_sim\\stage_sim.exe");
        const std::string args = std::string("--project . --stage ") + stageFile + " --input \"" + script +
                                 "\" --frames " + std::to_string(kPauseFrame + 60) + " --play test --trace trace.txt";
        if (RunProgram(sim, args) != 0) return -1;
        for (const std::string& line : FileLines("trace.txt")) {
            int frame = 0, phase = 0;
            if (sscanf(line.c_str(), "%d %d", &frame, &phase) == 2 && phase == kPhaseClear) return frame;
        }
        return -1;
    }

    std::string dir, script;
};

}  // namespace

TEST_F(EditorJourneyTest, NewStagePlacedSavedTestPlayedToTheClearAndFoundAgain) {
    cEditor ed;
    ASSERT_TRUE(ed.Start(EditorExe()));
    // First start: the project's data is made from its template.
    HWND ask = ed.Dialog("デフォルトデータ作成の確認");
    ASSERT_TRUE(ask != nullptr);
    Press(ask, IDYES);
    HWND stage = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (stage = ed.Stage()) != nullptr || ed.Ended(); }) && stage)
        << FileText("Report_Editor.txt");

    // ファイル > 新規作成: the template is the project's default stage.
    Command(stage, IDM_NEW);
    HWND dlg = ed.Dialog("ステージの新規作成");
    ASSERT_TRUE(dlg != nullptr);
    // The dialog can be found before its controls are filled.
    EXPECT_TRUE(WaitFor([&] { return TextOf(GetDlgItem(dlg, IDC_NS_TEMPLATE)) == "data\\stg4\\Default.stg4_***"; }, 10000))
        << TextOf(GetDlgItem(dlg, IDC_NS_TEMPLATE));
    Press(dlg, IDC_DLG_OK);
    // The stage window is made again around the new stage, with the block layer's palettes.
    ASSERT_TRUE(WaitFor([&] { return ed.Palette("[コモン]ブロックパレット") != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return (stage = ed.Stage()) != nullptr; }));

    // A floor of stone blocks drawn with the pen along the ground row; the hero, an enemy out of
    // the hero's way and the goal from the palettes; saved under a name.
    ASSERT_NO_FATAL_FAILURE(PlaceStage(ed, stage, {kFloorRow, kFloorEnd, kStone, kHero, kHeroCol, kSlime, kSlimeCol,
                                                  kGoal, kGoalCol}));
    const std::string caption = "Brenvale4  .\\data\\stg4\\journey.stg4_646";
    ASSERT_TRUE(SaveStageAs(ed, stage, "journey", "data\\stg4\\journey.stg4_646"));
    const char* file = "data\\stg4\\journey.stg4_646";
    const std::vector<uint8_t> saved = FileBytes(file);
    ASSERT_FALSE(saved.empty());
    ExpectPlaced(file);

    // The script plays the stage as saved to the clear before it pauses and ends the play.
    const int clearFrame = ClearFrame(file);
    ASSERT_GE(clearFrame, 0);
    EXPECT_LT(clearFrame, kPauseFrame);

    // テストプレイ > ステージのテストプレイ: the game plays the stage by the script and ends
    // itself from its pause menu; the editor hears of the end.
    Command(stage, IDM_TESTPLAY);
    cGame game;
    ASSERT_TRUE(game.Find(ed.Pid())) << FileText("Report_Editor.txt");
    ASSERT_TRUE(game.PlayToItsEnd()) << FileText("Report_Game.txt");
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_TRUE(LogHas("Report_Game.txt", "入力スクリプト : " + script));
    EXPECT_EQ(FileBytes(file), saved);

    // Ready for the next test play at once: F5 starts the game again; this one is closed.
    ASSERT_TRUE(Bring(stage));
    Key(VK_F5);
    cGame again;
    ASSERT_TRUE(again.Find(ed.Pid())) << FileText("Report_Editor.txt");
    PostMessageA(again.wnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(again.ExitCode(), 0);

    // Closing the stage window ends the editor without a question: everything is saved.
    EXPECT_TRUE(CloseWithoutQuestion(ed, stage));
    // Both test plays ended by the game's notice, not by the editor's watch over its process.
    EXPECT_FALSE(EndNoticeMissed()) << FileText("Report_Editor.txt");

    // The second start opens the stage again: its name in the caption, its file as saved.
    cEditor second;
    ASSERT_TRUE(second.Start(EditorExe()));
    HWND reopened = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        reopened = second.Stage();
        return (reopened && Caption(reopened) == caption) || second.Ended();
    })) << (reopened ? Caption(reopened) : std::string("no stage window")) << FileText("Report_Editor.txt");
    EXPECT_EQ(FileBytes(file), saved);
    if (reopened) PostMessageA(reopened, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(FileBytes(file), saved);
}
