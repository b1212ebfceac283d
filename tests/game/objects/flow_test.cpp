// The flow runtime: command times in frames, sequential and run-with-next stepping, groups,
// triggers (the stage-start subset), pauses, nested triggers and the executor dispatch.
#include "tests/game/objects/chara_fixture.h"

namespace {
class FlowTest : public CharaTest {
protected:
    // Frames until the character's first flow has finished (0: still running after nMax).
    int FramesToFinish(cChara& c, int nMax = 400) {
        for (int f = 1; f <= nMax; f++) {
            Frame(c);
            if (!c.m_vRunFlow.CheckedAt(0).m_bRunning) return f;
        }
        return 0;
    }
};
}  // namespace

TEST_F(FlowTest, CommandTimesBecomeFramesByCloneAndFrameFactor) {
    struct Case { int factor, clone, tenths, perClone, frames; };
    const Case cases[] = {
        {1, 0, 1, 0, 6}, {2, 0, 1, 0, 12}, {1, 3, 2, 1, 30}, {3, 2, 1, 1, 54}, {1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.factor) + " " + std::to_string(c.clone));
        SetFrameFactor(c.factor);
        cEdCommand cmd = Cmd(1, c.tenths);
        cmd.m_nTimeClone = (int16_t)c.perClone;
        cChara& ch = Place(Def({Flow(TRIG_NONE, {cmd})}), 5, 5, c.clone);
        EXPECT_EQ(c.frames, ch.m_vRunFlow.CheckedAt(0).m_vRunCmd.CheckedAt(0).m_nTime);
    }
}

TEST_F(FlowTest, SequentialAndRunWithNextStepping) {
    struct Case { const char* name; std::vector<cEdCommand> cmds; int frames; int runs; };
    const Case cases[] = {
        // Two sequential commands of 6 frames: one after the other.
        {"seq", {Cmd(34, 1), Cmd(34, 1)}, 12, 12},
        // The first runs with the next: both in the same frames.
        {"with next", {Cmd(34, 1, true), Cmd(34, 1)}, 6, 12},
        // A long command running with the next is cut off when the last one ends.
        {"cut off", {Cmd(34, 5, true), Cmd(34, 1)}, 6, 12},
        // The run-with-next command is the last: the flow ends with it.
        {"last with next", {Cmd(34, 1), Cmd(34, 2, true)}, 18, 18},
        // A command of time 0 runs once, in the frame of the next one.
        {"time 0", {Cmd(34, 0), Cmd(34, 1)}, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        RunLog().clear();
        g_CharaList.clear();
        cChara& ch = Place(Def({Flow(TRIG_ALWAYS, c.cmds)}));
        EXPECT_EQ(c.frames, FramesToFinish(ch));
        EXPECT_EQ(c.runs, (int)RunLog().size());
        for (const RUNLOG& r : RunLog()) EXPECT_EQ(&ch, r.lpChara);
    }
}

TEST_F(FlowTest, FlowRestartsOnItsTriggerAfterFinishing) {
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 1)})}));
    for (int f = 0; f < 12; f++) Frame(ch);
    EXPECT_EQ(12, (int)RunLog().size());
    EXPECT_FALSE(ch.m_vRunFlow.CheckedAt(0).m_bRunning);  // finished in frame 12
    Frame(ch);
    EXPECT_EQ(13, (int)RunLog().size());
    EXPECT_TRUE(ch.m_vRunFlow.CheckedAt(0).m_bRunning);
}

TEST_F(FlowTest, GroupBlocksOtherAlwaysFlowsUntilItFinishes) {
    // Group a: the first flow lasts 12 frames; the second (kind 35) waits for it.
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 2)}, 1), Flow(TRIG_ALWAYS, {Cmd(35, 1)}, 1),
                            Flow(TRIG_ALWAYS, {Cmd(36, 1)}, 2)}));
    std::vector<int> started;
    for (int f = 1; f <= 14; f++) {
        Frame(ch);
        started.push_back(ch.m_vRunFlow.CheckedAt(1).m_bRunning);
        EXPECT_TRUE(ch.m_vRunFlow.CheckedAt(2).m_bRunning || f % 6 == 0) << f;  // group b runs freely
    }
    for (int f = 0; f < 12; f++) EXPECT_EQ(0, started[(size_t)f]) << f;
    // The group freed at the end of frame 12 is taken again by the first flow in frame 13: the
    // list order decides, so the second flow still waits.
    EXPECT_EQ(0, started[12]);
    EXPECT_TRUE(ch.m_vRunFlow.CheckedAt(0).m_bRunning);
}

