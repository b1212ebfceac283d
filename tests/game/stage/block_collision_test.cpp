// Characters against small block maps: pushes out of walls, landings, ceiling bumps, deadly
// blocks, factions that pass, flying block modes, the choice of the standing cell, the count
// of frames in the air, the occupancy test and the view's hold on the hero.
#include "data/database.h"
#include "data/stage.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/game/objects/chara_fixture.h"
#include "tests/support/test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class BlockCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_StageData.Reset();
        g_StageData.m_nWidth = 20, g_StageData.m_nHeight = 30;
        g_StageData.m_nPixelWidth = 20 * 32, g_StageData.m_nPixelHeight = 30 * 32;
        g_StageData.m_dGravitySetting = 0.5;
        g_StageData.SetHitLevel(1);
        m_Stage.m_ScrollX.Setup(0, g_StageData);
        m_Stage.m_ScrollY.Setup(1, g_StageData);
        g_lpStage = &m_Stage;
        g_Database.m_vAnimeSet.resize(1);
        g_Input.assign(1, cInput());
        Player.clear();
        g_CharaList.clear();
    }
    void TearDown() override {
        Player.clear();
        g_CharaList.clear();
        g_BlockMap.clear();
        g_Database.m_vAnimeSet.clear();
        g_lpStage = nullptr;
        g_StageData.Reset();
        g_StageData.m_dFrameScale = 0;
        g_StageData.m_nFrameFactor = 0;
    }

    // The blocks of the stage from a picture whose first row is stage row 0: '#' solid, 'X'
    // deadly, 'f' solid but passed by faction 1.
    void Map(const std::vector<const char*>& rows) {
        g_StageData.m_vBlock.clear();
        for (int y = 0; y < (int)rows.size(); y++)
            for (int x = 0; rows[(size_t)y][x]; x++) {
                const char ch = rows[(size_t)y][x];
                if (ch == '.') continue;
                cEdBlock b;
                b.m_nGraphic = 1;
                b.m_nX = (int16_t)x, b.m_nY = (int16_t)y;
                b.m_nBlockType = ch == 'X' ? 2 : 1;
                b.m_nIgnoreFaction = ch == 'f' ? 1 : -1;
                g_StageData.m_vBlock.push_back(b);
            }
        ASSERT_TRUE(BuildBlockMap(g_StageData, m_Stage.m_ScrollX, m_Stage.m_ScrollY));
    }
    static int Cell(int column, int row) { return ((row + 10) << g_lpStage->m_ScrollX.m_nShift) + column + 10; }

    // A character (operation 0: the hero) whose body's top-left is at stage dot (x, y).
    cCharaBase& Body(int operation, int faction, int posture, double x, double y) {
        cEdChara def;
        def.m_nGraphic = 1;
        def.m_nControl = (int8_t)operation;
        def.m_nFaction = (int8_t)faction;
        def.m_nFlying = (int8_t)posture;
        def.m_nGiant = 1;
        def.m_nHP = 10;
        def.m_nHeldItem = -1;
        cCharaBase* c;
        if (operation == 0) {
            Player.assign(1, cHero());
            Player[0].Setup(0, &def, 0, 0);
            c = &Player[0];
        } else {
            g_CharaList.push_back(cChara());
            g_CharaList.back().Setup(1, &def, &def, 0, 0, 0);
            c = &g_CharaList.back();
        }
        Put(*c, x, y);
        return *c;
    }
    static void Put(cCharaBase& c, double x, double y) {
        c.m_dX = 320 + x;
        c.AfterMoveX();
        c.m_dY = 320 + y;
        c.AfterMoveY();
    }

    cScStage m_Stage;
};

enum { kX, kY, kXBoth, kYBoth };

