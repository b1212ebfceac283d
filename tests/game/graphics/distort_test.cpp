// Rectangles of the wave, stripe, flip, quad and disc blits.
#include "game/graphics/dd_distort.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// Checks the rectangles that the wave, stripe, flip, quad and disc routines append to a vector or
// fill in, against hand-computed DDFXBLT values. B builds an unscaled blit: destination x, y, w
// and h, then source x and y, with the source size copied from w and h and the last field 0. Each
// call gets a vector that starts empty, so each comparison covers the routine's whole output.
static DDFXBLT B(int x, int y, int w, int h, int sx, int sy) { return DDFXBLT{x, y, w, h, sx, sy, w, h, 0}; }

TEST(Wave, ZeroAmplitudeTilesTheSource) {
    for (BOOL cols : {FALSE, TRUE}) {
        SCOPED_ROW(cols);
        std::vector<DDFXBLT> v;
        // Amplitude 0 moves no slice, so the output only cuts the rectangle into bands of 3.
        // Columns give widths 3, 3, 3 and a trailing 1 for the width of 10, and rows give 3, 3 and
        // 1 for the height of 7. The source x or y advances by the same amounts from (1, 2).
        DDWaveRects(v, 5, 6, 10, 7, 3, 0.0, 45, 3, 1, 2, cols);
        std::vector<DDFXBLT> want = cols ? std::vector<DDFXBLT>{B(5, 6, 3, 7, 1, 2), B(8, 6, 3, 7, 4, 2), B(11, 6, 3, 7, 7, 2),
                                                               B(14, 6, 1, 7, 10, 2)}
                                         : std::vector<DDFXBLT>{B(5, 6, 10, 3, 1, 2), B(5, 9, 10, 3, 1, 5), B(5, 12, 10, 1, 1, 8)};
        EXPECT_EQ(v, want);
    }
}

TEST(Wave, ShiftsFollowTheSine) {
    // Four rows of one pixel, one period: the running sum is 90, 180, 270, 360 degrees.
    std::vector<DDFXBLT> v;
    // Each row moves by 10 x sin of its angle: 10 at 90, 0 at 180, -10 at 270 and 0 at 360
    // degrees.
    DDWaveRects(v, 0, 0, 8, 4, 1, 10.0, 0, 1, 0, 0, FALSE);
    EXPECT_EQ(v, (std::vector<DDFXBLT>{B(10, 0, 8, 1, 0, 0), B(0, 1, 8, 1, 0, 1), B(-10, 2, 8, 1, 0, 2), B(0, 3, 8, 1, 0, 3)}));
    // A phase of 90 degrees moves the wave on by a quarter period.
    v.clear();
    // Eight one-pixel columns split the period into 45-degree slices, and in columns the shift is
    // vertical.
    DDWaveRects(v, 0, 0, 8, 4, 1, 10.0, 90, 1, 0, 0, TRUE);
    ASSERT_EQ(v.size(), 8u);
    // Columns: 45 degrees a slice, so the first one is at 135 degrees (7.07), the second at 180.
    EXPECT_EQ(v[0], B(0, 7, 1, 4, 0, 0));
    EXPECT_EQ(v[1], B(1, 0, 1, 4, 1, 0));
}

TEST(Wave, BandWiderThanTheRectangleDrawsOneSliceAndNoBandNothing) {
    std::vector<DDFXBLT> v;
    // A band of 100 on a height of 4 is cut to the whole height, so there is one blit.
    DDWaveRects(v, 0, 0, 8, 4, 1, 0.0, 0, 100, 0, 0, FALSE);
    EXPECT_EQ(v, (std::vector<DDFXBLT>{B(0, 0, 8, 4, 0, 0)}));
    v.clear();
    // Band 0 gives no slices, even with an amplitude set.
    DDWaveRects(v, 0, 0, 8, 4, 1, 5.0, 0, 0, 0, 0, FALSE);
    EXPECT_TRUE(v.empty());
}

