// Mosaic and blur pixels in both back ends' rules.
#include "game/graphics/dd_mosaic.h"
#include "tests/game/graphics/fx_buffer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// Checks DDMosaicPixels and DDBlurPixels under both back ends, chosen by the DDFXENV passed in.
// Direct3D buffers hold 1555 pixels with an alpha bit, or 565 when writing to the screen, and at
// 32 bits the alpha byte is set to 0xFF. DirectDraw buffers hold 565 pixels with a colour key and
// keep the destination's fourth byte at 32 bits. P1555 and P565 pack fields into those two
// layouts, and each case writes pixels with Put and reads the result back with At.
static uint16_t P1555(int r, int g, int b, int a = 1) { return (uint16_t)(a << 15 | r << 10 | g << 5 | b); }
static uint16_t P565(int r, int g, int b) { return (uint16_t)(r << 11 | g << 5 | b); }

// A picture whose pixels all differ.
static void Pattern(cFxBuf& buf, int bpp) {
    // At 8 bits each pixel is x + 16y; at 32 bits the fourth byte is x + 1, so the alpha bytes
    // differ too.
    for (int y = 0; y < buf.b.nHeight; y++)
        for (int x = 0; x < buf.b.nWidth; x++)
            buf.Put(x, y, bpp == 16 ? P1555(x % 32, y % 32, (x + y) % 32) : bpp == 8 ? (uint32_t)(x + 16 * y) & 0xFF
                                                                          : 0x01000000u * (x + 1) | (x * 20) << 16 | (y * 20) << 8 | (x + y));
}

TEST(Mosaic, BlockOneCopiesTheRectangle) {
    struct Case {
        const char* name;
        DDFXENV env;
        int bpp;
    } cases[] = {
        {"D3D16", D3DEnv(), 16},
        {"D3D32", D3DEnv32(), 32},
        {"DD8", DDEnv(0), 8},
        {"DD32", DDEnv(0xFFFFFFFF, kFmt8888), 32},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        // The fill is masked to the depth, so the area around the rectangle starts at a known
        // value.
        cFxBuf src(6, 5, c.bpp), dst(8, 7, c.bpp, 0x77777777 & (c.bpp == 8 ? 0xFF : c.bpp == 16 ? 0xFFFF : ~0u));
        Pattern(src, c.bpp);
        // Block size 1 copies each source pixel to (1 + x, 2 + y).
        DDMosaicPixels(c.env, dst.b, 1, 2, 6, 5, 1, src.b, 0, 0, 0);
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 6; x++) {
                uint32_t want = src.At(x, y);
                // Direct3D sets the 32-bit alpha byte to 0xFF, while DirectDraw keeps the
                // destination's 0x77.
                if (c.env.bD3D && c.bpp == 32) want |= 0xFF000000;
                if (!c.env.bD3D && c.bpp == 32) want = (want & 0xFFFFFF) | 0x77000000;
                EXPECT_EQ(dst.At(1 + x, 2 + y), want) << x << "," << y;
            }
        EXPECT_EQ(dst.At(0, 2), dst.At(7, 6));  // untouched around the rectangle
    }
}

TEST(Mosaic, DirectDraw16BlockOneCanLowerAFieldByOneStep) {
    cFxBuf src(2, 1, 16, P565(1, 1, 1), &kFmtDD565), dst(2, 1, 16, 0, &kFmtDD565);
    src.Put(1, 0, P565(31, 63, 31));
    // Even block 1 widens and narrows each field: 1 x 255 / 31 = 8, then 8 x 31 / 255 = 0, while
    // full fields map back to themselves.
    DDMosaicPixels(DDEnv(0xFFFF), dst.b, 0, 0, 2, 1, 1, src.b, 0, 0, 0);
    EXPECT_EQ(dst.At(0, 0), P565(0, 0, 0));  // 1 -> 8 -> 0
    EXPECT_EQ(dst.At(1, 0), P565(31, 63, 31));
}

