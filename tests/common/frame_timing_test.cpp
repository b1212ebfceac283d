// Frame timing on a fake clock, and the straight-line stepping of a point.
#include "common/frame_timing.h"
#include "tests/support/test_support.h"

#include <cmath>

namespace {

// One call at a time on the fake clock: set the time, call, expect.
struct Call { uint32_t at; int arg; int want; };

// Count counts a frame when its argument is nonzero and returns the total of the last closed
// second. In the first case the frames at 1000, 1100 and 1999 make 3; the call at 2000 closes that
// second and is not counted itself, so only 2500 is counted before 3000 reports 1.
TEST(FpsCount, CountsFramesOfLastCompleteSecond) {
    struct Case { const char* name; uint32_t start; std::vector<Call> calls; };
    std::vector<Case> cases = {
        {"first call starts the second and counts",
         1000,
         {{1000, 1, 0}, {1100, 1, 0}, {1999, 1, 0}, {2000, 1, 3}, {2000, 0, 3}, {2500, 1, 3}, {3000, 1, 1}}},
        {"uncounted query before any frame", 0, {{0, 0, 0}, {999, 1, 0}, {1000, 1, 1}, {1000, 0, 1}}},
        {"a long gap closes one second with what it had", 0, {{0, 1, 0}, {1, 1, 0}, {5000, 1, 2}, {5001, 1, 2}, {6001, 1, 1}}},
        {"clock wraps around", 0xFFFFFF00u, {{0xFFFFFF00u, 1, 0}, {0xFFFFFFFFu, 1, 0}, {0x000002E8u, 1, 2}}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cRecordingPlatform plat;
        cFpsCounter fps;
        for (size_t i = 0; i < c.calls.size(); i++) {
            SCOPED_ROW(i);
            plat.now = c.calls[i].at;
            EXPECT_EQ(fps.Count(c.calls[i].arg), c.calls[i].want);
        }
    }
}

TEST(FpsCount, SteadySixtyFramesReportFiftyNineOrSixty) {
    cRecordingPlatform plat;
    cFpsCounter fps;
    plat.now = 12345;
    std::vector<int> seconds;
    int last = 0;
    for (int frame = 0; frame < 60 * 10; frame++) {
        // Frame times are rounded down from frame * 1000 / 60, so each reported second falls on 59
        // or 60 counted calls.
        plat.now = 12345 + (uint32_t)(frame * 1000 / 60);
        int r = fps.Count(TRUE);
        // Records the value only when it changes, one entry per closed second.
        if (r != last) seconds.push_back(r);
        last = r;
    }
    ASSERT_GE(seconds.size(), 1u);
    for (int s : seconds) EXPECT_TRUE(s == 59 || s == 60) << s;
}

TEST(FrameLimit, AdmitsOneFrameEachPeriod) {
    struct Case { const char* name; uint32_t start; std::vector<Call> calls; };
    std::vector<Case> cases = {
        {"60 fps: every 16 ms",
         500,
         {{500, 60, 1}, {501, 60, 0}, {515, 60, 0}, {516, 60, 1}, {531, 60, 0}, {532, 60, 1}, {600, 60, 1}, {615, 60, 0}}},
        {"0 fps admits every call", 0, {{0, 0, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 1}}},
        {"30 fps: every 33 ms", 0, {{0, 30, 1}, {32, 30, 0}, {33, 30, 1}, {65, 30, 0}, {66, 30, 1}}},
        {"1000 fps: every ms", 7, {{7, 1000, 1}, {7, 1000, 0}, {8, 1000, 1}}},
        {"more than 1000 fps: every call", 7, {{7, 2000, 1}, {7, 2000, 1}}},
        {"the rate may change between calls", 0, {{0, 60, 1}, {10, 60, 0}, {10, 0, 1}, {16, 60, 1}, {20, 10, 0}, {32, 10, 1}, {131, 10, 0}, {132, 10, 1}}},
        {"clock wraps around", 0xFFFFFFF0u,
         {{0xFFFFFFF0u, 60, 1}, {0xFFFFFFFFu, 60, 0}, {0x00000000u, 60, 1}, {0x00000005u, 60, 0}, {0x00000010u, 60, 1}}},
        {"no stall when the allowed time is just before the wrap", 0xFFFFFFEFu,
         {{0xFFFFFFEFu, 60, 1}, {0xFFFFFFFEu, 60, 0}, {0x00000002u, 60, 1}, {0x00000003u, 60, 0}}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cRecordingPlatform plat;
        cFrameLimiter lim;
        for (size_t i = 0; i < c.calls.size(); i++) {
            SCOPED_ROW(i);
            plat.now = c.calls[i].at;
            EXPECT_EQ(lim.Limit((unsigned)c.calls[i].arg), c.calls[i].want);
        }
    }
}

TEST(FrameLimit, SixtyFpsAdmitsEverySixteenMs) {
    // 1000 / 60 is 16 in integer arithmetic: a polling loop admits a frame every 16 ms.
    cRecordingPlatform plat;
    cFrameLimiter lim;
    int frames = 0;
    for (plat.now = 0; plat.now < 1000; plat.now++) frames += lim.Limit(60);
    EXPECT_EQ(frames, 63);  // at 0, 16, 32, ..., 992
}

TEST(FrameTiming, ProcessWideFunctionsUseTheClock) {
    cRecordingPlatform plat;
    plat.now = 4242;
    // TimeStamp returns the platform clock and also stores it in g_dwTimeStamp.
    EXPECT_EQ(TimeStamp(), 4242u);
    EXPECT_EQ(g_dwTimeStamp, 4242u);
    EXPECT_TRUE(FrameLimit(60));
    EXPECT_FALSE(FrameLimit(60));
    plat.now += 16;
    EXPECT_TRUE(FrameLimit(60));
    // The first counted call opens a second; 1000 ms later the next call closes it with that one
    // frame, and an uncounted query still reports 1.
    EXPECT_EQ(FpsCount(TRUE), 0);
    plat.now += 1000;
    EXPECT_EQ(FpsCount(TRUE), 1);
    EXPECT_EQ(FpsCount(FALSE), 1);
}

TEST(MoveToward, WalksStraightLines) {
    struct Case {
        const char* name;
        double x, y; int tx, ty; double speed;
        BOOL want; double wx, wy;
    };
    // Speed is the number of sub-steps of at most 1.0 along the longer axis, with the other axis
    // following. A target cell that holds the point counts as reached without moving it; a target
    // 20 away with speed 10 moves 10 and returns FALSE.
    Case cases[] = {
        {"five sub-steps of 1.0", 0, 0, 5, 0, 10, TRUE, 5.0, 0.0},
        {"already there", 3.5, 2.25, 3, 2, 10, TRUE, 3.5, 2.25},
        {"x major, y steps on the way", 0, 0, 2, 1, 10, TRUE, 2.0, 1.0},
        {"y major, x steps on the way", 0, 0, 1, 3, 10, TRUE, 1.0, 3.0},
        {"diagonal", 0, 0, 2, 2, 10, TRUE, 2.0, 2.0},
        {"toward negative x", 0, 0, -2, 0, 10, TRUE, -2.0, 0.0},
        {"toward negative y, y major", 0, 0, 1, -4, 10, TRUE, 1.0, -4.0},
        {"too far for ten sub-steps", 0, 0, 20, 0, 10, FALSE, 10.0, 0.0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        double x = c.x, y = c.y;
        EXPECT_EQ(MoveToward(&x, &y, c.tx, c.ty, c.speed), c.want);
        EXPECT_NEAR(x, c.wx, 1e-9);
        EXPECT_NEAR(y, c.wy, 1e-9);
    }
}

TEST(MoveToward, SpeedOneWalksAboutACellPerCall) {
    // The stage editor's line of chips: from the centre of the first cell to the target cell.
    double x = 0.5, y = 0.5;
    int calls = 0;
    BOOL done = FALSE;
    std::vector<std::pair<int, int>> cells = {{0, 0}};
    while (!done && calls < 20) {
        // At speed 1.0 each call moves at most one sub-step, so four columns and two rows take no
        // more than six calls.
        done = MoveToward(&x, &y, 4, 2, 1.0);
        calls++;
        // Truncation gives the cell the point is in; only changes of cell are recorded.
        std::pair<int, int> cell((int)x, (int)y);
        if (cells.back() != cell) cells.push_back(cell);
    }
    EXPECT_TRUE(done);
    EXPECT_LE(calls, 6);
    EXPECT_EQ((int)x, 4);
    EXPECT_EQ((int)y, 2);
    // Every cell on the way is next to the one before.
    for (size_t i = 1; i < cells.size(); i++) {
        EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
        EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
    }
}

}  // namespace
