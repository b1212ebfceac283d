// Graphic sources on the null back end: the surface set by back end and DD_VideoStretch, the
// cells of every graphic kind, the fall-back cell, icons, and the carried item's icon.
#include "game/graphics/dd_init.h"
#include "game/graphics/native/null_renderer.h"
#include "game/objects/graphic_src.h"
#include "game/graphics/sys_ini.h"
#include "tests/game/objects/chara_fixture.h"

namespace {
// The back end keeps the array it was started with beyond one test.
DDSURFACEDATA s_Surfaces[1] = {};
// Kept beside s_Surfaces for the same reason: the back end holds on to them after a test ends.
DDSURFACEDEF s_Defs[1] = {};

// Start releases any earlier back end, starts a 640×480 32-bit one, sets DD_VideoStretch, and
// creates the sheets. TearDown detaches the recorder, releases and zeroes every g_Surface, clears
// the special-bitmap data, and stops the back end.
class GraphicSrcTest : public CharaTest {
protected:
    void Start(int bD3D, int bStretch) {
        DDRelease();
        ASSERT_TRUE(DDInit(bD3D, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, s_Surfaces, s_Defs, 1, 0));
        g_SysIni.DD_VideoStretch = bStretch;
        // Character sheets 1 and 2 of 20 frames x 15 rows; sheet 8 is missing.
        for (int row : {4, 5, 6, 7, 22, 23, 24, 25}) Make(row, 640, 480);
        // The block sheets in both sets, 256 dots wide.
        for (int row : {2, 3}) Make(row, 256, 480);
        Make(SF_ITEM_MINI, 256, 240);
    }
    // Creates the surface in slot row of g_Surface, so each expectation can name a sheet by its
    // slot.
    void Make(int row, int w, int h) {
        ASSERT_TRUE(DDCreateSurface(&g_Surface[row], w, h, 1, 1, 0, nullptr, FALSE));
    }
    void TearDown() override {
        SetNullRecorder(nullptr);
        for (auto& s : g_Surface) DDReleaseSurface(&s);
        for (auto& s : g_Surface) s = DDSURFACEDATA{};
        g_CharaExcSurface.clear();
        g_Database.m_vBmpCharaExc.clear();
        DDRelease();
        g_SysIni.DD_VideoStretch = 0;
        CharaTest::TearDown();
    }
};

// Turns a surface pointer into its slot in g_Surface, and null into -1.
int Row(const DDSURFACEDATA* s) { return s ? (int)(s - g_Surface) : -1; }
}  // namespace

// Only DirectDraw with DD_VideoStretch draws from block row 2 and character row 4; every other
// pairing uses rows 3 and 22. After SelectCharaSurfaces, the mark and work surfaces follow the
// same choice (43/44 and 67/68).
TEST_F(GraphicSrcTest, SurfaceSetByBackEndAndVideoStretch) {
    struct Case { int d3d, stretch, block, chara; };
    const Case cases[] = {{0, 1, 2, 4}, {0, 0, 3, 22}, {1, 1, 3, 22}, {1, 0, 3, 22}};
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.d3d) + " " + std::to_string(c.stretch));
        Start(c.d3d, c.stretch);
        GRAPHICSRC g;
        ResolveGraphic(&g, 0, GK_BLOCK, 16, 0, nullptr, 0);
        EXPECT_EQ(c.block, Row(g.lpSurf));
        EXPECT_EQ(32, g.nSrcX);
        EXPECT_EQ(32, g.nSrcY);
        ResolveGraphic(&g, 0, GK_CHARA, 1, 0, nullptr, 0);
        EXPECT_EQ(c.chara, Row(g.lpSurf));
        SelectCharaSurfaces();
        EXPECT_EQ(c.block == 2 ? 43 : 44, Row(g_lpMarkSurface));
        EXPECT_EQ(c.block == 2 ? 67 : 68, Row(g_lpWorkSurface));
    }
}

