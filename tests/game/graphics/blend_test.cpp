// Blend-table lookups, colour blend, half-transparent mixing and the lens on small buffers.
#include "game/graphics/dd_blend.h"
#include "tests/game/graphics/fx_buffer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

// Packs a 1-5-5-5 pixel with alpha in bit 15 and five bits per colour channel; a defaults to 1, so
// pixels are opaque unless 0 is passed.
static uint16_t P1555(int r, int g, int b, int a = 1) { return (uint16_t)(a << 15 | r << 10 | g << 5 | b); }
// Packs a 5-6-5 pixel with six green bits and no alpha bit.
static uint16_t P565(int r, int g, int b) { return (uint16_t)(r << 11 | g << 5 | b); }

// A blend table whose entries tell their row and column apart.
static std::vector<uint8_t> TestTable() {
    // 256 rows by 256 columns indexed as a*256+b, with entry (a*7+b) mod 256; for example, row 3,
    // column 5 holds 26, which the DD8 cases expect with the source pixel as row and the colour as
    // column.
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; a++)
        for (int b = 0; b < 256; b++) t[a * 256 + b] = (uint8_t)(a * 7 + b);
    return t;
}

// Every other entry is zeroed, so colour 0 is black; the blend cases use only entries 0, 5, 6 and
// 7.
static void TestPalette(PALENTRY* pal) {
    memset(pal, 0, 256 * sizeof(PALENTRY));
    pal[5] = PALENTRY{100, 200, 40, 0};
    pal[6] = PALENTRY{31, 0, 16, 0};  // a 16-bit DirectDraw palette holds raw fields
    pal[7] = PALENTRY{200, 100, 0, 0};
}

TEST(Blend, ModeWeights) {
    // Both tables are indexed by mode 0 through 6 and expect zero for modes 0, 5 and 6.
    const int quad[] = {0, 128, 80, 48, 16, 0, 0};
    const double share[] = {0, 0.5, 0.25, 0.125, 0.0625, 0, 0};
    for (int m = 0; m <= 6; m++) {
        SCOPED_ROW(m);
        EXPECT_EQ(DDBlendQuadFactor(m), quad[m]);
        EXPECT_EQ(DDBlendWeight(m), share[m]);
    }
}

