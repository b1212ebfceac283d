// Volleys of the shot command: formations, clones, spread and the once-a-tenth repetition.
#include "tests/game/objects/shot_fixture.h"

TEST_F(ShotTest, SpreadFansOutAroundTheDirection) {
    struct Case { int count; int angle; std::vector<double> expect; };
    // The shots sit one angle step apart, centred on the flight direction. For 4 shots at 30
    // degrees the first one is (0 - 1.5) x 30 = -45, then -15, 15 and 45; a single shot stays at
    // 0.
    const Case cases[] = {
        {4, 30, {-45, -15, 15, 45}},
        {3, 30, {-30, 0, 30}},
        {1, 30, {0}},
    };
    cChara& c = Firer();
    for (const Case& k : cases) {
        SCOPED_ROW(k.count);
        m_Stage.m_lShots.clear();
        // The shot list and the eight faction lists are emptied per row, so Angles() sees only
        // this row's volley.
        m_Stage.m_vFactionShots.assign(8, {});
        cEdShot s = Volley(2, k.count);
        // In this formation the first form parameter is the angle between neighbouring shots.
        s.m_nFormParam[0] = (int16_t)k.angle;
        Fire(c, ShotCmd(11, s));
        EXPECT_EQ(k.expect, Angles());
        // All leave from the point at the character's left edge.
        for (const cShotObj& o : m_Stage.m_lShots) {
            EXPECT_EQ(457, o.m_dX);
            EXPECT_EQ(480, o.m_dY);
        }
    }
}

TEST_F(ShotTest, ThunderAndSurroundNeedATarget) {
    cChara& c = Firer();
    c.m_lpTarget = nullptr;
    for (int formation : {3, 5}) {
        SCOPED_ROW(formation);
        // Formations 3 and 5 fire nothing while the firer has no target.
        Fire(c, ShotCmd(11, Volley(formation, 4)));
        EXPECT_TRUE(m_Stage.m_lShots.empty());
    }
    // With a target the same volleys fly.
    cChara& t = Firer();
    c.m_lpTarget = &t;
    Fire(c, ShotCmd(11, Volley(3, 2)));
    EXPECT_EQ(2u, m_Stage.m_lShots.size());
    Fire(c, ShotCmd(11, Volley(5, 4)));
    // The list is not cleared between the two volleys, so the 2 shots of formation 3 plus the 4 of
    // formation 5 make 6.
    EXPECT_EQ(6u, m_Stage.m_lShots.size());
}

TEST_F(ShotTest, ClonesFireInOrderWithTheirOwnSpreadDraws) {
    cChara& c = Firer();
    cEdShot s = Volley(0, 1);
    // Two clones give three shots in all. Each clone adds 15 degrees to the base 10 and 10 tenths
    // to the speed of 20 tenths, so the speeds are 2, 3 and 4 dots per frame.
    s.m_nClones = 2;
    s.m_nAngle = 10;
    s.m_nAngleClone = 15;
    s.m_nSpeedClone = 10;

    // Without spread: 10, 25 and 40 degrees, each clone one dot per frame faster.
    Fire(c, ShotCmd(11, s));
    EXPECT_EQ((std::vector<double>{10, 25, 40}), Angles());
    std::vector<double> speeds;
    // Speeds are rounded to three decimals so that floating error in the velocity does not break
    // exact equality.
    for (const cShotObj& o : m_Stage.m_lShots) speeds.push_back(std::round(std::hypot(o.m_dBaseVX, o.m_dBaseVY) * 1000) / 1000);
    EXPECT_EQ((std::vector<double>{2, 3, 4}), speeds);

    // With a spread of 5 each volley draws once, and once more after the last clone.
    m_Stage.m_lShots.clear();
    m_Stage.m_vFactionShots.assign(8, {});
    s.m_nSpread = 5;
    // Five draws are taken from seed 77 and the generator is then reseeded. Firing therefore
    // consumes the same sequence, and each clone's angle gets r[i] % 11 - 5, an offset from -5 to
    // 5 for a spread of 5.
    GameSrand(77);
    int r[5];
    for (int& v : r) v = GameRand();
    GameSrand(77);
    Fire(c, ShotCmd(11, s));
    std::vector<double> expect;
    for (int i = 0; i < 3; i++) expect.push_back(10 + 15 * i + r[i] % 11 - 5);
    EXPECT_EQ(expect, Angles());
    // The next draw after firing is r[4], which shows that the volley used exactly four draws: one
    // per shot and one more.
    EXPECT_EQ(r[4], GameRand());
}

