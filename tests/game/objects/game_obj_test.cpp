// The game-object base: clamping with its result codes, ranges, scaling, and the movement
// mathematics (homing, knock-back slides, reach) and the nearest-character search.
#include "data/chara.h"
#include "data/command.h"
#include "data/move.h"
#include "data/system.h"
#include "game/objects/game_obj.h"
#include "game/objects/run_flow.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <cmath>
#include <list>

namespace {
// A character as the search reads it.
struct TestChara : cGameObj {
    // The search skips objects with m_bDead set and reads the id, invincibility and block switches
    // from m_Def.
    int32_t m_bDead = 0;
    cEdChara m_Def;
};

// A running stage of 40 x 30 cells: x view limits from cell 5 (480 ... 1600, stage 320 ...
// 1600, map 1920); y limits up to cell 19 (320 ... 960, stage 320 ... 1280, map 1600).
class GameObjTest : public ::testing::Test {
protected:
    // Builds a 40 by 30 cell stage of 32-pixel cells with scroll limits, then points the global
    // stage at it so the code under test reads this fixture.
    void SetUp() override {
        cEdStage s(kStageFlat);
        s.m_nWidth = 40, s.m_nHeight = 30;
        s.m_nPixelWidth = 40 * 32, s.m_nPixelHeight = 30 * 32;
        s.m_bScrollMinX = 1, s.m_nScrollMinX = 5;
        s.m_bScrollMaxY = 1, s.m_nScrollMaxY = 19;
        // Frame scale 1 keeps speeds and distances unscaled in these tests.
        g_StageData.m_dFrameScale = 1;
        m_Stage.m_ScrollX.Setup(0, s);
        m_Stage.m_ScrollY.Setup(1, s);
        g_lpStage = &m_Stage;
        g_System.m_bOldAutoScrollMoves = 0;
    }
    // Resets every global that SetUp or a test changes, so later tests start without this stage or
    // block map.
    void TearDown() override {
        g_lpStage = nullptr;
        g_StageData.m_dFrameScale = 0;
        g_System.m_bOldAutoScrollMoves = 0;
        g_StageData.m_bNearestOnScreen = 0;
        g_BlockMap.clear();
    }
    // A 32 by 32 object with its position set directly.
    static cGameObj Box(double x, double y) {
        cGameObj o;
        o.Init(1, 1, 0, 1, 0, nullptr, 0, 0, 0, 32, 32, 32, 32, 1, 0, 0);
        o.m_dX = x, o.m_dY = y;
        o.ClampX(99), o.ClampY(99);  // refresh right and bottom only
        return o;
    }
    cScStage m_Stage;
};
}  // namespace

TEST_F(GameObjTest, ClampCodesByModeAndAxis) {
    struct Case { bool x; int mode; double pos, expectPos; int code; };
    const Case cases[] = {
        {true, 2, -0.5, 0, kClampMapEdge},
        {true, 2, 320, 320, kClampOutsideView},   // at the stage start: the view code, not 2
        {true, 2, 100, 100, kClampOutsideStage},
        {true, 2, 1569, 1569, kClampOutsideStage},
        {true, 2, 1888, 1888, kClampOutsideStage}, // far edge at map size - 1: still inside the map
        {true, 2, 1889, 1888, kClampMapEdge},
        {true, 2, 600, 600, kClampInside},
        {true, 1, 100, 320, kClampInside},
        {true, 1, 1590, 1568, kClampInside},
        {true, 1, 400, 400, kClampOutsideView},
        {true, 0, 400, 480, kClampInside},
        {true, 0, 1590, 1568, kClampInside},
        {true, 7, -5, -5, kClampInside},
        {false, 2, -1, 0, kClampMapEdge},
        {false, 2, 1569, 1568, kClampMapBottom},
        {false, 2, 1250, 1250, kClampBelowStage},
        {false, 2, 1000, 1000, kClampBelowView},
        {false, 2, 300, 300, kClampOutsideStage},
        {false, 1, 1000, 1000, kClampBelowView},
        {false, 1, 1300, 1248, kClampInside},
        {false, 0, 1000, 928, kClampInside},
    };
    // A box 32 wide is inclusive: right and bottom are position + 31, and cells are positions
    // shifted right by 5, that is divided by 32.
    for (const Case& c : cases) {
        SCOPED_ROW((c.x ? "x " : "y ") + std::to_string(c.mode) + " " + std::to_string(c.pos));
        // The unused axis sits at 600, inside every limit.
        cGameObj o = Box(c.x ? c.pos : 600, c.x ? 600 : c.pos);
        int code = c.x ? o.ClampX(c.mode) : o.ClampY(c.mode);
        EXPECT_EQ(c.code, code);
        double pos = c.x ? o.m_dX : o.m_dY;
        EXPECT_EQ(c.expectPos, pos);
        EXPECT_EQ(pos + 31, c.x ? o.m_dRight : o.m_dBottom);
        EXPECT_EQ((int)pos >> 5, c.x ? o.m_nCellX : o.m_nCellY);
        EXPECT_EQ((int)(pos + 31) >> 5, c.x ? o.m_nCellRight : o.m_nCellBottom);
    }
}