// The D3D cases trace as halving toward the palette colour once per mode step: mode 2 with colour
// 5 takes red 128 to 114 and then 107, which is 0x6B.
TEST(Blend, ColourBlendPixels) {
    struct Case {
        const char* name;
        DDFXENV env;
        int bpp, color, mode, flags;
        uint32_t src, dst0, want;
    } cases[] = {
        {"D3D32 mode 1 black halves", D3DEnv32(), 32, 0, 1, 0, 0xFF804020, 0, 0xFF402010},
        {"D3D32 mode 2", D3DEnv32(), 32, 5, 2, 0, 0xFF804020, 0, 0xFF6BA626},
        {"D3D32 mode 5 colour only", D3DEnv32(), 32, 5, 5, 0, 0xFF804020, 0, 0xFF64C828},
        {"D3D32 transparent left out", D3DEnv32(), 32, 5, 1, 1, 0x00804020, 0x1234, 0x1234},
        {"D3D32 transparent blended without flag", D3DEnv32(), 32, 0, 1, 0, 0x00804020, 0x1234, 0xFF402010},
        {"D3D16 mode 1", D3DEnv(), 16, 5, 1, 0, P1555(20, 10, 6), 0, P1555(16, 17, 5)},
        {"D3D16 mode 1 screen", D3DEnv(true), 16, 5, 1, 0, P1555(20, 10, 6), 0, P565(16, 34, 5)},
        {"D3D16 mode 2", D3DEnv(), 16, 5, 2, 0, P1555(20, 10, 6), 0, P1555(14, 20, 4)},
        {"D3D16 mode 2 screen", D3DEnv(true), 16, 5, 2, 0, P1555(20, 10, 6), 0, P565(14, 40, 4)},
        {"D3D16 transparent left out", D3DEnv(), 16, 5, 1, 1, P1555(2, 10, 6, 0), 0x4444, 0x4444},
        {"DD8 mode 1", DDEnv(0), 8, 5, 1, 0, 3, 0, (3 * 7 + 5) & 0xFF},
        {"DD8 mode 2 looks up twice", DDEnv(0), 8, 5, 2, 0, 3, 0, ((3 * 7 + 5) * 7 + 5) & 0xFF},
        {"DD8 transparent left out", DDEnv(3), 8, 5, 2, 1, 3, 9, 9},
        {"DD16 mode 1", DDEnv(0xFFFF), 16, 6, 1, 0, P565(0, 63, 31), 0, P565(15, 31, 23)},
        {"DD16 mode 2", DDEnv(0xFFFF), 16, 6, 2, 0, P565(0, 63, 31), 0, P565(23, 15, 19)},
        {"DD16 many halvings", DDEnv(0xFFFF), 16, 6, 100, 0, P565(0, 63, 31), 0, P565(30, 0, 131 * 31 / 255 + 0)},
        {"DD32 mode 3 keeps byte 3", DDEnv(1, kFmt8888), 32, 7, 3, 0, 0x11000000, 0xAB000000, 0xABAF5700},
        {"DD32 transparent left out", DDEnv(0x00123456, kFmt8888), 32, 7, 1, 1, 0x00123456, 0xAB000000, 0xAB000000},
        {"mode 0 draws nothing", D3DEnv32(), 32, 5, 0, 0, 0xFF804020, 0x1234, 0x1234},
    };
    // The D3D16 cases show palette channels cut to five bits before halving: colour 5 red 100
    // becomes 12, and (20+12)/2 gives 16; the screen variant doubles green 17 to 34 in 5-6-5.
    PALENTRY pal[256];
    TestPalette(pal);
    std::vector<uint8_t> table = TestTable();
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        // The destination is filled with dst0 and the 3x2 blend at (1,1) covers x 1 to 3 and y 1
        // to 2, so (1,1) and (3,2) are its corners and (0,0) must stay untouched.
        cFxBuf src(3, 2, c.bpp, c.src), dst(4, 3, c.bpp, c.dst0);
        DDBlendPixels(c.env, dst.b, 1, 1, 3, 2, src.b, 0, 0, c.flags, pal, table.data(), c.color, c.mode);
        EXPECT_EQ(dst.At(1, 1), c.want);
        EXPECT_EQ(dst.At(3, 2), c.want);
        EXPECT_EQ(dst.At(0, 0), c.dst0);
    }
}

TEST(Blend, HalvingsStopAtTheirLimit) {
    // Repeated halving from 0 toward 255 ends at 254: 127, 191, ..., 253, 254, 254.
    cFxBuf src(1, 1, 32, 0), dst(1, 1, 32, 0);
    PALENTRY pal[256] = {};
    pal[1] = PALENTRY{255, 255, 255, 0};
    // The mode is huge but the result still settles, so the halving loop must stop once a step no
    // longer changes the value; alpha stays 0 from the destination.
    DDBlendPixels(DDEnv(1, kFmt8888), dst.b, 0, 0, 1, 1, src.b, 0, 0, 0, pal, nullptr, 1, 2000000000);
    EXPECT_EQ(dst.At(0, 0), 0x00FEFEFEu);
}

TEST(Blend, TableLookupsFollowACycleToTheRightEnd) {
    // Row v of colour 9 leads to v ^ 1: an odd count of lookups flips the lowest bit.
    std::vector<uint8_t> table(65536, 0);
    for (int v = 0; v < 256; v++) table[v * 256 + 9] = (uint8_t)(v ^ 1);
    PALENTRY pal[256] = {};
    for (int mode : {1, 2, 7, 1000000, 1000001}) {
        SCOPED_ROW(mode);
        // Two pixels are blended and the second is read, so the result is not only at the first
        // column.
        cFxBuf src(2, 1, 8, 0x40), dst(2, 1, 8, 0);
        DDBlendPixels(DDEnv(0xFF), dst.b, 0, 0, 2, 1, src.b, 0, 0, 0, pal, table.data(), 9, mode);
        // Mode 1000000 is even and must give back 0x40, which is true only if every one of its
        // lookups runs or the cycle length is taken into account.
        EXPECT_EQ(dst.At(1, 0), mode % 2 ? 0x41u : 0x40u);
    }
}