TEST_F(ShotTest, ACommandFiresOncePerTenthOfASecond) {
    struct Case { int tenths; size_t volleys; };
    const Case cases[] = {{10, 10}, {1, 1}};
    cChara& c = Firer();
    for (const Case& k : cases) {
        SCOPED_ROW(k.tenths);
        m_Stage.m_lShots.clear();
        m_Stage.m_vFactionShots.assign(8, {});
        cEdCommand cmd = ShotCmd(11, Volley(0, 1), k.tenths);
        cRunCommand rc;
        rc.m_lpCmd = &cmd;
        // The run time is 6 frames per tenth, so 10 tenths is 60 frames and yields 10 volleys,
        // while 1 tenth yields 1.
        rc.m_nTime = k.tenths * 6;
        rc.Reset();
        // The stage's current character is set to the firer before stepping, and Step is called
        // until it reports the command finished.
        g_lpStage->m_lpCurChara = &c;
        while (!rc.Step()) {}
        EXPECT_EQ(k.volleys, m_Stage.m_lShots.size());
    }
}

TEST_F(ShotTest, StraightLinesStandAcrossTheFlightAroundTheFirer) {
    // Three shots 1 hbl apart: a column left of the character centred on its middle (y 488),
    // a row above it centred on its middle (x 488).
    struct Case { int dir; std::vector<std::pair<double, double>> at; };
    const Case cases[] = {
        {2, {{457, 448}, {457, 480}, {457, 512}}},
        {6, {{448, 456}, {480, 456}, {512, 456}}},
    };
    cChara& c = Firer();
    for (const Case& k : cases) {
        SCOPED_ROW(k.dir);
        m_Stage.m_lShots.clear();
        m_Stage.m_vFactionShots.assign(8, {});
        cEdShot s = Volley(0, 3);
        s.m_nDirection = (int8_t)k.dir;
        // Here the first form parameter is the gap in hbl. The expected positions are 32 dots
        // apart: 448, 480 and 512.
        s.m_nFormParam[0] = 1;
        Fire(c, ShotCmd(11, s));
        std::vector<std::pair<double, double>> at;
        for (const cShotObj& o : m_Stage.m_lShots) at.push_back({o.m_dX, o.m_dY});
        EXPECT_EQ(k.at, at);
    }
}

TEST_F(ShotTest, ShotsJoinTheListOfTheirFactionAndTheirTargetsList) {
    cChara& c = Firer();
    cChara& t = Firer();
    c.m_lpTarget = &t;
    cEdShot s = Volley(0, 2);
    // The shots leave the firer's faction for faction 3, so they join that faction's list rather
    // than the firer's own.
    s.m_bSameFaction = 0;
    s.m_nFaction = 3;
    s.m_nMoveType = 3;  // ターゲットを狙う
    Fire(c, ShotCmd(11, s));
    ASSERT_EQ(2u, m_Stage.m_lShots.size());
    EXPECT_EQ(2u, m_Stage.m_vFactionShots[3].size());
    EXPECT_EQ(&m_Stage.m_lShots.front(), m_Stage.m_vFactionShots[3].front());
    EXPECT_EQ(2u, t.m_vAttachedShots.size());
    EXPECT_EQ(0, m_Stage.m_lShots.front().m_nInstance);
    // Instances are numbered from 0 in firing order, and the stage's shot counter counts both
    // shots.
    EXPECT_EQ(2, m_Stage.m_nShotCount);
    // A removed shot leaves its target's list.
    EraseShot(m_Stage.m_lShots, m_Stage.m_lShots.begin());
    EXPECT_EQ(1u, t.m_vAttachedShots.size());
    EXPECT_EQ(1u, m_Stage.m_vFactionShots[3].size());

    // A straight shot keeps no target.
    s.m_nMoveType = 0;
    Fire(c, ShotCmd(11, s));
    EXPECT_EQ(nullptr, m_Stage.m_lShots.back().m_lpTarget);
    EXPECT_EQ(1u, t.m_vAttachedShots.size());
}

TEST_F(ShotTest, SummonsOfAPlayerOrBeyondThePaletteDoNothing) {
    cChara& c = Firer();
    // The palette has two entries. Index 1 is a player-controlled character, and index 5 lies past
    // the end of the palette.
    g_StageData.m_vPltChara.resize(2);
    g_StageData.m_vPltChara[1].m_nControl = 0;  // a player character
    const size_t before = g_CharaList.size();
    for (int index : {1, 5}) {
        SCOPED_ROW(index);
        cEdShot s = Volley(0, 3);
        s.m_nSummonPalette = 1;
        s.m_nSummonIndex = (int16_t)index;
        cEdCommand cmd = ShotCmd(14, s);
        cRunCommand rc;
        rc.m_lpCmd = &cmd;
        rc.Reset();
        ExecSummonChara(&c, &rc);
        EXPECT_EQ(before, g_CharaList.size());
    }
    // The palette is global, so it is emptied after the test.
    g_StageData.m_vPltChara.clear();
}