// Walking bodies are 16 x 24, flying ones 16 x 16 (the stage's default boxes).
TEST_F(BlockCollisionTest, PushesLandsBumpsAndDies) {
    const std::vector<const char*> wallR = {"......", "..#...", "......"};
    const std::vector<const char*> wallL = {"......", "#.....", "......"};
    const std::vector<const char*> ceiling = {"......", "######", "......"};
    const std::vector<const char*> floor = {"......", "......", "......", "######"};
    const std::vector<const char*> deadly = {"......", "......", "......", "XXXXXX"};
    const std::vector<const char*> faction = {"......", "......", "......", "ffffff"};
    struct Case {
        int line;
        const char* name;
        const std::vector<const char*>* map;
        int op, faction, posture;
        double x, y, vx, vy;
        int call, result;
        double ex, ey, evy;
        const char* flags;
        int foot;  // the standing cell: 0 none, 1 the cell under the body, also kept as the last
                   // one stood on, 2 that cell alone
    };
    const Case cases[] = {
        // The right edge ends on the last dot of the column before the wall, the fraction kept.
        {__LINE__, "wall right", &wallR, 1, 0, 0, 52.5, 40, 3, 0, kX, 0, 48.5, 40, 0, "R", 0},
        {__LINE__, "wall right hero", &wallR, 0, 0, 0, 52.5, 40, 3, 0, kX, 0, 48.5, 40, 0, "R", 0},
        {__LINE__, "wall left", &wallL, 1, 0, 0, 28.25, 40, -3, 0, kX, 0, 32.25, 40, 0, "L", 0},
        {__LINE__, "wall right moving left", &wallR, 1, 0, 0, 52.5, 40, -1, 0, kX, 0, 48.5, 40, 0, "R", 0},
        {__LINE__, "landing", &floor, 1, 0, 0, 40, 77, 0, 3, kY, 0, 40, 72, 0, "D", 1},
        {__LINE__, "landing hero", &floor, 0, 0, 0, 40, 77, 0, 3, kY, 0, 40, 72, 0, "D", 1},
        {__LINE__, "ceiling", &ceiling, 1, 0, 0, 40, 60, 0, -4, kY, 0, 40, 64, 0, "U", 0},
        {__LINE__, "ceiling hero", &ceiling, 0, 0, 0, 40, 60, 0, -4, kY, 0, 40, 64, 0, "U", 0},
        {__LINE__, "deadly floor hero", &deadly, 0, 0, 0, 40, 77, 0, 3, kY, 2, 40, 77, 3, "", 1},
        {__LINE__, "deadly floor computer lands", &deadly, 1, 0, 0, 40, 77, 0, 3, kY, 0, 40, 72, 0, "D", 1},
        {__LINE__, "faction passes", &faction, 1, 1, 0, 40, 77, 0, 3, kY, 0, 40, 77, 3, "", 0},
        {__LINE__, "other faction lands", &faction, 1, 0, 0, 40, 77, 0, 3, kY, 0, 40, 72, 0, "D", 1},
        {__LINE__, "faction passes walls", &faction, 1, 1, 0, 40, 77, 0, 3, kYBoth, 0, 40, 77, 3, "", 0},
        {__LINE__, "flying passes", &floor, 1, 0, 1, 40, 85, 0, 3, kY, 0, 40, 85, 3, "", 0},
        {__LINE__, "flying stopped", &floor, 1, 0, 2, 40, 85, 0, 3, kY, 0, 40, 80, 0, "D", 1},
        {__LINE__, "flying dies on blocks", &floor, 1, 0, 3, 40, 85, 0, 3, kY, 2, 40, 85, 3, "", 2},
        {__LINE__, "flying dies on walls", &wallR, 1, 0, 3, 60, 40, 3, 0, kX, 2, 60, 40, 0, "", 0},
        {__LINE__, "both sides when rising", &floor, 1, 0, 0, 40, 77, 0, -2, kYBoth, 0, 40, 72, 0, "D", 1},
        {__LINE__, "both sides deadly hero", &deadly, 0, 0, 0, 40, 77, 0, -2, kYBoth, 2, 40, 77, -2, "", 1},
        {__LINE__, "both sides ceiling", &ceiling, 1, 0, 0, 40, 60, 0, 5, kYBoth, 0, 40, 64, 0, "U", 0},
        {__LINE__, "both sides wall", &wallR, 1, 0, 0, 52.5, 40, -3, 0, kXBoth, 0, 48.5, 40, 0, "R", 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.name);
        Player.clear();
        g_CharaList.clear();
        Map(*c.map);
        cCharaBase& b = Body(c.op, c.faction, c.posture, c.x, c.y);
        b.m_dVx = c.vx, b.m_dVy = c.vy;
        int r = -1;
        switch (c.call) {
        case kX: r = m_Stage.HitBlocksX(&b); break;
        case kY: r = m_Stage.HitBlocksY(&b); break;
        case kXBoth: r = m_Stage.HitBlocksXBoth(&b); break;
        case kYBoth: r = m_Stage.HitBlocksYBoth(&b); break;
        }
        EXPECT_EQ(r, c.result);
        EXPECT_DOUBLE_EQ(b.m_dX - 320, c.ex);
        EXPECT_DOUBLE_EQ(b.m_dY - 320, c.ey);
        EXPECT_EQ(ContactSides(b), c.flags);
        EXPECT_DOUBLE_EQ(b.m_dVy, c.evy);
        EXPECT_DOUBLE_EQ(b.m_dBottom - b.m_dY, b.m_nHeight - 1);  // the bottom edge moved with the body
        EXPECT_EQ(!b.m_lpFootBlock ? 0 : b.m_lpLastFootBlock == b.m_lpFootBlock ? 1 : 2, c.foot);
        // Bumped (U): the rise ends under the ceiling.
        const bool up = strchr(c.flags, 'U') != nullptr;
        EXPECT_EQ(b.m_bRiseEnded, (int)up);
        EXPECT_EQ(b.m_bCeiling, (int)up);
        // Against a wall (R, L): the side met; none otherwise.
        EXPECT_EQ(b.m_nWallSide, strchr(c.flags, 'R') ? 1 : strchr(c.flags, 'L') ? 0 : -1);
    }
}

