// Status arithmetic: comparisons, percentages, the typed widths and overflow rules, and the
// status operation command on characters, variables and the system.
#include "game/objects/game_rand.h"
#include "game/objects/status_ops.h"
#include "game/objects/play_data.h"
#include "tests/game/objects/chara_fixture.h"

#include <climits>
#include <set>

TEST(StatusArithmetic, PercentOfRoundsHalfAwayFromZeroAfterA32BitProduct) {
    struct Case { int32_t a, b, want; };
    // The rounding is half away from zero: -7 x 50 = -350 gives -3.5, so -4, and 3 x 33 = 99 gives
    // 0.99, so 1. The product wraps in 32 bits, so 10^10 becomes 1410065408, and a hundredth of
    // that, 14100654.08, rounds to 14100654.
    const Case cases[] = {
        {30, 50, 15}, {-7, 50, -4}, {7, 50, 4}, {3, 33, 1}, {-3, 33, -1}, {0, 100, 0}, {1, 49, 0},
        // 100000 × 100000 wraps to 1410065408 before the percentage.
        {100000, 100000, 14100654},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.a) + "x" + std::to_string(c.b));
        EXPECT_EQ(c.want, PercentOf(c.a, c.b));
    }
    // The typed forms narrow the base first: 300 as a byte is 44, 70000 as a short is 4464.
    EXPECT_EQ(22, PercentOf8((int8_t)300, 50));
    EXPECT_EQ(2232, PercentOf16((int16_t)70000, 50));
}

TEST(StatusArithmetic, CompareValuesByOperatorAndWidth) {
    struct Case { int32_t a, b; int op, want; };
    // By this table, operator 0 holds for equal values, 1 for different ones, 3 for 4 against 5
    // and 4 for 6 against 5. Operator 5 is false for 6 against 5, and operators 6 and -1 give 0
    // for equal values.
    const Case cases[] = {
        {5, 5, 0, 1}, {5, 6, 1, 1}, {5, 5, 2, 1}, {4, 5, 3, 1}, {6, 5, 4, 1}, {6, 5, 5, 0}, {5, 5, 6, 0}, {5, 5, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.op);
        EXPECT_EQ(c.want, CompareValues(c.a, c.b, c.op));
    }
    // Signed bytes: 200 is -56, below 1.
    EXPECT_EQ(1, CompareValues8((int8_t)200, 1, 5));
    EXPECT_EQ(1, CompareValues16((int16_t)40000, 0, 5));
}

TEST(StatusArithmetic, ApplyStatusValueOperatorsOverflowAndClamp) {
    struct Case { const char* name; int32_t field, operand; int op; int32_t lo, hi, want; };
    // Results are clamped to [lo, hi]. A product that overflows 32 bits follows the signs of its
    // factors, not the wrapped value: 50000 x 50000 wraps to -1794967296 but ends at hi. Division
    // truncates, the remainder takes the dividend's sign, and a zero divisor or an unknown
    // operator leaves the field as it was.
    const Case cases[] = {
        {"assign clamps", 5, 2000000, kOpAssign, 0, 999999, 999999},
        {"add", 5, 7, kOpAdd, 0, 999999, 12},
        {"sub below min", 5, 7, kOpSub, 0, 999999, 0},
        {"mul large", 600000, 10000, kOpMul, 0, 999999, 999999},
        {"mul wraps negative, same signs", 50000, 50000, kOpMul, -999999, 999999, 999999},
        {"mul wraps positive, signs differ", -50000, 50000, kOpMul, -999999, 999999, -999999},
        {"mul negative", -30, 3, kOpMul, -999999, 999999, -90},
        {"div truncates", -7, 2, kOpDiv, -999999, 999999, -3},
        {"div by 0", 42, 0, kOpDiv, 0, 999999, 42},
        {"mod sign of dividend", -7, 3, kOpMod, -999999, 999999, -1},
        {"mod by 0", 42, 0, kOpMod, 0, 999999, 42},
        {"percent half away", -7, 50, kOpPercent, -999999, 999999, -4},
        {"div INT_MIN by -1", INT32_MIN, -1, kOpDiv, INT32_MIN, INT32_MAX, INT32_MIN},
        {"unknown operator", 42, 5, 9, 0, 999999, 42},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        int32_t f = c.field;
        ApplyStatusValue(f, c.operand, c.op, c.lo, c.hi);
        EXPECT_EQ(c.want, f);
    }
}

