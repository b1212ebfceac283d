// The menu scenes driven by scripted keys on the starter project: a story from the title
// through the world map into its first stage, played to its clear, saved from the map menu and
// continued from the title; the challenge list; the options written and read back; the auto-save switch.
#include "game/shell/challenge_scene.h"
#include "game/shell/map_menu_scene.h"
#include "game/shell/option_scene.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_scene.h"
#include "game/stage/stage_scene.h"
#include "tests/game/shell/native/scene_fixture.h"

#include <algorithm>

namespace {

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// A script of the starter's play-through, its frames counted from the first frame of play.
std::vector<INPUTHOLD> PlayScript(const char* name) {
    const std::vector<uint8_t> bytes = FileBytes(SourcePath((std::string("tests/tools/stage_sim/play/") + name).c_str()).c_str());
    std::vector<INPUTHOLD> holds;
    std::string why;
    EXPECT_TRUE(ParseInputScript(std::string(bytes.begin(), bytes.end()), holds, why)) << name << ": " << why;
    EXPECT_FALSE(holds.empty()) << name;
    return holds;
}

class ScenesTest : public SceneTest {
protected:
    void Down(int rows) { Tap(vk::Down, rows); }
    // From the title's first frame of the menu: chooses the item (every item is shown).
    void ChooseTitleItem(int item) {
        ASSERT_TRUE(Reach(SCENE_TITLE, 1));
        const int row = Cur().nY;
        if (item > row) Down(item - row);
        else Tap(vk::Up, row - item);
        Tap(vk::Z);
    }
};

TEST_F(ScenesTest, StoryFromTheTitleThroughTheFirstStageSavedAndContinued) {
    ChooseTitleItem(kTitleNewStory);
    ASSERT_TRUE(Reach(SCENE_WORLDMAP, 1));
    EXPECT_EQ(m_Host.music.front(), kBgmTitle);
    EXPECT_TRUE(Has(m_Host.music, kBgmStory));
    EXPECT_EQ(g_SceneMgr.m_nPlayKind, kPlayStory);
    EXPECT_EQ(Cur().nX, g_WorldMap.m_nStartX);
    EXPECT_EQ(Cur().nY, g_WorldMap.m_nStartY);
    EXPECT_EQ(g_Play.m_nLivesAtStart, g_System.m_vLives[kPlayStory]);
    EXPECT_EQ(g_Play.m_nLives, g_System.m_vLives[kPlayStory] - 1);

    // Along the road to the first world, which stops the character and asks at once.
    Tap(vk::Right, 3);
    ASSERT_TRUE(Reach(SCENE_WORLDMAP, 2));
    EXPECT_EQ(Cur().nY, 1);  // "やっぱりやめる" preselected
    Tap(vk::Z);              // declined: back on the cell before it
    ASSERT_EQ(Current()->m_nPhase, 1);
    EXPECT_EQ(Cur().nX, 5);
    Tap(vk::Right);
    ASSERT_TRUE(Reach(SCENE_WORLDMAP, 2));
    Tap(vk::Up);
    Tap(vk::Z);
    ASSERT_TRUE(RunUntil([] { return g_SceneMgr.m_nScene == SCENE_STAGE; }));
    EXPECT_EQ(g_Play.m_nStage, 1);
    EXPECT_EQ(g_Play.m_nPart, 1);
    EXPECT_EQ(g_Play.m_szStageFile, "data\\stg4\\stage1.");
    EXPECT_EQ(g_StageData.m_strPath, "data\\stg4\\stage1.stg4_646");
    ASSERT_NE(g_Play.MapEvent(), nullptr);
    EXPECT_EQ(g_Play.MapEvent()->m_nX, 6);
    ASSERT_NE(g_Play.MapEventPage(), nullptr);
    EXPECT_EQ(g_Play.MapEventPage()->m_nWorldNo, 1);
    EXPECT_EQ(g_Play.m_nMapX, 6);
    EXPECT_EQ(g_Play.m_nMapPrevX, 5);

    // The stage played to its goal by its script (found by play_search); the clear, decided,
    // opens the map on the world, now cleared.
    ASSERT_TRUE(Reach(SCENE_STAGE, PH_PLAY, 300));
    m_Input.AddHolds(PlayScript("stage1.txt"), m_Input.Frame());
    ASSERT_TRUE(Reach(SCENE_STAGE, PH_CLEAR, 3000));
    EXPECT_EQ(g_Play.m_nLives, g_System.m_vLives[kPlayStory] - 1);  // no life lost
    EXPECT_GT(g_Play.m_nScore, 0);
    EXPECT_EQ(g_Play.m_vEntryClear[1], 0);
    for (int i = 0; i < 60; i++) Frame();
    Tap(vk::Z);
    ASSERT_TRUE(Reach(SCENE_WORLDMAP, 1));
    EXPECT_EQ(g_SceneMgr.m_nPrevScene, SCENE_STAGE);
    EXPECT_EQ(g_Play.m_vEntryClear[1], 1);
    EXPECT_EQ(Cur().nX, 6);

    // The map menu: save into slot 2.
    Tap(vk::X);
    ASSERT_TRUE(Reach(SCENE_MAPMENU, 1));
    EXPECT_TRUE(Has(m_Host.sounds, kSeMenu));
    Tap(vk::Z);  // save
    Tap(vk::Down);
    Tap(vk::Z);
    EXPECT_EQ(Cur().nY, 1);  // "やっぱりやめる" preselected
    Tap(vk::Up);
    Tap(vk::Z);
    EXPECT_EQ(g_Play.m_nSlot, 1);
    EXPECT_TRUE(FileExists("user_data\\story\\Story02.dat"));
    EXPECT_TRUE(Has(m_Host.sounds, kSeSave));
    EXPECT_EQ(g_SlotList[1].m_bUsed, 1);

    // Back to the title, confirmed.
    Tap(vk::X);
    Tap(vk::Up);  // the last item: to the title
    Tap(vk::Z);
    Tap(vk::Up);
    Tap(vk::Z);
    ASSERT_TRUE(Reach(SCENE_TITLE, 1));
    EXPECT_EQ(Cur().nY, kTitleNewStory);

    // Continue: the list offers the saved slot only.
    g_Play = cPlayData();
    g_SlotList.assign(kSlotCount, cSlotInfo());
    Down(kTitleContinue);
    Tap(vk::Z);
    ASSERT_TRUE(Reach(SCENE_TITLE, 2));
    m_Host.sounds.clear();
    Tap(vk::Z);  // slot 1 is unused
    EXPECT_EQ(m_Host.sounds, std::vector<int>({kSeError}));
    Tap(vk::Down);
    Tap(vk::Z);
    ASSERT_TRUE(Reach(SCENE_WORLDMAP, 1));
    EXPECT_EQ(Cur().nX, 6);
    EXPECT_EQ(Cur().nY, 11);
    EXPECT_EQ(g_Play.m_vEntryClear[1], 1);
    EXPECT_EQ(g_Play.m_nSlot, 1);
}

// A world that stops the character is entered right after the fade-in, except on the way back
// from the map menu.
TEST_F(ScenesTest, StoppingWorldUnderTheStartEnteredAtOnce) {
    struct Case {
        int prev, scene;
    } cases[] = {{SCENE_TITLE, SCENE_STAGE}, {SCENE_MAPMENU, SCENE_WORLDMAP}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.prev);
        g_SceneMgr.DeleteScenes();
        g_Play = cPlayData();
        g_Play.m_nMapX = 6;
        g_Play.m_nMapY = 11;
        g_SceneMgr.m_nScene = SCENE_WORLDMAP;
        g_SceneMgr.m_nPrevScene = c.prev;
        ASSERT_TRUE(RunUntil([&] {
            cScene* s = Current();
            return g_SceneMgr.m_nScene != SCENE_WORLDMAP || (s && s->m_nPhase == 1);
        }));
        EXPECT_EQ(g_SceneMgr.m_nScene, c.scene);
    }
}

