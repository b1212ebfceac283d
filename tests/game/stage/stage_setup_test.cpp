// Setting a stage up for an attempt: the characters and items of the placements (clones,
// carried items, characters that do not survive their start), the sub-steps that test shots,
// the time limit, a retry, a replay that cannot be read again, the block summon and the block
// under the hero.
#include "data/shot.h"
#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/shell/scene_mgr.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <algorithm>

namespace {

// A 20 x 15 stage with the hero at cell (3, 10); each test adds its placements.
class SetStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_StageData = cEdStage(kStageFlat);
        g_StageData.Reset();
        cEdStage& s = g_StageData;
        s.m_nWidth = 20, s.m_nHeight = 15;
        s.m_nPixelWidth = 640, s.m_nPixelHeight = 480;
        s.m_nHitLevel = 1;
        for (auto& b : s.m_aEnemyBox) b[0] = 24, b[1] = 28;
        s.m_aOtherBox[0][0] = s.m_aOtherBox[0][1] = 24;
        s.m_vChara.push_back(Chara(3, 10, 0));
        g_SceneMgr.m_nPlayMode = 3;
        g_System.m_bReplayKeys = 0;
        g_System.m_bOldBlockSummon = 0;
        Player.clear();
        g_CharaList.clear();
        g_ItemList.clear();
    }
    void TearDown() override {
        g_CharaList.clear();
        g_ItemList.clear();
        Player.clear();
        g_BlockMap.clear();
        g_SceneMgr.m_nPlayMode = 0;
        g_System.m_bOldBlockSummon = 0;
        g_StageData = cEdStage(kStageFlat);
        g_PlayStage = cEdStage(kStageFlat);
    }
    // A placement: the hero (control 0) or a computer character of faction 1.
    static cEdChara Chara(int x, int y, int control, int clones = 0) {
        cEdChara c;
        c.m_nX = (int16_t)x, c.m_nY = (int16_t)y;
        c.m_nGraphic = 1;
        c.m_nControl = (int8_t)control;
        c.m_nFaction = (int8_t)(control == 0 ? 0 : 1);
        c.m_nHP = 10;
        c.m_nGiant = 1;
        c.m_nClones = (int8_t)clones;
        c.m_nHeldItem = -1;
        return c;
    }
    static cEdItem Item(int x, int y, int graphic) {
        cEdItem i;
        i.m_nX = (int16_t)x, i.m_nY = (int16_t)y;
        i.m_nGraphic = (int16_t)graphic;
        return i;
    }
    // The stage set up as on entry into the scene; the pristine settings are those of the stage.
    void Start() {
        g_PlayStage = g_StageData;
        m_Stage.SetStage(0, 1);
    }
    static std::vector<const cChara*> Charas() {
        std::vector<const cChara*> v;
        for (const cChara& c : g_CharaList) v.push_back(&c);
        return v;
    }
    // Map cell of a dot position.
    static int Cell(double d) { return (int)d >> 5; }

    cRecordingPlatform m_Plat;
    cScStage m_Stage;
};

// Clones take consecutive instance numbers and their clone offsets (mirrored for a placement
// facing right); a clone outside the map is dropped without using a number.
TEST_F(SetStageTest, ClonesTakeConsecutiveIdsAndTheirOffsets) {
    cEdChara left = Chara(5, 6, 1, 2);
    left.m_nShiftX = 4, left.m_nShiftStepX = 8;
    cEdChara right = left;
    right.m_nX = 9;
    right.m_bFaceRight = 1;
    right.m_bMirrorShiftX = 1;
    cEdChara high = Chara(12, 1, 1, 2);
    high.m_nShiftStepY = -200;  // the third clone lies above the map
    cEdChara last = Chara(15, 6, 1);
    for (const cEdChara& c : {left, right, high, last}) g_StageData.m_vChara.push_back(c);
    Start();

    ASSERT_EQ(Player.size(), 1u);
    EXPECT_EQ(Player[0].m_nInstance, 0);
    const auto charas = Charas();
    ASSERT_EQ(charas.size(), 9u);
    for (size_t i = 0; i < charas.size(); i++) EXPECT_EQ(charas[i]->m_nInstance, (int)i + 1) << i;
    // x: the map column, the body's draw offset 4 and the half dot, then the clone offset.
    const int columns[9] = {15, 15, 15, 19, 19, 19, 22, 22, 25};
    const double offsets[9] = {4, 12, 20, -4, -12, -20, 0, 0, 0};
    for (size_t i = 0; i < 9; i++) {
        SCOPED_ROW(i);
        EXPECT_DOUBLE_EQ(charas[i]->m_dX, columns[i] * 32 + 4.5 + offsets[i]);
        EXPECT_DOUBLE_EQ(charas[i]->m_dRight, charas[i]->m_dX + 23);
    }
    EXPECT_EQ(Cell(charas[6]->m_dY), 11);
    EXPECT_EQ(Cell(charas[7]->m_dY + 200), 11);
    EXPECT_EQ(m_Stage.m_nCharaCount, 10);
}

