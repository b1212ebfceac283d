// Animation frame sequencer: holds, loops, jumps, no-break entries, tables, bad indices.
#include "common/anime_player.h"
#include "tests/support/test_support.h"

namespace {

// Calls Step n times and returns the frame that each call gave.
std::vector<int> Ticks(cAnimePlayer& p, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; i++) out.push_back(p.Step());
    return out;
}

// Entries read {frame, time, no-break flag}, and want lists what each Step returns. The start
// takes up one tick: in the first row frame 3, timed 2, is returned once before 4, and a frame
// timed 1 is already passed at the first Step.
TEST(AnimePlayer, StepsThroughSequences) {
    struct Case { const char* name; ANIMESEQS seqs; int start; int ticks; std::vector<int> want; };
    std::vector<Case> cases = {
        {"loop: first frame is short right after the start",
         {{{3, 2, 0}, {4, 2, 0}, {ANIME_LOOP, 0, 0}}}, 0, 9, {3, 4, 4, 3, 3, 4, 4, 3, 3}},
        {"hold a one-tick frame", {{{5, 1, 0}, {ANIME_HOLD, 0, 0}}}, 0, 4, {5, 5, 5, 5}},
        {"hold the last of several frames", {{{1, 1, 0}, {2, 3, 0}, {ANIME_HOLD, 0, 0}}}, 0, 6, {2, 2, 2, 2, 2, 2}},
        {"jump within the tick that ends the frame",
         {{{1, 3, 0}, {ANIME_JUMP, 1, 0}}, {{7, 1, 0}, {ANIME_HOLD, 0, 0}}}, 0, 5, {1, 1, 7, 7, 7}},
        {"time 0 advances every tick", {{{1, 0, 0}, {2, 0, 0}, {ANIME_LOOP, 0, 0}}}, 0, 4, {2, 1, 2, 1}},
        {"second sequence chosen at the start",
         {{{9, 1, 0}, {ANIME_HOLD, 0, 0}}, {{6, 2, 0}, {8, 1, 0}, {ANIME_LOOP, 0, 0}}}, 1, 6, {6, 8, 6, 6, 8, 6}},
        {"jump to self restarts", {{{4, 1, 0}, {5, 1, 0}, {ANIME_JUMP, 0, 0}}}, 0, 4, {5, 4, 5, 4}},
        {"other negative codes are stayed on", {{{2, 1, 0}, {-4, 5, 0}, {ANIME_LOOP, 0, 0}}}, 0, 7, {-4, -4, -4, -4, -4, 2, -4}},
    };
    // Each row also checks that GetFrame matches the last step and that nothing was posted to the
    // platform, which only the error path does.
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cRecordingPlatform plat;
        cAnimePlayer p;
        p.SetData(c.seqs);
        EXPECT_TRUE(p.SetSeq(c.start, FALSE));
        EXPECT_EQ(Ticks(p, c.ticks), c.want);
        EXPECT_EQ(p.GetFrame(), c.want.back());
        EXPECT_EQ(plat.posts, 0);
    }
}

// Entry 0 of sequence 0 is no-break: an unforced SetSeq is refused while it shows and allowed once
// Step has moved on, and a forced one always switches.
TEST(AnimePlayer, NoBreakRefusesUnforcedSwitch) {
    cAnimePlayer p;
    p.SetData({{{1, 2, 1}, {2, 2, 0}, {ANIME_LOOP, 0, 0}}, {{8, 1, 0}, {ANIME_HOLD, 0, 0}}, {{9, 1, 0}, {ANIME_HOLD, 0, 0}}});
    EXPECT_EQ(p.Step(), 1);
    EXPECT_FALSE(p.SetSeq(2, FALSE));  // refused, the animation goes on
    EXPECT_EQ(p.m_nSeq, 0);
    EXPECT_EQ(p.Step(), 2);
    EXPECT_TRUE(p.SetSeq(1, FALSE));   // entry 1 may be cut short
    EXPECT_EQ(p.Step(), 8);
    p.SetSeq(0, TRUE);
    EXPECT_TRUE(p.SetSeq(2, TRUE));
    EXPECT_EQ(p.m_nSeq, 2);
    EXPECT_EQ(p.Step(), 9);
}

// ChangeSeq to the running sequence keeps its step, while SetSeq rewinds it to 0; to another
// sequence it switches, and GetFrame shows that sequence's first frame at once.
TEST(AnimePlayer, ChangeSeqKeepsCurrentSequenceRunning) {
    cAnimePlayer p;
    p.SetData({{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {ANIME_LOOP, 0, 0}}, {{7, 1, 0}, {ANIME_HOLD, 0, 0}}});
    EXPECT_EQ(Ticks(p, 2), (std::vector<int>{2, 3}));
    EXPECT_TRUE(p.ChangeSeq(0, FALSE));
    EXPECT_EQ(p.m_nStep, 2);
    EXPECT_TRUE(p.SetSeq(0, FALSE));  // SetSeq restarts it
    EXPECT_EQ(p.m_nStep, 0);
    EXPECT_TRUE(p.ChangeSeq(1, FALSE));
    EXPECT_EQ(p.m_nSeq, 1);
    EXPECT_EQ(p.GetFrame(), 7);
}

