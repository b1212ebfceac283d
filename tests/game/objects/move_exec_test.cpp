// The movement commands run through the flow runtime: the velocity each executor gives a
// character, the preparation of the run commands, and whole moves over several frames.
#include "data/move.h"
#include "game/objects/movement.h"
#include "game/objects/status_ops.h"
#include "game/objects/block_map.h"
#include "tests/game/objects/chara_fixture.h"

#include <cmath>
#include <functional>

namespace {
class MoveTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        // The real executors, not the recording ones.
        std::copy(m_SavedExec, m_SavedExec + kCmdKindCount, g_CmdExecTable);
        g_BlockMap.assign((size_t)m_Stage.m_ScrollY.m_nCells * m_Stage.m_ScrollX.m_nPitch, cEdBlock());
    }
    void TearDown() override {
        g_BlockMap.clear();
        CharaTest::TearDown();
    }
    // A movement command of kind 2-7 with a speed in tenths of a dot per frame.
    static cEdCommand Move(int kind, int dir, int speed, int tenths = 10) {
        cEdCommand c = Cmd(kind, tenths);
        c.NewMove();
        c.m_pMove->m_nDirection = (int8_t)dir;
        c.m_pMove->m_nSpeed = (int16_t)speed;
        c.m_pMove->m_nMaxSpeed = 200;
        return c;
    }
    static cEdChara Flyer(std::vector<cEdFlow> flows) {
        cEdChara d = Def(flows);
        d.m_nFlying = 1;
        return d;
    }
    // The hero, 32 dots square, with its screen rectangle at the given screen position.
    cHero& Hero(int scrX, int scrY) {
        Player.assign(1, cHero());
        cHero& h = Player.CheckedAt(0);
        h.m_nWidth = h.m_nHeight = h.m_nGraphW = h.m_nGraphH = 32;
        SetScreen(h, scrX, scrY);
        return h;
    }
    void SetScreen(cHero& h, int scrX, int scrY) {
        h.m_nScrLeft = scrX, h.m_nScrRight = scrX + 31, h.m_nScrTop = scrY, h.m_nScrBottom = scrY + 31;
        h.m_dX = scrX + m_Stage.m_ScrollX.m_dPos, h.m_dY = scrY + m_Stage.m_ScrollY.m_dPos;
    }
    // One frame as the stage runs it, with the screen rectangle refreshed first.
    static void Run(cChara& c) {
        c.UpdateScreenPos();
        Frame(c);
    }
    static cRunCommand& FirstCmd(cChara& c) { return c.m_vRunFlow.CheckedAt(0).m_vRunCmd.CheckedAt(0); }
};
}  // namespace