TEST_F(GameObjTest, ScreenRangeAndScale) {
    m_Stage.m_ScrollX.m_dPos = 480.7;
    m_Stage.m_ScrollY.m_dPos = 320;
    cGameObj o = Box(500.9, 400);
    o.m_nDrawOffX = 4;
    o.UpdateScreenPos();
    // Top 400 - 320 = 80; right is left + 31 = 47.
    EXPECT_EQ(16, o.m_nScrLeft);  // trunc(500.9 - 4 - 480)
    EXPECT_EQ(47, o.m_nScrRight);
    EXPECT_EQ(80, o.m_nScrTop);
    EXPECT_EQ(1, o.IsOnScreen());

    // On screen never counts as out of range, even at the map's edge.
    m_Stage.m_ScrollX.m_dPos = 0;
    m_Stage.m_ScrollY.m_dPos = 0;
    cEdVanishArea range;
    range.Set(1, 1, 1, 1, 0, 0, 0, 0);
    cGameObj edge = Box(0, 100);
    EXPECT_EQ(0, edge.IsOutOfRange(range));
    cGameObj right = Box(700, 100);  // right of the view
    EXPECT_EQ(1, right.IsOutOfRange(range));
    range.Set(1, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(0, right.IsOutOfRange(range));
    range.Set(1, 1, 1, 1, 0, 2, 0, 0);  // two cells of room: out from 704 on
    EXPECT_EQ(0, right.IsOutOfRange(range));
    cGameObj corner = Box(1888, 100);  // off screen and touching the map's right edge
    range.Set(0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(1, corner.IsOutOfRange(range));

    // SetScale(2, 1) doubles width 32, draw offset 3 and graphic width 40, and moves x left by
    // half the base width: 800 - 16 = 784, right 784 + 63 = 847.
    cGameObj big = Box(800, 600);
    big.m_nBaseWidth = 32, big.m_nBaseDrawOffX = 3, big.m_nBaseGraphW = 40;
    big.SetScale(2, 2);
    EXPECT_EQ(32, big.m_nWidth);
    EXPECT_EQ(800, big.m_dX);
    big.SetScale(2, 1);
    EXPECT_EQ(64, big.m_nWidth);
    EXPECT_EQ(6, big.m_nDrawOffX);
    EXPECT_EQ(80, big.m_nGraphW);
    EXPECT_EQ(784, big.m_dX);  // left by half the base width
    EXPECT_EQ(847, big.m_dRight);
}

TEST_F(GameObjTest, HomingStepAimsFleesAndCompensatesTheScroll) {
    cGameObj plain, synced;
    synced.m_bScrollSync = 1;
    struct Case {
        const char* name;
        double autoX; int atLimit, old; const cGameObj* target; int moverSync;
        double ownX, ownY, tx, ty, speed; int noFlee, stop;
        double vx, vy; int dir, result;
    };
    // A speed of 2 split along a 45-degree diagonal: about 1.414 on each axis.
    const double t = 2 * 0.7071067811865476;
    // Aim rows: the offset (30, 40) is 50 long, so speed 5 gives (3, 4); direction 2 is rightward
    // and 1 leftward.
    const Case cases[] = {
        {"on the target", 0, 0, 0, nullptr, 0, 5, 5, 5, 5, 3, 0, 1, 0, 0, 0, 1},
        {"aim", 0, 0, 0, nullptr, 0, 0, 0, 30, 40, 5, 0, 1, 3, 4, 2, 0},
        {"aim left", 0, 0, 0, nullptr, 0, 0, 0, -30, 40, 5, 0, 0, -3, 4, 1, 0},
        {"arrived", 0, 0, 0, nullptr, 0, 0, 0, 2, -1, 3, 0, 1, 3 * 2 / std::sqrt(5.0), -3 / std::sqrt(5.0), 2, 1},
        {"arrival not asked", 0, 0, 0, nullptr, 0, 0, 0, 2, -1, 3, 0, 0, 3 * 2 / std::sqrt(5.0), -3 / std::sqrt(5.0), 2, 0},
        {"flee", 0, 0, 0, nullptr, 0, 0, 0, 10, 3, -2, 0, 1, -t, -t, 1, 0},
        {"flee down right", 0, 0, 0, nullptr, 0, 10, 10, 0, 0, -2, 0, 1, t, t, 2, 0},
        {"negative speed, no flee", 0, 0, 0, nullptr, 0, 0, 0, 30, 40, -5, 1, 0, -3, -4, 1, 0},
        {"scroll against a plain target", 1, 0, 0, &plain, 0, 0, 0, 30, 40, 5, 0, 0, 2, 4, 2, 0},
        {"scroll held at its limit", 1, 1, 0, &plain, 0, 0, 0, 30, 40, 5, 0, 0, 3, 4, 2, 0},
        {"both synchronised", 1, 0, 0, &synced, 1, 0, 0, 30, 40, 5, 0, 0, 3, 4, 2, 0},
        {"no target", 1, 0, 0, nullptr, 0, 0, 0, 30, 40, 5, 0, 0, 3, 4, 2, 0},
        {"old switch adds", 1, 0, 1, &synced, 1, 0, 0, 30, 40, 5, 0, 0, 4, 4, 2, 0},
        {"flee, mover synchronised", 1, 0, 0, &plain, 1, 0, 0, 10, 3, -2, 0, 0, -t - 1, -t, 1, 0},
        {"flee, plain mover and target", 1, 0, 0, &plain, 0, 0, 0, 10, 3, -2, 0, 0, -t, -t, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        m_Stage.m_ScrollX.m_dAutoSpeed = c.autoX;
        m_Stage.m_ScrollX.m_bAtLimit = c.atLimit;
        g_System.m_bOldAutoScrollMoves = c.old;
        // 99 and 9 are start values, so each row shows the outputs were written.
        double vx = 99, vy = 99;
        int dir = 9;
        int r = HomingStep(&vx, &vy, &dir, c.target, c.ownX, c.ownY, c.tx, c.ty, c.speed, c.moverSync, c.noFlee, c.stop);
        EXPECT_NEAR(c.vx, vx, 1e-12);
        EXPECT_NEAR(c.vy, vy, 1e-12);
        EXPECT_EQ(c.dir, dir);
        EXPECT_EQ(c.result, r);
    }
}

// With the target riding a scroll of (1, 0.5), the velocity keeps speed 5, and with the scroll
// taken off points straight at the target: zero cross product, positive dot product.
TEST_F(GameObjTest, HomingLeadsTheAimAtATargetRidingTheScroll) {
    cGameObj synced;
    synced.m_bScrollSync = 1;
    m_Stage.m_ScrollX.m_dAutoSpeed = 1;
    m_Stage.m_ScrollY.m_dAutoSpeed = 0.5;
    struct Case { double dx, dy; };
    for (const Case& c : {Case{40, 10}, Case{10, 40}, Case{60, -20}}) {
        SCOPED_ROW(c.dy);
        double vx = 0, vy = 0;
        int dir = 0;
        HomingStep(&vx, &vy, &dir, &synced, 100, 100, 100 + c.dx, 100 + c.dy, 5, 0, 0, 0);
        // Full speed, and on the screen (the scroll taken off) straight toward the target.
        EXPECT_NEAR(5, std::hypot(vx, vy), 1e-9);
        EXPECT_NEAR(0, (vx - 1) * c.dy - (vy - 0.5) * c.dx, 1e-9);
        EXPECT_GT((vx - 1) * c.dx + (vy - 0.5) * c.dy, 0);
    }
}

TEST_F(GameObjTest, SingleAxisHoming) {
    double vx = 9, vy = 9;
    int dir = 9;
    // From 10 toward 50 at speed 3: vx 3, vy cleared, direction 2.
    EXPECT_EQ(0, HomingStepX(&vx, &vy, &dir, nullptr, 10, 50, 3, 0, 1));
    EXPECT_EQ(3, vx);
    EXPECT_EQ(0, vy);
    EXPECT_EQ(2, dir);
    // From 52 toward 50 is within one step, so the stop flag set returns 1 and vx is -3 with
    // direction 1.
    EXPECT_EQ(1, HomingStepX(&vx, &vy, &dir, nullptr, 52, 50, 3, 0, 1));
    EXPECT_EQ(-3, vx);
    EXPECT_EQ(1, dir);
    // The y form zeroes vx and sets direction 0, returning 0 since the stop flag is 0.
    EXPECT_EQ(0, HomingStepY(&vx, &vy, &dir, nullptr, 52, 50, 3, 0, 0));
    EXPECT_EQ(-3, vy);
    EXPECT_EQ(0, vx);
    EXPECT_EQ(0, dir);
}

TEST_F(GameObjTest, FindNearestCharaPrefersTheScreenAndTheFirstOfEqualDistances) {
    // Screen centres: a (100, 100) on screen, b (110, 100) on screen, c (50, 100) off screen,
    // d (104, 106) on screen but dead, e (100, 100) on screen but inactive.
    std::vector<TestChara> v(5);
    const int pos[5][2] = {{100, 100}, {110, 100}, {50, 100}, {104, 106}, {100, 100}};
    for (int i = 0; i < 5; i++) {
        v[i].m_nInstance = i + 1;
        v[i].m_nScrLeft = pos[i][0] - 8, v[i].m_nScrTop = pos[i][1] - 8;
        v[i].m_nGraphW = v[i].m_nGraphH = 16;
        v[i].m_bActive = 1;
        v[i].m_bOnScreen = 1;
        v[i].m_Def.m_nCharaId = 1;
    }
    // c is nearest to x 60 (distance 10 against a's 40), but off screen, so mode 0 prefers a and
    // only mode 1 returns c.
    v[2].m_bOnScreen = 0;
    v[3].m_bDead = 1;
    v[4].m_bActive = 0;
    v[1].m_Def.m_nCharaId = 2;
    v[1].m_Def.m_nInvincible = 2;
    v[0].m_Def.m_bBlock = 1;
    v[0].m_Def.m_nInvincible = 1;

    struct Case { const char* name; double x, y; int mode, byId, id, self, invHit, invPass, block, selfNo, expect; };
    // At x 105, a and b are both 5 away; d is nearer but dead and e inactive, so the earlier a
    // wins.
    const Case cases[] = {
        {"tie keeps the first", 105, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"screen first", 60, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"all", 60, 100, 1, 0, 0, 0, 0, 0, 0, 0, 2},
        {"screen only", 60, 100, 2, 0, 0, 0, 0, 0, 0, 0, 0},
        {"by id", 100, 100, 0, 1, 2, 0, 0, 0, 0, 0, 1},
        {"excluding self", 100, 100, 0, 0, 0, 1, 0, 0, 0, 1, 1},
        {"excluding invincible (hit)", 100, 100, 0, 0, 0, 0, 1, 0, 0, 0, 1},
        {"excluding invincible (pass)", 110, 100, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"excluding blocks", 100, 100, 0, 0, 0, 0, 0, 0, 1, 0, 1},
        {"off screen only when none on it", 100, 100, 0, 0, 0, 0, 1, 1, 0, 0, 2},
        {"none on screen", 100, 100, 2, 0, 0, 0, 1, 1, 0, 0, -1},
        {"unknown mode", 100, 100, 3, 0, 0, 0, 0, 0, 0, 0, -1},
    };
    std::list<TestChara*> ptrs;
    for (auto& c : v) ptrs.push_back(&c);
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        TestChara* r = FindNearestChara(c.x, c.y, v, c.mode, c.byId, c.id, c.self, c.invHit, c.invPass, c.block, c.selfNo);
        EXPECT_EQ(c.expect < 0 ? nullptr : &v[c.expect], r);
        // The list-of-pointers form must give the same answer as the vector form.
        EXPECT_EQ(r, FindNearestChara(c.x, c.y, ptrs, c.mode, c.byId, c.id, c.self, c.invHit, c.invPass, c.block, c.selfNo));
    }
}

TEST_F(GameObjTest, SlideSpeedCoversTheDistance) {
    double sx = 7, sy = 7;
    // With distance 0 nothing is written, so sx keeps 7.
    SlideSpeedForDistance(&sx, &sy, 0, 1, 0);
    EXPECT_EQ(7, sx);  // distance 0 writes nothing
    // With the last argument 0, both speeds come out 0.
    SlideSpeedForDistance(&sx, &sy, 3, 0, 0);
    EXPECT_EQ(0, sx);
    EXPECT_EQ(0, sy);
    for (double S : {1.0, 2.0}) {
        SCOPED_ROW(S);
        g_StageData.m_dFrameScale = S;
        // At S = 1 the x speed solves v^2 + v = 96, about 9.31.
        SlideSpeedForDistance(&sx, &sy, -4, -3, 1);
        // Split 3 : 1, each speed v with S v^2 + |v| = 32 |d|.
        EXPECT_GT(sx, 0);
        EXPECT_LT(sy, 0);
        EXPECT_NEAR(32 * 3.0, S * sx * sx + sx, 1e-9);
        EXPECT_NEAR(32 * 1.0, S * sy * sy - sy, 1e-9);
    }
}

TEST_F(GameObjTest, SpanInReach) {
    struct Case { int start, size, lo, hi, inset, back, front, own, expect; };
    const Case cases[] = {
        {100, 32, 140, 200, 0, 0, 24, 0, 1},   // front from the high edge: 132 + 24 = 156
        {100, 32, 160, 200, 0, 0, 24, 0, 0},
        {100, 32, 160, 200, 0, 0, -30, 0, 0},  // a negative front counts from the centre
        {100, 32, 60, 90, 0, 15, 0, 0, 1},     // back from the low edge: 85
        {100, 32, 60, 84, 0, 15, 0, 0, 0},
        {100, 32, 60, 90, 6, 15, 0, 0, 0},     // the inset narrows the other span
        {100, 32, 132, 140, 0, 0, 0, 1, 1},    // own extent: 100 ... 132
        {100, 32, 133, 140, 0, 0, 0, 1, 0},
        {100, 32, 116, 116, 0, 0, 0, 0, 1},    // no reach: the centre only
    };
    for (const Case& c : cases) {
        // The row index comes from the pointer difference into the table.
        SCOPED_ROW(&c - cases);
        EXPECT_EQ(c.expect, SpanInReach(c.start, c.size, c.lo, c.hi, c.inset, c.back, c.front, c.own));
    }
}

// The block tests at the corners of the stored cell rectangle, against a map with one block at
// cell (12, 12); both forms give the same answer.
TEST_F(GameObjTest, TouchesBlockAtCorners) {
    cEdBlock empty;
    empty.m_nBlockType = 0;
    // Cells are indexed as (row << shift) + column, so the block at (12, 12) spans pixels 384 to
    // 415 on both axes.
    g_BlockMap.assign((size_t)m_Stage.m_ScrollY.m_nCells << m_Stage.m_ScrollX.m_nShift, empty);
    cEdBlock& block = g_BlockMap.CheckedAt((12 << m_Stage.m_ScrollX.m_nShift) + 12);
    block.m_nGraphic = 1;
    block.m_nIgnoreFaction = 3;
    struct Case {
        const char* name;
        double x, y;
        int faction, type;
        int expect;
    };
    const Case cases[] = {
        {"top left", 384, 384, 1, 1, 1},
        {"bottom right", 368, 368, 1, 1, 1},
        {"top right", 368, 400, 1, 1, 1},
        {"bottom left", 400, 360, 1, 1, 1},
        {"beside it", 416, 384, 1, 1, 0},
        {"above it", 384, 352, 1, 1, 0},
        {"deadly", 384, 384, 1, 2, 1},
        {"not solid", 384, 384, 1, 0, 0},
        {"its faction passes", 384, 384, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        block.m_nBlockType = (int8_t)c.type;
        cGameObj o = Box(c.x, c.y);
        o.m_nFaction = c.faction;
        EXPECT_EQ(o.TouchesBlockAtCorners(), c.expect);
        EXPECT_EQ(o.TouchesBlockAtCells(), c.expect);
    }
}

// The target point of a relative movement: the screen centre plus the offsets; the no-move
// switches leave one output as it was (both set: x only).
TEST_F(GameObjTest, RelativeTargetPoint) {
    cGameObj o;
    // Centre (100 + 16, 50 + 16) plus the offsets (10, -20) gives (126, 46).
    o.m_nScrLeft = 100, o.m_nScrTop = 50, o.m_nGraphW = 33, o.m_nGraphH = 32;
    cEdCommand cmd;
    cmd.m_pMove = std::make_shared<cEdMove>();
    cRunCommand rc;
    rc.m_lpCmd = &cmd;
    rc.m_nTargetX = 10, rc.m_nTargetY = -20;
    struct Case {
        int noX, noY;
        double x, y;
    };
    const Case cases[] = {{0, 0, 126, 46}, {0, 1, 126, -1}, {1, 1, 126, -1}, {1, 0, -1, 46}};
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.noX) + std::to_string(c.noY));
        cmd.m_pMove->m_bNoMoveX = (int8_t)c.noX;
        cmd.m_pMove->m_bNoMoveY = (int8_t)c.noY;
        double x = -1, y = -1;
        o.RelativeTargetPoint(&x, &y, &rc);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// Homing from the screen centre into the command; arriving with the snap switch puts the centre
// on the (truncated) target.
TEST_F(GameObjTest, HomeOnPointSnapsOnArrival) {
    // Records the last snap call instead of moving, so the test sees which axis was snapped and to
    // what.
    struct Snapper : cGameObj {
        std::vector<int> snaps;  // axis (0 both, 1 x, 2 y), x, y
        void SetCentreReset(int x, int y, cRunCommand*) override { snaps = {0, x, y}; }
        void SetCentreXReset(int x, cRunCommand*) override { snaps = {1, x}; }
        void SetCentreYReset(int y, cRunCommand*) override { snaps = {2, y}; }
    };
    cEdCommand cmd;
    cmd.m_pMove = std::make_shared<cEdMove>();
    struct Case {
        int axis, snap;
        double tx, ty;
        std::vector<int> snaps;
        double vx, vy;
        int dir;
    };
    const Case cases[] = {
        {0, 1, 118.7, 52.2, {0, 118, 52}, 0, 0, 2},  // within one step on both axes
        {0, 0, 118.7, 52.2, {}, 0, 0, 2},
        {0, 1, 140, 50, {}, 3, 0, 2},  // too far to arrive
        {1, 1, 114.5, 0, {1, 114}, -3, 0, 1},
        {2, 1, 0, 48, {2, 48}, 0, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(&c - cases);
        Snapper o;
        o.m_nScrLeft = 100, o.m_nScrTop = 34, o.m_nGraphW = o.m_nGraphH = 32;  // centre (116, 50)
        // m_bSmooth set to 1 acts as the snap switch in these rows.
        cmd.m_pMove->m_bSmooth = (int8_t)c.snap;
        cRunCommand rc;
        rc.m_lpCmd = &cmd;
        rc.m_dSpeed = 3;
        if (c.axis == 0) o.HomeOnPoint(&rc, nullptr, c.tx, c.ty, 0, 1);
        if (c.axis == 1) o.HomeOnPointX(&rc, nullptr, c.tx, 0, 1);
        if (c.axis == 2) o.HomeOnPointY(&rc, nullptr, c.ty, 0, 1);
        EXPECT_EQ(o.snaps, c.snaps);
        EXPECT_EQ(rc.m_nDir, c.dir);
        if (c.axis != 0 || c.ty == 50) {
            EXPECT_DOUBLE_EQ(rc.m_dVx, c.vx);
            EXPECT_DOUBLE_EQ(rc.m_dVy, c.vy);
        }
    }
}

// The nearest character that shots hit, on screen first (or only, when the stage says so), and
// the first character in list order that passes the filters.
TEST_F(GameObjTest, FindNearestCharaAtAndFindFirstChara) {
    // Screen centres: a (100, 100) passed by shots, b (120, 100), c (60, 100) off screen, d dead.
    std::vector<TestChara> v(4);
    const int xs[4] = {100, 120, 60, 99};
    for (int i = 0; i < 4; i++) {
        v[i].m_nInstance = i + 1;
        v[i].m_nScrLeft = xs[i] - 8, v[i].m_nScrTop = 92;
        v[i].m_nGraphW = v[i].m_nGraphH = 16;
        v[i].m_bActive = v[i].m_bOnScreen = 1;
        v[i].m_Def.m_nCharaId = 1;
    }
    v[0].m_Def.m_nInvincible = 2;
    v[2].m_bOnScreen = 0;
    v[3].m_bDead = 1;
    // From x 70, c is nearest but off screen and a is passed by shots, so the on-screen b at 120
    // is chosen.
    EXPECT_EQ(FindNearestCharaAt(70, 100, v), &v[1]);
    g_StageData.m_bNearestOnScreen = 1;
    EXPECT_EQ(FindNearestCharaAt(70, 100, v), &v[1]);
    v[1].m_bOnScreen = 0;
    // With only on-screen characters allowed and b moved off, none qualifies.
    EXPECT_EQ(FindNearestCharaAt(70, 100, v), nullptr);
    g_StageData.m_bNearestOnScreen = 0;
    // Without the stage switch, the off-screen c is used when no on-screen one qualifies.
    EXPECT_EQ(FindNearestCharaAt(70, 100, v), &v[2]);
    cGameObj from;
    from.m_nScrLeft = 54, from.m_nScrTop = 92, from.m_nGraphW = from.m_nGraphH = 16;  // centre (62, 100)
    EXPECT_EQ(from.FindNearestCharaTo(v), &v[2]);

    v[1].m_Def.m_nCharaId = 5;
    struct Case {
        int byId, id, self, invHit, invPass, block, selfNo, expect;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 1}, {1, 5, 0, 0, 0, 0, 0, 1},
        {0, 0, 1, 0, 1, 0, 2, 2}, {1, 7, 0, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(&c - cases);
        TestChara* r = FindFirstChara(v, c.byId, c.id, c.self, c.invHit, c.invPass, c.block, c.selfNo);
        EXPECT_EQ(r, c.expect < 0 ? nullptr : &v[(size_t)c.expect]);
    }
}
