// The pause loop run natively, synchronously with scripted input: the frames a wait draws, the
// key that ends it, an inactive window, a close request; the extra lives and ranking places of a clear.
#include "game/stage/pause_loop.h"

#include "game/objects/hero.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/scripted_input.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

class cSoundHost : public cGameHost {
public:
    int Request(unsigned msg, uintptr_t w, intptr_t) override {
        if (msg == WM_GAME_PLAYSE) sounds.push_back((int)w);
        return 0;
    }
    int Count(int slot) const {
        int n = 0;
        for (int s : sounds) n += s == slot;
        return n;
    }
    std::vector<int> sounds;
};

// Sets the stage's close request when the script reaches a frame.
class cClosingInput : public cScriptedInput {
public:
    bool KeyHeld(int key) override {
        if (Frame() >= nCloseAt && g_lpStage) g_lpStage->m_bCloseRequest = 1;
        nReads++;
        return cScriptedInput::KeyHeld(key);
    }
    int nCloseAt = 1 << 30;
    std::atomic<int> nReads{0};  // keys read, for a thread that waits for the loop to run
};

// The application becomes active after some sleeps.
class cWakingPlatform : public cRecordingPlatform {
public:
    void Sleep(uint32_t ms) override {
        cRecordingPlatform::Sleep(ms);
        if (++sleeps == wakeAfter) g_bActive = 1;
    }
    int sleeps = 0, wakeAfter = 0;
};

class PauseLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lpStage = &m_Stage;
        g_Input.assign(1, cInput());
        g_bActive = 1;
        m_pOldSrc = SetInputSource(&m_Input);
        m_pOldHost = SetGameHost(&m_Host);
        Player.assign(1, cHero());
        Player[0].m_nInstance = 1;
        // A window shown until the stage ends counts the frames drawn.
        m_Stage.m_MessageList.emplace_back(MW_ICON, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, MW_UNTIL_END, 0, 0, 0, 0, 0, 0,
                                           1, 0, 0, 0);
    }
    void TearDown() override {
        SetInputSource(m_pOldSrc);
        SetGameHost(m_pOldHost);
        g_bActive = 0;
        g_bStartFile = g_bTestPlay = 0;
        Player.clear();
        g_lpStage = nullptr;
    }
    int Drawn() const { return m_Stage.m_MessageList.front().m_nLife; }

    cWakingPlatform m_Plat;
    cSoundHost m_Host;
    cClosingInput m_Input;
    cScStage m_Stage;
    cInputSource* m_pOldSrc = nullptr;
    cGameHost* m_pOldHost = nullptr;
};

TEST_F(PauseLoopTest, KeyWaitDrawsItsDelayBeforeTheKeyCounts) {
    struct HOLD {
        int first, last;
    };
    struct Case {
        int mode, noDelay;
        std::vector<HOLD> holds;  // the decide key (Z) held over script frames
        int drawn, sound;
    } cases[] = {
        // A press during the ten frames of delay does not end the wait.
        {1, 0, {{2, 4}, {14, 20}}, 14, 12},
        // A key held from before must be released and pressed again.
        {1, 0, {{0, 11}, {13, 13}}, 13, 12},
        {1, 1, {{3, 3}}, 3, 12},
        {3, 0, {{1, 1}}, 1, 1},
        // A press in the loop's very first frame is a press, not a key held from before.
        {3, 0, {{0, 0}, {5, 5}}, 0, 1},
        {3, 0, {{5, 5}}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.drawn);
        m_Input.Clear();
        for (const HOLD& h : c.holds) m_Input.AddHold(h.first, h.last, vk::Z);
        m_Stage.m_MessageList.front().m_nLife = 0;
        m_Stage.m_bButtonLatch = 0;
        m_Host.sounds.clear();
        m_Stage.m_Wait.SetWaitMode(c.mode, 1, 0, c.noDelay);
        HoldGame(1);
        EXPECT_EQ(Drawn(), c.drawn);
        ASSERT_EQ(m_Host.sounds.size(), 1u);
        EXPECT_EQ(m_Host.sounds[0], c.sound);
        EXPECT_EQ(m_Stage.m_bButtonLatch, 1);
    }
    // The game thread's input is not touched.
    EXPECT_EQ(g_Input[0].m_nButton, 0);
}

TEST_F(PauseLoopTest, TimedWaitDrawsItsFrames) {
    for (int n : {0, 1, 3}) {
        SCOPED_ROW(n);
        m_Stage.m_MessageList.front().m_nLife = 0;
        m_Stage.m_Wait.SetWaitMode(0, 0, n, 0);
        EXPECT_EQ(m_Stage.m_Wait.nDelay, 0);
        m_Input.AddHold(0, 100, vk::Z);  // a key does not end a timed wait
        HoldGame(0);
        EXPECT_EQ(Drawn(), n);
        EXPECT_TRUE(m_Host.sounds.empty());
    }
}

TEST_F(PauseLoopTest, InactiveApplicationDoesNotCount) {
    g_bActive = 0;
    m_Plat.wakeAfter = 50;
    m_Stage.m_Wait.SetWaitMode(2, 0, 2, 0);
    HoldGame(0);
    EXPECT_EQ(m_Plat.sleeps, 50);
    EXPECT_EQ(Drawn(), 2);
}

