// The status, state and distance condition kinds.
#include "data/condition.h"
#include "game/objects/conditions.h"
#include "game/objects/game_rand.h"
#include "game/objects/status_ops.h"
#include "game/objects/play_data.h"
#include "tests/game/objects/chara_fixture.h"

namespace {
class ConditionTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        g_Play.m_vCommonVars.assign(kCommonVars, 0);
        m_Stage.m_vStageVars.assign(kStageVarCount, 0);
        g_Play.m_nLives = 3;
    }
    // ステータス条件: a status of an object against a constant.
    static cEdCondition Status(int object, int status, int op, int32_t value, bool percent = false) {
        cEdCondition c;
        c.m_nKind = 4;
        c.m_nLeftSource = 0;
        c.m_nSubject = (int8_t)object;
        c.m_nStatus = (int8_t)status;
        c.m_nRightKind = 0;
        c.m_nValue = value;
        c.m_nCompare = (int8_t)op;
        c.m_bPercent = percent ? 1 : 0;
        return c;
    }
    // A hero whose screen rectangle is 32 wide and starts at the given screen x and y.
    cHero& Hero(int scrX, int scrY) {
        Player.assign(1, cHero());
        cHero& h = Player.CheckedAt(0);
        h.m_nWidth = h.m_nHeight = h.m_nGraphW = h.m_nGraphH = 32;
        h.m_nScrLeft = scrX, h.m_nScrRight = scrX + 31;
        h.m_nScrTop = scrY, h.m_nScrBottom = scrY + 31;
        h.m_dX = scrX + m_Stage.m_ScrollX.m_dPos, h.m_dY = scrY + m_Stage.m_ScrollY.m_dPos;
        return h;
    }
};
}  // namespace

// HP 20 of a maximum of 30, defence 5 and character id 44 are the values the table rows compare
// against.
TEST_F(ConditionTest, StatusConditionSidesAndPercentages) {
    cEdChara def = Def();
    def.m_nHP = 30;
    def.m_nCharaId = 44;
    def.m_nDefence = 5;
    cChara& ch = Place(def);
    ch.m_nHp = 20;
    // With no time limit and 0 time left, the system time reads 999 on the left side but 0 when it
    // is the right-hand source, as two rows below show.
    m_Stage.m_bNoTimeLimit = 1;
    m_Stage.m_nTimeLeft = 0;
    struct Case { const char* name; cEdCondition cond; bool want; };
    // Built before the table and reused later with each operator once lives are made unlimited.
    cEdCondition livesLeft = Status(kObjSystem, kSysLives, 1, 5);
    cEdCondition timeSource = Status(kObjSelf, kStHp, 0, 0);
    // Right kind 2 takes the right side from another object's status instead of the constant; HP
    // 20 against the time read as 0 makes operator 0 false.
    timeSource.m_nRightKind = 2, timeSource.m_nRightSubject = kObjSystem, timeSource.m_nRightStatus = kSysTime;
    // The table rows all run at HP 20: 50 % of 30 is 15, so operator 2 holds, and 70 % is 21, so
    // it fails.
    ch.m_nHp = 20;
    const Case cases[] = {
        // HP >= 50 % of max HP 30: against 15.
        {"hp percent", Status(kObjSelf, kStHp, 2, 50, true), true},
        {"hp percent fails", Status(kObjSelf, kStHp, 2, 70, true), false},
        // A percentage of a status without a maximum compares against 0.
        {"defence percent is 0", Status(kObjSelf, kStDefence, 4, 9999, true), true},
        // 300 as a byte is 44.
        {"chara id low byte", Status(kObjSelf, kStCharaId, 0, 300), true},
        {"time as left side reads 999", Status(kObjSystem, kSysTime, 0, 999), true},
        {"time as source reads 0", timeSource, false},
        {"no target", Status(kObjTarget, kStHp, 2, 0), false},
        {"status outside the table", Status(kObjSelf, 40, 0, 1), true},
        {"unknown operator", Status(kObjSelf, kStHp, 9, 20), false},
    };
    // Each row is scoped by its name, so a failure reports which case broke.
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        EXPECT_EQ(c.want, EvalStatusCondition(&ch, c.cond));
    }
    // Unlimited lives make any comparison false; as a source they read 0.
    g_Play.m_nLives = 999999;
    // Operators 0 to 5 all come out false while the lives count is 999999.
    for (int op = 0; op < 6; op++) {
        cEdCondition cond = livesLeft;
        cond.m_nCompare = (int8_t)op;
        EXPECT_FALSE(EvalStatusCondition(&ch, cond)) << op;
    }
    cEdCondition livesSource = Status(kObjSelf, kStHp, 0, 0);
    livesSource.m_nRightKind = 2, livesSource.m_nRightSubject = kObjSystem, livesSource.m_nRightStatus = kSysLives;
    // HP 0 equals the 0 that unlimited lives read as a source, so operator 0 holds.
    ch.m_nHp = 0;
    EXPECT_TRUE(EvalStatusCondition(&ch, livesSource));
}