TEST_F(MoveTest, FirstFrameVelocityByExecutor) {
    const double s = 3.0, d = 0.017453292519943295;
    struct Case {
        const char* name;
        cEdCommand cmd;
        bool fly;
        int facing;  // at the start
        double vx, vy;
        int facingAfter;
    };
    cEdCommand rightUp = Move(2, 10, 30);
    rightUp.m_pMove->m_nAngle = 10;
    const Case cases[] = {
        {"line right", Move(2, 3, 30), false, 0, s, 0, 1},
        {"line left", Move(2, 2, 30), false, 1, -s, 0, 0},
        {"line front facing right", Move(2, 0, 30), false, 1, s, 0, 1},
        {"line up walking", Move(2, 6, 30), false, 0, 0, 0, 0},
        {"line up flying", Move(2, 6, 30), true, 0, 0, -s, 0},
        {"line down-left flying", Move(2, 9, 30), true, 1, -s * g_dInvSqrt2, s * g_dInvSqrt2, 0},
        {"line right-up turned 10", rightUp, true, 0, -std::cos(145 * d) * s, -std::sin(145 * d) * s, 1},
        {"line by input, none held", Move(2, 12, 30), false, 0, -s, 0, 0},
        {"avoid, in view", Move(7, 2, 30), false, 0, 0, 0, 0},
        {"cancel", Cmd(8, 1), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_CharaList.clear();
        cEdChara def = c.fly ? Flyer({Flow(TRIG_ALWAYS, {c.cmd})}) : Def({Flow(TRIG_ALWAYS, {c.cmd})});
        def.m_bFixedFacing = 0;
        cChara& ch = Place(def);
        ch.m_nFacing = c.facing;
        Run(ch);
        EXPECT_NEAR(c.vx, ch.m_dVx, 1e-9);
        EXPECT_NEAR(c.vy, ch.m_dVy, 1e-9);
        EXPECT_EQ(c.facingAfter, ch.m_nFacing);
    }
}

TEST_F(MoveTest, ChargeAngleTurnsAwayFromTheTargetAnd180AimsAtIt) {
    struct Case { int angle; double vx; };
    // θ = 180 + angle from the way to a target on the right: 0 and 180 head right, 30 heads away.
    const Case cases[] = {{0, 3.0}, {180, 3.0}, {30, std::cos(210 * 0.017453292519943295) * 3.0}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.angle);
        g_CharaList.clear();
        cEdCommand cmd = Move(5, 0, 30);
        cmd.m_pMove->m_nAngle = (int16_t)c.angle;
        cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {cmd})}));
        ch.m_lpTarget = &Hero(400, 160);
        Run(ch);
        EXPECT_NEAR(c.vx, ch.m_dVx, 1e-9);
        // The direction found first stays, also when the target has moved to the other side.
        SetScreen(Player.CheckedAt(0), 0, 160);
        Run(ch);
        EXPECT_NEAR(c.vx, ch.m_dVx, 1e-9);
    }
    // Without a living target the charge stands still for its time.
    g_CharaList.clear();
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Move(5, 0, 30)})}));
    ch.m_lpTarget = &Hero(400, 160);
    Player.CheckedAt(0).m_bDead = 1;
    Run(ch);
    Run(ch);
    EXPECT_EQ(0, ch.m_dVx);
}

TEST_F(MoveTest, PreparationMirrorsAnglesAndTargetsForARightFacingPlacement) {
    cEdCommand charge = Move(5, 0, 30);
    charge.m_pMove->m_nAngle = 30;
    charge.m_pMove->m_nAngleClone = 400;
    charge.m_pMove->m_nTargetX = 2, charge.m_pMove->m_nTargetDotX = 5;
    charge.m_pMove->m_nTargetY = 1;
    cEdCommand circle = Move(4, 0, 20, 1);
    circle.m_pMove->m_nTimeMode = 1;  // 速度を指定
    circle.m_pMove->m_nDistance = 360;
    circle.m_pMove->m_nRadius = 30;   // beyond 20 hbl
    cEdCommand walk = Move(2, 3, 20);
    walk.m_pMove->m_nTimeMode = 2;  // 速度と距離を指定: 4 hbl at 2 dots a frame
    walk.m_pMove->m_nDistance = 4;
    cEdChara def = Def({Flow(TRIG_NONE, {charge, circle, walk})});
    def.m_bFaceRight = 1;
    SetFrameFactor(2);
    cChara& ch = Place(def, 5, 5, 1);
    const auto& cmds = ch.m_vRunFlow.CheckedAt(0).m_vRunCmd;
    // 30 + 400 = 430, mirrored to -70 (a negative angle is not reduced).
    EXPECT_EQ(-70, cmds.CheckedAt(0).m_dAngle);
    EXPECT_EQ(-69, cmds.CheckedAt(0).m_nTargetX);  // mirrored x
    EXPECT_EQ(32, cmds.CheckedAt(0).m_nTargetY);   // y is not mirrored by default
    // Circle: the mirrored start and end move by 180, the radius is held at 20 hbl.
    EXPECT_EQ(20 * 16 * 2, cmds.CheckedAt(1).m_dRadius);
    EXPECT_EQ(180 * 2, cmds.CheckedAt(1).m_dAngleStart);
    EXPECT_EQ(540 * 2, cmds.CheckedAt(1).m_dAngleEnd);
    EXPECT_EQ(1, cmds.CheckedAt(1).m_bTurn);
    // 720 degrees (×2) of sweep at 1 (2 tenths / scale 2) a frame, over scale 2: 360 frames.
    EXPECT_EQ(360, cmds.CheckedAt(1).m_nTime);
    // 64 dots at 1 dot a frame.
    EXPECT_EQ(64, cmds.CheckedAt(2).m_nTime);
}