// A character carries its item; that item is not spawned on the map, the others are. A
// character that has no HP before the first frame is gone, from its faction list too.
TEST_F(SetStageTest, CarriedItemsAndFactionLists) {
    g_StageData.m_vItem.push_back(Item(2, 2, 5));
    g_StageData.m_vItem.push_back(Item(9, 9, 6));
    g_StageData.m_vItem.push_back(Item(12, 3, 7));
    cEdChara carrier = Chara(9, 9, 1);
    carrier.m_nHeldItem = 1;
    cEdChara doomed = Chara(6, 6, 1);
    doomed.m_nHP = 0;
    for (const cEdChara& c : {carrier, doomed, Chara(7, 7, 1)}) g_StageData.m_vChara.push_back(c);
    Start();

    const auto charas = Charas();
    ASSERT_EQ(charas.size(), 2u);
    EXPECT_TRUE(charas[0]->m_bCarries);
    EXPECT_EQ(charas[0]->m_CarriedItem.m_nGraphic, 6);
    EXPECT_FALSE(charas[1]->m_bCarries);
    EXPECT_EQ(Cell(charas[1]->m_dX), 17);

    std::vector<int> graphics, ids;
    for (const cItemObj& i : g_ItemList) graphics.push_back(i.m_nGraphic), ids.push_back(i.m_nInstance);
    EXPECT_EQ(graphics, (std::vector<int>{5, 7}));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));  // the carried item took number 0
    EXPECT_EQ(m_Stage.m_nItemCount, 3);

    ASSERT_EQ(m_Stage.m_vFactionCharas.size(), 8u);
    EXPECT_EQ(m_Stage.m_vFactionCharas[0].size(), 1u);
    EXPECT_EQ(m_Stage.m_vFactionCharas[0].front(), &Player[0]);
    std::vector<const cCharaBase*> faction1(m_Stage.m_vFactionCharas[1].begin(), m_Stage.m_vFactionCharas[1].end());
    EXPECT_EQ(faction1, (std::vector<const cCharaBase*>{charas[0], charas[1]}));
}

// The sub-steps in which shots are tested, and the time limit, as an attempt starts.
TEST_F(SetStageTest, ShotTestStepsAndTimeLimit) {
    struct Case {
        int precision, timeLimit;
        std::vector<int> hits;
        int timeLeft, noLimit;
    };
    const Case cases[] = {
        {2, 0, {1, 1, 0}, 999, 1},
        {1, 1, {1, 0, 0}, 200, 0},
        {0, 0, {1, 1, 1}, 999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.precision);
        g_StageData.m_nHitLevel = 3;
        g_StageData.m_nShotHitPrecision = c.precision;
        g_StageData.m_bTimeLimit = c.timeLimit;
        Start();
        EXPECT_EQ(m_Stage.m_vCheckShotHits, c.hits);
        EXPECT_EQ(m_Stage.m_nTimeLeft, c.timeLeft);
        EXPECT_EQ(m_Stage.m_bNoTimeLimit, c.noLimit);
    }
}

// A retry spawns the placements again: an item taken in the first attempt is back.
TEST_F(SetStageTest, RetryRespawnsTakenItems) {
    g_StageData.m_vItem.push_back(Item(2, 2, 5));
    g_StageData.m_vItem.push_back(Item(4, 2, 6));
    g_StageData.m_vChara.push_back(Chara(8, 8, 1));
    Start();
    ASSERT_EQ(g_ItemList.size(), 2u);
    g_ItemList.pop_front();  // taken
    g_CharaList.front().m_nHp = 0;
    m_Stage.SetStage(1, 0);
    ASSERT_EQ(g_ItemList.size(), 2u);
    EXPECT_EQ(g_ItemList.front().m_nGraphic, 5);
    ASSERT_EQ(g_CharaList.size(), 1u);
    EXPECT_EQ(g_CharaList.front().m_nHp, 10);
    EXPECT_EQ(g_CharaList.front().m_nInstance, 1);
}