TEST_F(PauseLoopTest, CloseRequestEndsTheLoop) {
    m_Stage.m_bCloseRequest = 1;
    m_Stage.m_Wait.SetWaitMode(1, 1, 0, 0);
    HoldGame(1);
    EXPECT_EQ(Drawn(), 0);
    EXPECT_EQ(m_Plat.sleeps, 0);

    // Set while the loop waits for a key that never comes: nothing more is drawn and the loop
    // quits by itself two seconds later.
    m_Stage.m_bCloseRequest = 0;
    m_Input.nCloseAt = 3;
    m_Stage.m_Wait.SetWaitMode(1, 1, 0, 0);
    HoldGame(1);
    EXPECT_EQ(Drawn(), 3);
    EXPECT_GE(m_Plat.now, 2000u);
    EXPECT_LT(m_Plat.now, 2100u);
}

// The window's thread sets the flags while the loop polls them: the activation lets the wait
// run, a close request once it runs ends it two seconds later.
TEST_F(PauseLoopTest, FlagsSetOnAnotherThreadAreSeen) {
    g_bActive = 0;
    m_Stage.m_Wait.SetWaitMode(1, 1, 0, 0);  // a key wait that no key ends
    std::thread window([this] {
        g_bActive = 1;
        while (m_Input.nReads < 3) std::this_thread::yield();
        m_Stage.m_bCloseRequest = 1;
    });
    HoldGame(1);
    window.join();
    EXPECT_GT(Drawn(), 0);
    EXPECT_GE(m_Plat.now, 2000u);
}

TEST_F(PauseLoopTest, ClearGivesExtraLivesWithANoticeEach) {
    struct Case {
        int total, score, step, lives, on, livesAfter, notices;
    } cases[] = {
        {9900, 11100, 10000, 3, 1, 5, 2},
        {9900, 11100, 10000, kUnlimitedLives, 1, kUnlimitedLives, 0},
        {9900, 11100, 0, 3, 1, 3, 0},
        {9900, 11100, 10000, 3, 0, 3, 0},
        {9900, 11100, 10000, 98, 1, 99, 2},
        {0, 500, 1000, 3, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.total + c.lives);
        m_Host.sounds.clear();
        m_Stage.m_MessageList.front().m_nLife = 0;
        g_Play.m_nTotalScore = c.total;
        g_Play.m_nScore = c.score;
        g_Play.m_nLives = c.lives;
        g_System.m_b1UpOnClear = c.on;
        g_System.m_n1UpScore = c.step;
        m_Stage.ShowClearMessages();
        EXPECT_EQ(g_Play.m_nTotalScore, c.total + c.score);
        EXPECT_EQ(g_Play.m_nLives, c.livesAfter);
        EXPECT_EQ(m_Host.Count(15), c.notices);
        // Each notice holds the game for 30 frames, then leaves the list.
        EXPECT_EQ(Drawn(), 30 * c.notices);
        EXPECT_EQ(m_Stage.m_MessageList.size(), 1u);
    }
    g_System.m_b1UpOnClear = 0;
    g_System.m_n1UpScore = 0;
}

TEST_F(PauseLoopTest, ClearAddsResultsAndFindsRankingPlaces) {
    g_Play.m_nTotalScore = g_Play.m_nScore = g_Play.m_nTimeLeft = g_Play.m_nClearTime = 0;
    g_Play.m_nHpLeft = g_Play.m_nSpLeft = 0;
    g_Play.m_nScore = 300;
    m_Stage.m_nTimeLeft = 40;
    m_Stage.m_nPlayTime = 1234;
    Player[0].m_nHp = 7;
    Player[0].m_nSp = 8;
    g_bStartFile = 1;
    g_bTestPlay = 1;
    g_SceneMgr.m_nPlayKind = kPlayFree;
    m_Stage.CheckRanking();
    EXPECT_EQ(m_Host.Count(14), 1);
    EXPECT_EQ(m_Stage.m_vRankValue, (std::vector<int>{300, 40, 1234, 7, 8}));
    // A test play from the editor finds no places.
    EXPECT_EQ(m_Stage.m_vRankPlace, (std::vector<int>(5, -1)));
    EXPECT_EQ(m_Stage.m_bRankPlaced, 0);

    g_bTestPlay = 0;
    g_RankFile.Reset();
    cEdSysRankItem& item = g_System.m_vRankItem.CheckedAt(kPlayFree);
    const auto oldGenres = item.m_vGenre;
    item.m_vGenre.assign(5, 1);
    item.m_vGenre[1] = 0;
    g_StageData.m_vRanking.assign(5, 1);
    m_Stage.m_bNoTimeLimit = 1;
    m_Stage.CheckRanking();
    item.m_vGenre = oldGenres;
    EXPECT_EQ(g_Play.m_nTimeLeft, 40);  // no time limit: the time is not added again
    EXPECT_EQ(m_Stage.m_bRankPlaced, 1);
    EXPECT_EQ(m_Stage.m_vRankPlace[1], -1);
    for (int g : {0, 2, 3, 4}) EXPECT_NE(m_Stage.m_vRankPlace[(size_t)g], -1);
}

}  // namespace
