// A starter stage played headless with the recording back end: the status window and its items
// where the layout puts them, the backgrounds covering the screen in tiles, and every block
// cell drawn where its cell of the block map lies in the view, from that block's graphic.
#include "tools/stage_sim/stage_sim.h"

#include "data/system.h"
#include "game/graphics/native/null_renderer.h"
#include "game/objects/graphic_src.h"
#include "game/shell/globals.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/stage_sim/sim_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using StageDrawSimTest = StarterProjectTest;

TEST_F(StageDrawSimTest, StarterStageFrameThroughTheRecorder) {
    SIMOPTIONS opt;
    opt.project = "proj";
    opt.stage = "data\\stg4\\stage1.stg4";
    opt.frames = 400;
    cNullRecorder rec;
    cNullRecorder* old = SetNullRecorder(&rec);
    cStageSim sim(stderr);
    ASSERT_EQ(sim.Start(opt, {}), kSimOk);
    int f = 0;
    while (f < 400 && (!g_lpStage || g_lpStage->m_nPhase != PH_PLAY)) ASSERT_TRUE(sim.Step(f++));
    // The stage shows its status window; two frames of play.
    g_StageData.m_bShowStatus = 1;
    ASSERT_TRUE(sim.Step(f++));
    rec.Clear();
    ASSERT_TRUE(sim.Step(f++));
    SetNullRecorder(old);
    cScStage& s = *g_lpStage;

    // Backgrounds: the tiles of the first picture background cover the screen's first row.
    int backs = 0;
    for (int k = 0; k < 8; k++) {
        int covered = 0;
        for (const NULLCALL& c : rec.calls)
            if (c.name == "DDBlt" && c.lpSrc == &g_Surface[SF_BACK1 + k] && c.y == 0) covered += c.w;
        if (covered) {
            backs++;
            EXPECT_GE(covered, 640) << k;
        }
    }
    const bool colourOnly = !g_StageData.m_vBack.empty() && g_StageData.m_vBack[0].m_bUseColour;
    if (!colourOnly) {
        EXPECT_GT(backs, 0);
    }

    // Blocks: each cell drawn from a block sheet lies on the view's cell grid over a block of the
    // map whose graphic is taken from there.
    const int cx = (int)s.m_ScrollX.m_dPos, cy = (int)s.m_ScrollY.m_dPos;
    int cells = 0;
    for (const NULLCALL& c : rec.calls) {
        if (c.name != "DDBlt" || (c.lpSrc != &g_Surface[SF_BLOCK] && c.lpSrc != &g_Surface[3])) continue;
        SCOPED_ROW(std::to_string(c.x) + "," + std::to_string(c.y));
        ASSERT_EQ((c.x + cx % 32) % 32, 0) << "off the cell grid";
        ASSERT_EQ((c.y + cy % 32) % 32, 0) << "off the cell grid";
        const int col = (cx + c.x) >> 5, row = (cy + c.y) >> 5;
        const cEdBlock& b = g_BlockMap.CheckedAt((row << s.m_ScrollX.m_nShift) + col);
        GRAPHICSRC g;
        ResolveGraphic(&g, 0, b.m_nGraphicKind, b.m_nGraphic, b.m_nFrame, nullptr, 0);
        EXPECT_NE(b.m_nGraphic, 0);
        EXPECT_EQ(c.sx, g.nSrcX);
        EXPECT_EQ(c.sy, g.nSrcY);
        cells++;
    }
    EXPECT_GT(cells, 0);

    // The status window at the top, its shown items from the gap on.
    const cVector<cEdSysStatusItem>& items = g_System.m_vStatusItem;
    int shown = 0;
    for (const cEdSysStatusItem& it : items) shown += it.m_bShow ? 1 : 0;
    const NULLCALL* window = nullptr;
    for (const NULLCALL& c : rec.calls)
        if (c.name == "DDBlt" && c.lpSrc == &g_Surface[SF_STATUS_WINDOW]) window = &c;
    if (shown) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(std::vector<int>({window->x, window->y, window->w, window->h, window->nValue}),
                  std::vector<int>({0, 0, 640, 20, 0}));
        int first = 640;
        for (const NULLCALL& c : rec.calls) {
            const bool text = c.name == "Font::Draw" && c.y == 3;
            const bool icon = c.name == "DDBlt" && c.lpSrc == &g_Surface[SF_ACCESSORY] && c.y == 3 && c.sy == 32;
            if (text || icon) first = std::min(first, c.x);
        }
        EXPECT_GT(first, 0);
        EXPECT_LT(first, 640 / (shown + 1) + 1);
    } else {
        EXPECT_EQ(window, nullptr);
    }
}

}  // namespace