TEST(StatusArithmetic, TypedWidthsCutTheOperandAndWrapInTheirWidth) {
    struct Case { const char* name; int bits; int32_t field, operand; int op; int32_t lo, hi, want; };
    // The operand is cut to the field's width first, so 260 as a byte is 4. A multiplication that
    // wraps is mapped by sign: 100 x 2 wraps to -56 and goes to hi 99, while -100 x 2 wraps to 56
    // and goes to lo -20. An addition that wraps is only clamped: 100 + 100 wraps to -56 and
    // clamps to -20. As a short, 65636 is 100, and 65536 is a divisor of 0.
    const Case cases[] = {
        {"8: operand 260 is 4", 8, 10, 260, kOpAdd, 0, 99, 14},
        {"8: 100 x 2 wraps negative -> max", 8, 100, 2, kOpMul, 0, 99, 99},
        {"8: -100 x 2 wraps positive -> min", 8, -100, 2, kOpMul, -20, 20, -20},
        {"8: add wraps then clamps", 8, 100, 100, kOpAdd, -20, 20, -20},
        {"8: percent", 8, 10, 50, kOpPercent, 0, 99, 5},
        {"16: 200 x 200 wraps -> max", 16, 200, 200, kOpMul, 0, 200, 200},
        {"16: operand 65636 is 100", 16, 5, 65636, kOpAdd, 0, 200, 105},
        {"16: div by 0", 16, 7, 65536, kOpDiv, 0, 200, 7},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        int32_t got;
        if (c.bits == 8) {
            int8_t f = (int8_t)c.field;
            ApplyStatusValue8(f, c.operand, c.op, c.lo, c.hi);
            got = f;
        } else {
            int16_t f = (int16_t)c.field;
            ApplyStatusValue16(f, c.operand, c.op, c.lo, c.hi);
            got = f;
        }
        EXPECT_EQ(c.want, got);
    }
    // A byte below the range is raised to the minimum.
    EXPECT_EQ(-5, ClampValue8(-9, -5, 5));
}

namespace {
class StatusOpTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        // Both variable tables are refilled with zeros, and lives and score are reset, so every
        // test starts from the same globals.
        g_Play.m_vCommonVars.assign(kCommonVars, 0);
        m_Stage.m_vStageVars.assign(kStageVarCount, 0);
        g_Play.m_nLives = 3;
        g_Play.m_nScore = 0;
    }
    // ステータスの操作 with the left side and a constant operand.
    static cEdCommand Op(int leftKind, int object, int status, int op, int32_t value, int index = 0) {
        // Command 22 with 18 parameters. Per these tests, parameter 0 picks a status (0) or a
        // variable (1), 1 picks the common (0) or the stage (1) variable table, 2 is the variable
        // index, 3 the object, 4 the status, 5 the operator and 7 the constant. The tests also use
        // 6 and 8 to 9 for a random operand, 14 and 15 for percentage modes, and 17 for the
        // invincibility guard.
        cEdCommand c = Cmd(22, 1);
        c.m_Params.assign(18, 0);
        c.m_Params[0] = leftKind, c.m_Params[1] = 0, c.m_Params[2] = index;
        c.m_Params[3] = object, c.m_Params[4] = status, c.m_Params[5] = op;
        c.m_Params[7] = value;
        return c;
    }
};
}  // namespace

