// The executors of the flow, stage, status, graphic and sound commands run through the flow
// runtime on a small character: what each kind does to the character, the stage and the play.
#include "tests/game/objects/chara_fixture.h"

#include "data/world_map.h"
#include "game/objects/cmd_exec.h"
#include "game/shell/game_host.h"
#include "game/objects/play_data.h"

#include <algorithm>

namespace {

// Records the sound and music requests of the commands.
class cRecordingHost : public cGameHost {
public:
    // Logs every request with both parameters narrowed to int, and answers 1.
    int Request(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
        m_vLog.push_back({msg, (int)wParam, (int)lParam});
        return 1;
    }
    struct REQ {
        unsigned msg;
        int w, l;
    };
    std::vector<REQ> m_vLog;
};

// The base fixture pointed kinds 2 and up at RecordRun. This one restores the real executors from
// kind 16, so lower kinds still only record. g_Play and the host are saved here and put back in
// TearDown before the base teardown runs.
class CmdExecTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        // The real executors from フローの操作 on; the others only record.
        for (int k = 16; k < kCmdKindCount; k++) g_CmdExecTable[k] = m_SavedExec[k];
        m_SavedPlay = g_Play;
        m_lpOldHost = SetGameHost(&m_Host);
    }
    void TearDown() override {
        SetGameHost(m_lpOldHost);
        g_Play = m_SavedPlay;
        g_WorldMap = cEdWorldMap();
        CharaTest::TearDown();
    }
    // A command of one frame with the given parameters.
    static cEdCommand Make(int kind, std::vector<int> params) {
        // Parameters fill from index 0. Cmd sized the list to 17, so at most 17 values fit. Time 0
        // makes the command last one frame.
        cEdCommand c = Cmd(kind, 0);
        for (size_t i = 0; i < params.size(); i++) c.m_Params[i] = params[i];
        return c;
    }
    // Places a character whose always-flow runs the commands, and runs it for one frame.
    cChara& RunOnce(std::vector<cEdCommand> cmds, int column = 5, int row = 5) {
        // The character is made active before its frame. The returned reference points into
        // g_CharaList.
        cChara& c = Place(Def({Flow(TRIG_ALWAYS, cmds)}), column, row);
        c.m_bActive = 1;
        Frame(c);
        return c;
    }

    cRecordingHost m_Host;
    cGameHost* m_lpOldHost = nullptr;
    cPlayData m_SavedPlay;
};

}  // namespace

// Kind 17 with mode 0 asks for the current stage + 1 (3 gives 4), mode 1 for the given number 7,
// and mode 2 for 0. Every mode sets the end request, which each row clears first.
TEST_F(CmdExecTest, StageClearRequestsTheNextStageAndEndsTheStage) {
    struct Case { int mode, number, current, next; };
    const Case cases[] = {{0, 0, 3, 4}, {1, 7, 3, 7}, {2, 5, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.mode);
        m_Stage.m_nEndRequest = 0;
        g_Play.m_nStage = c.current;
        RunOnce({Make(17, {c.mode, c.number})});
        EXPECT_EQ(c.next, m_Stage.m_nNextStage);
        EXPECT_EQ(1, m_Stage.m_nEndRequest);
    }
}

// On a 20 x 15 world map the requested position 50, -4 ends at the last column 19 and row 0. The
// map direction goes from 3 to 0.
TEST_F(CmdExecTest, StageClearWarpOnTheWorldMapStaysOnTheMap) {
    g_WorldMap.m_nWidth = 20, g_WorldMap.m_nHeight = 15;
    g_Play.m_nMapDir = 3;
    RunOnce({Make(17, {0, 0, 1, 50, -4})});
    EXPECT_EQ(19, g_Play.m_nMapX);
    EXPECT_EQ(0, g_Play.m_nMapY);
    EXPECT_EQ(0, g_Play.m_nMapDir);
}

