// One shot or sword frame by frame: trajectories, range and life, and the sword that follows
// its owner through its frames.
#include "tests/game/objects/shot_fixture.h"

namespace {
// One frame of a shot as the stage moves it; false when the shot ends.
bool StepShot(cShotObj& s) {
    if (s.Move()) return false;
    s.ApplyGravityHero();
    s.StepY();
    s.StepX();
    return true;
}
}  // namespace

TEST_F(ShotTest, TrajectoriesFrameByFrame) {
    // The hero right below the launch point: screen centre (88, 188); the shot's is (88, 88).
    Player.resize(1);
    cHero& hero = Player[0];
    hero.m_nScrLeft = 72, hero.m_nScrTop = 172, hero.m_nGraphW = 32, hero.m_nGraphH = 32;

    struct Case {
        const char* name;
        int type, p1, p2, speed;  // speed in tenths; launched left
        int range, keep, life;    // 飛距離 (hbl, -1 off), 最後に消滅しない, 存在時間 (1/10 s, -1 off)
        int frames;
        int endsAt;               // frame whose Move removes it, 0 none
        double x, y;              // after the frames (or where it was last)
    };
    const double wave = 400 - 64 * 4 * 3.14159265358979323846 / 180;  // the first wave step
    const Case cases[] = {
        {"straight", 0, 0, 0, 20, -1, 0, -1, 3, 0, 394, 400},
        {"range 2 hbl", 0, 0, 0, 40, 2, 0, -1, 8, 5, 384, 400},
        {"range kept", 0, 0, 0, 40, 2, 1, -1, 8, 0, 384, 400},
        {"range 0, too fast: rests", 0, 0, 0, 200, 0, 0, -1, 4, 2, 400, 400},
        {"life 1/10 s", 0, 0, 0, 10, -1, 0, 1, 9, 7, 394, 400},
        {"aims at the hero at once", 1, 0, 0, 20, -1, 0, -1, 2, 0, 400, 404},
        {"homing that ends at 0", 4, 0, 0, 20, -1, 0, -1, 2, 0, 396, 400},
        {"falls at once", 9, 0, 0, 20, -1, 0, -1, 2, 0, 396, 401.5},
        {"wave's first step", 8, 4, 4, 20, -1, 0, -1, 1, 0, 398, wave},
    };
    cChara& c = Firer();
    for (const Case& k : cases) {
        SCOPED_ROW(k.name);
        cEdShot p = Volley(0, 1);
        p.m_nMoveType = (int8_t)k.type;
        p.m_nMoveParam[0] = (int16_t)k.p1;
        p.m_nMoveParam[1] = (int16_t)k.p2;
        p.m_nSpeed = (int16_t)k.speed;
        p.m_bRange = k.range >= 0;
        p.m_bKeepAtEnd = (int8_t)k.keep;
        p.m_bLifeTime = k.life >= 0;
        SHOTLAUNCH l;
        l.dSpeed = k.speed * 0.1;
        l.dVx = -l.dSpeed;
        l.nX = 400, l.nY = 400;
        l.nRange = k.range;
        l.nLife = k.life;
        cShotObj s;
        s.Setup(0, &c, 11, p, l);
        int ended = 0;
        for (int f = 1; f <= k.frames && !ended; f++)
            if (!StepShot(s)) ended = f;
        EXPECT_EQ(k.endsAt, ended);
        EXPECT_NEAR(k.x, s.m_dX, 1e-9);
        EXPECT_NEAR(k.y, s.m_dY, 1e-9);
    }
}

TEST_F(ShotTest, ASwordFollowsItsOwnerThroughItsFramesAndEnds) {
    // Two frames in front of the owner, 24 x 8 dots, 1/10 s each (6 frames at this speed).
    cEdSwordType type;
    type.m_vPos.resize(2);
    for (auto& f : type.m_vPos) f.m_nDir = 0, f.m_nWidth = 24, f.m_nHeight = 8, f.m_nTime = 1, f.m_nOffsetX = 2;
    type.m_vPos[0].m_bFlipX = 0;
    type.m_vPos[1].m_bFlipX = 1;
    g_Database.m_vSwordType.push_back(type);

    cChara& owner = Firer();
    owner.m_nFacing = 1;
    cEdCommand cmd = ShotCmd(12, Volley(0, 1), 5);
    cRunCommand rc;
    rc.m_lpCmd = &cmd;
    rc.Reset();
    for (int i = 0; i < 3; i++) ExecSword(&owner, &rc);  // one sword per run of the command
    ASSERT_EQ(1u, m_Stage.m_lShots.size());
    cShotObj& sword = m_Stage.m_lShots.front();
    EXPECT_EQ(0, sword.m_bShot);
    EXPECT_EQ(1u, m_Stage.m_vFactionShots[owner.m_nFaction].size());

    // In front of the owner's right edge (screen 183), centred on its middle (screen 168).
    int ended = 0;
    for (int f = 1; f <= 20 && !ended; f++) {
        if (f == 4) owner.m_dX += 10;  // the owner walks: the sword goes with it
        if (sword.Move()) {
            ended = f;
            break;
        }
        const double right = owner.m_nScrRight + 1 + 320;
        if (f <= 7) {
            EXPECT_EQ(right + 2, sword.m_dX) << f;  // frame 0: offset added
            EXPECT_EQ(24, sword.m_nWidth);
        } else {
            EXPECT_EQ(right - 2, sword.m_dX) << f;  // frame 1: mirrored when facing right
        }
        EXPECT_EQ(168 + 320 - 4, sword.m_dY) << f;
    }
    EXPECT_EQ(14, ended);

    // A sword whose owner is gone ends at its next move.
    rc.Reset();
    ExecSword(&owner, &rc);
    cShotObj& second = m_Stage.m_lShots.back();
    EXPECT_EQ(0, second.Move());
    owner.m_nInstance = 999;
    EXPECT_EQ(1, second.Move());
}

TEST_F(ShotTest, DrawingDrawsNoRandomNumbers) {
    cChara& c = Firer();
    cEdShot s = Volley(2, 3);
    s.m_nSpread = 20;
    Fire(c, ShotCmd(11, s));
    GameSrand(5);
    const int expect = GameRand();
    GameSrand(5);
    for (cShotObj& o : m_Stage.m_lShots) o.m_bOnScreen = 1;
    m_Stage.DrawShots(0, 0);
    m_Stage.DrawShots(0, 1);
    EXPECT_EQ(expect, GameRand());
}