TEST_F(ConditionTest, RandomRightSideDrawsExceptWhileDrawing) {
    cChara& ch = Place(Def());
    cEdCondition cond = Status(kObjSelf, kStHp, 2, 0);
    cond.m_nRightKind = 1, cond.m_nRandomMin = 1, cond.m_nRandomMax = 1000;
    // Seeding 3 and drawing once gives the value the condition will draw: minimum plus a draw
    // modulo the width max - min + 1, here 1000.
    GameSrand(3);
    const int expect = 1 + GameRand() % 1000;
    // Reseeding makes the condition's own draw repeat the expected value.
    GameSrand(3);
    ch.m_nHp = expect;
    EXPECT_TRUE(EvalStatusCondition(&ch, cond));  // HP >= the drawn value, which equals it
    {
        // While the guard lives, the right side takes the minimum 1 and calls no GameRand, so the
        // next draw after seed 3 is still the first one.
        cNoRandomDraw guard;
        GameSrand(3);
        ch.m_nHp = 1;
        EXPECT_TRUE(EvalStatusCondition(&ch, cond));  // the minimum, and no draw
        EXPECT_EQ(expect, 1 + GameRand() % 1000);
    }
    // A width of 0 (maximum one below the minimum) gives the minimum.
    cond.m_nRandomMin = 5, cond.m_nRandomMax = 4;
    ch.m_nHp = 5;
    cond.m_nCompare = 0;
    // Width 5 - 4 + 1 = 0 falls back to the minimum 5, which equals HP 5 under operator 0.
    EXPECT_TRUE(EvalStatusCondition(&ch, cond));
}