// With auto-save on, the play's slot is written as the map opens after a stage, not after
// the map menu.
TEST_F(ScenesTest, AutoSaveAfterAStage) {
    struct Case {
        int prev;
        bool written;
    } cases[] = {{SCENE_MAPMENU, false}, {SCENE_STAGE, true}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.prev);
        g_SceneMgr.DeleteScenes();
        g_Play = cPlayData();
        g_Play.m_bAutoSave = 1;
        g_Play.m_nSlot = 2;
        g_SceneMgr.m_nScene = SCENE_WORLDMAP;
        g_SceneMgr.m_nPrevScene = c.prev;
        ASSERT_TRUE(Reach(SCENE_WORLDMAP, 1));
        EXPECT_EQ(FileExists("user_data\\story\\Story03.dat"), c.written);
    }
}

TEST_F(ScenesTest, ChallengeListOpensTheStarterWorld) {
    struct Case {
        bool stagePresent;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.stagePresent);
        g_SceneMgr.DeleteScenes();
        g_SceneMgr.m_nScene = SCENE_TITLE;
        g_SceneMgr.m_nPlayMode = 0;
        if (!c.stagePresent) std::filesystem::remove("data/stg4/c01-1.stg4_646");
        ChooseTitleItem(kTitleChallenge);
        ASSERT_TRUE(Reach(SCENE_CHALLENGE, 1));
        auto* s = static_cast<cScChallenge*>(Current());
        EXPECT_EQ(s->m_nWorldCount, 1);
        EXPECT_EQ(g_Play.m_vChallenge.size(), 1u);
        EXPECT_EQ(g_Play.m_szStageFile, "data\\stg4\\c01.");
        m_Host.sounds.clear();
        Tap(vk::Z);
        if (!c.stagePresent) {
            EXPECT_EQ(g_SceneMgr.m_nScene, SCENE_CHALLENGE);
            EXPECT_EQ(Current()->m_nPhase, 1);
            EXPECT_EQ(m_Host.sounds, std::vector<int>({kSeError}));
            ASSERT_FALSE(m_Plat.boxes.empty());
            EXPECT_EQ(m_Plat.boxes.back().text, "ステージファイル data\\stg4\\c01-1.stg4 が読み込めません！");
            continue;
        }
        ASSERT_TRUE(RunUntil([] { return g_SceneMgr.m_nScene == SCENE_STAGE; }));
        EXPECT_EQ(g_StageData.m_strPath, "data\\stg4\\c01-1.stg4_646");
        EXPECT_EQ(g_Play.m_nStage, 1);
        EXPECT_EQ(g_Play.m_bSeries, 1);
        EXPECT_EQ(g_Play.m_nLivesAtStart, g_System.m_vLives[kPlayChallenge]);
        EXPECT_EQ(g_SceneMgr.m_nPlayKind, kPlayChallenge);
    }
}