// Index 17 is sheet 1 (rows 24/25), row 17 − 15 = 2, so y is 64. Frame 3 gives x 3 × 32 = 96.
// Frames 20 to 39 swap the surface and its opposite and reuse columns 0 to 19, so frame 39 gives
// 608. In mode 1 the object's facing picks the pair and extra is added to the frame, so 3 + 2
// gives x 160. Anything outside falls back to cell (0, 0) of rows 22/23.
TEST_F(GraphicSrcTest, CharacterCellsFacingsAndFallBack) {
    Start(0, 0);
    cGameObj right;
    right.m_nFacing = 1;
    struct Case { const char* name; int mode, index, frame, extra; const cGameObj* obj; int row, opp, x, y; };
    const Case cases[] = {
        {"index 17 frame 3", 0, 17, 3, 0, nullptr, 24, 25, 96, 64},
        {"frames 20-39 face right", 0, 17, 23, 0, nullptr, 25, 24, 96, 64},
        {"mode 1 by facing, with extra", 1, 2, 3, 2, &right, 23, 22, 160, 64},
        {"beyond the sheet's width", 0, 17, 19 + 20, 0, nullptr, 25, 24, 608, 64},
        {"frame 40 is outside", 0, 17, 40, 0, nullptr, 22, 23, 0, 0},
        {"mode 1 beyond the width", 1, 17, 20, 0, &right, 23, 22, 0, 0},
        {"missing sheet", 0, 7 * 15 + 1, 0, 0, nullptr, 22, 23, 0, 0},
        {"index past the sheets", 0, 200, 0, 0, nullptr, 22, 23, 0, 0},
        {"negative index", 0, -1, 0, 0, nullptr, 22, 23, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        GRAPHICSRC g;
        ResolveGraphic(&g, c.mode, GK_CHARA, c.index, c.frame, c.obj, c.extra);
        EXPECT_EQ(c.row, Row(g.lpSurf));
        EXPECT_EQ(c.opp, Row(g.lpOpp));
        // In every row the second-set surface is the one 18 slots below the chosen one.
        EXPECT_EQ(c.row - 18, Row(g.lpSurf1));
        EXPECT_EQ(c.x, g.nSrcX);
        EXPECT_EQ(c.y, g.nSrcY);
    }
}

TEST_F(GraphicSrcTest, ItemShotAndSpecialBitmapCells) {
    Start(0, 1);
    GRAPHICSRC g;
    ResolveGraphic(&g, 2, GK_ITEM, 16, 0, nullptr, 1);
    EXPECT_EQ(SF_ITEM, Row(g.lpSurf));
    EXPECT_EQ(64 + 32, g.nSrcX);
    EXPECT_EQ(32, g.nSrcY);
    cGameObj right;
    right.m_nFacing = 1;
    ResolveGraphic(&g, 1, GK_SHOT, 31, 0, &right, 0);
    EXPECT_EQ(64, Row(g.lpSurf));
    EXPECT_EQ(63, Row(g.lpOpp));
    EXPECT_EQ(64, g.nSrcX);
    EXPECT_EQ(32, g.nSrcY);

    // Record 1 plain, record 2 with large cells of 2 (8 cells per row of 64 dots).
    g_Database.m_vBmpCharaExc.resize(3);
    g_Database.m_vBmpCharaExc[2].m_bGiant = 1;
    g_Database.m_vBmpCharaExc[2].m_nGiantSize = 2;
    g_CharaExcSurface.resize(8);
    struct Case { int index, frame; int bigCells, mul, x, y; size_t surf; };
    const Case cases[] = {{1, 17, 0, 1, 32, 32, 0}, {2, 9, 1, 2, 64, 64, 4}, {2, 7, 1, 2, 448, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.index * 100 + c.frame);
        ResolveGraphic(&g, 0, GK_SPECIAL, c.index, c.frame, nullptr, 0);
        EXPECT_EQ(c.bigCells, g.bCellSize);
        EXPECT_EQ(c.mul, g.nCellMul);
        EXPECT_EQ(c.x, g.nSrcX);
        EXPECT_EQ(c.y, g.nSrcY);
        EXPECT_EQ(&g_CharaExcSurface[c.surf], g.lpSurf);  // the video copy under DD_VideoStretch
        EXPECT_EQ(&g_CharaExcSurface[c.surf + 1], g.lpOpp);
    }
}

// Blocks and characters are drawn from their full sheets with DDStretchBlt, shrinking a 32-dot
// cell to 16. Items are copied with DDBlt from the mini sheet. Kind 9 issues no draw call at all.
TEST_F(GraphicSrcTest, SmallGraphicsAreShrunkIconsItemsCopiedFromTheSmallSheet) {
    Start(0, 0);
    cNullRecorder rec;
    SetNullRecorder(&rec);
    DrawSmallGraphic(&g_BackBuffer, 10, 20, GK_BLOCK, 16, 0);
    const NULLCALL* c = rec.Last("DDStretchBlt");
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(&g_Surface[3], c->lpSrc);
    EXPECT_EQ(32, c->sx);  // the block sheet's cell (32 dots per column)
    EXPECT_EQ(32, c->sy);
    EXPECT_EQ(16, c->w);
    EXPECT_EQ(32, c->sw);
    rec.Clear();
    DrawSmallGraphic(&g_BackBuffer, 10, 20, GK_CHARA, 17, 3);
    c = rec.Last("DDStretchBlt");
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(&g_Surface[24], c->lpSrc);
    EXPECT_EQ(96, c->sx);
    EXPECT_EQ(64, c->sy);
    rec.Clear();
    DrawSmallGraphic(&g_BackBuffer, 10, 20, GK_ITEM, 16, 0);
    c = rec.Last("DDBlt");
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(&g_Surface[SF_ITEM_MINI], c->lpSrc);
    EXPECT_EQ(32, c->sx);
    EXPECT_EQ(16, c->sy);
    EXPECT_EQ(16, c->w);
    rec.Clear();
    DrawSmallGraphic(&g_BackBuffer, 10, 20, 9, 1, 0);
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(GraphicSrcTest, CarriedItemIconShows32FramesOf96) {
    Start(0, 0);
    g_StageData.m_vItem.resize(3);
    g_StageData.m_vItem[2].m_nGraphic = 4;
    cEdChara def = Def();
    def.m_nHeldItem = 2;
    cChara& ch = Place(def, 5, 5);
    ASSERT_NE(nullptr, ch.GetCarriedItem());
    EXPECT_EQ(4, ch.GetCarriedItem()->m_nGraphic);
    ch.UpdateScreenPos();
    cNullRecorder rec;
    SetNullRecorder(&rec);
    std::vector<int> shown;
    // Each call advances the icon's cycle by one frame. The loop records whether that call issued
    // any draw call.
    for (int f = 1; f <= 192; f++) {
        size_t before = rec.calls.size();
        ch.DrawCarriedItemIcon(&g_BackBuffer);
        shown.push_back(rec.calls.size() > before);
    }
    int count = 0;
    for (int s : shown) count += s;
    // The icon shows on calls 63 to 94 of each 96-call cycle, which is 32 shown frames, and 192
    // calls cover two cycles, giving 64. The icon is drawn centred over the character (left + 16 −
    // 8) and 16 dots above its top.
    EXPECT_EQ(64, count);
    EXPECT_EQ(0, shown[62]);
    EXPECT_EQ(1, shown[63]);
    EXPECT_EQ(1, shown[94]);
    EXPECT_EQ(0, shown[95]);
    const NULLCALL* last = rec.Last("DDBlt");
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(ch.m_nScrLeft + 16 - 8, last->x);
    EXPECT_EQ(ch.m_nScrTop - 16, last->y);
    // Without an item, or with an item that hides its icon, nothing shows.
    cChara& plain = Place(Def(), 6, 5);
    EXPECT_EQ(nullptr, plain.GetCarriedItem());
    ch.m_CarriedItem.m_bShowOnTake = 0;
    rec.Clear();
    for (int f = 0; f < 96; f++) ch.DrawCarriedItemIcon(&g_BackBuffer);
    EXPECT_TRUE(rec.calls.empty());
}

namespace {
// Under DirectDraw the preferred set's surface is drawn from when it is loaded, else its twin 18
// rows away; Direct3D always draws from the first set.
TEST_F(GraphicSrcTest, PickSurfaceSet) {
    Start(0, 0);
    Make(27, 32, 32);  // row 9 is missing, its twin is there
    Make(10, 32, 32);  // row 28 is missing
    struct Case {
        int surface, second, expect;
    };
    // Second 1 prefers the set 18 rows on, so 4 gives 22. Row 9 is missing, so both choices give
    // 27, and row 28 is missing, so 10 stays 10. For row 8, whose sheet Start leaves out, the
    // result is the twin of the preferred set either way.
    const Case cases[] = {{4, 0, 4}, {4, 1, 22}, {9, 0, 27}, {9, 1, 27}, {10, 0, 10}, {10, 1, 10}, {8, 0, 26}, {8, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.surface * 10 + c.second);
        EXPECT_EQ(PickSurfaceSet(c.surface, c.second), c.expect);
    }
    Start(1, 0);
    EXPECT_EQ(PickSurfaceSet(9, 0), 9);
    EXPECT_EQ(PickSurfaceSet(4, 1), 4);
}
}  // namespace
