// The run-time tables: frame sequences of animations and effects, the run-time copies of the
// effect tables and the prepared effect states.
#include "game/objects/run_tables.h"

#include "tests/support/test_support.h"

namespace {

struct Frame { int32_t frame, time, exec; };

cEdAnime Anime(std::vector<Frame> frames) {
    cEdAnime a;
    // Clears any frames the default object holds, so only the given ones remain.
    a.m_vFrame.clear();
    for (auto& f : frames) {
        cEdAnimeFrame e;
        e.m_nFrame = f.frame;
        e.m_nTime = f.time;
        e.m_bExecCommand = f.exec;
        a.m_vFrame.push_back(e);
    }
    return a;
}

// Effect frames have no exec flag, so the third value of each Frame is ignored here.
cEdEffect Effect(std::vector<Frame> frames) {
    cEdEffect a;
    a.m_vFrame.clear();
    for (auto& f : frames) {
        cEdEffectFrame e;
        e.m_nFrame = f.frame;
        e.m_nTime = f.time;
        a.m_vFrame.push_back(e);
    }
    return a;
}

// Flattens each step into frame, time and noBreak so whole sequences compare as plain vectors.
std::vector<std::vector<int32_t>> Flat(const ANIMESEQ& seq) {
    std::vector<std::vector<int32_t>> out;
    for (auto& s : seq) out.push_back({s.frame, s.time, s.noBreak});
    return out;
}

using Steps = std::vector<std::vector<int32_t>>;

TEST(RunTables, AnimeSequences) {
    cVector<cEdAnime> anime;
    anime.push_back(Anime({{7, 5, 0}, {8, 3, 0}}));
    anime.push_back(Anime({{3, 1, 0}, {5, 2, 1}}));
    anime.push_back(Anime({{1, 1, 1}, {2, 1, 0}, {3, 1, 0}}));
    anime.push_back(Anime({}));
    anime.push_back(Anime({{4, 400000000, 0}}));  // longer than the int range in frames
    // run starts with a stray entry so the test shows BuildAnimeRunTables empties it before
    // filling.
    ANIMESEQS run = {{{9, 9, 9}}};  // emptied first
    BuildAnimeRunTables(run, anime);
    ASSERT_EQ(run.size(), 5u);
    // Times are turned into frames six per unit: record 1's times 1 and 2 become 6 and 12, with -4
    // closing it; record 0 becomes zero-time steps closed by -2, which the player loops.
    EXPECT_EQ(Flat(run[0]), (Steps{{7, 0, 1}, {8, 0, 1}, {-2, 0, 1}}));
    EXPECT_EQ(Flat(run[1]), (Steps{{3, 6, 0}, {5, 12, 1}, {-4, 0, 0}}));
    // The exec flag on the first frame gives noBreak 1 on every step of the record.
    EXPECT_EQ(Flat(run[2]), (Steps{{1, 6, 1}, {2, 6, 1}, {3, 6, 1}, {-4, 0, 0}}));
    EXPECT_EQ(Flat(run[3]), (Steps{{-4, 0, 0}}));
    // 400000000 times 6 does not fit an int32, so the time is held at INT32_MAX.
    EXPECT_EQ(Flat(run[4]), (Steps{{4, INT32_MAX, 0}, {-4, 0, 0}}));

    // The player shows record 1 for 6 and 12 frames, then the end code, where its owner stops
    // stepping it (the code's time 0 would move on at the next tick).
    cAnimePlayer player;
    player.SetData(run);
    player.SetSeq(1, TRUE);
    std::vector<int> shown;
    for (int i = 0; i < 18; i++) shown.push_back(player.Step());
    std::vector<int> want(5, 3);
    want.insert(want.end(), 12, 5);
    want.push_back(kAnimeRunEnd);
    EXPECT_EQ(shown, want);
    EXPECT_EQ(player.GetFrame(), kAnimeRunEnd);
    // Record 0 loops over its frames.
    player.SetSeq(0, TRUE);
    shown.clear();
    for (int i = 0; i < 4; i++) shown.push_back(player.Step());
    // The loop starts at 8, not 7: record 0's frames have no time, so each Step moves on.
    EXPECT_EQ(shown, (std::vector<int>{8, 7, 8, 7}));
}

TEST(RunTables, EffectSequences) {
    cVector<cEdEffect> effects;
    effects.push_back(Effect({{0, 2, 0}}));
    effects.push_back(Effect({{0, 1, 0}, {1, 2, 0}, {2, 3, 0}}));
    ANIMESEQS run;
    BuildEffectRunTables(run, effects);
    ASSERT_EQ(run.size(), 2u);
    // A one-frame effect of time 2 becomes a zero-time step closed by -2, while record 1's times
    // 1, 2 and 3 become 6, 12 and 18 frames closed by -4.
    EXPECT_EQ(Flat(run[0]), (Steps{{0, 0, 1}, {-2, 0, 1}}));
    EXPECT_EQ(Flat(run[1]), (Steps{{0, 6, 0}, {1, 12, 0}, {2, 18, 0}, {-4, 0, 0}}));
}

cEdCharaEffect CharaEffect(int kind, std::vector<int32_t> params) {
    cEdCharaEffect e;
    e.m_nKind = kind;
    // Only the first params.size() entries are set; the rest keep the default object's values.
    for (size_t i = 0; i < params.size(); i++) e.m_anParam[i] = params[i];
    return e;
}
cEdScrEffect ScrEffect(int kind, std::vector<int32_t> params) {
    cEdScrEffect e;
    e.m_nKind = kind;
    for (size_t i = 0; i < params.size(); i++) e.m_anParam[i] = params[i];
    return e;
}

class EffectStates : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        cEdDatabase db;
        db.m_vCharaEffect = {CharaEffect(0, {}), CharaEffect(1, {5, 0, 32}), CharaEffect(6, {10, 2}),
                             CharaEffect(4, {4, 0, 48, 2, 2}), CharaEffect(13, {1, 1, 1, 16}),
                             CharaEffect(1, {0, 0, 32}), CharaEffect(99, {1, 5, 6})};
        db.m_vScrEffect = {ScrEffect(0, {}), ScrEffect(1, {10, 1, 2, 3, 4}), ScrEffect(13, {5, 1, 61}),
                           ScrEffect(8, {1, 10})};
        // BuildRunTables fills the two run-time effect tables and both state tables, index 0 plain
        // and index 1 reversed.
        BuildRunTables(db);
        // The copies are the game's own: later changes to the database do not reach them.
        db.m_vCharaEffect[1].m_anParam[2] = 64;
    }
    void TearDown() override {
        // The tables are globals, so they are emptied for the tests that run after.
        g_RunCharaEffect.clear();
        g_RunScrEffect.clear();
        for (auto* v : {&g_CharaEffectState[0], &g_CharaEffectState[1], &g_ScrEffectState[0], &g_ScrEffectState[1]}) v->clear();
        ScratchTest::TearDown();
    }
    // Steps until the effect reports its end; -1 when it has not within limit frames.
    static int FramesUntilEnd(EFFECTRUN& run, int limit = 1000) {
        // Counting starts at 1, so the result is the number of the Step that reported the end.
        for (int i = 1; i <= limit; i++) {
            if (run.StepChara()) return i;
        }
        return -1;
    }
};