TEST(Mosaic, BlocksAreCutAtTheRectangleEdge) {
    // w = 10, block 4: blocks of widths 4, 4 and 2, each the colour of its top-left pixel.
    cFxBuf src(10, 3, 16), dst(12, 3, 16, 0x5555);
    Pattern(src, 16);
    DDMosaicPixels(D3DEnv(), dst.b, 0, 0, 10, 3, 4, src.b, 0, 0, 0);
    for (int x = 0; x < 12; x++) {
        SCOPED_ROW(x);
        // Blocks start at columns 0, 4 and 8, and the last is cut to 2 columns; columns 10 and 11
        // lie outside the rectangle and keep 0x5555.
        uint32_t want = x < 4 ? src.At(0, 0) : x < 8 ? src.At(4, 0) : x < 10 ? src.At(8, 0) : 0x5555;
        EXPECT_EQ(dst.At(x, 0), want);
        EXPECT_EQ(dst.At(x, 2), want);
    }
}

TEST(Mosaic, BlockColourByBackEndAndDepth) {
    // One 2x2 block: pixels A B / C D with the top-left one A.
    struct Case {
        const char* name;
        DDFXENV env;
        int bpp;
        uint32_t a, b, c, d;
        int flags;
        uint32_t dst0, want;
    } cases[] = {
        {"D3D16 top-left", D3DEnv(), 16, P1555(3, 4, 5), P1555(31, 31, 31), 0, 0, 0, 0x1111, P1555(3, 4, 5)},
        {"D3D16 screen", D3DEnv(true), 16, P1555(3, 4, 5), 0, 0, 0, 0, 0x1111, P565(3, 8, 5)},
        {"D3D16 transparent corner", D3DEnv(), 16, P1555(3, 4, 5, 0), P1555(9, 9, 9), 0, 0, 1, 0x1111, 0x1111},
        {"D3D16 bit 13 without the alpha bit is transparent", D3DEnv(), 16, P1555(8, 4, 5, 0), 0, 0, 0, 1, 0x1111, 0x1111},
        {"D3D32 mean", D3DEnv32(), 32, 0xFF0A1420, 0xFF141E2A, 0xFF000000, 0xFF010203, 0, 0, 0xFF070D13},
        {"D3D32 opaque mean", D3DEnv32(), 32, 0xFF0A1420, 0x00FFFFFF, 0x00FFFFFF, 0xFF141E2A, 1, 0, 0xFF0F1925},
        {"D3D32 no opaque pixel", D3DEnv32(), 32, 0x000A1420, 0, 0, 0, 1, 0x12345678, 0x12345678},
        {"DD8 top-left", DDEnv(0), 8, 7, 9, 9, 9, 1, 0x33, 7},
        {"DD8 transparent corner", DDEnv(7), 8, 7, 9, 9, 9, 1, 0x33, 0x33},
        {"DD16 mean", DDEnv(0), 16, P565(31, 0, 0), P565(0, 63, 0), P565(0, 0, 31), P565(0, 0, 0), 0, 0x1111,
         P565(63 * 31 / 255, 63 * 63 / 255, 63 * 31 / 255)},
        {"DD16 without transparent", DDEnv(P565(0, 0, 31)), 16, P565(31, 0, 0), P565(0, 63, 0), P565(0, 0, 31),
         P565(0, 0, 0), 1, 0x1111, P565(85 * 31 / 255, 85 * 63 / 255, 0)},
        {"DD16 mean is the key", DDEnv(0), 16, P565(1, 0, 0), P565(1, 0, 0), P565(1, 0, 0), P565(1, 0, 0), 1, 0x1111,
         0x1111},
        {"DD16 mean is the key, no flag", DDEnv(0), 16, P565(1, 0, 0), P565(1, 0, 0), P565(1, 0, 0), P565(1, 0, 0), 0,
         0x1111, 0},
        {"DD32 mean keeps byte 3", DDEnv(1, kFmt8888), 32, 0x000A1420, 0x00141E2A, 0, 0x00010203, 0, 0xAB000000,
         0xAB070D13},
        {"DD32 mean is the key", DDEnv(0x00102031, kFmt8888), 32, 0x00102030, 0x00102032, 0x00102030, 0x00102032, 1,
         0xAB000000, 0xAB000000},
        {"DD32 no pixel counts", DDEnv(0x00102030, kFmt8888), 32, 0x00102030, 0x00102030, 0x00102030, 0x00102030, 1,
         0xAB000000, 0xAB000000},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        // DirectDraw 16-bit sources use the DD565 layout; every other source uses 1555.
        cFxBuf src(2, 2, c.bpp, 0, c.bpp == 16 && !c.env.bD3D ? &kFmtDD565 : &kFmt1555);
        cFxBuf dst(2, 2, c.bpp, c.dst0);
        src.Put(0, 0, c.a);
        src.Put(1, 0, c.b);
        src.Put(0, 1, c.c);
        src.Put(1, 1, c.d);
        // Flag 1 skips transparent or keyed pixels. D3D16 takes the top-left pixel, turned into
        // 565 on screen (green 4 becomes 8). D3D32 averages the pixels, for example (0x0A + 0x14)
        // / 2 = 0x0F over the opaque ones. DD16 averages the widened fields: 255 / 4 = 63 each,
        // narrowed to 63 x 31 / 255, and 255 / 3 = 85 once keyed blue is left out. A mean equal to
        // the key leaves the destination under flag 1 but is written under flag 0.
        DDMosaicPixels(c.env, dst.b, 0, 0, 2, 2, 2, src.b, 0, 0, c.flags);
        EXPECT_EQ(dst.At(0, 0), c.want);
        EXPECT_EQ(dst.At(1, 1), c.want);
    }
}