TEST(Blend, OnlyPixelsInsideBothSurfaces) {
    PALENTRY pal[256];
    TestPalette(pal);
    cFxBuf src(2, 2, 32, 0xFF804020), dst(3, 3, 32, 0);
    // The blend starts at destination row -1, so source row 0 falls off the surface and source row
    // 1 lands on destination row 0; the 4x4 size exceeds the 2x2 source, so only columns 1 and 2
    // get pixels.
    DDBlendPixels(D3DEnv32(), dst.b, 1, -1, 4, 4, src.b, 0, 0, 0, pal, nullptr, 0, 1);
    EXPECT_EQ(dst.At(1, 0), 0xFF402010u);  // source row 1
    EXPECT_EQ(dst.At(2, 0), 0xFF402010u);
    EXPECT_EQ(dst.At(1, 1), 0u);           // source row 2 does not exist
    EXPECT_EQ(dst.At(0, 0), 0u);
}

// Each result is the per-channel average of source and destination; in the D3D32 case, 0x20 and
// 0x60 give 0x40, with alpha taken from the source.
TEST(Alpha, HalfAndHalfPixels) {
    struct Case {
        const char* name;
        DDFXENV env;
        int bpp, flags;
        uint32_t src, dst0, want;
    } cases[] = {
        {"D3D32", D3DEnv32(), 32, 0, 0xFF204060, 0x00604020, 0xFF404040},
        {"D3D32 transparent left out", D3DEnv32(), 32, 1, 0x00204060, 0x00604020, 0x00604020},
        {"D3D16 surface", D3DEnv(), 16, 0, P1555(10, 20, 30), P1555(20, 10, 0, 0), P1555(15, 15, 15)},
        {"D3D16 screen", D3DEnv(true), 16, 0, P1555(10, 20, 30), P565(20, 10, 0), P565(15, 25, 15)},
        {"DD8 table", DDEnv(0), 8, 0, 3, 5, (5 * 7 + 3) & 0xFF},
        {"DD8 onto index 0 copies", DDEnv(0), 8, 0, 3, 0, 3},
        {"DD8 index 0 left out", DDEnv(9), 8, 1, 0, 5, 5},
        {"DD8 index 0 mixed without flag", DDEnv(9), 8, 0, 0, 5, (5 * 7) & 0xFF},
        {"DD16", DDEnv(P565(31, 0, 31)), 16, 0, P565(0, 63, 0), P565(31, 0, 0), P565(15, 31, 0)},
        {"DD16 onto the key copies", DDEnv(P565(31, 0, 31)), 16, 0, P565(0, 63, 0), P565(31, 0, 31), P565(0, 63, 0)},
        {"DD16 key left out", DDEnv(P565(31, 0, 31)), 16, 1, P565(31, 0, 31), P565(3, 3, 3), P565(3, 3, 3)},
        {"DD32 keeps byte 3", DDEnv(1, kFmt8888), 32, 0, 0x11204060, 0xAB604020, 0xAB404040},
    };
    // The DD8 cases expect the destination as row and the source as column, for example row 5,
    // column 3 giving 38, the reverse of the blend order.
    std::vector<uint8_t> table = TestTable();
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cFxBuf src(2, 2, c.bpp, c.src), dst(2, 2, c.bpp, c.dst0);
        // Flags 1 skips transparent sources, and a destination equal to index 0 or the key takes
        // the source unchanged instead of a mix.
        DDAlphaPixels(c.env, dst.b, 0, 0, 2, 2, src.b, 0, 0, c.flags, table.data());
        EXPECT_EQ(dst.At(1, 1), c.want);
    }
}

