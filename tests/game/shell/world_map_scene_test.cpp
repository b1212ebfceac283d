// The world map's rules on a small map of the test's own: steps refused by chips, walls and the
// map edge, pages chosen by their conditions, and the chip grid's index.
#include "data/world_map.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/play_data.h"
#include "game/shell/world_map_scene.h"
#include "tests/support/test_support.h"

namespace {

// A page with only its type set; every condition keeps its default.
cEdWorldEventPage Page(int type) {
    cEdWorldEventPage p;
    p.m_nType = type;
    return p;
}

// The pages are copied into a fresh event placed at x,y.
void Put(int x, int y, const std::vector<cEdWorldEventPage>& pages) {
    cEdWorldEvent e;
    e.m_vPage.assign(pages.begin(), pages.end());
    g_WorldMap.PutEvent(e, x, y);
}

class WorldMapSceneTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // The global map is saved here and restored in TearDown; play data starts fresh so no
        // world is cleared.
        m_Saved = g_WorldMap;
        g_Play = cPlayData();
        // 5 x 3 cells; chip kind 1 cannot be entered.
        g_WorldMap.Init();
        g_WorldMap.m_vChip.assign(2, cEdWorldChip());
        g_WorldMap.m_vChip[1].m_bBlocked = 1;
        g_WorldMap.SetSize(5, 3);
        g_WorldMap.m_vEvent.clear();
        for (auto& g : g_WorldMap.m_vGrid) g = 0;
        // Row 1 holds blocked chips at x = 0, 1 and 3. Cells are addressed through MapCellIndex
        // because the grid's pitch is a power of two, not the width.
        for (int x : {0, 1, 3}) g_WorldMap.m_vGrid[(size_t)MapCellIndex(x, 1)] = 1;
        cEdWorldEventPage hidden = Page(1);
        // World 5 is never cleared here, so this page's condition fails.
        hidden.m_nNeedWorld = 5;
        Put(0, 1, {hidden});   // hidden on a blocked chip
        Put(2, 1, {Page(2)});  // a wall
        Put(3, 1, {Page(1)});  // a road over a blocked chip
        Put(4, 1, {hidden});   // hidden on open ground
    }
    void TearDown() override {
        g_WorldMap = m_Saved;
        g_Play = cPlayData();
        ScratchTest::TearDown();
    }
    cEdWorldMap m_Saved;
};

TEST_F(WorldMapSceneTest, StepsRefusedByChipsWallsAndTheEdge) {
    struct Case {
        int x, y, dir, ex, ey, facing;
    } cases[] = {
        {0, 0, kDirLeft, 0, 0, 2},  {4, 2, kDirRight, 4, 2, 3}, {1, 0, kDirDown, 1, 0, 0},
        {2, 0, kDirDown, 2, 0, 0},  {3, 0, kDirDown, 3, 1, 0},  {4, 0, kDirDown, 4, 1, 0},
        {0, 0, kDirDown, 0, 0, 0},  {2, 2, kDirUp, 2, 2, 1},    {1, 2, kDirRight | kDirLeft, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.dir));
        cScWorldMap map;
        CURSOR cur = {c.x, c.y, 0, 0};
        map.StepOnMap(cur, c.dir);
        EXPECT_EQ(cur.nX, c.ex);
        EXPECT_EQ(cur.nY, c.ey);
        EXPECT_EQ(map.m_nFacing, c.facing);
        // The drawing position is reset to the character spot whether or not the step was taken.
        EXPECT_EQ(cur.nDrawX, cScWorldMap::kCharaX);
        EXPECT_EQ(cur.nDrawY, cScWorldMap::kCharaY);
        // The cell left is remembered for a return to it.
        EXPECT_EQ(g_Play.m_nMapPrevX, c.x);
        EXPECT_EQ(g_Play.m_nMapPrevY, c.y);
    }
}

TEST_F(WorldMapSceneTest, PageByItsConditions) {
    struct Case {
        int needWorld, cleared, needVar, varValue, op, value, needScore, best;
        bool first;
    } cases[] = {
        {3, 1, 0, 0, 0, 0, 0, 0, true},   {3, 0, 0, 0, 0, 0, 0, 0, false},  {0, 0, 7, 5, 0, 5, 0, 0, true},
        {0, 0, 7, 5, 1, 5, 0, 0, false},  {0, 0, 7, 5, 2, 5, 0, 0, true},   {0, 0, 7, 5, 3, 4, 0, 0, false},
        {0, 0, 7, 5, 4, 4, 0, 0, true},   {0, 0, 7, 5, 5, 6, 0, 0, true},   {0, 0, 7, 5, 6, 5, 0, 0, false},
        {0, 0, 0, 0, 0, 0, 100, 99, false}, {0, 0, 0, 0, 0, 0, 100, 100, true}, {0, 0, 300, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(&c - cases);
        cEdWorldEvent e;
        cEdWorldEventPage p = Page(0);
        p.m_nNeedWorld = c.needWorld;
        p.m_nNeedVar = c.needVar;
        p.m_nNeedCompare = c.op;
        p.m_nNeedValue = c.value;
        p.m_nNeedScore = c.needScore;
        e.m_vPage.assign(1, p);
        e.m_vPage.push_back(Page(1));
        // Every row sets all three play values, so no row depends on the one before.
        g_Play.m_vEntryClear[3] = c.cleared;
        g_Play.m_vCommonVars[7] = c.varValue;
        g_Play.m_nBestTotal = c.best;
        EXPECT_EQ(cScWorldMap::ActivePage(&e), &e.m_vPage[c.first ? 0 : 1]);
    }
    EXPECT_EQ(cScWorldMap::ActivePage(nullptr), nullptr);
}

TEST_F(WorldMapSceneTest, ClearedAndPassable) {
    cEdWorldEventPage p = Page(0);
    p.m_nWorldNo = 2;
    EXPECT_FALSE(cScWorldMap::IsCleared(&p));
    EXPECT_FALSE(cScWorldMap::IsPassable(&p));
    p.m_bPassUncleared = 1;
    EXPECT_TRUE(cScWorldMap::IsPassable(&p));
    p.m_bPassUncleared = 0;
    g_Play.m_vEntryClear[2] = 1;
    EXPECT_TRUE(cScWorldMap::IsCleared(&p));
    EXPECT_TRUE(cScWorldMap::IsPassable(&p));
    // IsCleared reads the entry-clear list at the world number, and a page is passable when that
    // world is cleared or m_bPassUncleared is set.
    p.m_nWorldNo = 5000;  // outside the list: not cleared
    EXPECT_FALSE(cScWorldMap::IsCleared(&p));
    EXPECT_FALSE(cScWorldMap::IsPassable(nullptr));
}

TEST_F(WorldMapSceneTest, CellIndexKeptInsideTheMap) {
    const int shift = g_WorldMap.m_nPitchShift;
    // Coordinates are clamped into the 5 x 3 map before indexing as x + (y << shift): -3,1 becomes
    // 0,1; 9,-1 becomes 4,0 and gives 4; 2,9 becomes 2,2.
    EXPECT_EQ(MapCellIndex(-3, 1), 1 << shift);
    EXPECT_EQ(MapCellIndex(9, -1), 4);
    EXPECT_EQ(MapCellIndex(2, 9), 2 + (2 << shift));
}

}  // namespace
