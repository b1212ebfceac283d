// The hero: its boxes and debug markers, the view that follows it, its screen position, its
// fall out of the stage, and its jump whose rise the jump key decides.
#include "tests/game/objects/chara_fixture.h"

namespace {

constexpr int kButtonZ = 1;

int HeroJump(cCharaBase* c, cRunCommand* rc) { return c->Jump(rc); }

class HeroTest : public CharaTest {
protected:
    cHero& MakeHero(const cEdChara& def) {
        Player.assign(1, cHero());
        cHero& h = Player[0];
        h.Setup(0, &def, 0, 0);
        return h;
    }
    static cEdChara HeroDef(int posture = 0, std::vector<cEdFlow> flows = {}) {
        cEdChara d = Def(flows);
        d.m_nControl = 0;
        d.m_nFaction = 0;
        d.m_nFlying = (int8_t)posture;
        return d;
    }
    // A hero on the ground with one flow: a jump on Z of the given type and parameters, held at
    // most time frames, starting at speed.
    cHero& Jumper(std::vector<int> params, int time, double speed) {
        cEdCommand jump = Cmd(10, 1);
        jump.m_Params = cIntVector(params.begin(), params.end());
        cEdFlow f = Flow(TRIG_ALWAYS, {jump});
        cEdKeyCond k;
        k.m_bbKeyState.CheckedAt(kKeySlotButtons + 1) = 1;
        k.m_bPressEndless = 1;
        f.m_KeyConds.push_back(k);
        cHero& h = MakeHero(HeroDef(0, {f}));
        cRunCommand& rc = h.m_vRunFlow.CheckedAt(0).m_vRunCmd.CheckedAt(0);
        rc.m_nTime = time;
        rc.m_dSpeed = speed;
        h.m_bAirborne = 0;
        g_CmdExecTable[10] = HeroJump;
        return h;
    }
    // One frame with Z held or not: the hero fires its flows and runs its frame.
    static void Frame(cHero& h, bool z) {
        g_Input[0].m_nButton = z ? kButtonZ : 0;
        g_Input[0].UpdateKeyLog();
        CharaTest::Frame(h);
    }
};

TEST_F(HeroTest, SetupLaysOutBoxesAndMarkers) {
    g_StageData.m_aHeroBox[5][0] = g_StageData.m_aHeroBox[5][1] = 30;
    for (int i = 0; i < 4; i++) g_StageData.m_aHeroBoxShow[i] = i, g_StageData.m_aHeroBoxColour[i] = 10 + i;
    struct Case {
        int posture, giant;
        int offX, offY, w, h;       // draw offsets and body size (scaled)
        int bodyOffX, bodyOffY;     // box 1
        int shotOffX, shotOffY;     // box 2, 12 x 8 centred
    };
    const Case cases[] = {
        {0, 1, 8, 8, 16, 24, 0, 0, 2, 4},       // standing 16 x 24 on the cell's bottom
        {2, 1, 8, 8, 16, 16, 0, 0, 2, 4},       // flying 16 x 16 centred
        {0, 2, 16, 16, 32, 48, 0, 0, 4, 8},     // twice the size
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.posture) + " x" + std::to_string(c.giant));
        cEdChara def = HeroDef(c.posture);
        def.m_nGiant = (int8_t)c.giant;
        cHero& h = MakeHero(def);
        EXPECT_EQ(h.m_bFly, c.posture != 0);
        EXPECT_EQ(h.m_nDrawOffX, c.offX);
        EXPECT_EQ(h.m_nDrawOffY, c.offY);
        EXPECT_EQ(h.m_nWidth, c.w);
        EXPECT_EQ(h.m_nHeight, c.h);
        EXPECT_EQ(h.m_nGraphW, 32 * c.giant);
        EXPECT_EQ(h.m_BodyBox.nOffX, c.bodyOffX);
        EXPECT_EQ(h.m_BodyBox.nOffY, c.bodyOffY);
        EXPECT_EQ(h.m_ShotBox.nOffX, c.shotOffX);
        EXPECT_EQ(h.m_ShotBox.nOffY, c.shotOffY);
        EXPECT_EQ(h.m_ShotBox.nWidth, 12 * c.giant);
        EXPECT_EQ(h.m_ItemBox.nWidth, 30 * c.giant);
        EXPECT_EQ(h.m_bJumpReady, 1);
        EXPECT_EQ(h.m_nPostureCount, 0);
        EXPECT_EQ(h.m_lpInput, &g_Input[0]);
    }
    // Largest first: box 3 (30 x 30), then the body and box 1 (16 x 24) in their order, box 2.
    cHero& h = MakeHero(HeroDef());
    ASSERT_EQ(h.m_vMarker.size(), 4u);
    const int order[4] = {2, 0, 1, 3};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(h.m_vMarker[(size_t)i].nBox, order[i]);
        EXPECT_EQ(h.m_vMarker[(size_t)i].nShow, order[i]);
        EXPECT_EQ(h.m_vMarker[(size_t)i].nColour, 10 + order[i]);
    }
    // Landing from flight stops the hero and shows the change for two frames.
    h.SetPosture(2, 0);
    h.m_dVx = h.m_dVy = h.m_dAx = 1;
    h.SetPosture(0, 0);
    EXPECT_EQ(h.m_nPostureCount, 2);
    EXPECT_EQ(h.m_dVx, 0);
    EXPECT_EQ(h.m_dVy, 0);
    EXPECT_EQ(h.m_dAx, 0);
    EXPECT_EQ(h.m_nHeight, 24);
}

