// Where a clear leads (the next part of a series, the world map, the challenge list, the title)
// and the registration of its results.
#include "data/file_name.h"
#include "data/system.h"
#include "data/world_map.h"
#include "game/objects/hero.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/option.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/replay.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/scripted_input.h"
#include "game/stage/stage_scene.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

class NextSceneTest : public StageLoadTest {
protected:
    void SetUp() override {
        StageLoadTest::SetUp();
        Fresh();
    }
    // A story play of part 1 of the series cave, its world-map event and two recordings.
    void Fresh() {
        g_Play.Reset();
        g_Play.SetStageFile("data\\stg4\\cave-1.stg4");
        g_Play.m_nPart = 1;
        g_Play.m_vEntryClear.assign(4, 0);
        g_SceneMgr.m_nPlayMode = 1;
        g_SceneMgr.m_bRanking = 0;
        g_WorldMap.m_vEvent.resize(1);
        g_WorldMap.m_vEvent[0].m_vPage.resize(2);
        g_Play.m_nMapPage = 1;
        g_Play.m_nMapEvent = 0;
        g_Replay.m_vDir.push_back(5);
        g_Replay2.m_vDir.push_back(5);
        g_bStartFile = 0;
        Player.clear();
    }
    void TearDown() override {
        g_Replay.Clear();
        g_Replay2.Clear();
        g_WorldMap.m_vEvent.clear();
        g_Play.Reset();
        StageLoadTest::TearDown();
    }
    cScStage m_Stage;
};

TEST_F(NextSceneTest, SeriesGoesOnToTheNewestNextPart) {
    ASSERT_TRUE(g_Play.m_bSeries);
    WriteStage("data\\stg4\\cave-2.stg4_000", "old");
    WriteStage("data\\stg4\\cave-2.stg4_001", "second");
    m_Stage.m_nNextStage = 2;
    std::string path;
    EXPECT_EQ(m_Stage.MakeNextStagePath(path, 2), 1);
    EXPECT_EQ(path, "data\\stg4\\cave-2.stg4_001");
    EXPECT_EQ(m_Stage.IsLastStage(2), 0);
    EXPECT_EQ(m_Stage.IsLastStage(3), 1);

    EXPECT_EQ(m_Stage.NextSceneAfterClear(), SCENE_STAGE);
    EXPECT_EQ(g_Play.m_nPart, 2);
    EXPECT_EQ(g_StageData.m_strName, "second");
    EXPECT_TRUE(g_Replay.m_vDir.empty());
    EXPECT_TRUE(g_Replay2.m_vDir.empty());
    EXPECT_EQ(g_Play.m_vEntryClear[1], 0);
}

// Without the next part (or without a request) the series ends where the play mode says. A clear
// of the map entry records the score; the game clear of a first round starts a second, the one
// that returns to the title puts its cursor on the entry of the play.
TEST_F(NextSceneTest, EndOfASeries) {
    struct Case {
        int line, mode, gameClear, nextStage, startFile;
        int expectScene, expectPart, expectCleared, expectScore, expectRound, expectTitleCursor;
    };
    const Case cases[] = {
        {__LINE__, 1, 0, 2, 0, SCENE_WORLDMAP, 1, 1, 70, 0, 0},  // no cave-2: the map entry is cleared
        {__LINE__, 0, 0, 0, 0, SCENE_WORLDMAP, 1, 1, 70, 0, 0},
        {__LINE__, 1, 2, 2, 0, SCENE_TITLE, 2, 1, 70, 0, 1},     // back to the title keeps the requested part
        {__LINE__, 1, 1, 0, 0, SCENE_WORLDMAP, 1, 0, 70, 1, 0},  // a second round starts the map afresh
        {__LINE__, 3, 0, 2, 0, SCENE_TITLE, 1, 0, 0, 0, 0},      // free play of a series with no next part
        {__LINE__, 3, 0, 0, 1, SCENE_STAGE, 1, 0, 0, 0, 0},      // a start file is played again
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, std::to_string(c.mode) + " " + std::to_string(c.gameClear));
        Fresh();
        g_Play.m_nStage = 1;
        g_Play.m_nTotalScore = 70;
        g_SceneMgr.m_nPlayMode = c.mode;
        g_WorldMap.m_vEvent[0].m_vPage[1].m_nGameClear = c.gameClear;
        g_bStartFile = c.startFile;
        m_Stage.m_nNextStage = c.nextStage;
        g_Cursor.Reset();
        EXPECT_EQ(m_Stage.NextSceneAfterClear(), c.expectScene);
        EXPECT_EQ(g_Play.m_nPart, c.expectPart);
        EXPECT_EQ(g_Play.m_vEntryClear[1], c.expectCleared);
        EXPECT_EQ(g_Play.GetStageScore(g_Play.m_szStageFile.c_str()), c.expectScore);
        EXPECT_EQ(g_Play.m_nRound, c.expectRound);
        ASSERT_EQ(g_Cursor.m_vStack.size(), 1u);
        EXPECT_EQ(g_Cursor.m_vStack[0].nY, c.expectTitleCursor);
    }
}

