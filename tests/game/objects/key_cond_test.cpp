// Key conditions of flows: held frames, release, combination modes, facing, sequences with
// the input tolerance, and the latch that starts a flow once per press.
#include "tests/game/objects/chara_fixture.h"

#include <map>

namespace {
// Key slots as written into m_bbKeyState: the three directions use low slot numbers, and Z and X
// sit one and two places after kKeySlotButtons; the tests feed them as button bits 1 and 2.
enum { K_LEFT = 1, K_RIGHT = 2, K_DOWN = 4, K_Z = kKeySlotButtons + 1, K_X = kKeySlotButtons + 2 };

// One key condition in the test's own terms. With the defaults (no frame range, endless 1, mode 0,
// no front switch) a pressed key matches however long it has been held, as the "Z any length" row
// checks with 40 frames.
struct STEP {
    std::map<int, int> keys;  // slot -> 1 押, 2 離
    int min = 0, max = 0, endless = 1, mode = 0, front = 0;
};

// Each map entry sets one slot's wanted state (1 pressed, 2 released); slots left out of the map
// keep what a default cEdKeyCond holds. The ints are narrowed to the field widths.
cEdKeyCond KeyCond(const STEP& s) {
    cEdKeyCond k;
    for (auto& e : s.keys) k.m_bbKeyState.CheckedAt(e.first) = (int8_t)e.second;
    k.m_nPressMin = (int16_t)s.min, k.m_nPressMax = (int16_t)s.max;
    k.m_bPressEndless = (int8_t)s.endless;
    k.m_nJudgeType = (int8_t)s.mode;
    k.m_bFrontBack = (int8_t)s.front;
    return k;
}

// One frame of input: direction bits and button bits.
struct IN {
    // How many frames in a row the same direction and button bits are logged.
    int dir, buttons, frames;
};

class KeyCondTest : public CharaTest {
protected:
    // Writes each frame's state into player 0's input and logs it, so the history gains exactly
    // one entry per frame. Callers reset g_Input first so that no earlier row's log is left over.
    void Feed(const std::vector<IN>& input) {
        for (const IN& in : input)
            for (int f = 0; f < in.frames; f++) {
                g_Input[0].m_nDir = (int16_t)in.dir;
                g_Input[0].m_nButton = (int16_t)in.buttons;
                g_Input[0].UpdateKeyLog();
            }
    }
    // Builds a flow that always triggers, attaches the key conditions in the given order, places a
    // character with that facing, and judges the already-fed history against the runtime copy of
    // the conditions. No frame runs, so only the log decides the 0 or 1 result.
    int Match(const std::vector<STEP>& steps, int tolerance, int facing = 0) {
        cEdFlow f = Flow(TRIG_ALWAYS, {Cmd(34, 0)});
        for (const STEP& s : steps) f.m_KeyConds.push_back(KeyCond(s));
        cChara& ch = Place(Def({f}));
        ch.m_nFacing = facing;
        return ch.MatchKeyHistory(ch.m_vRunFlow.CheckedAt(0).m_vKeyCond, tolerance);
    }
};
}  // namespace