// The view centres the hero and stops at the axis limits; an automatic scroll keeps its own.
TEST_F(HeroTest, ViewFollows) {
    cScroll& s = m_Stage.m_ScrollX;
    ASSERT_EQ(s.m_nMin, 320);
    ASSERT_EQ(s.m_nMax, 1600);
    struct Case {
        double x;
        int autoScroll;
        double expect;
    };
    const Case cases[] = {{330, 0, 320}, {1000, 0, 1000 - 312}, {1000.5, 0, 1000.5 - 312}, {1580, 0, 960}, {1000, 1, 500}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.x);
        cHero& h = MakeHero(HeroDef());
        s.m_bAuto = c.autoScroll;
        s.m_dPos = 500;
        h.m_dX = c.x;
        h.AfterMoveX();
        EXPECT_DOUBLE_EQ(s.m_dPos, c.expect);
        EXPECT_DOUBLE_EQ(h.m_dRight, h.m_dX + 15);
        s.m_bAuto = 0;
    }
    // Vertically the same around 240.
    cHero& h = MakeHero(HeroDef());
    h.m_dY = 800;
    h.AfterMoveY();
    EXPECT_DOUBLE_EQ(m_Stage.m_ScrollY.m_dPos, 800 - (240 - 12));
}

// An automatic scroll truncates both positions before subtracting; otherwise the difference is.
TEST_F(HeroTest, ScreenPosition) {
    cHero& h = MakeHero(HeroDef());
    for (int autoScroll : {0, 1}) {
        SCOPED_ROW(autoScroll);
        m_Stage.m_ScrollX.m_bAuto = autoScroll;
        m_Stage.m_ScrollX.m_dPos = 100.6;
        m_Stage.m_ScrollY.m_dPos = 0;
        h.m_dX = 400.2;
        h.m_dY = 50;
        h.UpdateScreenPos();
        EXPECT_EQ(h.m_nScrLeft, autoScroll ? 300 - 8 : 299 - 8);
        EXPECT_EQ(h.m_nScrRight, h.m_nScrLeft + 31);
        EXPECT_EQ(h.m_nScrTop, 50 - 8);
    }
}

// Walking off the bottom of the stage is a fall out of it; a flying hero is only held.
TEST_F(HeroTest, FallsOutOfTheStage) {
    for (int posture : {0, 2}) {
        SCOPED_ROW(posture);
        cHero& h = MakeHero(HeroDef(posture));
        const int end = m_Stage.m_ScrollY.m_nStageEnd;
        h.m_dY = end - h.m_nHeight;
        h.AfterMoveY();
        h.m_dVy = 5;
        EXPECT_EQ(h.StepY(), posture ? kClampInside : kWallFellOut);
    }
}

// A jump key released after 3 frames of a 20-frame jump cuts the rise to 30 % once; held to the
// end the rise just ends; a key held longer than a sub-step before the hero can jump starts none.
TEST_F(HeroTest, JumpHeightFollowsTheKey) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // Z per frame
        int airborneFirst;      // the hero lands only after the first frame
        double vy;
        int riseEnded, hold;
    };
    const Case cases[] = {
        {"released after 3", {1, 1, 1, 0}, 0, -8 * 0.3, 1, 0},
        {"cut once", {1, 1, 1, 0, 0}, 0, -8 * 0.3, 1, 0},
        {"held 3", {1, 1, 1}, 0, -8, 0, 3},
        {"held to the end", std::vector<int>(20, 1), 0, -8, 1, 20},
        {"held before landing", {1, 1, 1}, 1, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_Input.assign(1, cInput());
        cHero& h = Jumper({1, 100, 8, 0, 4}, 20, -8);
        h.m_bAirborne = c.airborneFirst;
        for (size_t f = 0; f < c.keys.size(); f++) {
            Frame(h, c.keys[f] != 0);
            h.m_bAirborne = 0;
        }
        EXPECT_DOUBLE_EQ(h.m_dVy, c.vy);
        EXPECT_EQ(h.m_bRiseEnded, c.riseEnded);
        EXPECT_EQ(h.m_nJumpHold, c.hold);
        EXPECT_EQ(h.m_bJumping, c.vy != 0);
    }
}

// The height of a type-2 jump grows with the hero's inertial speed from the lowest jump at speed
// 0, between the speeds of the lowest and highest jumps.
TEST_F(HeroTest, JumpHeightFromSpeed) {
    struct Case {
        double ax;
        int height;
    };
    for (const Case& c : {Case{5, 6}, Case{4, 6}, Case{2.0001, 4}, Case{2, 2}, Case{-3, 5}, Case{0, 2}}) {
        SCOPED_ROW(c.ax);
        g_Input.assign(1, cInput());
        cHero& h = Jumper({2, 40, 6, 20, 2}, 20, 0);
        h.m_dAx = c.ax;
        cRunCommand& rc = h.m_vRunFlow.CheckedAt(0).m_vRunCmd.CheckedAt(0);
        g_Input[0].m_nButton = kButtonZ;
        g_Input[0].UpdateKeyLog();
        m_Stage.m_lpCurFlow = &h.m_vRunFlow.CheckedAt(0);
        h.Jump(&rc);
        m_Stage.m_lpCurFlow = nullptr;
        EXPECT_DOUBLE_EQ(rc.m_dSpeed, h.JumpSpeedForHeight(c.height * 16.0));
        EXPECT_DOUBLE_EQ(h.m_dVy, rc.m_dSpeed);
    }
}

}  // namespace
