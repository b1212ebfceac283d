// Block characters: landing on them and riding, bumping and pushing, crushing.
#include "game/objects/play_data.h"
#include "tests/game/objects/chara_fixture.h"

namespace {
class BlockCharaTest : public CharaTest {
protected:
    // A block character at a cell, with flows on being ridden by the hero and by a character.
    cChara& Block(int column, int row) {
        cEdChara d = Def({Flow(TRIG_RIDDEN_HERO, {Cmd(34, 1)}), Flow(TRIG_RIDDEN_CHARA, {Cmd(34, 1)})});
        d.m_bBlock = 1;
        cChara& b = Place(d, column, row);
        b.m_bActive = 1;
        b.SavePosition();
        return b;
    }
    // A walking character with flows on touching and standing on block characters.
    cChara& Walker(int column, int row) {
        cChara& c = Place(Def({Flow(TRIG_HIT_BLOCKCHARA, {Cmd(34, 1)}), Flow(TRIG_ON_BLOCKCHARA, {Cmd(34, 1)})}),
                          column, row);
        c.m_bActive = 1;
        c.SavePosition();
        return c;
    }
    static void MoveBy(cCharaBase& c, double dx, double dy) {
        c.m_dVx = dx, c.m_dVy = dy;
        c.m_dX += dx, c.m_dY += dy;
        c.AfterMoveX();
        c.AfterMoveY();
    }
    static bool Fired(cChara& c, int flow) { return c.m_vRunFlow[(size_t)flow].m_bRunning != 0; }
    int Hit(cChara& c) { return m_Stage.HitBlockCharas(&c, g_CharaList); }
};
}  // namespace

TEST_F(BlockCharaTest, FallingOntoARisingBlockCharacterLandsAndRides) {
    cChara& b = Block(5, 8);
    cChara& c = Walker(5, 6);
    MoveBy(b, 0, -2);
    // Falls so that its feet reach one dot into where the block character was.
    const double fall = b.SavedY() - c.m_dBottom + 1;
    ASSERT_GT(fall, 2.0);
    MoveBy(c, 0, fall);
    EXPECT_EQ(0, Hit(c));
    EXPECT_EQ(b.m_dY - c.m_nHeight, c.m_dY);
    EXPECT_EQ(1, c.m_bRiding);
    EXPECT_EQ(1, c.m_bContactD);
    EXPECT_EQ(0, c.m_dVy);
    EXPECT_EQ(b.m_nInstance, c.m_nRideId);
    EXPECT_FALSE(Fired(b, 0));  // not the hero
    EXPECT_TRUE(Fired(b, 1));
    EXPECT_TRUE(Fired(c, 0));
    EXPECT_TRUE(Fired(c, 1));
}

TEST_F(BlockCharaTest, AStandingRiderMovesWithItsBlockCharacter) {
    cChara& b = Block(5, 8);
    cChara& c = Walker(5, 6);
    MoveBy(c, 0, b.m_dY - c.m_nHeight - c.m_dY + 1);
    c.m_dVy = 3;
    ASSERT_EQ(0, Hit(c));
    ASSERT_EQ(1, c.m_bRiding);
    for (int frame = 0; frame < 3; frame++) {
        c.ResetTriggerLatches();
        b.ResetTriggerLatches();
        for (auto& rf : c.m_vRunFlow) rf.m_bRunning = 0;
        b.SavePosition();
        MoveBy(b, 3, 0);
        c.SavePosition();
        c.m_dVx = c.m_dVy = 0;
        EXPECT_EQ(0, m_Stage.RideCarrier(&c, g_CharaList));
        EXPECT_EQ(3, c.m_dVx);
        MoveBy(c, c.m_dVx, c.m_dVy);
        EXPECT_EQ(0, Hit(c));
        EXPECT_EQ(1, c.m_bRiding) << "frame " << frame;
        EXPECT_TRUE(Fired(c, 1)) << "frame " << frame;
        EXPECT_EQ(b.m_dX, c.m_dRideRefX);
    }
    EXPECT_EQ(b.m_dY - c.m_nHeight, c.m_dY);
}