// A replay whose file cannot be read again closes the game before anything is set up.
TEST_F(SetStageTest, FailedReplayReloadStopsTheSetUp) {
    g_StageData.m_vChara.push_back(Chara(8, 8, 1));
    g_StageData.m_strPath = "missing.rpl4_646";
    g_PlayStage = g_StageData;
    g_SceneMgr.m_nPlayMode = 4;
    m_Stage.SetStage(1, 1);
    EXPECT_GE(m_Plat.posts, 1);
    EXPECT_TRUE(Player.empty());
    EXPECT_TRUE(g_CharaList.empty());
}

// Placing, removing and toggling a summoned block: locks, the cancel options over the hero, and
// a cell that a toggle has already changed.
TEST_F(SetStageTest, SummonBlock) {
    cEdBlock locked;
    locked.m_nX = 8, locked.m_nY = 2;
    locked.m_nGraphic = 3;
    locked.m_bSummonProof = 1;
    g_StageData.m_vBlock.push_back(locked);
    cEdBlock plain = locked;
    plain.m_nX = 9;
    plain.m_bSummonProof = 0;
    g_StageData.m_vBlock.push_back(plain);
    cEdBlock put;
    put.m_nGraphic = 9;
    put.m_nBlockType = 1;

    const int kHero = 0, kEmpty = 1, kLocked = 2, kPlain = 3;
    const int cells[4][2] = {{13, 20}, {15, 15}, {18, 12}, {19, 12}};  // map cells
    struct Case {
        const char* name;
        int mode, failHero, old, where;
        int lockEmpty;  // the empty cell is locked
        bool refused;
        int graphic, immune;
    };
    const Case cases[] = {
        {"place", 0, 0, 0, kEmpty, 0, false, 9, 0},
        {"place over the hero", 0, 0, 0, kHero, 0, false, 9, 2},
        {"cancelled by the hero", 0, 1, 0, kHero, 0, false, 0, 2},
        {"locked block", 0, 0, 0, kLocked, 0, true, 3, 0},
        {"lock of an empty cell", 0, 0, 0, kEmpty, 1, false, 9, 0},
        {"every lock refuses", 0, 0, 1, kEmpty, 1, true, 0, 0},
        {"remove", 1, 0, 0, kPlain, 0, false, 0, 0},
        {"toggle off", 2, 0, 0, kPlain, 0, false, 0, 0},
        {"toggle on", 2, 0, 0, kEmpty, 0, false, 9, 0},
        {"unknown mode", 5, 0, 0, kEmpty, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_System.m_bOldBlockSummon = c.old;
        Start();
        const int col = cells[c.where][0], row = cells[c.where][1];
        cEdBlock& cell = g_BlockMap.CheckedAt((row << m_Stage.m_ScrollX.m_nShift) + col);
        cell.m_bSummonProof = (int8_t)(c.where == kEmpty ? c.lockEmpty : cell.m_bSummonProof);
        cEdShot shot;
        shot.m_nSummonMode = (int8_t)c.mode;
        shot.m_bFailOnHero = (int8_t)c.failHero;
        const int r = m_Stage.SummonBlock(col * 32.0, row * 32.0, shot, put);
        EXPECT_EQ(r != 0, c.refused) << r;
        EXPECT_EQ(cell.m_nGraphic, c.graphic);
        EXPECT_EQ(Player[0].m_nCrushImmune, c.immune);
        if (c.mode == 2) {
            // The same cell is not toggled twice.
            EXPECT_NE(m_Stage.SummonBlock(col * 32.0, row * 32.0, shot, put), 0);
            EXPECT_EQ(cell.m_nGraphic, c.graphic);
        }
        if (c.mode == 5) {
            EXPECT_EQ(r, 3);
        }
    }
}

// The action of the block under a walking hero, for one frame of sub-steps.
TEST_F(SetStageTest, BlockActionUnderHero) {
    struct Case {
        int action, x;
        double vx, ax;
        double vxAfter, axAfter, vyAfter;
        int forbidden;
    };
    const Case cases[] = {
        {0, 0, 2, 0.5, 2, 0.5, 0, 0},
        {2, 0, 2, 0, 2, 0, 0, 1},
        {3, 50, 4, 0, 1, 0, 1, 0},      // halved in each of the two sub-steps, then pressed down
        {4, 10, 0, 0.5, -1, 0, 1, 0},   // half a dot less per sub-step at speed scale 2
        {5, 10, 0, -0.5, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.action);
        g_StageData.m_nHitLevel = 2;
        Start();
        cHero& h = Player[0];
        h.m_bFly = 0;
        cEdBlock& cell = g_BlockMap.CheckedAt((21 << m_Stage.m_ScrollX.m_nShift) + 13);
        cell.m_nGraphic = 1, cell.m_nBlockType = 1;
        cell.m_nAction = (int8_t)c.action, cell.m_nActionX = c.x;
        h.m_lpFootBlock = &cell;
        h.m_bJumpForbidden = c.action == 0;  // lifted by any other action
        h.m_dVx = c.vx, h.m_dAx = c.ax, h.m_dVy = 0;
        for (int s = 0; s < 2; s++) EXPECT_EQ(m_Stage.BlockActionUnderHero(&h), 0);
        EXPECT_DOUBLE_EQ(h.m_dVx, c.vxAfter);
        EXPECT_DOUBLE_EQ(h.m_dAx, c.axAfter);
        EXPECT_DOUBLE_EQ(h.m_dVy, c.vyAfter);
        EXPECT_EQ(h.m_bJumpForbidden, c.forbidden);
    }

    // ジャンプ: the hero jumps from the block.
    Start();
    cHero& h = Player[0];
    h.m_bFly = 0;
    cEdBlock& cell = g_BlockMap.CheckedAt((21 << m_Stage.m_ScrollX.m_nShift) + 13);
    cell.m_nBlockType = 1, cell.m_nAction = 1, cell.m_nActionX = 4;
    h.m_lpFootBlock = &cell;
    m_Stage.BlockActionUnderHero(&h);
    EXPECT_LT(h.m_dVy, 0);
    EXPECT_EQ(h.m_bJumping, 1);
    EXPECT_EQ(h.m_bAirborne, 1);
}

// The item of the block under the hero is given once, then only after a second, on another
// cell, or after a landing.
TEST_F(SetStageTest, BlockItemCoolDown) {
    g_StageData.m_nHitLevel = 2;
    g_StageData.m_vPltItem.push_back(Item(0, 0, 4));
    Start();
    cHero& h = Player[0];
    h.m_bFly = 0;
    const int shift = m_Stage.m_ScrollX.m_nShift;
    cEdBlock& a = g_BlockMap.CheckedAt((21 << shift) + 13);
    cEdBlock& b = g_BlockMap.CheckedAt((21 << shift) + 14);
    for (cEdBlock* c : {&a, &b}) c->m_nGraphic = 1, c->m_nBlockType = 1;
    a.m_nItemKind = 2, a.m_nItemIndex = 1;
    h.m_lpFootBlock = &a;
    EXPECT_EQ(m_Stage.BlockItemUnderHero(&h), kStepGoOn);
    EXPECT_EQ(h.m_nItemCooldown, 120);
    m_Stage.BlockItemUnderHero(&h);
    EXPECT_EQ(h.m_nItemCooldown, 119);
    h.m_lpFootBlock = &b;  // another cell
    h.m_dVy = 0;
    m_Stage.BlockItemUnderHero(&h);
    EXPECT_EQ(h.m_nItemCooldown, 0);
    EXPECT_DOUBLE_EQ(h.m_dVy, 1);
    h.m_lpFootBlock = &a;
    m_Stage.BlockItemUnderHero(&h);
    EXPECT_EQ(h.m_nItemCooldown, 120);
    h.m_lpFootBlock = nullptr;  // in the air, then landing on the same cell
    m_Stage.BlockItemUnderHero(&h);
    h.m_lpFootBlock = &a;
    m_Stage.BlockItemUnderHero(&h);
    EXPECT_EQ(h.m_nItemCooldown, 0);
    h.m_bFly = 1;
    m_Stage.BlockItemUnderHero(&h);
    EXPECT_EQ(h.m_nItemCooldown, 0);
}

}  // namespace