TEST(Radial, Distance) {
    struct Case {
        int r, depth, g;
    } cases[] = {{3, 4, 5}, {5, 0, 5}, {10, 10, 14}, {0, 5, 0}, {0, 0, 0}, {-1, 2, 0}, {2, -1, 0}, {1, 100, 0}};
    for (auto& c : cases) {
        SCOPED_ROW(c.r * 1000 + c.depth);
        // The distance is the square root of r*r plus depth*depth, truncated: 10 and 10 give the
        // root of 200, which is 14. A zero or negative r or a negative depth gives 0.
        EXPECT_EQ(DDRadialDistance(c.r, c.depth), c.g);
    }
}

TEST(Radial, Offsets) {
    struct Case {
        int i, j, depth, g, u, v;
    } cases[] = {
        {0, 0, 4, 5, 0, 0},  {2, 0, 4, 5, 2, 0},   {4, 0, 4, 5, 5, 0},  {-4, 0, 4, 5, -4, 0},
        {0, -3, 4, 5, 0, -2}, {3, 4, 0, 5, 3, 4},  {1, 1, 0, 5, 0, 0},  {2, 2, 3, 4, 2, 2},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.i * 100 + c.j * 10 + c.depth);
        int u, v;
        // Results come back through the two out-pointers; g is passed in by the caller, as
        // DDRadialDistance would produce it.
        DDRadialOffset(c.i, c.j, c.depth, c.g, &u, &v);
        EXPECT_EQ(u, c.u);
        EXPECT_EQ(v, c.v);
    }
}

// Each pixel becomes high OR y*0x100+x+1, so every pixel is distinct and non-zero; for example,
// (2,3) holds 0x304.
static void Numbered(cFxBuf& b, uint32_t high) {
    for (int y = 0; y < b.b.nHeight; y++)
        for (int x = 0; x < b.b.nWidth; x++) b.Put(x, y, high | (0x100u * (uint32_t)y + (uint32_t)x + 1));
}

TEST(Radial, DepthZeroFillsTheDiscWithTheCentreExceptTheRim) {
    cFxBuf src(21, 21, 32), dst(21, 21, 32, 0xEEEEEEEE);
    Numbered(src, 0);
    // With radius 5 and depth 0, points with i*i+j*j under 25 take the centre pixel, points
    // exactly on 25 keep their own source pixel, and points beyond keep the fill; the loop spans
    // one pixel past the radius.
    DDRadialPixels(DDEnv(0xFFFFFFFF, kFmt8888), dst.b, 10, 10, 5, 0, src.b, 10, 10, 0, 0);
    for (int j = -6; j <= 6; j++)
        for (int i = -6; i <= 6; i++) {
            int d2 = i * i + j * j;
            uint32_t want = d2 > 25 ? 0xEEEEEEEE : d2 == 25 ? src.At(10 + i, 10 + j) : src.At(10, 10);
            EXPECT_EQ(dst.At(10 + i, 10 + j), want) << i << "," << j;
        }
}

TEST(Radial, TransparencyAndClearing) {
    struct Case {
        const char* name;
        DDFXENV env;
        int flags, clear;
        uint32_t centre, want_centre, want_corner;
    } cases[] = {
        {"D3D32 clear", D3DEnv32(), 0, 1, 0x00FFFFFF, 0, 0},             // alpha 0 and outside the disc: 0
        {"D3D32 no clear", D3DEnv32(), 0, 0, 0x00FFFFFF, 0x77777777, 0x77777777},
        {"D3D32 opaque", D3DEnv32(), 0, 1, 0xFF123456, 0xFF123456, 0},
        {"DD32 key always left out", DDEnv(0x00FFFFFF, kFmt8888), 0, 1, 0x00FFFFFF, 0x77777777, 0x77777777},
        {"DD32 other pixels", DDEnv(0x00FFFFFF, kFmt8888), 0, 1, 0x00123456, 0x00123456, 0x77777777},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cFxBuf src(9, 9, 32, c.centre), dst(9, 9, 32, 0x77777777);
        // The centre is (4,4) with radius 3, so the square spans 1 to 7; (1,1) lies at distance
        // squared 18, which is past 9, so only the clear argument decides what it gets.
        DDRadialPixels(c.env, dst.b, 4, 4, 3, 2, src.b, 4, 4, c.flags, c.clear);
        EXPECT_EQ(dst.At(4, 4), c.want_centre);
        EXPECT_EQ(dst.At(1, 1), c.want_corner);  // in the square, outside the disc
        EXPECT_EQ(dst.At(0, 0), 0x77777777u);    // outside the square
    }
}