TEST_F(NextSceneTest, ChallengeRecordsItsBestAndOpensTheNextWorld) {
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\challenge");
    g_System.m_nWorldCount = 3;
    g_SceneMgr.m_nPlayMode = 2;
    g_Play.m_vChallenge.resize(3);
    g_Play.m_vChallenge[2].m_nScore = 300;
    g_Play.m_nBestTotal = 1000;
    g_Play.m_nChallengeOpen = 3;
    g_Play.m_nStage = 3;
    g_Play.m_nTotalScore = 500;
    EXPECT_EQ(m_Stage.NextSceneAfterClear(), SCENE_CHALLENGE);
    EXPECT_EQ(g_Play.m_vChallenge[2].m_bClear, 1);
    EXPECT_EQ(g_Play.m_vChallenge[2].m_nScore, 500);
    EXPECT_EQ(g_Play.m_nBestTotal, 1200);
    EXPECT_EQ(g_Play.m_nChallengeOpen, 3);
    EXPECT_TRUE(PlatFileExists(g_FileName[FN_CHALLENGE_SAVE].c_str()));

    // A lower score keeps the best; an earlier world opens the one after it.
    g_Play.m_nStage = 1;
    g_Play.m_nChallengeOpen = 1;
    g_Play.m_vChallenge[0].m_nScore = 900;
    EXPECT_EQ(m_Stage.NextSceneAfterClear(), SCENE_CHALLENGE);
    EXPECT_EQ(g_Play.m_vChallenge[0].m_nScore, 900);
    EXPECT_EQ(g_Play.m_nBestTotal, 1200);
    EXPECT_EQ(g_Play.m_nChallengeOpen, 2);
}

TEST_F(NextSceneTest, ReplayPlaybackStartsOver) {
    g_SceneMgr.m_nPlayMode = 4;
    g_Play.m_nTotalScoreAtStart = 10;
    g_Play.m_nTotalScore = 40;
    EXPECT_EQ(m_Stage.NextSceneAfterClear(), SCENE_STAGE);
    EXPECT_EQ(g_Play.m_nTotalScore, 10);
}

TEST_F(NextSceneTest, ClearStoresTheHeroInTheStock) {
    g_StageData.m_bStockSave = 1;
    Player.resize(1);
    Player[0].m_nHp = 33;
    m_Stage.m_nTimeLeft = 77;
    g_Play.m_vStock.resize(1);
    m_Stage.NextSceneAfterClear();
    EXPECT_EQ(g_Play.m_bStock, 1);
    g_StageData.m_bStockSave = 0;
}

// The name comes from the options in the fixed-name modes; a clear registers once.
TEST_F(NextSceneTest, RegistersOncePerClear) {
    // The ranking window that follows a registration closes on the decide button.
    cScriptedInput keys;
    keys.SetKey(vk::Z, true);
    cInputSource* oldKeys = SetInputSource(&keys);
    g_bActive = 1;
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\story");
    g_SceneMgr.m_bRanking = 1;
    g_SceneMgr.m_nPlayKind = 0;
    g_Option.m_nRankingMode = 1;
    g_Option.m_strName = "ABC";
    g_RankFile.Reset();
    m_Stage.m_bRankPlaced = 1;
    m_Stage.m_vRankPlace = {0, -1, -1, -1, -1};
    m_Stage.m_vRankValue = {1234, 0, 0, 0, 0};
    m_Stage.RegisterRanking();
    m_Stage.RegisterRanking();
    EXPECT_EQ(m_Stage.m_bRankDone, 1);
    EXPECT_EQ(m_Stage.m_strRankName, "ABC");
    const cRankTable& t = g_RankFile.Table(0);
    EXPECT_EQ(t.m_vEntry[0].m_nValue, 1234);
    EXPECT_EQ(t.m_vEntry[1].m_bUsed, 0);
    std::string path;
    ASSERT_EQ(MakeRankingPath(path, 0, g_Play.m_szStageFile.c_str()), 1);
    EXPECT_TRUE(PlatFileExists(path.c_str()));

    // Not placed, or rankings off for the play: nothing.
    m_Stage.m_bRankDone = 0;
    m_Stage.m_bRankPlaced = 0;
    m_Stage.RegisterRanking();
    EXPECT_EQ(m_Stage.m_bRankDone, 0);
    g_RankFile.Reset();
    g_Option.m_nRankingMode = 0;
    g_bActive = 0;
    SetInputSource(oldKeys);
}

}  // namespace