TEST_F(BlockCharaTest, CrushedBetweenTwoBlockCharacters) {
    // Squeezed sideways it is put under the first one and the side flags go; the corners it had
    // between the two still crush it.
    struct Case {
        int line, vertical;
        const char* contacts;  // the contact sides left: L, R, U, D
    };
    for (const Case& k : {Case{__LINE__, 0, ""}, Case{__LINE__, 1, "UD"}}) {
        SCOPED_ROW_AT(k.line, k.vertical ? "above and below" : "left and right");
        g_CharaList.clear();
        cChara& c = Walker(5, 6);
        cChara& b1 = Block(5, 6);
        cChara& b2 = Block(5, 6);
        // Each overlaps one side of the walker by 3 dots; above and below they close in.
        const bool vertical = k.vertical != 0;
        const double x1 = vertical ? c.m_dX : c.m_dX - 29, y1 = vertical ? c.m_dY - 29 : c.m_dY;
        const double x2 = vertical ? c.m_dX : c.m_dRight - 2, y2 = vertical ? c.m_dBottom - 2 : c.m_dY;
        MoveBy(b1, x1 - b1.m_dX, y1 - b1.m_dY);
        MoveBy(b2, x2 - b2.m_dX, y2 - b2.m_dY);
        b1.m_dVx = vertical ? 0 : 2;
        b2.m_dVx = vertical ? 0 : -2;
        b1.m_dVy = vertical ? 2 : 0;
        b2.m_dVy = vertical ? -2 : 0;
        b1.SavePosition();
        b2.SavePosition();
        EXPECT_EQ(kStepHeroDied, Hit(c));
        EXPECT_EQ(ContactSides(c), k.contacts);
    }
}

TEST_F(BlockCharaTest, FlyingCharactersByBlockContactMode) {
    struct Case {
        int line, mode, result;
    } cases[] = {{__LINE__, 0, 0}, {__LINE__, 2, 2}};
    for (const auto& k : cases) {
        SCOPED_ROW_AT(k.line, k.mode);
        g_CharaList.clear();
        cChara& c = Walker(5, 6);
        c.m_bFly = 1;
        c.m_nBlockMode = (uint8_t)k.mode;
        Block(5, 6);
        EXPECT_EQ(k.result, Hit(c));
    }
}

TEST_F(BlockCharaTest, ABlockCharacterMovingAwayDoesNotPushSideways) {
    // Moving away it is left to the other axis; moving in it pushes the flyer to its right edge.
    struct Case {
        int line, away, pushed;
    };
    for (const Case& k : {Case{__LINE__, 0, 1}, Case{__LINE__, 1, 0}}) {
        SCOPED_ROW_AT(k.line, k.away ? "away" : "towards");
        g_CharaList.clear();
        cChara& c = Walker(5, 6);
        c.m_bFly = 1;
        c.m_nBlockMode = 1;
        cChara& b = Block(5, 6);
        // b overlaps c's left edge by 3 dots.
        MoveBy(b, c.m_dX + 2 - b.m_dRight, 0);
        b.m_dVx = k.away ? -2 : 2;
        c.m_dVx = 0;
        const double x = c.m_dX;
        EXPECT_EQ(0, Hit(c));
        EXPECT_EQ(k.pushed ? b.m_dRight + 1 : x, c.m_dX);
        EXPECT_EQ(k.pushed, c.m_bContactL);
        EXPECT_EQ(k.pushed, c.m_bPushed);
    }
}

TEST_F(BlockCharaTest, CrushTestNeedsEveryCorner) {
    cChara& c = Walker(5, 6);
    const double rect[4] = {c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom};
    cChara& b = Block(5, 6);
    MoveBy(b, c.m_dX - b.m_dX, c.m_dY - b.m_dY);
    b.m_nWidth = c.m_nWidth, b.m_dRight = c.m_dRight;
    b.m_nHeight = c.m_nHeight, b.m_dBottom = c.m_dBottom;
    EXPECT_EQ(1, m_Stage.IsCrushed(&c, g_CharaList, rect));
    b.m_dRight -= 2;  // the right corners stick out
    EXPECT_EQ(0, m_Stage.IsCrushed(&c, g_CharaList, rect));
    c.m_bFly = 1, c.m_nBlockMode = 0;
    b.m_dRight += 2;
    EXPECT_EQ(0, m_Stage.IsCrushed(&c, g_CharaList, rect));
}

TEST_F(BlockCharaTest, BlockCharactersRunTheirSubStep) {
    g_Play.m_nScore = 0;
    cChara& moving = Block(5, 8);
    cChara& resting = Block(8, 8);
    cChara& dying = Block(11, 8);
    moving.m_bFrameFlag = dying.m_bFrameFlag = 1;  // resting is not activated
    moving.m_dInertiaX = resting.m_dInertiaX = 2;
    dying.m_nHp = 0;
    dying.m_Def.m_nScore = 5;
    const double x = moving.m_dX, rx = resting.m_dX;
    EXPECT_EQ(0, m_Stage.RunBlockCharas());
    EXPECT_EQ(x + 2, moving.m_dX);
    EXPECT_EQ(1, moving.m_dInertiaX);  // decays by 1 / frame scale
    EXPECT_EQ(rx, resting.m_dX);
    // Killed by its frame without the death shown: gone at once, its score counted.
    EXPECT_EQ(2u, g_CharaList.size());
    EXPECT_EQ(5, g_Play.m_nScore);
    g_Play.m_nScore = 0;
}