TEST(Radial, SixteenBitsIntoTheScreen) {
    // The source is 1-5-5-5 and the screen destination is 5-6-5, so green 4 must arrive as 8.
    cFxBuf src(9, 9, 16, P1555(3, 4, 5)), dst(9, 9, 16, 0x1111);
    src.Put(4, 4, P1555(3, 4, 5, 0));
    // Flags 1 makes the alpha-0 centre get skipped rather than converted.
    DDRadialPixels(D3DEnv(true), dst.b, 4, 4, 2, 1, src.b, 4, 4, 1, 0);
    EXPECT_EQ(dst.At(4, 4), 0x1111u);  // transparent centre left out
    EXPECT_EQ(dst.At(5, 4), P565(3, 8, 5));
}

TEST(Radial, LensOffTheDestinationEdge) {
    cFxBuf src(8, 8, 32, 0xFF101010), dst(8, 8, 32, 0);
    // The radius of 100 reaches far past both 8x8 surfaces, so the lens must clip to them; the
    // uniform source makes any fetched pixel equal 0xFF101010.
    DDRadialPixels(D3DEnv32(), dst.b, 0, 7, 100, 10, src.b, 4, 4, 0, 1);
    EXPECT_EQ(dst.At(0, 7), 0xFF101010u);
    EXPECT_EQ(dst.At(0, 0), 0xFF101010u);
}

TEST(BlendTable, ReadsTheFileIntoTheTable) {
    cScratchDir dir;
    std::vector<uint8_t> table(65536, 0xAA);
    // A missing file returns false and must leave the 0xAA fill in place.
    EXPECT_FALSE(DDReadBlendTable(table.data(), "missing.dat"));
    EXPECT_EQ(table[0], 0xAA);
    EXPECT_EQ(table[65535], 0xAA);

    Bytes shortFile;
    for (int i = 0; i < 1000; i++) shortFile.u8((uint8_t)i);
    std::string shortPath = "short.dat";
    PutFile(shortPath.c_str(), shortFile);
    // A short file still counts as success, and only its 1000 bytes are copied.
    EXPECT_TRUE(DDReadBlendTable(table.data(), shortPath.c_str()));
    EXPECT_EQ(table[999], (uint8_t)999);
    EXPECT_EQ(table[1000], 0xAA);  // the rest stays as it was

    Bytes whole;
    // Byte i holds i/256, so entry 3*256+7 reads 3, and the last entry reads 255 even though the
    // file has ten bytes more than the table holds.
    for (int i = 0; i < 65536 + 10; i++) whole.u8((uint8_t)(i / 256));
    std::string wholePath = "whole.dat";
    PutFile(wholePath.c_str(), whole);
    EXPECT_TRUE(DDReadBlendTable(table.data(), wholePath.c_str()));
    EXPECT_EQ(table[3 * 256 + 7], 3);
    EXPECT_EQ(table[65535], 255);
    // Without Direct3D the loader reads the file.
    std::vector<uint8_t> loaded(65536, 0);
    // Through the loader, the same file gives the same table, and a missing file gives false.
    EXPECT_TRUE(DDLoadBlendTable(loaded.data(), wholePath.c_str()));
    EXPECT_EQ(loaded[3 * 256 + 7], 3);
    EXPECT_FALSE(DDLoadBlendTable(loaded.data(), "missing.dat"));
}
