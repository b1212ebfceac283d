// Rotation mappings of the pixel path.
#include "game/graphics/dd_rotate.h"
#include "tests/game/graphics/fx_buffer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// Results are scaled so 1024 stands for 1.0. Cosine 30 gives 886 from 886.8, and 45 degrees gives
// 724.
TEST(Rotate, FixedPointSineAndCosine) {
    struct Case {
        int angle, s, c;
    } cases[] = {{0, 0, 1024}, {90, 1024, 0}, {-90, -1024, 0}, {180, 0, -1024}, {270, -1024, 0},
                 {45, 724, 724}, {30, 511, 886}, {360, 0, 1024}};
    for (auto& c : cases) {
        SCOPED_ROW(c.angle);
        int s, co;
        DDRotateFixed(c.angle, &s, &co);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(co, c.c);
    }
}

// The picture is 8 x 7 with its pivot at (4, 3). A destination offset (dx, dy) from the pivot maps
// to source (u, v), and the result tells whether (u, v) lies inside. u and v are written even when
// outside, as in (8, 3).
TEST(Rotate, SourceMappings) {
    struct Case {
        int angle, dx, dy, u, v;
        bool inside;
    } cases[] = {
        {0, -2, -1, 2, 2, true},    // angle 0: the picture itself, pivot (4, 3)
        {0, 4, 0, 8, 3, false},     // past the right edge
        {90, 1, 2, 6, 2, true},     // (px + dy, py - dx)
        {90, -3, -1, 3, 6, true},
        {180, 1, 1, 3, 2, true},    // (px - dx, py - dy)
        {270, 1, 2, 2, 4, true},    // (px - dy, py + dx)
        {90, 0, 5, 9, 3, false},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.angle * 100 + c.dx * 10 + c.dy);
        int u, v;
        EXPECT_EQ(DDRotateSource(8, 7, 4, 3, c.angle, c.dx, c.dy, &u, &v), c.inside);
        EXPECT_EQ(u, c.u);
        EXPECT_EQ(v, c.v);
    }
}

// Every pixel gets a distinct non-zero value, so 0 in a destination means nothing was drawn there.
static void Numbered(cFxBuf& b) {
    for (int y = 0; y < b.b.nHeight; y++)
        for (int x = 0; x < b.b.nWidth; x++) b.Put(x, y, 0x100u * (uint32_t)y + (uint32_t)x + 1);
}

TEST(Rotate, AngleZeroCopiesThePictureAroundThePivot) {
    for (int bpp : {8, 16, 32}) {
        SCOPED_ROW(bpp);
        cFxBuf src(10, 8, bpp), dst(20, 20, bpp);
        Numbered(src);
        // The 6 x 4 picture at (2, 3) with its pivot (3, 2) drawn at (10, 10).
        DDRotatePixels(dst.b, 10, 10, 6, 4, 3, 2, 0, src.b, 2, 3, 0, 0);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++) {
                bool in = x >= 7 && x < 13 && y >= 8 && y < 12;
                uint32_t want = in ? src.At(2 + x - 7, 3 + y - 8) : 0;
                ASSERT_EQ(dst.At(x, y), want) << x << "," << y;
            }
    }
}

TEST(Rotate, QuarterTurnClockwise) {
    cFxBuf src(4, 2, 32), dst(10, 10, 32);
    Numbered(src);
    DDRotatePixels(dst.b, 5, 5, 4, 2, 2, 1, 90, src.b, 0, 0, 0, 0);
    // Destination (5 + dx, 5 + dy) reads (2 + dy, 1 - dx): the top row runs down the right.
    for (int dy = -2; dy <= 1; dy++) {
        SCOPED_ROW(dy);
        EXPECT_EQ(dst.At(6, 5 + dy), src.At(2 + dy, 0));
        EXPECT_EQ(dst.At(5, 5 + dy), src.At(2 + dy, 1));
        // The turned picture is 2 wide and 4 tall, covering columns 5–6 and rows 3–6, so columns 4
        // and 7 stay empty.
        EXPECT_EQ(dst.At(4, 5 + dy), 0u);
        EXPECT_EQ(dst.At(7, 5 + dy), 0u);
    }
    EXPECT_EQ(dst.At(5, 2), 0u);
    EXPECT_EQ(dst.At(5, 7), 0u);
}

TEST(Rotate, TouchesNothingOutsideTheBox) {
    for (int angle : {0, 17, 45, 90, 135, 200, 333}) {
        SCOPED_ROW(angle);
        cFxBuf src(12, 9, 32), dst(40, 40, 32);
        Numbered(src);
        // Angles that are not quarter turns are included. DDRotateBox must bound every pixel any
        // of them draws.
        DDRotatePixels(dst.b, 20, 20, 12, 9, 6, 4, angle, src.b, 0, 0, 0, 0);
        int x0, y0, x1, y1;
        DDRotateBox(12, 9, 6, 4, angle, &x0, &y0, &x1, &y1);
        int drawn = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++) {
                if (!dst.At(x, y)) continue;
                drawn++;
                // Destination positions are turned back into picture coordinates around the pivot
                // (6, 4) before comparing with the box.
                int col = x - 20 + 6, row = y - 20 + 4;
                EXPECT_TRUE(col >= x0 && col < x1 && row >= y0 && row < y1) << x << "," << y;
            }
        // More than half of the 12 x 9 pixels must be drawn, so an empty result cannot pass.
        EXPECT_GT(drawn, 12 * 9 / 2);
    }
}

TEST(Rotate, TransparentPixelsOnlyLeftOutWithTheFlag) {
    // The source is filled with the key colour 0x1F except its centre.
    cFxBuf src(3, 3, 16, 0x1F), dst(10, 10, 16, 0x7777);
    src.Put(1, 1, 0x4321);
    // With the flag 1, key pixels are left out and the destination's 0x7777 shows through.
    DDRotatePixels(dst.b, 5, 5, 3, 3, 1, 1, 0, src.b, 0, 0, 1, 0x1F);
    EXPECT_EQ(dst.At(5, 5), 0x4321u);
    EXPECT_EQ(dst.At(4, 4), 0x7777u);
    // With the flag 0, the key colour is copied like any other.
    DDRotatePixels(dst.b, 5, 5, 3, 3, 1, 1, 0, src.b, 0, 0, 0, 0x1F);
    EXPECT_EQ(dst.At(4, 4), 0x1Fu);
}

TEST(Rotate, PictureOffTheDestinationAndPastTheSource) {
    cFxBuf src(6, 6, 32), dst(6, 6, 32);
    Numbered(src);
    // The 4 x 4 picture at (3, 3) reaches past the source; its pivot (2, 2) sits on the
    // destination's corner, so most of it is off the destination too.
    DDRotatePixels(dst.b, 0, 0, 4, 4, 2, 2, 0, src.b, 3, 3, 0, 0);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++) EXPECT_EQ(dst.At(x, y), x == 0 && y == 0 ? src.At(5, 5) : 0u) << x << "," << y;
}
