// The stage's shots in a sub-step: blocks and vanish areas remove them.
#include "game/objects/block_map.h"
#include "tests/game/objects/shot_fixture.h"

class StageShotsTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        cEdBlock empty;
        empty.m_nBlockType = 0;
        g_BlockMap.assign((size_t)m_Stage.m_ScrollY.m_nCells << m_Stage.m_ScrollX.m_nShift, empty);
    }
    void TearDown() override {
        g_BlockMap.clear();
        ShotTest::TearDown();
    }
    cShotObj& Launch(cChara& c, cEdShot p, int x, int y, double vx) {
        SHOTLAUNCH l;
        l.dSpeed = std::fabs(vx);
        l.dVx = vx;
        l.nX = x, l.nY = y;
        cShotObj s;
        s.Setup(m_Stage.m_nShotCount++, &c, 11, p, l);
        return *PushShot(m_Stage.m_lShots, s);
    }
};

TEST_F(StageShotsTest, ABlockStopsAShotUnlessItPasses) {
    cChara& c = Firer();
    // A solid cell at map column 12, row 12 (x 384-415); shots fly left into it from x 418.
    g_BlockMap[(size_t)((12 << m_Stage.m_ScrollX.m_nShift) + 12)].m_nBlockType = 1;
    cEdShot p = Volley(0, 1);
    Launch(c, p, 418, 390, -2);
    p.m_bPassBlock = 1;
    Launch(c, p, 418, 390, -2);
    m_Stage.MoveShots();  // x 416: not yet in the cell
    EXPECT_EQ(2u, m_Stage.m_lShots.size());
    m_Stage.MoveShots();  // x 414
    ASSERT_EQ(1u, m_Stage.m_lShots.size());
    EXPECT_EQ(1, m_Stage.m_lShots.front().m_Shot.m_bPassBlock);
    EXPECT_EQ(1u, m_Stage.m_vFactionShots[1].size());
}

TEST_F(StageShotsTest, VanishAreasCountInTheFirstSubStepOnly) {
    cChara& c = Firer();
    // Computer shots vanish 1 cell beyond the view's left edge (x 320).
    g_StageData.m_VanishArea[4].Set(1, 0, 0, 0, 1, 0, 0, 0);
    Launch(c, Volley(0, 1), 260, 400, -2);  // right edge 275: beyond 288
    for (int step : {2, 1}) {
        SCOPED_ROW(step);
        m_Stage.m_nSubStep = step;
        m_Stage.MoveShots();
        EXPECT_EQ(step == 2 ? 1u : 0u, m_Stage.m_lShots.size());
    }
    for (auto& l : m_Stage.m_vFactionShots) EXPECT_TRUE(l.empty());
}

TEST_F(StageShotsTest, HitsBlockTestsTheCellsTheShotCovers) {
    // One solid cell, map column 12 and row 12 (x and y 384-415); shots at y 390.
    g_BlockMap[(size_t)((12 << m_Stage.m_ScrollX.m_nShift) + 12)].m_nBlockType = 1;
    struct Case { const char* name; int giant, pass, x, expect; };
    const Case cases[] = {
        {"a corner in the cell", 1, 0, 410, 1},
        {"passing blocks", 1, 1, 410, 0},
        {"beside it", 1, 0, 416, 0},
        // 48 dots from x 370: the corners lie in columns 11 and 13, the middle in 12.
        {"giant across it", 3, 0, 370, 1},
    };
    cChara& c = Firer();
    for (const Case& k : cases) {
        SCOPED_ROW(k.name);
        cEdShot p = Volley(0, 1);
        p.m_nGiant = (int8_t)k.giant;
        p.m_bPassBlock = (int8_t)k.pass;
        const cShotObj& s = Launch(c, p, k.x, 390, -2);
        EXPECT_EQ(k.x, s.m_dX);
        EXPECT_EQ(k.expect, s.HitsBlock());
    }
}
