// Screen effects on the null back end: how long they run, what their handlers draw, and that a
// frozen frame neither moves nor ends them.
#include "game/graphics/dd_init.h"
#include "game/graphics/native/null_renderer.h"
#include "game/objects/effect_run.h"
#include "game/objects/graphic_src.h"
#include "game/shell/globals.h"
#include "game/objects/run_tables.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <cmath>

namespace {
DDSURFACEDATA s_Surfaces[1] = {};
DDSURFACEDEF s_Defs[1] = {};

class ScrEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        DDRelease();
        ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, s_Surfaces, s_Defs, 1, 0));
        for (int row : {67, 68}) ASSERT_TRUE(DDCreateSurface(&g_Surface[row], 640, 480, 0, row == 68, 0, nullptr, FALSE));
        g_lpWorkSurface = &g_Surface[68];
        g_lpStage = &m_Stage;
        SetNullRecorder(&m_Rec);
    }
    void TearDown() override {
        SetNullRecorder(nullptr);
        for (int row : {67, 68}) {
            DDReleaseSurface(&g_Surface[row]);
            g_Surface[row] = DDSURFACEDATA{};
        }
        g_lpWorkSurface = nullptr;
        DDRelease();
        g_RunScrEffect.clear();
        g_ScrEffectState[0].clear();
        g_ScrEffectState[1].clear();
        g_lpStage = nullptr;
    }
    // Record 1 of the table is the effect; it starts played normally.
    void Start(int kind, std::initializer_list<int> params) {
        g_RunScrEffect.assign(2, cEdScrEffect());
        g_RunScrEffect[1].m_nKind = kind;
        int i = 0;
        for (int p : params) g_RunScrEffect[1].m_anParam[i++] = p;
        BuildScrEffectStates(g_ScrEffectState[0], g_ScrEffectState[1]);
        m_Stage.m_ScrEffect.StartScreen(1, 0, 0);
    }
    // Frames drawn until the effect ended (at most limit).
    int RunToEnd(int limit) {
        for (int f = 1; f <= limit; f++) {
            m_Stage.DrawScrEffect(0);
            if (!m_Stage.ScrEffectRunning()) return f;
        }
        return -1;
    }
    cScStage m_Stage;
    cNullRecorder m_Rec;
};
}  // namespace

TEST_F(ScrEffectTest, KindNoneNeverEnds) {
    Start(0, {10});
    EXPECT_EQ(-1, RunToEnd(500));
    EXPECT_TRUE(m_Stage.ScrEffectRunning());
}

TEST_F(ScrEffectTest, TimingTable) {
    // Time kinds run 6 frames per tenth of a second until the whole value passes the time;
    // range kinds cover start to end over the time.
    struct Case {
        int line, kind;
        std::initializer_list<int> params;
        int frames;
    } cases[] = {
        {__LINE__, 1, {10, 0, 0, 60, 0}, 66},
        {__LINE__, 2, {10, 16, 4}, 66},
        {__LINE__, 8, {5, 2}, 36},
        {__LINE__, 9, {10, 0, 360}, 61},
        {__LINE__, 11, {10, 640, 1280}, 61},
        {__LINE__, 13, {2, 20, 2}, 13},
    };
    for (const auto& c : cases) {
        Start(c.kind, c.params);
        const int got = RunToEnd(1000);
        // The value adds up in sixths: it may come to its end one frame later.
        EXPECT_TRUE(got == c.frames || got == c.frames + 1) << "line " << c.line << ": " << got;
        EXPECT_FALSE(m_Stage.ScrEffectRunning()) << "line " << c.line;
    }
}

TEST_F(ScrEffectTest, HorizontalShakeBouncesAtItsAmplitude) {
    Start(2, {10, 16, 4});
    const double c = 16.0 * 4 * 4 / 60;
    const double want[] = {c, 2 * c, 3 * c, 16, 16 - c, 16 - 2 * c};
    for (double w : want) {
        m_Stage.DrawScrEffect(0);
        EXPECT_NEAR(w, m_Stage.m_ScrEffect.m_dWork, 1e-9);
    }
    // The frame is drawn at the offset, the strip it leaves filled with the empty colour.
    m_Rec.Clear();
    m_Stage.DrawScrEffect(1);
    const int x = (int)m_Stage.m_ScrEffect.m_dWork;
    const NULLCALL* fill = m_Rec.Last("DDFillRect");
    ASSERT_NE(nullptr, fill);
    EXPECT_EQ(x + 1, fill->w);
    const NULLCALL* blt = m_Rec.Last("DDBlt");
    ASSERT_NE(nullptr, blt);
    EXPECT_EQ(x, blt->x);
}

TEST_F(ScrEffectTest, FrozenEffectsKeepTheirState) {
    Start(2, {10, 16, 4});
    m_Stage.DrawScrEffect(0);
    const double w = m_Stage.m_ScrEffect.m_dWork, v = m_Stage.m_ScrEffect.m_dValue;
    for (int f = 0; f < 200; f++) m_Stage.DrawScrEffect(1);
    EXPECT_EQ(w, m_Stage.m_ScrEffect.m_dWork);
    EXPECT_EQ(v, m_Stage.m_ScrEffect.m_dValue);
    EXPECT_TRUE(m_Stage.ScrEffectRunning());
}

TEST_F(ScrEffectTest, SplitIntoSevenUsesStripesOf69) {
    Start(4, {10, 0, 0, 7});
    m_Stage.DrawScrEffect(0);
    int stripes = 0;
    for (const auto& call : m_Rec.calls)
        if (call.name == "DDBlt" && call.lpDst == &g_BackBuffer && call.w == 640 && call.h == 69) stripes++;
    EXPECT_EQ(6, stripes);  // stripes of 69 dots (480 ÷ 7 = 68 leaves a remainder)
}

TEST_F(ScrEffectTest, ZoomWindows) {
    struct Case {
        int line, v;
        int dx, dy, dw, dh, sx, sy, sw, sh;
    } cases[] = {
        {__LINE__, 640, 0, 0, 640, 480, 0, 0, 640, 480},       // unchanged
        {__LINE__, 1280, 0, 0, 640, 480, 160, 120, 320, 240},  // around the middle, doubled
        {__LINE__, 320, 160, 120, 320, 240, 0, 0, 640, 480},   // half size in the middle
    };
    for (const auto& c : cases) {
        Start(11, {10, c.v, c.v});
        m_Rec.Clear();
        m_Stage.DrawScrEffect(0);
        const NULLCALL* s = m_Rec.Last("DDStretchBlt");
        ASSERT_NE(nullptr, s) << "line " << c.line;
        EXPECT_EQ(&g_BackBuffer, s->lpDst) << "line " << c.line;
        EXPECT_EQ(g_lpWorkSurface, s->lpSrc) << "line " << c.line;
        EXPECT_EQ(c.dx, s->x) << "line " << c.line;
        EXPECT_EQ(c.dy, s->y) << "line " << c.line;
        EXPECT_EQ(c.dw, s->w) << "line " << c.line;
        EXPECT_EQ(c.dh, s->h) << "line " << c.line;
        EXPECT_EQ(c.sx, s->sx) << "line " << c.line;
        EXPECT_EQ(c.sy, s->sy) << "line " << c.line;
        EXPECT_EQ(c.sw, s->sw) << "line " << c.line;
        EXPECT_EQ(c.sh, s->sh) << "line " << c.line;
    }
}