TEST_F(ConditionTest, StateConditions) {
    cEdChara def = Def();
    def.m_nInvincible = 2;
    def.m_bTransparent = 1;
    cChara& ch = Place(def);
    g_StageData.m_bAutoScrollY = 1;
    // The compared value for these state conditions is carried in m_nVarIndex, not m_nValue.
    auto st2 = [](int object, int state, int op, int value) {
        cEdCondition c;
        c.m_nKind = 5, c.m_nSubject = (int8_t)object, c.m_nStatus = (int8_t)state;
        c.m_nCompare = (int8_t)op, c.m_nVarIndex = (int16_t)value;
        return c;
    };
    EXPECT_TRUE(EvalStatusCondition2(&ch, st2(kObjSelf, 4, 0, 2)));
    EXPECT_TRUE(EvalStatusCondition2(&ch, st2(kObjSelf, 1, 2, 1)));
    EXPECT_FALSE(EvalStatusCondition2(&ch, st2(kObjSelf, 0, 0, 0)));  // 消滅 is not a state here
    EXPECT_TRUE(EvalStatusCondition2(&ch, st2(kObjSystem, 1, 0, 1)));
    // With no target the condition is false whatever state and value are asked.
    EXPECT_FALSE(EvalStatusCondition2(&ch, st2(kObjTarget, 4, 0, 2)));

    // m_nCompare here is a negation flag: the same state with 1 gives the opposite result, as the
    // pair of facing checks shows.
    auto st3 = [](int state, int negate) {
        cEdCondition c;
        c.m_nKind = 6, c.m_nSubject = kObjSelf, c.m_nStatus = (int8_t)state, c.m_nCompare = (int8_t)negate;
        return c;
    };
    ch.m_nFacing = 0;
    EXPECT_TRUE(EvalStatusCondition3(&ch, st3(0, 0)));
    EXPECT_FALSE(EvalStatusCondition3(&ch, st3(1, 0)));
    EXPECT_TRUE(EvalStatusCondition3(&ch, st3(1, 1)));
    ch.m_bAirborne = 0;
    EXPECT_TRUE(EvalStatusCondition3(&ch, st3(2, 0)));
    ch.m_bJumping = ch.m_bRiseEnded = 1;  // falling from a jump
    EXPECT_FALSE(EvalStatusCondition3(&ch, st3(2, 0)));
    ch.m_bRiding = 1;
    EXPECT_TRUE(EvalStatusCondition3(&ch, st3(2, 0)));
    // A computer character is on screen when the last drawn frame said so.
    ch.m_bOnScreen = 0;
    EXPECT_FALSE(EvalStatusCondition3(&ch, st3(3, 0)));
    // With m_bOnScreen cleared, state 7 is also false.
    EXPECT_FALSE(EvalStatusCondition3(&ch, st3(7, 0)));
}

TEST_F(ConditionTest, DistanceConditionZonesByDirection) {
    cChara& ch = Place(Def());  // screen rectangle x 0..31 at stage cell 5: screen x 160
    ch.UpdateScreenPos();
    // Heroes are placed relative to the character's own screen rectangle, so each row's offsets
    // are independent of the scroll.
    const int x0 = ch.m_nScrLeft, y0 = ch.m_nScrTop;
    struct Case { const char* name; int dir, hbl, heroDx, heroDy, facing; bool within; };
    const Case cases[] = {
        {"side, 0: overlapping own width", 0, 0, 31, 0, 1, true},
        {"side, 0: just beyond", 0, 0, 33, 0, 1, false},
        {"side, 2 hbl", 0, 2, 60, 0, 1, true},
        {"front facing right, ahead", 1, 2, 60, 0, 1, true},
        {"front facing right, behind", 1, 2, -60, 0, 1, false},
        {"front facing left, behind", 1, 2, -60, 0, 0, true},
        {"back facing right", 2, 2, -60, 0, 1, true},
        {"vertical", 3, 2, 0, -60, 1, true},
        {"front Y facing right is below", 4, 2, 0, 60, 1, true},
        {"front Y facing left is above", 4, 2, 0, 60, 0, false},
        {"circle inside", 6, 3, 30, 30, 1, true},
        {"circle outside", 6, 2, 30, 30, 1, false},
        {"unknown direction", 9, 40, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        // Hero rebuilds the one-hero player list every row, so earlier rows leave no hero behind.
        Hero(x0 + c.heroDx, y0 + c.heroDy);
        ch.m_nFacing = c.facing;
        cEdCondition cond;
        cond.m_nKind = 7, cond.m_nAxis = (int8_t)c.dir, cond.m_nValue = c.hbl, cond.m_nCompare = 0;
        EXPECT_EQ(c.within, EvalDistanceCondition(&ch, cond));
        // Compare 1 inverts the result of compare 0 for every row, including the unknown
        // direction.
        cond.m_nCompare = 1;
        EXPECT_EQ(!c.within, EvalDistanceCondition(&ch, cond));
    }
}