TEST(Stripe, Rectangles) {
    struct Case {
        const char* name;
        int w, h, stripe, offset;
        BOOL cols;
        std::vector<DDFXBLT> want;
    } cases[] = {
        {"columns 100/30", 100, 20, 30, 5, TRUE, {B(30, -5, 30, 20, 30, 0), B(0, 5, 30, 20, 0, 0), B(60, 5, 30, 20, 60, 0)}},
        {"rows 20/5", 8, 20, 5, 2, FALSE,
         {B(-2, 5, 8, 5, 0, 5), B(-2, 15, 8, 5, 0, 15), B(2, 0, 8, 5, 0, 0), B(2, 10, 8, 5, 0, 10)}},
        {"no stripe", 8, 20, 0, 2, TRUE, {B(0, 0, 8, 20, 0, 0)}},
        {"one stripe", 8, 20, 8, 3, TRUE, {B(0, 3, 8, 20, 0, 0)}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        std::vector<DDFXBLT> v;
        // The odd-numbered stripes come first, moved by minus the offset across the stripe
        // direction, then the even-numbered ones moved by plus the offset. At 100/30 only three
        // whole stripes fit, so the 10 columns past 90 get no blit. Stripe 0 gives the whole
        // rectangle unmoved, and a stripe as wide as the rectangle is stripe 0, moved by +3.
        DDStripeRects(v, 0, 0, c.w, c.h, c.stripe, c.offset, 0, 0, c.cols);
        EXPECT_EQ(v, c.want);
    }
}

TEST(Flip, TriangleWaveAndFaces) {
    const int wantV[] = {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3, 2, 1, 0};
    for (int phase = 0; phase < 16; phase++) {
        SCOPED_ROW(phase);
        DDFXBLT r;
        // Over eight phases the inset climbs by one pixel a phase to 3 and falls back. Width loses
        // twice the inset and x moves in by it, so the strip stays centred. Phases 4 to 11 show
        // the second face (source 3, 4) and set the last field to 1, and the source size stays the
        // full 16 x 12.
        ASSERT_TRUE(DDFlipRect(&r, 10, 20, 8, 6, 1, 2, 3, 4, 16, 12, phase, 0));
        int face = phase >= 4 && phase < 12 ? 1 : 0;
        EXPECT_EQ(r, (DDFXBLT{10 + wantV[phase], 20, 8 - 2 * wantV[phase], 6, face ? 3 : 1, face ? 4 : 2, 16, 12, face}));
        // Axis 1 applies the same inset to y and the height instead.
        ASSERT_TRUE(DDFlipRect(&r, 10, 20, 6, 8, 1, 2, 3, 4, 16, 12, phase, 1));
        EXPECT_EQ(r, (DDFXBLT{10, 20 + wantV[phase], 6, 8 - 2 * wantV[phase], face ? 3 : 1, face ? 4 : 2, 16, 12, face}));
    }
    DDFXBLT r;
    // Axis values other than 0 and 1 are refused.
    EXPECT_FALSE(DDFlipRect(&r, 0, 0, 8, 8, 0, 0, 0, 0, 8, 8, 0, 2));
    EXPECT_FALSE(DDFlipRect(&r, 0, 0, 1, 8, 0, 0, 0, 0, 8, 8, 0, 0));  // too narrow to turn
}

TEST(Quad, FourQuartersMovedApart) {
    std::vector<DDFXBLT> v;
    // Quarters are w / 2 by h / 2, here 5 x 3, so the odd last column and row are dropped. Each
    // quarter moves 3 outward: left x 10 - 3 = 7, right x 10 + 5 + 3 = 18, top y 20 - 3 = 17,
    // bottom y 20 + 3 + 3 = 26. Their sources 1 / 6 and 2 / 5 stay unmoved.
    DDQuadRects(v, 10, 20, 11, 7, 1, 2, 3);
    EXPECT_EQ(v, (std::vector<DDFXBLT>{B(7, 17, 5, 3, 1, 2), B(18, 17, 5, 3, 6, 2), B(7, 26, 5, 3, 1, 5), B(18, 26, 5, 3, 6, 5)}));
}

TEST(Circle, RowSpans) {
    struct Case {
        const char* name;
        int x, y, extX, extY, r, band, sx, sy, srcW;
        std::vector<DDFXBLT> want;
    } cases[] = {
        {"radius 1: nothing visible", 50, 50, 100, 100, 1, 1, 40, 30, 640, {B(50, 50, 0, 1, 40, 30), B(50, 49, 0, 1, 40, 29)}},
        {"radius 2", 50, 50, 100, 100, 2, 1, 40, 30, 640,
         {B(49, 51, 2, 1, 39, 31), B(49, 50, 2, 1, 39, 30), B(49, 49, 2, 1, 39, 29), B(50, 48, 0, 1, 40, 28)}},
        {"cut at column 0", 50, 50, 100, 100, 3, 1, 1, 30, 640,
         // c(2) = 2, c(1) = 2, c(0) = 2, c(-1) = 2, c(-2) = 2, c(-3) = 0
         {B(49, 52, 3, 1, 0, 32), B(49, 51, 3, 1, 0, 31), B(49, 50, 3, 1, 0, 30), B(49, 49, 3, 1, 0, 29),
          B(49, 48, 3, 1, 0, 28), B(50, 47, 0, 1, 1, 27)}},
        {"cut at the source width", 50, 50, 100, 100, 3, 1, 9, 30, 10,
         {B(48, 52, 3, 1, 7, 32), B(48, 51, 3, 1, 7, 31), B(48, 50, 3, 1, 7, 30), B(48, 49, 3, 1, 7, 29),
          B(48, 48, 3, 1, 7, 28), B(50, 47, 0, 1, 9, 27)}},
        {"rows limited by the extent", 50, 50, 100, 1, 3, 1, 40, 30, 640, {B(48, 50, 4, 1, 38, 30), B(48, 49, 4, 1, 38, 29)}},
        {"bands of 2", 50, 50, 100, 100, 4, 2, 40, 30, 640,
         // tops 2, 0, -2, -4 with middle rows 3, 1, -1, -3
         {B(48, 52, 4, 2, 38, 32), B(47, 50, 6, 2, 37, 30), B(47, 48, 6, 2, 37, 28), B(48, 46, 4, 2, 38, 26)}},
        {"bands moved inside the extent", 50, 50, 100, 3, 6, 4, 40, 30, 640,
         // tops 2 (moved up to -1), -2, -6 (moved down to -3)
         {B(45, 49, 10, 4, 35, 29), B(45, 48, 10, 4, 35, 28), B(45, 47, 10, 4, 35, 27)}},
        {"no radius", 50, 50, 100, 100, 0, 1, 40, 30, 640, {}},
        {"no band", 50, 50, 100, 100, 5, 0, 40, 30, 640, {}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        std::vector<DDFXBLT> v;
        // Spans come from the lowest band up, each band rows tall and centred on x. A span whose
        // source would pass column 0 or srcW is clipped, with its destination moved to match. At
        // radius 3 and sx 1 the span would start at source -1, so it becomes sx 0, x 49 and width
        // 3 instead of x 48 and width 4. Zero-width spans are still emitted.
        DDCircleRects(v, c.x, c.y, c.extX, c.extY, c.r, c.band, c.sx, c.sy, c.srcW);
        EXPECT_EQ(v, c.want);
        for (auto& b : v) {
            // An empty span reads no source pixels, so only spans with width must lie inside 0 to
            // srcW.
            if (b.w <= 0) continue;
            EXPECT_GE(b.sx, 0);
            EXPECT_LE(b.sx + b.w, c.srcW);
        }
    }
}