TEST_F(MoveTest, LineToTargetRunsUntilItArrives) {
    cEdCommand cmd = Move(2, 0, 30, 10);
    cmd.m_pMove->m_nDirMode = 1;     // 目標座標で指定
    cmd.m_pMove->m_nTargetType = 1;  // 相対座標
    cmd.m_pMove->m_nTargetX = 2;     // 64 dots to the right
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {cmd})}));
    const double x0 = ch.m_dX;
    int frames = 0;
    for (; frames < 60; frames++) {
        Run(ch);
        ch.StepX();
        if (!ch.m_vRunFlow.CheckedAt(0).m_bRunning) break;
    }
    // trunc(64 / 3) = 21 frames of 3 dots instead of the command's 60 frames.
    EXPECT_EQ(20, frames);
    EXPECT_NEAR(x0 + 63, ch.m_dX, 1e-9);
}

TEST_F(MoveTest, CircleReturnsToItsStartAndRadiusZeroStands) {
    cEdCommand cmd = Move(4, 0, 20, 1);
    cmd.m_pMove->m_nTimeMode = 1;
    cmd.m_pMove->m_nDistance = 360;
    cmd.m_pMove->m_nRadius = 3;
    cChara& ch = Place(Flyer({Flow(TRIG_ALWAYS, {cmd})}));
    EXPECT_EQ(180, FirstCmd(ch).m_nTime);  // 360 degrees at 2 a frame
    const double x0 = ch.m_dX, y0 = ch.m_dY;
    for (int f = 0; f < 180; f++) {
        Run(ch);
        if (f == 0) {
            EXPECT_LT(ch.m_dVx, 0);  // clockwise from the bottom: first to the left
        }
        ch.StepX();
        ch.StepY();
        if (f == 89) {  // half way: at the top of a circle of 3 hbl
            EXPECT_NEAR(x0, ch.m_dX, 2.0);
            EXPECT_NEAR(y0 - 96, ch.m_dY, 2.0);
        }
    }
    EXPECT_NEAR(x0, ch.m_dX, 1.0);
    EXPECT_NEAR(y0, ch.m_dY, 1.0);

    g_CharaList.clear();
    cmd.m_pMove->m_nRadius = 0;
    cChara& still = Place(Flyer({Flow(TRIG_ALWAYS, {cmd})}));
    Run(still);
    EXPECT_EQ(0, still.m_dVx);
    EXPECT_EQ(0, still.m_dVy);
    EXPECT_EQ(0, still.m_bMoveAnimated);
}

TEST_F(MoveTest, GroundPatrolTurnsAtLedgesAndWalls) {
    struct Case { const char* name; bool leftGround, rightGround; int facing, fixed, turnBack; double vx; int facingAfter; };
    const Case cases[] = {
        {"both feet on ground", true, true, 0, 0, 0, -1, 0},
        {"ledge on the right", true, false, 1, 0, 0, 1, 0},
        {"ledge on the left", false, true, 0, 0, 0, -1, 1},
        {"ledge, facing fixed", false, true, 0, 1, 0, -1, 1},
        {"in the air", false, false, 1, 0, 0, 1, 1},
        {"walked into a wall", true, true, 1, 0, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_CharaList.clear();
        for (auto& b : g_BlockMap) b = cEdBlock();
        cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {Move(3, 0, 10)})}));
        ch.m_Def.m_bFixedFacing = (int8_t)c.fixed;
        ch.m_nFacing = c.facing;
        ch.m_bTurnBack = c.turnBack;
        ch.m_dX = 15 * 32 + 24;  // the feet over two cells
        ch.AfterMoveX();
        const int row = (int)(ch.m_dBottom + 1.1) >> 5;
        const int shift = m_Stage.m_ScrollX.m_nShift;
        g_BlockMap.CheckedAt((row << shift) + 15).m_nBlockType = c.leftGround ? 1 : 0;
        g_BlockMap.CheckedAt((row << shift) + 16).m_nBlockType = c.rightGround ? 1 : 0;
        Run(ch);
        EXPECT_NEAR(c.vx, ch.m_dVx, 1e-9);
        EXPECT_EQ(c.facingAfter, ch.m_nFacing);
        EXPECT_EQ(0, ch.m_bTurnBack);
    }
}