TEST(ChallengeSceneTest, StagePathHasAtLeastTwoDigits) {
    EXPECT_EQ(ChallengeStagePath(7), "data\\stg4\\c07-1.stg4");
    EXPECT_EQ(ChallengeStagePath(100), "data\\stg4\\c100-1.stg4");
}

// Colour down from 0 wraps to 23, music up from on wraps to off, the volume edit is cancelled,
// the name comes from the dialog; leaving writes the file, which the next start reads.
TEST_F(ScenesTest, OptionsChangedAreSavedAndReadBack) {
    ChooseTitleItem(kTitleOptions);
    ASSERT_TRUE(Reach(SCENE_OPTION, 1));
    Tap(vk::Z);
    Tap(vk::Down);
    Tap(vk::Z);
    EXPECT_EQ(g_Option.m_nPalette, 23);
    Tap(vk::Down);
    Tap(vk::Z);
    Tap(vk::Up);
    Tap(vk::Z);
    EXPECT_EQ(g_Option.m_bBgm, 0);
    Tap(vk::Down);
    Tap(vk::Z);
    Tap(vk::Down);
    EXPECT_EQ(g_Option.m_nVolume, 6);
    Tap(vk::X);
    EXPECT_EQ(g_Option.m_nVolume, 7);
    Tap(vk::Down, 2);
    Tap(vk::Z);
    EXPECT_EQ(m_Host.names, 1);
    Tap(vk::X);
    ASSERT_TRUE(Reach(SCENE_TITLE, 1));

    const auto expect = Bytes().i32(646).i32(4).i32(23).i32(0).i32(7).i32(0).i32(1).str("xyz").v;
    EXPECT_EQ(FileBytes("user_data\\Option.dat"), expect);
    g_Option = cOption();
    ASSERT_EQ(g_Option.Load(g_FileName[FN_OPTION].Str()), 1);
    EXPECT_EQ(g_Option.m_nPalette, 23);
    EXPECT_EQ(g_Option.m_bBgm, 0);
    EXPECT_EQ(g_Option.m_strName, "xyz");

    // Left again without a change: written anyway.
    PlatDeleteFile("user_data\\Option.dat");
    ChooseTitleItem(kTitleOptions);
    ASSERT_TRUE(Reach(SCENE_OPTION, 1));
    Tap(vk::X);
    ASSERT_TRUE(Reach(SCENE_TITLE, 1));
    EXPECT_EQ(FileBytes("user_data\\Option.dat"), expect);
}

