// The kind dialogs' rules that need no window: the values a new command starts with and the
// distance ÷ speed check of the movement dialogs.
#include "data/flow_tables.h"
#include "editor/commands/cmd_defaults.h"
#include "editor/commands/move_ratio.h"
#include "tests/support/test_support.h"

#include <vector>

namespace {

// A command as the palette hands it to a kind dialog that makes it new.
cEdCommand NewCmd(int kind, bool bEvent = false) {
    // Item commands keep their kind minus kEventCmdShift, while SetNewCommandDefaults still gets
    // the palette's own number. For example, NewCmd(18, true) stores 3, so the shift is 15 here,
    // but the defaults are those of kind 18.
    cEdCommand c;
    c.m_bEventCmd = bEvent;
    c.m_nKind = (int8_t)(bEvent ? kind - kEventCmdShift : kind);
    // ParamCount reads m_bEventCmd and m_nKind, so both are set first. The vector gets its full
    // zeroed length before the defaults are written into it.
    c.m_Params.resize((size_t)c.ParamCount(), 0);
    SetNewCommandDefaults(c, kind);
    return c;
}

// One expected result per kind. The line number lets SCOPED_ROW_AT point a failure at its row. The
// params vector must list every slot, so its length is the kind's ParamCount.
struct DefaultRow {
    int line;
    int kind;
    int16_t time;
    int8_t parallel;
    std::vector<int32_t> params;
};

TEST(CmdDefaults, CommandsWithoutAMovementRecordStartWithTheirKindsValues) {
    const DefaultRow rows[] = {
        {__LINE__, 1, 1, 0, {}},
        {__LINE__, 9, 1, 0, {5}},
        {__LINE__, 10, 1, 1, {0, 100, 7, 0, 4}},
        {__LINE__, 16, 0, 1, {0, 0, 0}},
        {__LINE__, 17, 0, 0, {0, 1, 0, 0, 0}},
        {__LINE__, 18, 0, 0, {20}},
        {__LINE__, 21, 0, 1, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {__LINE__, 34, 0, 1, {1}},
        {__LINE__, 35, 0, 1, {1, 0}},
    };
    // Each row builds a command exactly as the palette would, then compares the time, the parallel
    // flag, the silent-offscreen flag, the whole parameter list and the absence of a movement
    // record.
    for (const DefaultRow& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        const cEdCommand c = NewCmd(r.kind);
        EXPECT_EQ(c.m_nTime, r.time);
        EXPECT_EQ(c.m_bParallel, r.parallel);
        EXPECT_EQ(c.m_bSilentOffscreen, 1);  // as every new command
        // The parameters are copied into a std::vector<int32_t> so they can be compared with the
        // row's vector, length included, in one check.
        EXPECT_EQ(std::vector<int32_t>(c.m_Params.begin(), c.m_Params.end()), r.params);
        EXPECT_FALSE(c.m_pMove);
    }
}

TEST(CmdDefaults, AnItemCommandStartsAsTheFlowKindItStandsFor) {
    // The parameter and time checks below match the table row for flow kind 18. This shows that an
    // item command gets the defaults of the flow kind it is shifted from.
    const cEdCommand wait = NewCmd(18, true);  // ゲームウエイト, item kind 3
    EXPECT_EQ(wait.m_nKind, 3);
    ASSERT_EQ(wait.m_Params.size(), 1u);
    EXPECT_EQ(wait.m_Params[0], 20);
    EXPECT_EQ(wait.m_nTime, 0);
    // Item kind 20 with bEvent is flow kind 35 after the shift, yet it must come out with a
    // movement record.
    EXPECT_TRUE(NewCmd(20, true).m_pMove);
}

TEST(CmdDefaults, MovementKindsGetAFreshRecordAndTheirValues) {
    struct Row {
        int line, kind;
        int8_t timeMode;
        int16_t speed, angle, distance, radius, maxSpeed;
        int8_t mirrorX, parallel;
        int16_t time;
    };
    const Row rows[] = {
        {__LINE__, 2, 0, 10, 0, 0, 0, 200, 1, 0, 1},
        {__LINE__, 3, 0, 10, 0, 0, 0, 200, 1, 0, 1},
        {__LINE__, 4, 1, 20, 0, 360, 6, 0, 1, 0, 1},  // 速度を指定, 0 to 360 degrees, radius 6
        {__LINE__, 5, 0, 10, 0, 0, 0, 200, 1, 0, 1},
        {__LINE__, 6, 0, 10, 0, 0, 0, 200, 1, 0, 1},
        {__LINE__, 7, 0, 10, 0, 0, 0, 200, 1, 0, 1},
        {__LINE__, 8, 0, 10, 0, 0, 0, 0, 1, 0, 1},
        {__LINE__, 20, 0, 10, 0, 2, 0, 0, 0, 1, 0},  // the warp: 2 hbl, no flip of X
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        // The command is built by hand with an empty parameter list, because only the movement
        // record, the parallel flag and the time are checked here.
        cEdCommand c;
        c.m_nKind = (int8_t)r.kind;
        cEdMove stale;
        // A speed of 77 matches no row's expected speed, so a record that was kept instead of
        // replaced would fail the speed check.
        stale.m_nSpeed = 77;
        c.m_pMove = std::make_shared<cEdMove>(stale);  // what a new command had is replaced
        SetNewCommandDefaults(c, r.kind);
        ASSERT_TRUE(c.m_pMove);
        const cEdMove& m = *c.m_pMove;
        EXPECT_EQ(m.m_nTimeMode, r.timeMode);
        EXPECT_EQ(m.m_nSpeed, r.speed);
        EXPECT_EQ(m.m_nAngle, r.angle);
        EXPECT_EQ(m.m_nDistance, r.distance);
        EXPECT_EQ(m.m_nRadius, r.radius);
        EXPECT_EQ(m.m_nMaxSpeed, r.maxSpeed);
        EXPECT_EQ(m.m_bMirrorX, r.mirrorX);
        // Every movement kind shares these two values. The mirror-Y flag is 0 and the turn factor
        // is exactly 1.0, compared with plain equality.
        EXPECT_EQ(m.m_bMirrorY, 0);
        EXPECT_EQ(m.m_dTurnFactor, 1.0);
        EXPECT_EQ(c.m_bParallel, r.parallel);
        EXPECT_EQ(c.m_nTime, r.time);
    }
}

TEST(MoveRatio, RefusesMovesShorterThanATenthOfTheirSpeed) {
    struct Row {
        int line;
        int16_t distance, speed;
        int unit;
        double ratio;
        bool accepted;
        const char* text;
    };
    const Row rows[] = {
        {__LINE__, 1, 200, 0, 0.08, false, "距離(dot)÷速度　＝　0.08 (※分身は無視)"},
        {__LINE__, 2, 200, 0, 0.16, true, "距離(dot)÷速度　＝　0.16 (※分身は無視)"},
        {__LINE__, 20, -200, 1, -0.1, true, "距離(dot)÷速度　＝　-0.10 (※分身は無視)"},  // the bound passes
        {__LINE__, 64, 200, 1, 0.32, true, "距離(dot)÷速度　＝　0.32 (※分身は無視)"},
        {__LINE__, 19, 200, 1, 0.095, false, "距離(dot)÷速度　＝　0.10 (※分身は無視)"},
        {__LINE__, 5, 0, 0, 0.0, false, "距離(dot)÷速度　＝　0.00 (※分身は無視)"},  // speed 0
        {__LINE__, 64, 1, 7, 1024.0, true, "距離(dot)÷速度　＝　1024.00 (※分身は無視)"},  // any other unit is hbl
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.text);
        const double ratio = MoveRatio(r.distance, r.speed, r.unit);
        // EXPECT_DOUBLE_EQ allows the last-bit rounding that a division like 19 ÷ 200 can leave.
        EXPECT_DOUBLE_EQ(ratio, r.ratio);
        // Acceptance uses the unrounded ratio. So 0.095 is refused even though the text shows
        // 0.10, and -0.1 passes because the bound is inclusive on both sides.
        EXPECT_EQ(MoveRatioAccepted(ratio), r.accepted);
        cString line;
        // The text rounds to two decimals and keeps the sign. FormatMoveRatio writes into line and
        // returns a value that compares equal to the row's text.
        EXPECT_EQ(FormatMoveRatio(line, ratio), r.text);
    }
    // The refusal message is pinned in full, so any change to its wording shows up here.
    EXPECT_STREQ(kMoveRatioRefused, "「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
}

}  // namespace