TEST_F(CmdExecTest, FlowControlActsOnTheChosenFlows) {
    // Flow 0 runs the operation and then a recorded command; flows 1 and 2 carry IDs A and B.
    struct Case { const char* name; int op, target, id; int running[3], paused[3], ended[3]; int flows; int after; };
    // In each row, op is the operation and target chooses this flow, the others, or a flow by ID;
    // id is that ID. The three arrays give each run flow's state after one frame, and after counts
    // the runs of the recorded kind-4 command.
    const Case cases[] = {
        {"pause this", 2, 0, 0, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 3, 0},
        {"end this", 1, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 3, 1},
        {"stop this for good", 5, 0, 0, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, 3, 0},
        {"start the others", 0, 1, 0, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 3, 1},
        {"start B", 0, 2, 2, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, 3, 1},
        {"remove A", 4, 2, 1, {1, 0}, {0, 0}, {0, 0}, 2, 1},
        {"ID none does nothing", 0, 2, 0, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        RunLog().clear();
        g_CharaList.clear();
        // Flows A and B have no trigger, so they run only if the operation starts them.
        cEdFlow a = Flow(TRIG_NONE, {Cmd(2, 10)}), b = Flow(TRIG_NONE, {Cmd(3, 10)});
        a.m_nID = 1, b.m_nID = 2;
        cEdCommand op = Make(16, {c.op, c.target, c.id});
        op.m_bParallel = 1;  // the next command runs in the same frame unless the flow stops
        cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {op, Cmd(4, 1)}), a, b}));
        Frame(ch);
        // Removing A leaves two run flows, so the count is asserted before indexing.
        ASSERT_EQ(c.flows, (int)ch.m_vRunFlow.size());
        for (int i = 0; i < c.flows; i++) {
            const cRunFlow& rf = ch.m_vRunFlow[(size_t)i];
            EXPECT_EQ(c.running[i], rf.m_bRunning) << i;
            EXPECT_EQ(c.paused[i], rf.m_bPaused) << i;
            EXPECT_EQ(c.ended[i], rf.m_bEnded) << i;
        }
        // A pause or a stop of the flow itself ends its work for the frame.
        EXPECT_EQ(c.after, (int)std::count_if(RunLog().begin(), RunLog().end(),
                                              [](const RUNLOG& r) { return r.nKind == 4; }));
    }
}

// Kind 20 in direction mode 0 moves by direction and distance, one unit of distance being 16
// pixels (2 gives 32, 1 gives 16, 4 gives 64). Directions 3 and 2 move right and left, 6 and 7 up
// and down, and 11 and 8 diagonally. A diagonal move takes 32 x g_dInvSqrt2, about 22.63, on each
// axis.
TEST_F(CmdExecTest, WarpMovesByDirectionAndDistance) {
    struct Case { int dir, dist; double dx, dy; };
    const double d = 32 * g_dInvSqrt2;
    const Case cases[] = {{3, 2, 32, 0}, {2, 2, -32, 0}, {6, 1, 0, -16}, {7, 4, 0, 64}, {11, 2, d, d}, {8, 2, -d, -d}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.dir);
        g_CharaList.clear();
        cEdCommand w = Make(20, {});
        w.m_pMove = std::make_shared<cEdMove>();
        w.m_pMove->m_nDirMode = 0, w.m_pMove->m_nDirection = (int8_t)c.dir, w.m_pMove->m_nDistance = (int16_t)c.dist;
        cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {w})}), 15, 12);
        const double x = ch.m_dX, y = ch.m_dY;
        Frame(ch);
        // EXPECT_NEAR allows for the rounding of the diagonal steps.
        EXPECT_NEAR(x + c.dx, ch.m_dX, 1e-9);
        EXPECT_NEAR(y + c.dy, ch.m_dY, 1e-9);
    }
}