// A file that cannot be written is logged and the good one stays.
TEST_F(ScenesTest, OptionsSaveFailureIsReported) {
    std::filesystem::create_directories("user_data/Option.dat");
    EXPECT_EQ(SaveOptions(), 0);
    bool logged = false;
    for (auto& l : ReportLines()) logged |= l.find("user_data\\Option.dat に保存できませんでした") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(std::filesystem::is_directory("user_data/Option.dat"));
}

// Auto-save on writes the play's slot at once, saying it is on; without a slot only the notice
// shows and nothing changes.
TEST_F(ScenesTest, AutoSaveSwitch) {
    struct Case {
        int slot;
        int autoSaveAfter;
        bool written;
    } cases[] = {{-1, 0, false}, {4, 1, true}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.slot);
        g_SceneMgr.DeleteScenes();
        g_Play = cPlayData();
        g_Play.m_nSlot = c.slot;
        g_SceneMgr.m_nScene = SCENE_MAPMENU;
        ASSERT_TRUE(Reach(SCENE_MAPMENU, 1));
        Tap(vk::Down);
        Tap(vk::Z);
        ASSERT_EQ(Current()->m_nPhase, 3);
        EXPECT_EQ(Current()->m_nStep, c.written ? 1 : 2);
        Tap(vk::Up);
        Tap(vk::Z);
        EXPECT_EQ(Current()->m_nPhase, 1);
        EXPECT_EQ(g_Play.m_bAutoSave, c.autoSaveAfter);
        EXPECT_EQ(FileExists("user_data\\story\\Story05.dat"), c.written);
        if (!c.written) continue;
        cPlayData saved;
        ASSERT_EQ(saved.Load("user_data\\story\\Story05.dat"), 1);
        EXPECT_EQ(saved.m_bAutoSave, 1);
        EXPECT_EQ(saved.m_nSlot, 4);
    }
}

