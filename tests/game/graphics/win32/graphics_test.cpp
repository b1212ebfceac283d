// Both back ends in a real window: start, fills, copies, stretches, batches, read back by locks.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "common/message_box.h"
#include "game/graphics/win32/dd_win32.h"

TEST_P(GraphicsTest, StartsInWindowMode) {
    ASSERT_TRUE(Start(D3D()));
    EXPECT_EQ(1, g_bDDInit);
    EXPECT_EQ(1, g_nScreenMode);
    EXPECT_EQ(D3D() != 0, lpDTCon != nullptr);
    EXPECT_EQ(D3D() == 0, lpDDCon != nullptr);
    EXPECT_EQ(640, g_BackBuffer.nWidth);
    EXPECT_EQ(480, g_BackBuffer.nHeight);
    DDFillRect(&g_BackBuffer, 0, 0, 640, 480, 0);
    g_Palette[5] = {10, 20, 30, 0};
    DDFillRect(&g_BackBuffer, 10, 10, 20, 20, 5);
    EXPECT_EQ(0x0A141Eu, PixelAt(&g_BackBuffer, 15, 15));
    EXPECT_EQ(0u, PixelAt(&g_BackBuffer, 5, 5));
    DDEnd();
    EXPECT_EQ(nullptr, lpDTCon);
    EXPECT_EQ(nullptr, lpDDCon);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, GraphicsTest, ::testing::Values(1, 0), BackEndName);
#include "game/graphics/dd_report.h"
TEST(DDIVersion, Timing) {
    DWORD t0 = GetTickCount();
    int v = GetDDIVersion();
    DWORD t1 = GetTickCount();
    printf("ddi %d in %lu ms\n", v, t1 - t0);
    v = GetDDIVersion();
    printf("ddi %d in %lu ms\n", v, GetTickCount() - t1);
}