// The cell stood on: the strongest kind, then the sample point nearest the edge's centre, the
// earlier on a tie. The hero samples three points below, a computer character the two ends.
TEST_F(BlockCollisionTest, StandingCell) {
    struct Case {
        int line;
        const char* name;
        std::vector<const char*> map;
        int op, width;
        double x;
        int result, column;  // expected result and column of the standing cell (row 3)
    };
    const Case cases[] = {
        {__LINE__, "centre point wins", {"", "", "", "##"}, 0, 16, 28, 0, 1},
        {__LINE__, "ends: the left is nearer", {"", "", "", "##"}, 1, 16, 28, 0, 0},
        {__LINE__, "deadly centre for the hero", {"", "", "", "#X#"}, 0, 72, 20, 0, 1},
        {__LINE__, "ends only for a computer", {"", "", "", "#X#"}, 1, 72, 20, 0, 0},
        {__LINE__, "deadly end for the hero", {"", "", "", "#X"}, 0, 16, 28, 2, 1},
        {__LINE__, "stronger end wins", {"", "", "", "#X"}, 1, 16, 28, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.name);
        Player.clear();
        g_CharaList.clear();
        g_StageData.m_aHeroBox[0][0] = g_StageData.m_aEnemyBox[0][0] = c.width;
        Map(c.map);
        cCharaBase& b = Body(c.op, 0, 0, c.x, 77);
        b.m_dVy = 3;
        EXPECT_EQ(m_Stage.HitBlocksY(&b), c.result);
        cEdBlock* expect = &g_BlockMap.CheckedAt(Cell(c.column, 3));
        EXPECT_EQ(c.result ? b.m_lpLastFootBlock : b.m_lpFootBlock, expect);
    }
}

// Off a ledge the standing cell is gone at once; only a run of air frames counts as airborne,
// and the hero also starts falling unless its block jump holds.
TEST_F(BlockCollisionTest, AirFramesBeforeFalling) {
    struct Case {
        int line, op, jumpLock;
        int falling;  // the hero's falling flag; -1: a computer character, which has none
    };
    for (const Case& c : {Case{__LINE__, 0, 0, 1}, Case{__LINE__, 0, 1, 0}, Case{__LINE__, 1, 0, -1}}) {
        SCOPED_ROW_AT(c.line, std::to_string(c.op) + std::to_string(c.jumpLock));
        Player.clear();
        g_CharaList.clear();
        Map({"......"});
        cCharaBase& b = Body(c.op, 0, 0, 40, 100);
        b.m_bAirborne = 0;
        b.m_bJumpLock = c.jumpLock;
        b.m_lpFootBlock = &g_BlockMap.CheckedAt(0);
        const int frames = g_StageData.m_nFrameFactor8;
        ASSERT_EQ(frames, 8);
        for (int i = 1; i <= frames; i++) {
            EXPECT_EQ(m_Stage.HitBlocksY(&b), 0);
            EXPECT_EQ(b.m_lpFootBlock, nullptr);
            EXPECT_EQ(b.m_nLandCount, i);
            const int airborne = i == frames && !(c.op == 0 && c.jumpLock);
            EXPECT_EQ(b.m_bAirborne, airborne) << "frame " << i;
        }
        const cHero* hero = dynamic_cast<const cHero*>(&b);
        EXPECT_EQ(hero ? hero->m_bFalling : -1, c.falling);
    }
}