TEST_F(FlowTest, FreedGroupServesAnotherFlowFromTheNextFrame) {
    // The first flow of group a runs once (triggered by hand); the second then takes the group.
    cChara& ch = Place(Def({Flow(TRIG_NONE, {Cmd(34, 1)}, 1), Flow(TRIG_ALWAYS, {Cmd(35, 1)}, 1)}));
    ch.m_vGroupA.CheckedAt(1) = 1;  // as a started 常時 flow of the group marks it
    m_Stage.m_lpCurChara = &ch;
    ch.m_vRunFlow.CheckedAt(0).Start();
    m_Stage.m_lpCurChara = nullptr;
    for (int f = 1; f <= 6; f++) {
        Frame(ch);
        EXPECT_FALSE(ch.m_vRunFlow.CheckedAt(1).m_bRunning) << f;
    }
    Frame(ch);
    EXPECT_TRUE(ch.m_vRunFlow.CheckedAt(1).m_bRunning);
}

TEST_F(FlowTest, StageStartFlowRunsOnlyItsRunWithNextCommandsOfFlowKindsOnce) {
    cChara& ch = Place(Def({Flow(TRIG_STAGE_START,
                                 {Cmd(34, 3, true), Cmd(35, 1), Cmd(2, 1, true), Cmd(36, 0, true), Cmd(1, 1, true)})}));
    ch.FireTrigger(TRIG_STAGE_START);
    ASSERT_EQ(2u, RunLog().size());
    EXPECT_EQ(34, RunLog()[0].nKind);
    EXPECT_EQ(36, RunLog()[1].nKind);
    EXPECT_FALSE(ch.m_vRunFlow.CheckedAt(0).m_bRunning);
    EXPECT_EQ(nullptr, m_Stage.m_lpCurChara);
    EXPECT_EQ(nullptr, m_Stage.m_lpCurFlow);
    // Once per frame: a second firing in the same frame starts nothing.
    ch.FireTrigger(TRIG_STAGE_START);
    EXPECT_EQ(2u, RunLog().size());
}

TEST_F(FlowTest, PausedAndEndedFlowsNeitherStepNorRestart) {
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 2)}), Flow(TRIG_ALWAYS, {Cmd(35, 1)})}));
    Frame(ch);
    ch.m_vRunFlow.CheckedAt(0).Pause();
    ch.m_vRunFlow.CheckedAt(1).End(&ch);
    RunLog().clear();
    for (int f = 0; f < 20; f++) Frame(ch);
    EXPECT_TRUE(RunLog().empty());
    ch.m_vRunFlow.CheckedAt(0).Resume();
    Frame(ch);
    EXPECT_EQ(1u, RunLog().size());
}

TEST_F(FlowTest, DyingCharacterStepsOnlyDeathFlows) {
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 1)}), Flow(TRIG_DEATH, {Cmd(35, 1)})}));
    Frame(ch);
    ch.FireTrigger(TRIG_DEATH);
    RunLog().clear();
    ch.DoFrame(1);
    ASSERT_EQ(1u, RunLog().size());
    EXPECT_EQ(35, RunLog()[0].nKind);
}

TEST_F(FlowTest, CharacterWithoutHpStopsItsFrameAfterTheFlow) {
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 1)}), Flow(TRIG_ALWAYS, {Cmd(35, 1)})}));
    ch.m_nHp = 0;
    ch.ResetTriggerLatches();
    ch.FireTrigger(TRIG_ALWAYS);
    EXPECT_EQ(1, ch.DoFrame(0));
    ASSERT_EQ(1u, RunLog().size());  // the second flow did not step
    EXPECT_EQ(nullptr, m_Stage.m_lpCurChara);
}