TEST_F(CmdExecTest, WarpOutOfTheStageIsRolledBack) {
    cEdCommand w = Make(20, {});
    w.m_pMove = std::make_shared<cEdMove>();
    w.m_pMove->m_nDirMode = 0, w.m_pMove->m_nDirection = 2, w.m_pMove->m_nDistance = 20;  // 10 cells left
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {w})}), 3, 5);
    const double x = ch.m_dX, y = ch.m_dY;
    Frame(ch);
    // From column 3, a leftward warp of 320 pixels would leave the stage, so both coordinates keep
    // their values.
    EXPECT_EQ(x, ch.m_dX);
    EXPECT_EQ(y, ch.m_dY);
}

TEST_F(CmdExecTest, WarpIntoABlockCharacterIsRolledBack) {
    cEdChara wall = Def();
    wall.m_bBlock = 1;
    cChara& block = Place(wall, 8, 5);
    block.m_bActive = 1;
    cEdCommand w = Make(20, {});
    w.m_pMove = std::make_shared<cEdMove>();
    w.m_pMove->m_nDirMode = 0, w.m_pMove->m_nDirection = 3, w.m_pMove->m_nDistance = 6;  // 3 cells right
    cEdChara def = Def({Flow(TRIG_ALWAYS, {w})});
    def.m_nFlying = 2;  // stopped by blocks
    cChara& ch = Place(def, 5, 5);
    const double x = ch.m_dX;
    Frame(ch);
    // The target lies on the active block character at column 8, so the warp is undone.
    EXPECT_EQ(x, ch.m_dX);
    // Without the block character in the way the same warp lands.
    block.m_bActive = 0;
    // The always-flow runs again in the next frame, and the same warp now lands 3 x 32 = 96 pixels
    // right.
    Frame(ch);
    EXPECT_EQ(x + 96, ch.m_dX);
}

// Direction mode 2 with target type 2 places the character by screen position. X is 4 cells and 8
// dots, 4 x 32 + 8 = 136, and Y is 3 x 32 = 96, each added to the view position and the draw
// offset. The character is then pinned, with its pinned screen position equal to its screen left
// and top.
TEST_F(CmdExecTest, WarpToScreenCoordinatesPinsTheCharacterToTheScreen) {
    cEdCommand w = Make(20, {});
    w.m_pMove = std::make_shared<cEdMove>();
    w.m_pMove->m_nDirMode = 2, w.m_pMove->m_nTargetType = 2;
    w.m_pMove->m_nTargetX = 4, w.m_pMove->m_nTargetDotX = 8, w.m_pMove->m_nTargetY = 3;
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {w})}), 15, 12);
    ch.m_bActive = 1;
    Frame(ch);
    EXPECT_EQ(m_Stage.m_ScrollX.m_dPos + ch.m_nDrawOffX + 136, ch.m_dX);
    EXPECT_EQ(m_Stage.m_ScrollY.m_dPos + ch.m_nDrawOffY + 96, ch.m_dY);
    EXPECT_TRUE(ch.m_bFixedScrX && ch.m_bFixedScrY);
    EXPECT_EQ(ch.m_nScrLeft, ch.m_nFixedScrX);
    EXPECT_EQ(ch.m_nScrTop, ch.m_nFixedScrY);
    cEdCommand c = w;
    // Called directly, the same command returns 1. The move is copied before target type 0 is set,
    // because the command copy shares w's move through the shared_ptr. That version returns 2 and
    // releases the X pin.
    EXPECT_EQ(1, ExecWarp(&ch, c));
    c.m_pMove = std::make_shared<cEdMove>(*w.m_pMove);
    c.m_pMove->m_nTargetType = 0;
    EXPECT_EQ(2, ExecWarp(&ch, c));
    EXPECT_FALSE(ch.m_bFixedScrX);
}