TEST_F(StatusOpTest, HpOperationsKeepTheRangeThenTheMaximum) {
    struct Case { const char* name; int32_t maxHp, hp, value; int op, mode; int32_t want; };
    // The general range is applied before the maximum HP, so 600000 x 10000 goes to 999999 and
    // then to a maximum of 700000. Mode 1 adds 50% of the maximum (10 + 50 = 60), mode 2 adds 50%
    // of the current HP (10 + 5 = 15), and mode 3 changes nothing.
    const Case cases[] = {
        {"x overflows to 999999, max 999999", 999999, 600000, 10000, kOpMul, 0, 999999},
        {"x limited by max HP", 700000, 600000, 10000, kOpMul, 0, 700000},
        {"- below 0", 100, 30, 50, kOpSub, 0, 0},
        {"+ 50% of max", 100, 10, 50, kOpAdd, 1, 60},
        {"+ 50% of current", 100, 10, 50, kOpAdd, 2, 15},
        {"bad mode leaves HP", 100, 10, 50, kOpAdd, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        // The list is emptied each row so Place builds a fresh character from this row's maximum
        // HP.
        g_CharaList.clear();
        cEdChara def = Def();
        def.m_nHP = c.maxHp;
        cChara& ch = Place(def);
        ch.m_nHp = c.hp;
        cEdCommand cmd = Op(0, kObjSelf, kStHp, c.op, c.value);
        cmd.m_Params[15] = c.mode;
        ExecStatusOperation(&ch, cmd);
        EXPECT_EQ(c.want, ch.m_nHp);
    }
}

TEST_F(StatusOpTest, OperationsOnOtherStatusesVariablesAndTheSystem) {
    cEdChara def = Def();
    def.m_nCharaId = 5;
    def.m_nStopEase = 10;
    cChara& ch = Place(def);
    cChara& other = Place(Def());
    other.m_nHp = 5;
    ch.m_lpTarget = &other;

    // The byte field adds 44, so 5 becomes 49.
    ExecStatusOperation(&ch, Op(0, kObjSelf, kStCharaId, kOpAdd, 300));  // 300 is 44 as a byte
    EXPECT_EQ(49, ch.m_Def.m_nCharaId);
    ExecStatusOperation(&ch, Op(0, kObjSelf, kStStopEase, kOpMul, 20));
    EXPECT_EQ(200, ch.m_Def.m_nStopEase);
    // A stop ease of 200 leaves a brake of 2.0.
    EXPECT_DOUBLE_EQ(2.0, ch.m_dBrake);
    // 視界範囲 only changes for the player's side. (Without a running stage no sight mask is
    // rebuilt: the Windows build has no surfaces here.)
    g_lpStage = nullptr;
    ExecStatusOperation(&ch, Op(0, kObjSelf, kStSight, kOpAssign, 4));
    EXPECT_EQ(0, ch.m_Def.m_nSightRange);
    ch.m_nOperation = 0;
    ExecStatusOperation(&ch, Op(0, kObjSelf, kStSight, kOpAssign, 4));
    EXPECT_EQ(4, ch.m_Def.m_nSightRange);
    EXPECT_EQ(64, ch.m_nSightRadius);
    g_lpStage = &m_Stage;
    // A target's HP gone to 0 asks the stage to check for deaths in this frame.
    m_Stage.m_lpCurChara = &ch;
    ExecStatusOperation(&ch, Op(0, kObjTarget, kStHp, kOpSub, 10));
    EXPECT_EQ(0, other.m_nHp);
    EXPECT_EQ(1, m_Stage.m_bCheckHp);
    // "対象キャラ（左辺）が無敵なら無効".
    other.m_Def.m_nInvincible = 1;
    cEdCommand guarded = Op(0, kObjTarget, kStHp, kOpAdd, 10);
    // Parameter 17 turns the guard on, so the invincible target's HP stays at 0.
    guarded.m_Params[17] = 1;
    ExecStatusOperation(&ch, guarded);
    EXPECT_EQ(0, other.m_nHp);
    // Without a target nothing happens.
    ch.m_lpTarget = nullptr;
    // Only that the call returns is checked here; there is no expectation.
    ExecStatusOperation(&ch, Op(0, kObjTarget, kStHp, kOpAdd, 10));

    // Variables: a percentage of the variable itself, kept in ±999999.
    g_Play.m_vCommonVars[5] = 80;
    cEdCommand pct = Op(1, 0, 0, kOpAdd, 50, 5);
    // Parameter 14 turns the operand into a percentage of the variable itself: 80 plus 50% of 80
    // gives 120.
    pct.m_Params[14] = 1;
    ExecStatusOperation(&ch, pct);
    EXPECT_EQ(120, g_Play.m_vCommonVars[5]);
    cEdCommand stageVar = Op(1, 0, 0, kOpAssign, 5000000, 7);
    stageVar.m_Params[1] = 1;
    ExecStatusOperation(&ch, stageVar);
    // The stage table's variable 7 is clamped to 999999.
    EXPECT_EQ(999999, m_Stage.m_vStageVars[7]);
    // Index 9999 is outside the variable table, so nothing changes and nothing is checked beyond
    // the return.
    ExecStatusOperation(&ch, Op(1, 0, 0, kOpAssign, 1, 9999));  // outside the table: nothing

    // System: unlimited lives stay; the horizontal scroll speed restarts the scroll.
    g_Play.m_nLives = 999999;
    ExecStatusOperation(&ch, Op(0, kObjSystem, kSysLives, kOpSub, 1));
    // Lives at 999999 are left as they are by the subtraction, while 98 + 5 stops at 99.
    EXPECT_EQ(999999, g_Play.m_nLives);
    g_Play.m_nLives = 98;
    ExecStatusOperation(&ch, Op(0, kObjSystem, kSysLives, kOpAdd, 5));
    EXPECT_EQ(99, g_Play.m_nLives);
    g_StageData.m_bAutoScrollX = 1;
    ExecStatusOperation(&ch, Op(0, kObjSystem, kSysScrollX, kOpAssign, 900));
    // Assigning 900 to the horizontal scroll speed stores 480 and restarts the automatic scroll at
    // 48.0.
    EXPECT_EQ(480, g_StageData.m_nAutoScrollSpeedX);
    EXPECT_DOUBLE_EQ(48.0, m_Stage.m_ScrollX.m_dAutoSpeed);
}

TEST_F(StatusOpTest, RandomOperandTakesEitherBoundOrderThroughTheGameGenerator) {
    cChara& ch = Place(Def());
    cEdCommand cmd = Op(1, 0, 0, kOpAssign, 0, 1);
    cmd.m_Params[6] = 1;  // 乱数
    // The bounds are given high first. Over 200 draws every value from 5 to 10 appears, so the
    // order of the bounds does not matter.
    cmd.m_Params[8] = 10, cmd.m_Params[9] = 5;
    GameSrand(7);
    std::set<int> seen;
    for (int i = 0; i < 200; i++) {
        ExecStatusOperation(&ch, cmd);
        seen.insert(g_Play.m_vCommonVars[1]);
    }
    EXPECT_EQ((std::set<int>{5, 6, 7, 8, 9, 10}), seen);
    // The same seed gives the same draws.
    GameSrand(7);
    ExecStatusOperation(&ch, cmd);
    int first = g_Play.m_vCommonVars[1];
    GameSrand(7);
    // The range holds 10 - 5 + 1 = 6 values, so one draw after reseeding reproduces the first
    // result as 5 + GameRand() % 6.
    EXPECT_EQ(5 + GameRand() % 6, first);
}