// A flying body that passes blocks keeps its standing cell and never collides.
TEST_F(BlockCollisionTest, PassingBodyKeepsItsCell) {
    Map({"######"});
    cCharaBase& b = Body(1, 0, 1, 40, 10);
    cEdBlock* kept = &g_BlockMap.CheckedAt(Cell(1, 0));
    b.m_lpFootBlock = kept;
    for (int (cScStage::*op)(cCharaBase*) : {&cScStage::HitBlocksX, &cScStage::HitBlocksY, &cScStage::HitBlocksXBoth,
                                             &cScStage::HitBlocksYBoth, &cScStage::IsBlocked})
        EXPECT_EQ((m_Stage.*op)(&b), 0);
    EXPECT_EQ(b.m_lpFootBlock, kept);
    EXPECT_EQ(ContactSides(b), "");
}

// Occupancy: any solid or deadly cell under the corners, or a live block character overlapping.
TEST_F(BlockCollisionTest, IsBlocked) {
    struct Case {
        int line;
        const char* name;
        const char* row;
        int faction, blockChara, blockCharaDead;
        int expect;
    };
    const Case cases[] = {
        {__LINE__, "empty", "......", 0, 0, 0, 0},
        {__LINE__, "solid", ".#....", 0, 0, 0, 1},
        {__LINE__, "deadly", ".X....", 0, 0, 0, 1},
        {__LINE__, "passed by faction", ".f....", 1, 0, 0, 0},
        {__LINE__, "block chara", "......", 0, 1, 0, 1},
        {__LINE__, "dead block chara", "......", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.name);
        Player.clear();
        g_CharaList.clear();
        Map({c.row});
        if (c.blockChara) {
            cCharaBase& o = Body(1, 0, 0, 40, 0);
            o.m_Def.m_bBlock = 1;
            o.m_bActive = 1;
            o.m_bDead = c.blockCharaDead;
            o.m_nInstance = 7;
        }
        cCharaBase& b = Body(0, c.faction, 0, 40, 4);
        EXPECT_EQ(m_Stage.IsBlocked(&b), c.expect);
    }
}

// Under automatic vertical scrolling the view's lower edge holds the hero: a walking hero dies,
// a flying one is only clamped.
TEST_F(BlockCollisionTest, ViewHoldsHero) {
    struct Case {
        int line, posture, result;
        double ey;
    };
    for (const Case& c : {Case{__LINE__, 0, 2, 455}, Case{__LINE__, 2, 0, 463}}) {
        SCOPED_ROW_AT(c.line, c.posture);
        Map({"......"});
        m_Stage.m_ScrollY.m_bAuto = 1;
        m_Stage.m_ScrollY.m_dPos = 320;
        cHero& h = static_cast<cHero&>(Body(0, 0, c.posture, 40, 470));
        EXPECT_EQ(m_Stage.KeepHeroInViewY(&h), c.result);
        EXPECT_EQ(h.m_bContactD, 1);
        EXPECT_DOUBLE_EQ(h.m_dY - 320, c.ey);
        m_Stage.m_ScrollY.m_bAuto = 0;
    }
    // Without automatic scrolling a walking hero is left alone.
    cHero& h = static_cast<cHero&>(Body(0, 0, 0, 40, 470));
    m_Stage.m_ScrollY.m_dPos = 320;
    EXPECT_EQ(m_Stage.KeepHeroInViewY(&h), 0);
    EXPECT_DOUBLE_EQ(h.m_dY - 320, 470);
}

}  // namespace