// The runner stands at column 5, near at column 7 and far at 12. far is listed first in faction 1,
// so the nearest pick cannot simply be the first entry. near carries character ID 4 for the ID
// rows.
TEST_F(CmdExecTest, SetTargetPicksTheHeroSelfOrTheNearest) {
    Player.resize(1);
    cChara& near = Place(Def(), 7, 5);
    cChara& far = Place(Def(), 12, 5);
    near.m_bActive = far.m_bActive = 1;
    near.UpdateScreenPos();
    far.UpdateScreenPos();
    near.m_Def.m_nCharaId = 4;
    m_Stage.m_vFactionCharas[1].push_back(&far);
    m_Stage.m_vFactionCharas[1].push_back(&near);
    struct Case { const char* name; std::vector<int> params; cCharaBase* expected; };
    // 対象, 勢力, 全勢力, 範囲, 自分は対象外, …, ID switch, ID
    const Case cases[] = {
        {"hero", {0}, &Player[0]},
        {"nearest of faction 1", {2, 1, 0, 1, 1}, &near},
        {"nearest of all factions", {2, 5, 1, 1, 1}, &near},
        {"nearest of an empty faction", {2, 3, 0, 1, 1}, nullptr},
        {"nearest by a missing ID", {2, 1, 0, 1, 1, 0, 0, 0, 1, 9}, nullptr},
        {"first by ID", {3, 1, 0, 1, 1, 0, 0, 0, 1, 4}, &near},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        // Each row places a new runner at column 5 and runs the command once.
        cChara& ch = RunOnce({Make(21, c.params)});
        EXPECT_EQ(c.expected, ch.m_lpTarget);
        if (c.expected) {
            // The runner appears exactly once on its target's m_vTargetedBy.
            EXPECT_EQ(1, std::count(c.expected->m_vTargetedBy.begin(), c.expected->m_vTargetedBy.end(), &ch));
            // A new target takes the character off the old one's list.
            ExecSetTarget(&ch, Make(21, {1}));
            EXPECT_EQ(0, std::count(c.expected->m_vTargetedBy.begin(), c.expected->m_vTargetedBy.end(), &ch));
        }
    }
}

TEST_F(CmdExecTest, StatusOperation2ChangesStatesOfTheCharacterOrTheStage) {
    // Kind 23 with first parameter 0 sets items 1, 2, 4 and 6 on the runner itself. The commands
    // are not parallel, so each needs a frame of its own, and the four further frames let all of
    // them run.
    cChara& ch = RunOnce({Make(23, {0, 1, 1}), Make(23, {0, 2, 1}), Make(23, {0, 4, 2}), Make(23, {0, 6, 1})});
    for (int f = 0; f < 4; f++) Frame(ch);
    EXPECT_EQ(1, ch.m_Def.m_bTransparent);
    EXPECT_EQ(1, ch.m_Def.m_bFixedFacing);
    EXPECT_EQ(2, ch.m_Def.m_nInvincible);
    EXPECT_EQ(1, ch.m_bScrollSync);

    // 飛行 only changes the hero.
    cChara& walker = RunOnce({Make(23, {0, 3, 1})});
    // The runner is not the hero, so m_bFly stays 0.
    EXPECT_EQ(0, walker.m_bFly);

    // 消滅 of a target: it vanishes without dying, and the stage checks HP.
    cChara& victim = Place(Def(), 8, 5);
    cChara& killer = Place(Def({Flow(TRIG_ALWAYS, {Make(23, {1, 0, 0})})}), 5, 5);
    killer.m_lpTarget = &victim;
    Frame(killer);
    // The victim has vanished but still has 100 HP, and the stage is told to check HP.
    EXPECT_EQ(1, victim.m_bVanished);
    EXPECT_EQ(100, victim.m_nHp);
    EXPECT_EQ(1, m_Stage.m_bCheckHp);

    // First parameter 2 works on the stage. With a speed of 3 preset, the command turns on
    // automatic X scrolling both in the stage data and on the X scroller.
    g_StageData.m_nAutoScrollSpeedX = 3;
    RunOnce({Make(23, {2, 0, 1})});
    EXPECT_EQ(1, g_StageData.m_bAutoScrollX);
    EXPECT_NE(0, m_Stage.m_ScrollX.m_bAuto);
}