TEST_F(MoveTest, HomingWithAPeriodKeepsItsVelocityBetweenSteerings) {
    cEdCommand cmd = Move(6, 0, 30, 10);
    cmd.m_pMove->m_nRadius = 2;  // 誘導精度の悪さ: steer every 2 frames toward where it was 2 frames ago
    cChara& ch = Place(Flyer({Flow(TRIG_ALWAYS, {cmd})}));
    ch.m_lpTarget = &Hero(600, 160);
    std::vector<int> signs;
    for (int f = 0; f < 6; f++) {
        if (f == 1) SetScreen(Player.CheckedAt(0), 0, 160);  // the hero jumps to the left
        Run(ch);
        signs.push_back(ch.m_dVx > 0 ? 1 : ch.m_dVx < 0 ? -1 : 0);
    }
    // Frames 0 and 2 steer at the first point (right); frame 4 at the point seen in frame 2.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, -1, -1}), signs);
}

TEST_F(MoveTest, FacingCancelJumpAndStatusCommands) {
    cEdCommand face = Cmd(9, 1);
    face.m_Params.assign(1, 1);  // 右を向く
    cEdChara freeDef = Def({Flow(TRIG_ALWAYS, {face})});
    freeDef.m_bFixedFacing = 0;
    cChara& free = Place(freeDef);
    Run(free);
    EXPECT_EQ(0, free.m_nFacing);  // only for a fixed facing
    cEdChara fixedDef = Def({Flow(TRIG_ALWAYS, {face})});
    fixedDef.m_bFixedFacing = 1;
    cChara& fixed = Place(fixedDef);
    Run(fixed);
    EXPECT_EQ(1, fixed.m_nFacing);

    cChara& frozen = Place(Def({Flow(TRIG_ALWAYS, {Cmd(8, 1)})}));
    frozen.m_dInertiaX = 4;
    Run(frozen);
    EXPECT_EQ(1, frozen.m_bFrozen);
    EXPECT_EQ(0, frozen.m_dInertiaX);

    cEdCommand jump = Cmd(10, 1);
    jump.m_Params = {0, 100, 4, 0, 4};
    cChara& jumper = Place(Def({Flow(TRIG_ALWAYS, {jump})}));
    const double speed = jumper.JumpSpeed(4);
    EXPECT_EQ(jumper.JumpDuration(4) * 6, FirstCmd(jumper).m_nTime);
    jumper.m_bAirborne = 0;
    Run(jumper);
    EXPECT_EQ(1, jumper.m_bJumping);
    EXPECT_DOUBLE_EQ(speed, jumper.m_dVy);

    cEdCommand op = Cmd(22, 1);
    op.m_Params.assign(18, 0);
    op.m_Params[2] = 3, op.m_Params[4] = kStVar, op.m_Params[5] = kOpAdd, op.m_Params[7] = 5;
    cChara& counter = Place(Def({Flow(TRIG_ALWAYS, {op})}));
    for (int f = 0; f < 6; f++) Run(counter);
    EXPECT_EQ(30, counter.m_vCharaVar.CheckedAt(3));
}
