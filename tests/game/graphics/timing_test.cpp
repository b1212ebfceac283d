// Frame counter and elapsed time of the graphics layer, on a fake clock.
#include "common/frame_timing.h"
#include "game/graphics/dd_scene.h"
#include "tests/support/test_support.h"

TEST(FrameCounterTest, CountsEveryNthFrame) {
    FrameCounter(0, 0);
    EXPECT_TRUE(FrameCounter(2, 0));
    std::vector<int> due;
    for (int i = 1; i <= 9; i++)
        if (FrameCounter(1, 3)) due.push_back(i);
    EXPECT_EQ((std::vector<int>{3, 6, 9}), due);
    FrameCounter(1, 3);
    EXPECT_FALSE(FrameCounter(2, 0));
    EXPECT_FALSE(FrameCounter(0, 0));
    EXPECT_TRUE(FrameCounter(2, 0));
}

TEST(TimeElapsedTest, MeasuresFromTheLastTimeStamp) {
    cRecordingPlatform plat;
    plat.now = 1000;
    TimeStamp();
    plat.now = 1017;
    EXPECT_EQ(17u, TimeElapsed(TRUE));
    plat.now = 1100;
    EXPECT_EQ(17u, TimeElapsed(FALSE));  // the stored value
    EXPECT_EQ(100u, TimeElapsed(TRUE));
}