TEST(Mosaic, BlocksOffTheDestinationAreLeftOut) {
    cFxBuf src(4, 4, 32, 0xFF102030), dst(3, 3, 32, 0);
    // Of the four 2 x 2 blocks only the one at (0, 0) lands on the destination, and the rectangle
    // ends at 2, so (2, 2) stays 0.
    DDMosaicPixels(D3DEnv32(), dst.b, -2, -2, 4, 4, 2, src.b, 0, 0, 0);
    EXPECT_EQ(dst.At(0, 0), 0xFF102030u);
    EXPECT_EQ(dst.At(1, 1), 0xFF102030u);
    EXPECT_EQ(dst.At(2, 2), 0u);
}

TEST(Blur, RadiusOneAveragesThePixelItsLeftUpperAndUpperLeftNeighbours) {
    cFxBuf src(3, 3, 32), dst(3, 3, 32, 0);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) src.Put(x, y, 0xFF000000 | (uint32_t)(10 * (x + 3 * y)) << 16 | (uint32_t)(x * 4) << 8 | (uint32_t)y);
    // Radius 1 gives a window of the pixel and those up and to its left, cut at the edges; at (2,
    // 2) red is (40 + 50 + 70 + 80) / 4 = 60.
    DDBlurPixels(D3DEnv32(), dst.b, 0, 0, 3, 3, 1, 1, src.b, 0, 0, 0);
    struct Case {
        int x, y;
        uint32_t want;
    } cases[] = {
        {0, 0, 0xFF000000},                                                    // the window holds the pixel alone
        {1, 0, 0xFF000000 | (0 + 10) / 2 << 16 | (0 + 4) / 2 << 8 | 0},        // left edge of the window cut
        {0, 1, 0xFF000000 | (0 + 30) / 2 << 16 | 0 << 8 | (0 + 1) / 2},        // top edge cut
        {2, 2, 0xFF000000 | (40 + 50 + 70 + 80) / 4 << 16 | (4 + 8 + 4 + 8) / 4 << 8 | (1 + 1 + 2 + 2) / 4},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.x * 10 + c.y);
        EXPECT_EQ(dst.At(c.x, c.y), c.want);
    }
}