// An executor that makes another character fire a trigger, as a damage or a summon does.
static cCharaBase* s_lpOther = nullptr;
static cRunCommand* s_lpSeenCmd = nullptr;
static int FireOnOther(cCharaBase* lpChara, cRunCommand* rc) {
    RecordRun(lpChara, rc);
    s_lpOther->FireTrigger(TRIG_DAMAGE);
    s_lpSeenCmd = g_lpStage->m_lpCurCmd;
    return 0;
}

TEST_F(FlowTest, NestedTriggerKeepsTheOuterFlowContext) {
    cChara& other = Place(Def({Flow(TRIG_DAMAGE, {Cmd(35, 1)}), Flow(TRIG_DAMAGE, {Cmd(36, 0, true)})}));
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(33, 1, true), Cmd(34, 1)})}));
    s_lpOther = &other;
    g_CmdExecTable[33] = FireOnOther;
    ch.ResetTriggerLatches();
    other.ResetTriggerLatches();
    ch.FireTrigger(TRIG_ALWAYS);
    ch.DoFrame(0);
    // The inner trigger started the other character's flows; the outer flow went on with its
    // own character and command.
    EXPECT_TRUE(other.m_vRunFlow.CheckedAt(0).m_bRunning);
    ASSERT_GE(RunLog().size(), 2u);
    EXPECT_EQ(&ch, RunLog()[1].lpChara);
    EXPECT_EQ(&ch.m_vRunFlow.CheckedAt(0).m_vRunCmd.CheckedAt(0), s_lpSeenCmd);
    EXPECT_EQ(nullptr, m_Stage.m_lpCurChara);
    // The other character's frame runs its own flows.
    RunLog().clear();
    other.DoFrame(0);
    ASSERT_EQ(2u, RunLog().size());
    for (const RUNLOG& r : RunLog()) EXPECT_EQ(&other, r.lpChara);
}

TEST_F(FlowTest, FlowConditionCheckDecidesTheStart) {
    cEdFlow guarded = Flow(TRIG_ALWAYS, {Cmd(34, 1)});
    guarded.m_Conditions.resize(1);
    cChara& ch = Place(Def({guarded, Flow(TRIG_ALWAYS, {Cmd(35, 1)})}));
    // Without the stage's check a flow with conditions waits; one without starts.
    Frame(ch);
    EXPECT_FALSE(ch.m_vRunFlow.CheckedAt(0).m_bRunning);
    EXPECT_TRUE(ch.m_vRunFlow.CheckedAt(1).m_bRunning);
    g_pfnCheckFlowConditions = [](cRunFlow* f, cCharaBase*) { return f->m_lpFlow->m_Conditions.size() == 1 ? 1 : 0; };
    Frame(ch);
    EXPECT_TRUE(ch.m_vRunFlow.CheckedAt(0).m_bRunning);
}

TEST_F(FlowTest, KindWithoutExecutorOnlyLastsItsTime) {
    g_CmdExecTable[34] = nullptr;
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 1), Cmd(35, 1)})}));
    EXPECT_EQ(12, FramesToFinish(ch));
    EXPECT_EQ(6u, RunLog().size());
}

TEST_F(FlowTest, DeleteFlowsByIdAndAll) {
    cEdFlow a = Flow(TRIG_ALWAYS, {Cmd(34, 1)}), b = Flow(TRIG_ALWAYS, {Cmd(35, 1)});
    a.m_nID = 2, b.m_nID = 3;
    cChara& ch = Place(Def({a, b, a}));
    EXPECT_EQ(-1, ch.DeleteFlows(5));
    EXPECT_EQ(0, ch.DeleteFlows(2));
    ASSERT_EQ(1u, ch.m_vRunFlow.size());
    ASSERT_EQ(1u, ch.m_Def.m_vFlow.size());
    EXPECT_EQ(&ch.m_Def.m_vFlow[0], ch.m_vRunFlow[0].m_lpFlow);
    EXPECT_EQ(0, ch.m_vRunFlow[0].m_nIndex);
    EXPECT_EQ(0, ch.DeleteFlows(0));
    EXPECT_TRUE(ch.m_vRunFlow.empty());
    EXPECT_EQ(0, ch.DeleteFlows(0));
}