TEST_F(CmdExecTest, GraphicAnimationAndEffectCommandsChangeTheCharacter) {
    // Three animation entries are set, each a step {5, 6, 0} followed by a hold. Kind 25 sets
    // graphic kind 2, graphic 17 and frame 3. Kind 27 follows it in the same flow without running
    // in parallel, hence the extra Frame.
    g_AnimeRun.assign(3, ANIMESEQ{{5, 6, 0}, {ANIME_HOLD, 0, 0}});
    cChara& ch = RunOnce({Make(25, {2, 17, 3}), Make(27, {2})});
    Frame(ch);
    EXPECT_EQ(2, ch.m_Def.m_nGraphicKind);
    EXPECT_EQ(17, ch.m_Def.m_nGraphic);
    EXPECT_EQ(3, ch.m_Def.m_nFrame);
    ASSERT_FALSE(ch.m_lAnime.empty());
    // The animation carries the serial of the run flow that started it, and its player begins on
    // frame 5.
    EXPECT_EQ(ch.m_vRunFlow.CheckedAt(0).m_nSerial, ch.m_lAnime.front().nSerial);
    EXPECT_EQ(5, ch.m_lAnime.front().Player.GetFrame());
    // g_AnimeRun is cleared here, since neither fixture's teardown touches it.
    g_AnimeRun.clear();
}

// Kind 33 takes a background number counted from 1 and an operation: 0 shows, 1 hides and 2
// toggles m_bShowAtStart. Numbers 3 and 0 lie outside the two backgrounds.
TEST_F(CmdExecTest, BackgroundChangeShowsHidesAndToggles) {
    g_StageData.m_vBack.resize(2);
    struct Case { int n, op, before, after; };
    const Case cases[] = {{1, 0, 0, 1}, {2, 1, 1, 0}, {1, 2, 1, 0}, {2, 2, 0, 1}, {3, 0, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.n) + " " + std::to_string(c.op));
        for (auto& b : g_StageData.m_vBack) b.m_bShowAtStart = c.before;
        RunOnce({Make(33, {c.n, c.op})});
        // For an out-of-range number, shown takes the expected value itself; the loop below covers
        // that case.
        const int shown = c.n >= 1 && c.n <= 2 ? g_StageData.m_vBack[(size_t)c.n - 1].m_bShowAtStart : c.after;
        EXPECT_EQ(c.after, shown);
        // A number beyond the list changes none.
        if (c.n < 1 || c.n > 2) {
            for (auto& b : g_StageData.m_vBack) EXPECT_EQ(c.before, b.m_bShowAtStart);
        }
    }
}

// Kind 34 plays sound 3. Column 15 is in the view and column 39 is off it. Only an off-screen
// runner with the silent flag makes no request.
TEST_F(CmdExecTest, SoundAndMusicCommandsAskTheHost) {
    struct Case { int onScreen, silent; size_t requests; };
    const Case cases[] = {{1, 0, 1}, {0, 0, 1}, {1, 1, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.onScreen) + " " + std::to_string(c.silent));
        m_Host.m_vLog.clear();
        cEdCommand s = Make(34, {3});
        s.m_bSilentOffscreen = (int8_t)c.silent;
        cChara& ch = RunOnce({s}, c.onScreen ? 15 : 39, 12);
        (void)ch;
        ASSERT_EQ(c.requests, m_Host.m_vLog.size());
        if (c.requests) EXPECT_EQ(3 + 16, m_Host.m_vLog[0].w);  // project sounds follow the 17 system ones
    }
    m_Host.m_vLog.clear();
    // Kind 35 with parameters 6, 1 asks the host to play music and leaves the loop flag at 1.
    RunOnce({Make(35, {6, 1})});
    ASSERT_EQ(1u, m_Host.m_vLog.size());
    EXPECT_EQ(WM_GAME_PLAYBGM, m_Host.m_vLog[0].msg);
    EXPECT_EQ(1, g_Play.m_bBgmLoop);
}