TEST(Blur, PixelFormsByBackEnd) {
    // 2x1 rectangle, radius 1, the right pixel averages both.
    struct Case {
        const char* name;
        DDFXENV env;
        int bpp;
        uint32_t left, right, dst0, want;
    } cases[] = {
        {"D3D16 surface", D3DEnv(), 16, P1555(10, 20, 3), P1555(20, 11, 6), 0, P1555(15, 15, 4)},
        {"D3D16 screen", D3DEnv(true), 16, P1555(10, 20, 3), P1555(20, 11, 6), 0, P565(15, 30, 4)},
        {"DD16", DDEnv(0xFFFF), 16, P565(10, 40, 3), P565(20, 21, 6), 0, P565(15, 30, 4)},
        {"D3D32", D3DEnv32(), 32, 0x00102030, 0x00304050, 0x12345678, 0xFF203040},
        {"DD32", DDEnv(1, kFmt8888), 32, 0x00102030, 0x00304050, 0xAB000000, 0xAB203040},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cFxBuf src(2, 1, c.bpp, 0, c.env.bD3D ? &kFmt1555 : &kFmtDD565), dst(2, 1, c.bpp, c.dst0);
        src.Put(0, 0, c.left);
        src.Put(1, 0, c.right);
        // D3D16 averages fields as stored, (10 + 20) / 2 = 15, and on screen writes 565, so green
        // 15 becomes 30. The 32-bit cases set or keep the fourth byte as the mosaic does.
        DDBlurPixels(c.env, dst.b, 0, 0, 2, 1, 1, 1, src.b, 0, 0, 0);
        EXPECT_EQ(dst.At(1, 0), c.want);
    }
}

TEST(Blur, TransparencyFlag) {
    // An opaque pixel whose neighbours are all transparent keeps its own colour; a transparent
    // one leaves the destination as it was.
    cFxBuf src(3, 3, 16, P1555(0, 31, 31, 0)), dst(3, 3, 16, 0x1234);
    src.Put(1, 1, P1555(5, 6, 7));
    // With radius 2 the window of (1, 1) spans (0..1, 0..1), where only (1, 1) is opaque.
    DDBlurPixels(D3DEnv(), dst.b, 0, 0, 3, 3, 2, 2, src.b, 0, 0, 1);
    EXPECT_EQ(dst.At(1, 1), P1555(5, 6, 7));
    EXPECT_EQ(dst.At(0, 0), 0x1234u);
    // With flag 0 and radius 1, (0, 0) averages itself alone, and the result gets the alpha bit.
    DDBlurPixels(D3DEnv(), dst.b, 0, 0, 3, 3, 1, 1, src.b, 0, 0, 0);
    EXPECT_EQ(dst.At(0, 0), P1555(0, 31, 31));  // without the flag every pixel counts
}

TEST(Blur, LargeWindowsDoNotOverflowTheSums) {
    // 40 x 40 pixels of full 6-bit green: 1600 x 63 does not fit 16 bits.
    cFxBuf src(40, 40, 16, P565(31, 63, 31), &kFmtDD565), dst(40, 40, 16, 0, &kFmtDD565);
    // A uniform picture must average back to the same colour, even with the largest windows at the
    // centre and the corner.
    DDBlurPixels(DDEnv(0), dst.b, 0, 0, 40, 40, 20, 20, src.b, 0, 0, 0);
    EXPECT_EQ(dst.At(20, 20), P565(31, 63, 31));
    EXPECT_EQ(dst.At(39, 39), P565(31, 63, 31));
}

TEST(Blur, EightBitsAndZeroRadiiDrawNothing) {
    cFxBuf src8(2, 2, 8, 5), dst8(2, 2, 8, 9);
    // 8-bit buffers are left as they were.
    DDBlurPixels(DDEnv(0), dst8.b, 0, 0, 2, 2, 1, 1, src8.b, 0, 0, 0);
    EXPECT_EQ(dst8.At(1, 1), 9u);
    cFxBuf src(2, 2, 32, 0xFF111111), dst(2, 2, 32, 7);
    // A zero in either radius draws nothing.
    DDBlurPixels(D3DEnv32(), dst.b, 0, 0, 2, 2, 0, 1, src.b, 0, 0, 0);
    DDBlurPixels(D3DEnv32(), dst.b, 0, 0, 2, 2, 1, 0, src.b, 0, 0, 0);
    EXPECT_EQ(dst.At(1, 1), 7u);
}