// A slot that cannot be written sounds the error where the save would sound: the menu's save
// (the save sound), auto-save switched on (the decide) and the auto-save after a stage (silent).
TEST_F(ScenesTest, FailedSaveSoundsTheError) {
    enum Way { kMenuSave, kSwitchOn, kAfterStage };
    struct Case {
        const char* name;
        Way way;
        bool blocked;
        std::vector<int> sounds;
    } cases[] = {
        {"menu save", kMenuSave, false, {kSeSave}},
        {"menu save, blocked", kMenuSave, true, {kSeError}},
        {"switched on", kSwitchOn, false, {kSeDecide}},
        {"switched on, blocked", kSwitchOn, true, {kSeError}},
        {"after a stage", kAfterStage, false, {}},
        {"after a stage, blocked", kAfterStage, true, {kSeError}},
    };
    const char* slotFile = "user_data/story/Story05.dat";
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        std::filesystem::remove_all(slotFile);
        // A folder where the file goes: neither written nor replaced, even by root.
        if (c.blocked) std::filesystem::create_directories(slotFile);
        g_SceneMgr.DeleteScenes();
        g_Play = cPlayData();
        g_SlotList.assign(kSlotCount, cSlotInfo());
        g_Play.m_nSlot = 4;
        g_Play.m_bAutoSave = c.way == kAfterStage;
        g_SceneMgr.m_nPrevScene = SCENE_STAGE;
        g_SceneMgr.m_nScene = c.way == kAfterStage ? SCENE_WORLDMAP : SCENE_MAPMENU;
        if (c.way == kAfterStage) {
            m_Host.sounds.clear();
            ASSERT_TRUE(Reach(SCENE_WORLDMAP, 1));
        } else {
            ASSERT_TRUE(Reach(SCENE_MAPMENU, 1));
            if (c.way == kSwitchOn) Tap(vk::Down);
            Tap(vk::Z);
            if (c.way == kMenuSave) Tap(vk::Z);  // the play's slot, preselected
            Tap(vk::Up);
            m_Host.sounds.clear();
            Tap(vk::Z);
            EXPECT_EQ(Current()->m_nPhase, c.way == kMenuSave ? 2 : 1);
        }
        EXPECT_EQ(m_Host.sounds, c.sounds);
        EXPECT_EQ(std::filesystem::is_regular_file(slotFile), !c.blocked);
        EXPECT_EQ(g_SlotList[4].m_bUsed, c.blocked ? 0 : 1);
    }
}

// Every title item disabled shows one row, a new story; with three items up from the first row
// selects the third; the row of the item chosen last comes back.
TEST_F(ScenesTest, TitleItems) {
    struct Case {
        std::vector<int> enabled;
        int playMode;
        int key;
        int expectRow;
        int expectCount;
    } cases[] = {
        {{}, 3, 0, 0, 1},
        {{0, 2, 5}, 0, vk::Up, 2, 3},
        {{0, 2, 5}, 5, 0, 2, 3},
        {{0, 1, 2, 3, 4, 5, 6}, 4, 0, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.expectRow);
        for (auto& item : g_System.m_vTitleMenu) item.m_bEnabled = 0;
        for (int i : c.enabled) g_System.m_vTitleMenu[(size_t)i].m_bEnabled = 1;
        g_SceneMgr.DeleteScenes();
        g_SceneMgr.m_nScene = SCENE_TITLE;
        g_SceneMgr.m_nPlayMode = c.playMode;
        ASSERT_TRUE(Reach(SCENE_TITLE, 1));
        if (c.key) Tap(c.key);
        else Frame();
        auto* t = static_cast<cScTitle*>(Current());
        EXPECT_EQ(t->m_nItemCount, c.expectCount);
        EXPECT_EQ(Cur().nY, c.expectRow);
        EXPECT_EQ(Cur().nDrawY, cScTitle::s_nMenuY + 32 * c.expectRow);
    }
    // The single row starts a new story.
    for (auto& item : g_System.m_vTitleMenu) item.m_bEnabled = 0;
    g_SceneMgr.DeleteScenes();
    g_SceneMgr.m_nScene = SCENE_TITLE;
    ASSERT_TRUE(Reach(SCENE_TITLE, 1));
    Tap(vk::Z);
    EXPECT_TRUE(Reach(SCENE_WORLDMAP, 1));
}

// A stage file chosen in the dialog starts the stage; a cancelled dialog leaves the menu.
TEST_F(ScenesTest, StageFileDialog) {
    for (int answer : {0, 1}) {
        SCOPED_ROW(answer);
        g_SceneMgr.DeleteScenes();
        g_SceneMgr.m_nScene = SCENE_TITLE;
        g_SceneMgr.m_nPlayMode = 0;
        m_Host.dialogAnswer = answer;
        ChooseTitleItem(kTitleStageFile);
        EXPECT_EQ(g_SceneMgr.m_nPlayKind, kPlayFree);
        EXPECT_EQ(Current()->m_nPhase, answer ? 3 : 1);
    }
}

}  // namespace
