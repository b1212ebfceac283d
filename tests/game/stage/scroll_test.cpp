// Scroll axes: the block-map pitch, the limits, clamping and the automatic scroll.
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

namespace {
cEdStage StageOf(int width, int height) {
    cEdStage s(kStageFlat);
    s.m_nWidth = width;
    s.m_nHeight = height;
    s.m_nPixelWidth = width * 32;
    s.m_nPixelHeight = height * 32;
    return s;
}
}  // namespace

TEST(ScrollTest, PitchOfTheBlockMapIsAPowerOfTwo) {
    struct Case { int width, cells, shift, pitch, stageEnd, mapSize; };
    const Case cases[] = {
        {20, 40, 6, 64, 960, 1280},
        {44, 64, 6, 64, 1728, 2048},
        {45, 65, 7, 128, 1760, 2080},
        {512, 532, 10, 1024, 16704, 17024},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.width);
        cScroll x;
        x.Setup(0, StageOf(c.width, 15));
        EXPECT_EQ(c.cells, x.m_nCells);
        EXPECT_EQ(c.shift, x.m_nShift);
        EXPECT_EQ(c.pitch, x.m_nPitch);
        EXPECT_EQ(c.stageEnd, x.m_nStageEnd);
        EXPECT_EQ(c.mapSize, x.m_nMapSize);
        EXPECT_EQ(320, x.m_nStageStart);
        EXPECT_EQ(640, x.m_nView);
    }
    cScroll y;
    y.Setup(1, StageOf(45, 15));
    EXPECT_EQ(35, y.m_nPitch);  // the vertical axis keeps its cell count
    EXPECT_EQ(0, y.m_nShift);
    EXPECT_EQ(480, y.m_nView);
}

TEST(ScrollTest, ClampHoldsTheViewInsideItsLimits) {
    struct Case { int lowCell, highCell, lowOn, highOn; double pos, expectPos; int atLimit; };
    const Case cases[] = {
        // A 40-cell stage: limits 320 ... 1600.
        {0, 0, 0, 0, 100, 320, 1},
        {0, 0, 0, 0, 500, 500, 0},
        {0, 0, 0, 0, 959.5, 959.5, 0},
        {0, 0, 0, 0, 960, 960, 1},     // touching the far limit counts as held
        {0, 0, 0, 0, 1200, 960, 1},
        {5, 30, 1, 1, 400, 480, 1},    // limits at cells 5 and 30: 480 ... 1312
        {5, 30, 1, 1, 700, 672, 1},
        {5, 30, 1, 1, 600, 600, 0},
        {20, 10, 1, 1, 900, 960, 1},   // right limit before the left one: held at the left one
        {20, 10, 1, 1, 0, 960, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.pos);
        cScroll x;
        x.Setup(0, StageOf(40, 15));
        x.SetLimits(c.lowCell, c.highCell, c.lowOn, c.highOn);
        x.m_dPos = c.pos;
        x.Clamp();
        EXPECT_EQ(c.expectPos, x.m_dPos);
        EXPECT_EQ(c.atLimit, x.m_bAtLimit);
    }
}

TEST(ScrollTest, OneScreenWideStageNeverScrolls) {
    cScroll x;
    x.Setup(0, StageOf(20, 15));
    EXPECT_EQ(960, x.m_nMax);
    for (double pos : {0.0, 320.0, 500.0, 5000.0}) {
        x.m_dPos = pos;
        x.Clamp();
        EXPECT_EQ(320, x.m_dPos);
    }
}

TEST(ScrollTest, AutomaticScrollRunsToTheFarLimitAndStopsThere) {
    g_StageData.m_dFrameScale = 1;
    cEdStage s = StageOf(22, 15);  // limits 320 ... 1024
    s.m_bAutoScrollX = 1;
    s.m_nAutoScrollSpeedX = 10;
    cScroll x;
    x.Setup(0, s);
    x.m_dPos = 320;
    EXPECT_EQ(1.0, x.m_dAutoSpeed);
    int frames = 0;
    while (!x.m_bAtLimit && frames < 1000) {
        x.Step();
        frames++;
    }
    EXPECT_EQ(64, frames);  // 320 -> 384, one dot per frame
    EXPECT_EQ(384, x.m_dPos);
    x.Step();
    EXPECT_EQ(384, x.m_dPos);

    g_StageData.m_dFrameScale = 2;  // twice the sub-steps: half a dot each
    x.SetAutoSpeed(1, -10);
    EXPECT_EQ(-0.5, x.m_dAutoSpeed);
    x.Step();
    EXPECT_EQ(383.5, x.m_dPos);
    x.SetAutoSpeed(0, -10);
    EXPECT_EQ(0, x.m_dAutoSpeed);
    EXPECT_EQ(0, x.m_bAuto);
    x.Step();
    EXPECT_EQ(383.5, x.m_dPos);  // switched off: the view stays
    g_StageData.m_dFrameScale = 0;
}