TEST_F(KeyCondTest, SingleStepHeldFramesReleaseModesAndFacing) {
    const int L = kDirLeft, R = kDirRight, Z = 1, X = 2;
    struct Case { const char* name; std::vector<IN> input; STEP step; int facing; int match; };
    // The STEP fields read keys, min, max, endless, mode, front. With min = max = 1 and endless 0
    // the press must be exactly one frame old, so a second held frame fails. Mode 0 wants all
    // keys, 1 one or more, and 2 exactly one. With front set, K_RIGHT is read against the facing:
    // facing 1 matches right and facing 0 matches left.
    const Case cases[] = {
        {"Z first frame", {{0, 0, 3}, {0, Z, 1}}, {{{K_Z, 1}}, 1, 1, 0}, 0, 1},
        {"Z second frame", {{0, 0, 3}, {0, Z, 2}}, {{{K_Z, 1}}, 1, 1, 0}, 0, 0},
        {"Z held 2 of 3-5", {{0, Z, 2}}, {{{K_Z, 1}}, 3, 5, 0}, 0, 0},
        {"Z held 3 of 3-5", {{0, Z, 3}}, {{{K_Z, 1}}, 3, 5, 0}, 0, 1},
        {"Z held 5 of 3-5", {{0, Z, 5}}, {{{K_Z, 1}}, 3, 5, 0}, 0, 1},
        {"Z held 6 of 3-5", {{0, Z, 6}}, {{{K_Z, 1}}, 3, 5, 0}, 0, 0},
        {"Z any length", {{0, Z, 40}}, {{{K_Z, 1}}}, 0, 1},
        {"Z released", {{0, Z, 2}, {0, 0, 1}}, {{{K_Z, 2}}}, 0, 1},
        {"Z released while held", {{0, Z, 2}}, {{{K_Z, 2}}}, 0, 0},
        {"nothing logged yet", {}, {{{K_Z, 2}}}, 0, 0},
        {"all of Z X: Z", {{0, Z, 1}}, {{{K_Z, 1}, {K_X, 1}}, 0, 0, 1, 0}, 0, 0},
        {"all of Z X: both", {{0, Z | X, 1}}, {{{K_Z, 1}, {K_X, 1}}, 0, 0, 1, 0}, 0, 1},
        {"one or more: Z", {{0, Z, 1}}, {{{K_Z, 1}, {K_X, 1}}, 0, 0, 1, 1}, 0, 1},
        {"one or more: none", {{0, 0, 1}}, {{{K_Z, 1}, {K_X, 1}}, 0, 0, 1, 1}, 0, 0},
        {"only one: Z", {{0, Z, 1}}, {{{K_Z, 1}, {K_X, 1}}, 0, 0, 1, 2}, 0, 1},
        {"only one: both", {{0, Z | X, 1}}, {{{K_Z, 1}, {K_X, 1}}, 0, 0, 1, 2}, 0, 0},
        {"front: right facing right", {{R, 0, 1}}, {{{K_RIGHT, 1}}, 0, 0, 1, 0, 1}, 1, 1},
        {"front: right facing left", {{R, 0, 1}}, {{{K_RIGHT, 1}}, 0, 0, 1, 0, 1}, 0, 0},
        {"front: left facing left", {{L, 0, 1}}, {{{K_RIGHT, 1}}, 0, 0, 1, 0, 1}, 0, 1},
        {"no front switch: left", {{L, 0, 1}}, {{{K_RIGHT, 1}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_Input.assign(1, cInput());
        g_CharaList.clear();
        Feed(c.input);
        EXPECT_EQ(c.match, Match({c.step}, 0, c.facing));
    }
}

// The sequence is down held for any length, then right pressed on this very frame. Tolerance is
// how many empty frames may lie between the two steps: a gap of 2 needs tolerance 2. A right held
// for 2 frames fails at any tolerance, because its range is 1 to 1.
TEST_F(KeyCondTest, SequencesWithTolerance) {
    const int D = kDirDown, R = kDirRight;
    const STEP down{{{K_DOWN, 1}}}, rightNow{{{K_RIGHT, 1}}, 1, 1, 0};
    struct Case { const char* name; std::vector<IN> input; int tolerance; int match; };
    const Case cases[] = {
        {"down then right", {{D, 0, 3}, {R, 0, 1}}, 0, 1},
        {"right without down", {{0, 0, 3}, {R, 0, 1}}, 5, 0},
        {"gap of 2, tolerance 0", {{D, 0, 3}, {0, 0, 2}, {R, 0, 1}}, 0, 0},
        {"gap of 2, tolerance 1", {{D, 0, 3}, {0, 0, 2}, {R, 0, 1}}, 1, 0},
        {"gap of 2, tolerance 2", {{D, 0, 3}, {0, 0, 2}, {R, 0, 1}}, 2, 1},
        {"right held too long", {{D, 0, 3}, {R, 0, 2}}, 9, 0},
        {"down long ago", {{D, 0, 3}, {0, 0, 20}, {R, 0, 1}}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_Input.assign(1, cInput());
        g_CharaList.clear();
        Feed(c.input);
        EXPECT_EQ(c.match, Match({down, rightNow}, c.tolerance));
    }
}

// Presses of 5 and 3 frames separated by 2 released frames. Without hold repeat the flow starts
// once per press, giving 2 log entries. With repeat every pressed frame starts it again, giving 5
// + 3 = 8.
TEST_F(KeyCondTest, KeyFlowStartsOncePerPressUnlessRepeatIsAllowed) {
    for (int repeat = 0; repeat < 2; repeat++) {
        SCOPED_ROW(repeat);
        g_Input.assign(1, cInput());
        g_CharaList.clear();
        RunLog().clear();
        cEdFlow f = Flow(TRIG_ALWAYS, {Cmd(34, 0)});
        f.m_KeyConds.push_back(KeyCond({{{K_Z, 1}}}));
        f.m_bHoldRepeat = (int8_t)repeat;
        cChara& ch = Place(Def({f}));
        // Feeds one frame and then runs it before feeding the next, so the latch sees each press
        // and release in turn.
        auto frames = [&](int buttons, int n) {
            for (int i = 0; i < n; i++) {
                Feed({{0, buttons, 1}});
                Frame(ch);
            }
        };
        frames(1, 5);
        frames(0, 2);
        frames(1, 3);
        EXPECT_EQ(repeat ? 8u : 2u, RunLog().size());
    }
}

TEST_F(KeyCondTest, FlowStoresTheDirectionHeldAtItsStart) {
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Cmd(34, 2)})}));
    Feed({{kDirLeft | kDirUp, 0, 1}});
    Frame(ch);
    EXPECT_EQ(5, ch.m_vRunFlow.CheckedAt(0).m_nStartDir);  // ←↑
}