TEST_F(FlowTest, FlowsInsertedAtRunTimeWaitForTheKeysToBeReleased) {
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 1)})}));
    cEdFlow keyed = Flow(TRIG_ALWAYS, {Cmd(35, 1)});
    keyed.m_KeyConds.resize(1);
    keyed.m_KeyConds[0].m_bbKeyState.CheckedAt(kKeySlotButtons + 1) = 1;  // Z 押
    keyed.m_KeyConds[0].m_bPressEndless = 1;
    ch.InsertFlows(cFlowList{keyed}, 0, 1, 0);
    ASSERT_EQ(2u, ch.m_vRunFlow.size());
    EXPECT_EQ(&ch.m_Def.m_vFlow[0], ch.m_vRunFlow[0].m_lpFlow);
    EXPECT_EQ(&ch.m_Def.m_vFlow[1], ch.m_vRunFlow[1].m_lpFlow);
    EXPECT_EQ(&ch.m_Def.m_vFlow[1].m_Commands[0], ch.m_vRunFlow[1].m_vRunCmd[0].m_lpCmd);
    EXPECT_EQ(1, ch.m_vRunFlow[0].m_bKeyLatch);
    g_Input[0].m_nButton = 1;  // Z held since before the flow came
    g_Input[0].UpdateKeyLog();
    Frame(ch);
    EXPECT_FALSE(ch.m_vRunFlow[0].m_bRunning);
}

TEST_F(FlowTest, AnimationsAreQueuedSoThatTheirCommandFrameMeetsTheCommand) {
    // Animation 1: 2 tenths before its command frame, then the command frame.
    g_Database.m_vAnime.resize(2);
    g_Database.m_vAnime[1].m_vFrame.resize(2);
    g_Database.m_vAnime[1].m_vFrame[0].m_nFrame = 4, g_Database.m_vAnime[1].m_vFrame[0].m_nTime = 2;
    g_Database.m_vAnime[1].m_vFrame[1].m_nFrame = 5, g_Database.m_vAnime[1].m_vFrame[1].m_nTime = 1;
    g_Database.m_vAnime[1].m_vFrame[1].m_bExecCommand = 1;
    BuildAnimeRunTables(g_AnimeRun, g_Database.m_vAnime);
    cEdCommand shot = Cmd(34, 1);
    shot.m_nAnime = 1;
    struct Case { int before; bool parallel; int start, offset; };
    const Case cases[] = {
        {3, false, 6, 0},   // 18 frames before it: starts 12 frames ahead
        {1, false, 0, 6},   // only 6 frames before it: starts at once, 6 ticks in
        {3, true, 0, 12},   // a run-with-next command before it takes no time
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.before * 10 + c.parallel);
        g_CharaList.clear();
        cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(1, c.before, c.parallel), shot})}));
        const cRunFlow& rf = ch.m_vRunFlow.CheckedAt(0);
        ASSERT_EQ(1u, rf.m_vQueuedAnime.size());
        const QUEUEDANIME& q = rf.m_vQueuedAnime[0];
        EXPECT_EQ(1, q.nAnime);
        EXPECT_EQ(c.start, q.nStart);
        EXPECT_EQ(c.offset, q.nOffset);
        EXPECT_EQ(12, q.nDuration);
        EXPECT_EQ(6, q.nHold);
        // The animation joins the character's list, tagged with the flow, at its start frame.
        for (int f = 0; f <= c.start; f++) {
            EXPECT_TRUE(ch.m_lAnime.empty()) << f;
            Frame(ch);
        }
        ASSERT_EQ(1u, ch.m_lAnime.size());
        EXPECT_EQ(rf.m_nSerial, ch.m_lAnime.front().nSerial);
        ch.RemoveAnimationsOfFlow(rf.m_nSerial);
        EXPECT_TRUE(ch.m_lAnime.empty());
    }
    g_Database.m_vAnime.clear();
    g_AnimeRun.clear();
}
