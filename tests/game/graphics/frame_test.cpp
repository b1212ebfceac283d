// Layout of frames and digit strings.
#include "game/graphics/dd_frame.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// Checks two layout helpers. DDFrameRects fills four border rectangles of the given thickness:
// top, bottom, left and right. DDNumberLayout splits a value into decimal digits, returns how many
// it wrote and reports a pixel offset for the padding to the minimum digit count.
TEST(Frame, FourFillsTopBottomLeftRight) {
    DDFXRECT r[4];
    DDFrameRects(r, 10, 20, 30, 40, 3);
    // The bottom y is 20 + 40 - 3 = 57 and the right x is 10 + 30 - 3 = 37; the side bars run the
    // full height, over the corners.
    EXPECT_EQ(r[0], (DDFXRECT{10, 20, 30, 3}));
    EXPECT_EQ(r[1], (DDFXRECT{10, 57, 30, 3}));
    EXPECT_EQ(r[2], (DDFXRECT{10, 20, 3, 40}));
    EXPECT_EQ(r[3], (DDFXRECT{37, 20, 3, 40}));
}

TEST(Frame, ThickFrameCoversTheWholeRectangle) {
    DDFXRECT r[4];
    // Thickness 4 on a height of 6 makes the top and bottom bars overlap, and the loops check that
    // no pixel is left uncovered.
    DDFrameRects(r, 0, 0, 8, 6, 4);
    bool covered[6][8] = {};
    for (auto& f : r)
        for (int y = f.y; y < f.y + f.h; y++)
            for (int x = f.x; x < f.x + f.w; x++)
                if (x >= 0 && x < 8 && y >= 0 && y < 6) covered[y][x] = true;
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) EXPECT_TRUE(covered[y][x]) << x << "," << y;
}

TEST(Frame, NumberLayout) {
    struct Case {
        int value, minDigits, cellW, centre;
        std::vector<int> digits;
        int offset;
    } cases[] = {
        {0, 3, 32, 0, {0}, 64},
        {0, 3, 32, 1, {0}, 32},
        {7, 0, 16, 0, {7}, 0},
        {1234, 2, 16, 0, {1, 2, 3, 4}, 0},
        {1234, 6, 16, 1, {1, 2, 3, 4}, 16},
        {105, 4, 10, 1, {1, 0, 5}, 5},
        {2147483647, 12, 8, 0, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, 16},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.value);
        int digits[10], offset = -1;
        // The offset is the unused digit cells times the cell width, halved when centring. For 0
        // with 3 digits that is 2 x 32 = 64, or 32 centred, and for 105 with 4 digits it is 10 / 2
        // = 5. When the value has more digits than the minimum, the offset is 0.
        int n = DDNumberLayout(c.value, c.minDigits, c.cellW, c.centre, digits, &offset);
        EXPECT_EQ(std::vector<int>(digits, digits + n), c.digits);
        EXPECT_EQ(offset, c.offset);
    }
}
