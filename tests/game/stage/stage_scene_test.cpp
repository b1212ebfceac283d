// The stage scene's own arithmetic: the shot-test sub-steps, the time limit, the play time, the
// loss of a life, the retry entry of the pause menu and the block map of an attempt.
#include "game/graphics/dd_scene.h"
#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/shell/scene_mgr.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

namespace {

TEST(StageSceneTest, ShotTestSubSteps) {
    struct Case {
        int factor, precision;
        std::vector<int> expect;
    };
    const Case cases[] = {
        {3, 2, {1, 1, 0}}, {3, 1, {1, 0, 0}},       {3, 0, {1, 1, 1}}, {2, 5, {1, 1}},
        {4, 3, {1, 1, 1, 0}}, {5, 2, {1, 0, 1, 0, 0}}, {0, 1, {}},        {1, -2, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.factor) + "/" + std::to_string(c.precision));
        EXPECT_EQ(cScStage::CheckShotHitTable(c.factor, c.precision), c.expect);
    }
}

// Once per 60 calls the time moves by the step, within 0 ... 999; 1 when it has run out.
TEST(StageSceneTest, TimeLimitTicksOncePerSecond) {
    struct Case {
        int noLimit, time, step, calls, expectTime, expectLast;
    };
    const Case cases[] = {
        {0, 1, -1, 59, 1, 0}, {0, 1, -1, 60, 0, 1}, {0, 3, -1, 120, 1, 0},
        {0, 999, 1, 60, 999, 0}, {1, 5, -1, 600, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.time) + " " + std::to_string(c.calls));
        cScStage s;
        s.m_bNoTimeLimit = c.noLimit;
        s.m_nTimeLeft = c.time;
        FrameCounter(0, 0);
        int last = -1;
        for (int i = 0; i < c.calls; i++) last = s.TickTimeLimit(c.step);
        EXPECT_EQ(s.m_nTimeLeft, c.expectTime);
        EXPECT_EQ(last, c.expectLast);
    }
}

TEST(StageSceneTest, PlayTimeStopsAtItsLimit) {
    cScStage s;
    for (int i = 0; i < 60; i++) s.CountPlayTime();
    EXPECT_EQ(s.m_nPlayTime, 100);
    s.m_nPlayFrames = 359998;
    s.CountPlayTime();
    EXPECT_EQ(s.m_nPlayTime, 599998);
    s.CountPlayTime();
    EXPECT_EQ(s.m_nPlayTime, 599999);
    s.CountPlayTime();
    EXPECT_EQ(s.m_nPlayFrames, 360000);  // no longer counted
    EXPECT_EQ(s.m_nPlayTime, 599999);
}

TEST(StageSceneTest, UseLife) {
    struct Case {
        int startFile, lives, result, after;
    };
    const Case cases[] = {
        {0, 3, 1, 2}, {0, 1, 1, 0}, {0, 0, 0, 0}, {0, kUnlimitedLives, 1, kUnlimitedLives}, {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.startFile) + " " + std::to_string(c.lives));
        cScStage s;
        cPlayData play;
        play.m_nLives = c.lives;
        g_bStartFile = c.startFile;
        EXPECT_EQ(s.UseLife(play), c.result);
        EXPECT_EQ(play.m_nLives, c.after);
    }
    g_bStartFile = 0;
}

// Retry is offered in a free play, in a story or challenge stage cleared before when the system
// allows it, never in a replay.
TEST(StageSceneTest, RetryEntryOfThePauseMenu) {
    struct Case {
        int kind, mode, storyRetry, challengeRetry, cleared, expect;
    };
    const Case cases[] = {
        {kPlayFree, 3, 0, 0, 0, 1},      {kPlayStory, 0, 1, 0, 1, 1}, {kPlayStory, 0, 1, 0, 0, 0},
        {kPlayStory, 0, 0, 1, 1, 0},     {kPlayChallenge, 2, 0, 1, 1, 1}, {kPlayChallenge, 2, 0, 1, 0, 0},
        {kPlayChallenge, 2, 1, 0, 1, 0}, {kPlayFourth, 4, 1, 1, 1, 0},
    };
    const cPlayData savedPlay = g_Play;
    const cSceneMgr savedMgr = g_SceneMgr;
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.kind) + " " + std::to_string(c.cleared));
        cScStage s;
        g_SceneMgr.m_nPlayKind = c.kind;
        g_SceneMgr.m_nPlayMode = c.mode;
        g_System.m_bStoryRetry = c.storyRetry;
        g_System.m_bChallengeRetry = c.challengeRetry;
        g_Play.m_nStage = 3;
        g_Play.m_vEntryClear.assign(10, 0);
        g_Play.m_vEntryClear[3] = c.cleared;
        g_Play.m_vChallenge.assign(5, cChallengeRecord());
        g_Play.m_vChallenge[2].m_bClear = c.cleared;
        EXPECT_EQ(s.RetryAllowed(), c.expect);
    }
    g_Play = savedPlay;
    g_SceneMgr = savedMgr;
}

// Every cell empty except the placed blocks, each at its stage cell plus the margin.
TEST(StageSceneTest, BlockMapOfAnAttempt) {
    cEdStage s(kStageFlat);
    s.m_nWidth = 20;
    s.m_nHeight = 15;
    s.m_nPixelWidth = 640;
    s.m_nPixelHeight = 480;
    for (int i = 0; i < 2; i++) {
        cEdBlock b;
        b.m_nX = (int16_t)(2 + 17 * i);
        b.m_nY = (int16_t)(3 + 11 * i);
        b.m_nGraphic = (int16_t)(4 + i);
        s.m_vBlock.push_back(b);
    }
    cScroll x, y;
    x.Setup(0, s);
    y.Setup(1, s);
    ASSERT_TRUE(BuildBlockMap(s, x, y));
    ASSERT_EQ(g_BlockMap.size(), (size_t)35 * 64);
    int placed = 0;
    for (size_t i = 0; i < g_BlockMap.size(); i++) {
        const cEdBlock& b = g_BlockMap[i];
        if (b.m_nGraphic == 0) {
            EXPECT_EQ(b.m_nBlockType, 0) << i;
            EXPECT_EQ(b.m_bSummonProof, 0) << i;
            continue;
        }
        placed++;
    }
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(g_BlockMap[(size_t)((13 << 6) + 12)].m_nGraphic, 4);
    EXPECT_EQ(g_BlockMap[(size_t)((24 << 6) + 29)].m_nGraphic, 5);
    g_BlockMap.clear();
}

// The scene is the running stage while it exists, and the scene manager makes it as scene 4.
TEST(StageSceneTest, RunningStageAndFactory) {
    ASSERT_NE(g_SceneFactory[SCENE_STAGE], nullptr);
    {
        cScene* made = g_SceneFactory[SCENE_STAGE]();
        EXPECT_EQ(g_lpStage, made);
        EXPECT_EQ(made->m_nPhase, -1);
        EXPECT_EQ(made->m_vPhase.size(), 8u);
        delete made;
    }
    EXPECT_EQ(g_lpStage, nullptr);
}

}  // namespace