std::vector<int32_t> Params(const EFFECTRUN& s) { return std::vector<int32_t>(s.m_Rec.m_anParam, s.m_Rec.m_anParam + 5); }

TEST_F(EffectStates, Tables) {
    ASSERT_EQ(g_RunCharaEffect.size(), 7u);
    ASSERT_EQ(g_RunScrEffect.size(), 4u);
    EXPECT_EQ(g_RunCharaEffect[1].m_anParam[2], 32);
    for (int v = 0; v < 2; v++) {
        ASSERT_EQ(g_CharaEffectState[v].size(), 7u);
        ASSERT_EQ(g_ScrEffectState[v].size(), 4u);
        for (int i = 0; i < 7; i++) EXPECT_EQ(g_CharaEffectState[v][i].m_nId, i);
    }
}

TEST_F(EffectStates, PreparedRangeAndTimeKinds) {
    struct Case {
        const char* name;
        const EFFECTRUN& s;
        int start, end;
        double value, delta;
        std::vector<int32_t> params;
    };
    // Each delta is the range divided by six frames per unit of the first parameter: 破裂 32/(5*6),
    // 波 48/(4*6) is 2, モザイク 60/(5*6) is 2; with a first parameter of 0 the whole range is one
    // frame's delta.
    const Case cases[] = {
        {"破裂", g_CharaEffectState[0][1], 0, 32, 0, 32.0 / 30, {5, 0, 32, 0, 0}},
        {"破裂 reversed", g_CharaEffectState[1][1], 32, 0, 32, 32.0 / 30, {5, 32, 0, 0, 0}},
        {"点滅", g_CharaEffectState[0][2], 0, 10, 0, 1.0 / 6, {10, 2, 0, 0, 0}},
        {"点滅 reversed", g_CharaEffectState[1][2], 0, 10, 0, 1.0 / 6, {10, 2, 0, 0, 0}},
        {"波 reversed", g_CharaEffectState[1][3], 48, 0, 48, 2, {4, 48, 0, 2, 2}},
        {"no time: one frame", g_CharaEffectState[0][5], 0, 32, 0, 32, {0, 0, 32, 0, 0}},
        {"unknown kind", g_CharaEffectState[0][6], 0, 0, 0, 0, {1, 5, 6, 0, 0}},
        {"移動", g_ScrEffectState[0][1], 0, 10, 0, 1.0 / 6, {10, 1, 2, 3, 4}},
        {"移動 reversed", g_ScrEffectState[1][1], 0, 10, 0, 1.0 / 6, {10, 3, 4, 1, 2}},
        {"モザイク reversed", g_ScrEffectState[1][2], 61, 1, 61, 2, {5, 61, 1, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        EXPECT_EQ(c.s.m_nStart, c.start);
        EXPECT_EQ(c.s.m_nEnd, c.end);
        EXPECT_EQ(c.s.m_dValue, c.value);
        EXPECT_DOUBLE_EQ(c.s.m_dDelta, c.delta);
        EXPECT_EQ(Params(c.s), c.params);
    }
    // The plain 移動 state holds its first pair, 1 and 2, in m_anWork; the reversed state holds the
    // swapped pair, 3 and 4.
    EXPECT_EQ(g_ScrEffectState[0][1].m_anWork[0], 1);
    EXPECT_EQ(g_ScrEffectState[0][1].m_anWork[1], 2);
    EXPECT_EQ(g_ScrEffectState[1][1].m_anWork[0], 3);
    EXPECT_EQ(g_ScrEffectState[1][1].m_anWork[1], 4);
}

// 波（横） from 0 to 48 in 24 frames, 2 dots a frame.
TEST_F(EffectStates, StepChara) {
    EFFECTRUN run;
    run.StartChara(3, 0, 0);
    EXPECT_EQ(run.m_bReversed, 0);
    EXPECT_EQ(run.StepChara(), 0);
    EXPECT_EQ(run.m_dValue, 2);
    // With the first Step taken above, FramesUntilEnd's 24 means 25 Steps in all: 48 is reached at
    // the 24th and passed at the 25th.
    EXPECT_EQ(FramesUntilEnd(run), 24);  // 48 is reached in frame 24 and passed in frame 25

    run.StartChara(3, 1, 0);  // reversed: 48 down to 0
    EXPECT_EQ(run.m_bReversed, 1);
    EXPECT_EQ(run.m_dValue, 48);
    EXPECT_EQ(run.StepChara(), 0);
    EXPECT_EQ(run.m_dValue, 46);
    EXPECT_EQ(FramesUntilEnd(run), 24);

    run.StartChara(3, 2, 0);  // there and back, then the end
    std::vector<double> values;
    int end = 0;
    for (int i = 1; i <= 60 && !end; i++) {
        end = run.StepChara() ? i : 0;
        values.push_back(run.m_dValue);
    }
    // Mode 2 takes twice the 25 Steps, and the value stays at 48 for one extra Step when the
    // direction turns.
    EXPECT_EQ(end, 50);
    EXPECT_EQ(values[23], 48);  // the top
    EXPECT_EQ(values[24], 48);  // turned round: the reversed state starts
    EXPECT_EQ(values[25], 46);
    EXPECT_EQ(run.m_nMode, 2);

    for (int mode : {0, 1, 2}) {  // repeating never ends
        SCOPED_ROW(mode);
        // The repeat flag keeps every mode running past 500 frames without changing the mode.
        run.StartChara(3, mode, 1);
        EXPECT_EQ(FramesUntilEnd(run, 500), -1);
        EXPECT_EQ(run.m_bRepeat, 1);
        EXPECT_EQ(run.m_nMode, mode);
    }
    run.StartChara(3, 0, 1);
    for (int i = 0; i < 25; i++) run.StepChara();
    // After 25 Steps a repeating effect has wrapped back to value 0 and frame 0.
    EXPECT_EQ(run.m_dValue, 0);  // back at the start
    EXPECT_EQ(run.m_nFrame, 0);
}

TEST_F(EffectStates, StepCharaByTime) {
    struct Case { const char* name; int id, mode, frames; };
    // Timed kinds end on the Step after their time in frames: 点滅's 10 units are 60 frames, ending
    // at 61 and at 122 there and back; a first parameter of 1 gives 7.
    const Case cases[] = {
        {"点滅, 1 second", 2, 0, 61},
        {"点滅 reversed", 2, 1, 61},
        {"点滅 there and back", 2, 2, 122},
        {"色変化 1 to 1 lasts its time", 4, 0, 7},
        {"no time", 5, 0, 2},
        {"unknown kind", 6, 0, 7},
        {"kind 0", 0, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        EFFECTRUN run;
        run.StartChara(c.id, c.mode, 0);
        EXPECT_EQ(FramesUntilEnd(run), c.frames);
    }
}

TEST_F(EffectStates, StepScreen) {
    EFFECTRUN run;
    run.StartScreen(2, 0, 0);  // モザイク 1 to 61, 2 a frame
    int frames = 0;
    while (!run.StepScreen(run.m_nStart, run.m_nEnd, run.m_dDelta) && frames < 100) frames++;
    // 1 to 61 at 2 a frame is 30 Steps; the end is reported on the 31st, and there and back
    // doubles that to 62.
    EXPECT_EQ(frames + 1, 31);

    run.StartScreen(2, 2, 0);
    frames = 0;
    while (!run.StepScreen(run.m_nStart, run.m_nEnd, run.m_dDelta) && frames < 100) frames++;
    EXPECT_EQ(frames + 1, 62);

    // The value is cut to a whole number before it is compared: 0.5 a frame over 0..3.
    run.StartScreen(3, 0, 0);
    frames = 0;
    while (!run.StepScreen(0, 3, 0.5) && frames < 100) frames++;
    // The values 3.0 and 3.5 both cut to 3 and do not pass the end; 4.0 at the 8th Step does.
    EXPECT_EQ(frames + 1, 8);
}

TEST_F(EffectStates, BadIdUsesRecordZero) {
    cRecordingPlatform plat;
    EFFECTRUN run;
    // Id 7 is one past the seven chara effects, so a message is posted and record 0 is used.
    run.StartChara(7, 0, 0);
    EXPECT_EQ(plat.posts, 1);
    EXPECT_EQ(run.m_nId, 0);
    run.StartScreen(-1, 0, 0);
    EXPECT_EQ(plat.posts, 2);
    char want[64];
    // The logged line holds the bad id and sizeof(EFFECTRUN).
    snprintf(want, sizeof want, "err V[7] ( 7 , %d )", (int)sizeof(EFFECTRUN));
    std::vector<std::string> lines = ReportLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end());
}

}  // namespace