// With no data, Step and GetFrame give 0 and SetSeq of any number succeeds without posting.
TEST(AnimePlayer, EmptyPlayer) {
    cRecordingPlatform plat;
    cAnimePlayer p;
    EXPECT_EQ(p.Step(), 0);
    EXPECT_EQ(p.GetFrame(), 0);
    EXPECT_TRUE(p.SetSeq(3, FALSE));
    EXPECT_EQ(p.Step(), 0);
    EXPECT_EQ(plat.posts, 0);
}

// Assign swaps the data but keeps sequence, step and count, so GetFrame reads the new sequence 1
// at the old position; SetData rewinds all three to 0.
TEST(AnimePlayer, SetDataRewindsAssignDoesNot) {
    ANIMESEQS a = {{{1, 1, 0}, {2, 1, 0}, {ANIME_HOLD, 0, 0}}, {{5, 5, 0}, {6, 1, 0}, {ANIME_HOLD, 0, 0}}};
    cAnimePlayer p;
    p.SetData(a);
    p.SetSeq(1, FALSE);
    p.Step();
    p.Step();
    p.Assign({{{3, 1, 0}, {ANIME_HOLD, 0, 0}}, {{4, 9, 0}, {ANIME_HOLD, 0, 0}}});
    EXPECT_EQ(p.m_nSeq, 1);
    EXPECT_EQ(p.m_nCount, 2);
    EXPECT_EQ(p.m_vSeq[1].size(), 2u);
    EXPECT_EQ(p.GetFrame(), 4);
    p.SetData(a);
    EXPECT_EQ(p.m_nSeq, 0);
    EXPECT_EQ(p.m_nStep, 0);
    EXPECT_EQ(p.m_nCount, 0);
    EXPECT_EQ(p.m_vSeq.size(), 2u);
    EXPECT_EQ(p.m_vSeq[1].size(), 3u);
}

TEST(AnimePlayer, SetFromTableTakesEntriesUpToFirstCode) {
    // The row after ANIME_LOOP lies past the closing code and is not copied.
    static const ANIMESTEP walk[] = {{10, 4, 0x100}, {11, 4, 0x101}, {ANIME_LOOP, 0, 0}, {99, 99, 99}};
    static const ANIMESTEP stand[] = {{20, 1, 0}, {ANIME_JUMP, 0, 0}};
    static const ANIMESTEP* const table[] = {walk, stand, nullptr};
    cAnimePlayer p;
    p.SetData({{{1, 1, 0}, {ANIME_HOLD, 0, 0}}});
    p.SetSeq(0, TRUE);
    p.Step();
    // Rows are taken up to the null pointer, each up to and including its first code, and the
    // position is rewound.
    p.SetFromTable(table);
    EXPECT_EQ(p.m_nSeq, 0);
    EXPECT_EQ(p.m_nStep, 0);
    EXPECT_EQ(p.m_nCount, 0);
    ASSERT_EQ(p.m_vSeq.size(), 2u);
    ASSERT_EQ(p.m_vSeq[0].size(), 3u);
    EXPECT_EQ(p.m_vSeq[0][0].noBreak, 0);  // only the low byte of the flag
    EXPECT_EQ(p.m_vSeq[0][1].noBreak, 1);
    EXPECT_EQ(p.m_vSeq[1].size(), 2u);
    EXPECT_TRUE(p.SetSeq(1, FALSE));
    // The one-tick frame of stand is passed at the first Step, and its jump leads into frame 10 of
    // walk.
    EXPECT_EQ(Ticks(p, 2), (std::vector<int>{10, 10}));
    p.SetFromTable(nullptr);
    EXPECT_TRUE(p.m_vSeq.empty());
}

class AnimePlayerBad : public ScratchTest {};

// Each row reaches a bad index within three steps; it must post to the platform and log a line
// whose bracketed number is that index.
TEST_F(AnimePlayerBad, BadIndexIsLoggedAndClosesProgram) {
    struct Case { const char* name; ANIMESEQS seqs; int seq; std::string line; };
    std::vector<Case> cases = {
        {"jump to a missing sequence", {{{1, 1, 0}, {ANIME_JUMP, 5, 0}}}, 0, "err V[5] ( 1 , 24 )"},
        {"sequence without a closing code", {{{1, 1, 0}, {2, 1, 0}}}, 0, "err V[2] ( 2 , 12 )"},
        {"bad sequence number", {{{1, 1, 0}, {ANIME_HOLD, 0, 0}}}, 3, "err V[3] ( 1 , 24 )"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cRecordingPlatform plat;
        cAnimePlayer p;
        p.SetData(c.seqs);
        p.SetSeq(c.seq, TRUE);
        for (int i = 0; i < 3; i++) p.Step();
        EXPECT_GT(plat.posts, 0);
        auto lines = ReportLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    }
}

}  // namespace
