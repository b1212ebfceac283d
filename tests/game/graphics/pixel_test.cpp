// Pixel arithmetic of the graphics layer: packing, transparency, clipping, mirroring, the
// software copy and fill, palettes read from pictures.
#include "game/graphics/dd_pixel.h"
#include "game/graphics/dd_report.h"
#include "game/graphics/dd_state.h"
#include "common/log.h"
#include "tests/support/test_support.h"

#include <vector>

namespace {
// As the tests use them: the shifts of red, green, blue and alpha, then each field's largest
// value. 5-6-5 has an alpha max of 0, so it carries no alpha.
const PIXELFMT k1555 = {10, 5, 0, 15, 31, 31, 31, 1};
const PIXELFMT k565 = {11, 5, 0, 16, 31, 63, 31, 0};
const PIXELFMT k8888 = {16, 8, 0, 24, 255, 255, 255, 255};

// A plain pixel buffer owned by the test.
template <class T> struct cBuf {
    std::vector<T> v;
    PIXELBUF b{};
    cBuf(int w, int h, T fill, const PIXELFMT* f = nullptr) : v((size_t)w * h, fill) {
        // The pitch is counted in pixels and equals the width, since at() indexes v by it.
        b = {v.data(), w, (int)sizeof(T) * 8, w, h, f};
    }
    T& at(int x, int y) { return v[(size_t)y * b.nPitch + x]; }
};
}  // namespace

TEST(PixelTest, PackAndWiden) {
    EXPECT_EQ(0x7C00u, DDPackPixel(k1555, 31, 0, 0));
    EXPECT_EQ(0x03E0u, DDPackPixel(k1555, 0, 31, 0));
    // Red 40 does not fit in 5 bits and is masked (40 & 31 = 8), so only the blue field is
    // compared.
    EXPECT_EQ(0x001Fu, DDPackPixel(k1555, 40, 0, 31) & 0x1F);  // fields are masked
    // Scaled packing maps 0–255 onto the field's range: 255 red becomes 31 at bit 11.
    EXPECT_EQ(0xF800u, DDPackScaled(k565, 255, 0, 0));
    EXPECT_EQ(0x07E0u, DDPackScaled(k565, 0, 255, 0));
    EXPECT_EQ(0x0421u, DDPackScaled(k1555, 9, 9, 9));  // 9 * 31 / 255 = 1
    // 8 * 31 / 255 truncates to 0 in every field.
    EXPECT_EQ(0u, DDPackScaled(k1555, 8, 8, 8));
    // The field 31 at shift 10 widens to 31 * 255 / 31 = 255.
    EXPECT_EQ(255, DDFieldTo255(0x7C00, 10, 31));
    // 1 * 255 / 31 truncates to 8.
    EXPECT_EQ(8, DDFieldTo255(0x0001, 0, 31));
    // An alpha byte of 0xFF sets bit 15 of the 1-5-5-5 pixel.
    EXPECT_EQ(0x8000u | 0x7FFFu, DDColorTo16(0xFFFFFFFF, k1555));
    // Alpha 0 leaves bit 15 clear.
    EXPECT_EQ(0x7FFFu, DDColorTo16(0x00FFFFFF, k1555));
    EXPECT_EQ(0xFFFFu, DDColorTo16(0x80FFFFFF, k565));  // no alpha field in 5-6-5
}

// Only bit 15 decides. 0x2000 has bit 13 alone and 0x7FFF has every other bit, and both are
// transparent.
TEST(PixelTest, OpacityUsesTheAlphaBit) {
    struct Case { uint16_t px; bool opaque; };
    const Case cases[] = {{0x8000, true}, {0xFFFF, true}, {0x2000, false}, {0x7FFF, false}, {0xA000, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.px);
        EXPECT_EQ(c.opaque, DDIsOpaque16(c.px));
    }
    // At 32 bits any non-zero alpha byte is opaque, even 0x01.
    EXPECT_TRUE(DDIsOpaque32(0x01000000));
    EXPECT_FALSE(DDIsOpaque32(0x00FFFFFF));
}

TEST(PixelTest, SurfaceToScreen16) {
    // 1-5-5-5 red 31, green 16, blue 1 -> 5-6-5 with green doubled.
    uint16_t px = (uint16_t)(0x8000 | 31 << 10 | 16 << 5 | 1);
    // Red 31 and blue 1 move to their 5-6-5 places, green 16 of 31 becomes 32 of 63, and bit 15 is
    // dropped.
    EXPECT_EQ((uint16_t)(31 << 11 | 32 << 5 | 1), DDSurfaceToScreen16(px, k1555, k565));
}

TEST(PixelTest, MaskToField) {
    struct Case { uint32_t mask; int shift, max; };
    const Case cases[] = {{0xF800, 11, 31}, {0x07E0, 5, 63}, {0x001F, 0, 31}, {0xFF0000, 16, 255}, {0x7C00, 10, 31}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.mask);
        // The outputs start at 99 so an untouched value would show.
        int shift = 99, max = 99;
        // The width argument is 32 only for masks above 0xFFFF, such as 0xFF0000. The shift is the
        // lowest set bit and max is the mask shifted down: 0x07E0 gives 5 and 63.
        DDMaskToField(c.mask, 16 + 16 * (c.mask > 0xFFFF), &shift, &max);
        EXPECT_EQ(c.shift, shift);
        EXPECT_EQ(c.max, max);
    }
    int shift = 7, max = 9;
    DDMaskToField(0, 16, &shift, &max);  // no set bit: unchanged
    EXPECT_EQ(7, shift);
    EXPECT_EQ(9, max);
}

// pow2 rounds each side up to a power of two: 100 x 50 gives 128 x 64. square also makes both
// sides the larger one: 128 x 128, or 70 x 70 for 30 x 70. A width of 0 comes out as 2.
TEST(PixelTest, TextureSize) {
    struct Case { int w, h, pow2, square, tw, th; };
    const Case cases[] = {
        {100, 50, 0, 0, 100, 50}, {100, 50, 1, 0, 128, 64}, {100, 50, 1, 1, 128, 128},
        {64, 64, 1, 0, 64, 64},   {0, 1, 1, 0, 2, 1},       {640, 480, 1, 0, 1024, 512},
        {30, 70, 0, 1, 70, 70},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.w * 1000 + c.h);
        int w = c.w, h = c.h;
        DDTextureSizeFor(&w, &h, c.pow2, c.square);
        EXPECT_EQ(c.tw, w);
        EXPECT_EQ(c.th, h);
    }
}

// Non-stretched blits cut destination and source alike. Stretched DirectDraw blits cut the
// destination and scale the cut back to the source: dx -10 on a 2x stretch removes 10 destination
// and 5 source pixels. Direct3D keeps the destination unless the source must be cut, and then
// halves both.
TEST(PixelTest, ClipRects) {
    // Destination 100x80, source 50x40.
    struct Case {
        const char* name;
        int d3d, dx, dy, dw, dh, sx, sy, sw, sh;
        int ok, ex, ey, ew, eh, esx, esy, esw, esh;
    };
    const Case cases[] = {
        {"inside", 1, 10, 10, 20, 20, 5, 5, 20, 20, 1, 10, 10, 20, 20, 5, 5, 20, 20},
        {"negative dx", 0, -5, 0, 20, 10, 0, 0, 20, 10, 1, 0, 0, 15, 10, 5, 0, 15, 10},
        {"past right", 1, 90, 0, 20, 10, 0, 0, 20, 10, 1, 90, 0, 10, 10, 0, 0, 10, 10},
        {"source past its edge", 0, 0, 0, 30, 10, 30, 0, 30, 10, 1, 0, 0, 20, 10, 30, 0, 20, 10},
        {"off the right", 0, 100, 0, 10, 10, 0, 0, 10, 10, 0},
        {"empty", 1, 0, 0, 0, 10, 0, 0, 10, 10, 0},
        {"zero source", 1, 0, 0, 10, 10, 0, 0, 0, 10, 0},
        {"stretch dd negative dx", 0, -10, 0, 40, 20, 0, 0, 20, 10, 1, 0, 0, 30, 20, 5, 0, 15, 10},
        {"stretch dd past right", 0, 80, 0, 40, 20, 0, 0, 20, 10, 1, 80, 0, 20, 20, 0, 0, 10, 10},
        {"stretch d3d dest kept", 1, -10, 0, 40, 20, 0, 0, 20, 10, 1, -10, 0, 40, 20, 0, 0, 20, 10},
        {"stretch d3d source cut", 1, 0, 0, 40, 20, 40, 0, 20, 10, 1, 0, 0, 20, 20, 40, 0, 10, 10},
        {"stretch d3d mirrored", 1, 0, 0, 20, 10, 20, 0, -20, 10, 1, 0, 0, 20, 10, 20, 0, -20, 10},
        {"stretch d3d mirrored cut", 1, 0, 0, 40, 10, 60, 0, -20, 10, 1, 0, 0, 20, 10, 50, 0, -10, 10},
        {"stretch d3d outside", 1, 0, 0, 40, 10, 60, 0, 20, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        // Copies are taken because DDClipRects writes the clipped rectangles back through the
        // pointers.
        int dx = c.dx, dy = c.dy, dw = c.dw, dh = c.dh, sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
        BOOL ok = DDClipRects(c.d3d, 100, 80, 50, 40, &dx, &dy, &dw, &dh, &sx, &sy, &sw, &sh);
        EXPECT_EQ(c.ok, ok);
        // After a failed clip the outputs are not checked.
        if (!c.ok || !ok) continue;
        EXPECT_EQ(c.ex, dx);
        EXPECT_EQ(c.ey, dy);
        EXPECT_EQ(c.ew, dw);
        EXPECT_EQ(c.eh, dh);
        EXPECT_EQ(c.esx, sx);
        EXPECT_EQ(c.esy, sy);
        EXPECT_EQ(c.esw, sw);
        EXPECT_EQ(c.esh, sh);
    }
}

// cw and ch are cell sizes. A size of 0 leaves that axis untouched.
TEST(PixelTest, MirrorRect) {
    struct Case { int cw, ch, sx, sy, sw, sh, ex, ey, ew, eh; };
    const Case cases[] = {
        {32, 0, 64, 0, 32, 32, 96, 0, -32, 32},   // a whole cell: read from its far edge
        {32, 0, 70, 0, 10, 32, 90, 0, -10, 32},   // part of a cell: [80, 90) read backwards
        {32, 0, 0, 0, 64, 32, 0, 0, 64, 32},      // wider than a cell: unchanged
        {0, 16, 0, 16, 8, 16, 0, 32, 8, -16},     // rows only
        {0, 0, 5, 5, 5, 5, 5, 5, 5, 5},           // no cells
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.sx * 100 + c.sw);
        int sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
        DDMirrorRect(c.cw, c.ch, &sx, &sy, &sw, &sh);
        EXPECT_EQ(c.ex, sx);
        EXPECT_EQ(c.ey, sy);
        EXPECT_EQ(c.ew, sw);
        EXPECT_EQ(c.eh, sh);
    }
    // A position is mirrored inside its cell of 4: 0 becomes 3, and 7 (place 3 of the cell [4, 8))
    // becomes 4.
    EXPECT_EQ(3, DDMirrorPos(0, 4));
    EXPECT_EQ(4, DDMirrorPos(7, 4));
}

TEST(PixelTest, BitmapTo16KeepsNearKeyColoursVisible) {
    const PIXELFMT f = k565;
    // Bright magenta is the key, packed as 5-6-5.
    uint32_t key = DDPackScaled(f, 255, 0, 255);
    // The key colour itself is transparent.
    EXPECT_EQ(key, DDBitmapTo16(255, 0, 255, 255, 0, 255, key, f));
    // A colour close to the key packs to the same value and is moved one step off.
    uint16_t near = DDBitmapTo16(255, 1, 255, 255, 0, 255, key, f);
    EXPECT_NE(key, near);
    EXPECT_EQ(key - 1, near);  // blue is at its maximum: one step down
    // dark is 0, since 8 * 31 / 255 truncates to 0. Used as the key, (8, 0, 0) packs onto it and
    // moves one step up, because blue is 0.
    uint32_t dark = DDPackScaled(f, 8, 0, 0);
    EXPECT_EQ(dark + 1, DDBitmapTo16(8, 0, 0, 255, 0, 255, dark, f));
    // A colour that packs away from the key is packed as usual.
    EXPECT_EQ(DDPackScaled(f, 10, 20, 30), DDBitmapTo16(10, 20, 30, 255, 0, 255, key, f));
}

// The arguments are destination rectangle, source rectangle, mode, a flag, and the source and
// destination formats. With the flag false the 1-5-5-5 values are copied unchanged.
TEST(PixelTest, StretchPixels16LeavesOutPixelsWithoutTheAlphaBit) {
    cBuf<uint16_t> src(4, 1, 0, &k1555), dst(4, 1, 0x1234, &k1555);
    src.at(0, 0) = 0x8001;  // opaque
    src.at(1, 0) = 0x2002;  // bit 13 only: transparent
    src.at(2, 0) = 0x7FFF;  // no alpha bit: transparent
    src.at(3, 0) = 0xFFFF;  // opaque
    DDStretchPixels(dst.b, 0, 0, 4, 1, src.b, 0, 0, 4, 1, kBltTransmit, false, k1555, k565);
    EXPECT_EQ(0x8001, dst.at(0, 0));
    EXPECT_EQ(0x1234, dst.at(1, 0));
    EXPECT_EQ(0x1234, dst.at(2, 0));
    EXPECT_EQ(0xFFFF, dst.at(3, 0));
    // kBltOpaque copies every pixel, the transparent ones too.
    DDStretchPixels(dst.b, 0, 0, 4, 1, src.b, 0, 0, 4, 1, kBltOpaque, false, k1555, k565);
    EXPECT_EQ(0x2002, dst.at(1, 0));
}

TEST(PixelTest, StretchPixelsScalesMirrorsAndClips) {
    // Source pixels are numbered 0x00–0x03 in row 0 and 0x10–0x13 in row 1 with full alpha, and
    // the destination starts filled with 0xEEEEEEEE.
    cBuf<uint32_t> src(4, 2, 0), dst(8, 4, 0xEEEEEEEE);
    for (int x = 0; x < 4; x++) {
        src.at(x, 0) = 0xFF000000u | (uint32_t)x;
        src.at(x, 1) = 0xFF000010u | (uint32_t)x;
    }
    // A 4 x 2 source onto 8 x 4 doubles both axes. Destination (2, 1) reads source (1, 0), and (7,
    // 3) reads (3, 1).
    DDStretchPixels(dst.b, 0, 0, 8, 4, src.b, 0, 0, 4, 2, kBltOpaque, false, k8888, k8888);
    EXPECT_EQ(0xFF000000u, dst.at(1, 0));
    EXPECT_EQ(0xFF000001u, dst.at(2, 1));
    EXPECT_EQ(0xFF000013u, dst.at(7, 3));
    // A negative width reads [sx + sw, sx) from its far end.
    DDStretchPixels(dst.b, 0, 0, 4, 1, src.b, 4, 0, -4, 1, kBltOpaque, false, k8888, k8888);
    EXPECT_EQ(0xFF000003u, dst.at(0, 0));
    EXPECT_EQ(0xFF000000u, dst.at(3, 0));
    // Pixels outside either buffer are skipped.
    DDStretchPixels(dst.b, 6, 3, 4, 2, src.b, 0, 0, 4, 2, kBltOpaque, false, k8888, k8888);
    EXPECT_EQ(0xFF000000u, dst.at(6, 3));
    EXPECT_EQ(0xFF000001u, dst.at(7, 3));
    // Transparent 32-bit pixels (alpha 0) are left out.
    src.at(0, 0) = 0x00ABCDEF;
    dst.at(0, 0) = 0x11111111;
    DDStretchPixels(dst.b, 0, 0, 1, 1, src.b, 0, 0, 1, 1, kBltTransmit, false, k8888, k8888);
    EXPECT_EQ(0x11111111u, dst.at(0, 0));
}

TEST(PixelTest, StretchPixelsToFullScreenBackBuffer) {
    cBuf<uint16_t> src(1, 1, (uint16_t)(0x8000 | 31 << 10 | 31 << 5 | 31), &k1555), dst(1, 1, 0, &k565);
    // With the flag true the pixel is converted: 1-5-5-5 white becomes red 31, green 31 * 2 = 62
    // and blue 31 in 5-6-5.
    DDStretchPixels(dst.b, 0, 0, 1, 1, src.b, 0, 0, 1, 1, kBltOpaque, true, k1555, k565);
    EXPECT_EQ((uint16_t)(31 << 11 | 62 << 5 | 31), dst.at(0, 0));
}

TEST(PixelTest, FillPixels) {
    cBuf<uint16_t> b16(4, 4, 0, &k1555);
    // x -2 with width 4 covers only columns 0 and 1, and rows 1 to 10 stop at row 3. Opaque red
    // becomes 0x8000 | 0x7C00 = 0xFC00.
    DDFillPixels(b16.b, -2, 1, 4, 10, 0xFFFF0000);
    EXPECT_EQ(0xFC00, b16.at(0, 1));
    EXPECT_EQ(0xFC00, b16.at(1, 3));
    EXPECT_EQ(0, b16.at(2, 1));
    EXPECT_EQ(0, b16.at(0, 0));
    cBuf<uint32_t> b32(2, 2, 0);
    // At 32 bits the colour is stored as given.
    DDFillPixels(b32.b, 0, 0, 2, 2, 0x12345678);
    EXPECT_EQ(0x12345678u, b32.at(1, 1));
}

TEST(PixelTest, PaletteIndexSearch) {
    PALENTRY pal[256] = {};
    pal[3] = {10, 20, 30, 0};
    pal[7] = {10, 20, 30, 0};
    // 0x0A141E is (10, 20, 30). The first matching entry wins, so index 3 is returned and not 7.
    EXPECT_EQ(3, DDFindPalIndex32(0x0A141E, pal));
    // A colour found in no entry gives 0.
    EXPECT_EQ(0, DDFindPalIndex32(0x010203, pal));
    uint16_t packed[256] = {};
    packed[9] = 0x1234;
    EXPECT_EQ(9, DDFindPalIndex16(0x1234, packed));
}

TEST(PixelTest, PaletteFromPixels) {
    struct Case { const char* name; int bpp; BOOL d3d; };
    const Case cases[] = {{"d3d32", 32, 1}, {"dd32", 32, 0}, {"d3d16", 16, 1}, {"dd16", 16, 0}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        PALENTRY pal[256];
        // Each entry starts as {1, 2, 3, 4} so an entry left untouched can be seen.
        for (auto& e : pal) e = {1, 2, 3, 4};
        cBuf<uint32_t> b32(16, 24, 0);
        cBuf<uint16_t> b16(16, 24, 0, &k1555);
        // Entry 17 (row 9, column 1) is a colour; entry 0 a transparent pixel.
        b32.at(1, 9) = 0xFF102030;
        b32.at(0, 8) = 0x00405060;
        b16.at(1, 9) = (uint16_t)(0x8000 | 31 << 10 | 16 << 5 | 1);
        b16.at(0, 8) = (uint16_t)(3 << 10 | 4 << 5 | 5);
        DDPaletteFromPixels(pal, c.bpp == 32 ? b32.b : b16.b, c.d3d);
        if (c.bpp == 32) {
            EXPECT_EQ(0x10, pal[17].peRed);
            EXPECT_EQ(0x30, pal[17].peBlue);
            EXPECT_EQ(0xFF, pal[17].peFlags);
            EXPECT_EQ(c.d3d ? 1 : 0x40, pal[0].peRed);  // Direct3D skips transparent pixels
        } else {
            // Direct3D widens the 5-bit fields to 0–255. DirectDraw keeps them raw: green 16
            // becomes 16 * 255 / 31 = 131 or stays 16.
            EXPECT_EQ(c.d3d ? 255 : 31, pal[17].peRed);
            EXPECT_EQ(c.d3d ? 16 * 255 / 31 : 16, pal[17].peGreen);
            EXPECT_EQ(4, pal[17].peFlags);  // flags unchanged at 16 bits
            EXPECT_EQ(c.d3d ? 1 : 3, pal[0].peRed);
        }
    }
    // A picture too small for the block leaves the missing entries as they were.
    PALENTRY pal[256] = {};
    // A 4 x 9 picture holds only row 8, columns 0 to 3, so entries 0 to 3 are filled.
    cBuf<uint32_t> small(4, 9, 0xFF0A0B0C);
    DDPaletteFromPixels(pal, small.b, TRUE);
    EXPECT_EQ(0x0A, pal[3].peRed);
    EXPECT_EQ(0, pal[4].peRed);
    EXPECT_EQ(0, pal[16].peRed);
}

// The fixture supplies a scratch place for the log file read back below.
class PaletteColourTest : public ScratchTest {};

TEST_F(PaletteColourTest, PaletteColoursOfFills) {
    PALENTRY pal[256] = {};
    pal[0] = {1, 2, 3, 0};
    pal[5] = {0x11, 0x22, 0x33, 0};
    // Index 0 gives 0 even though pal[0] holds a colour.
    EXPECT_EQ(0u, DDPalToD3DColor(pal, 0));  // index 0 is transparent
    // Other entries become a colour with alpha 0xFF.
    EXPECT_EQ(0xFF112233u, DDPalToD3DColor(pal, 5));
    // Logging starts here so the out-of-range error below lands in EC_Test.txt.
    ECLogInit(TRUE, "EC_Test.txt");
    EXPECT_EQ(0u, DDPalToD3DColor(pal, 256));
    EXPECT_NE(std::string::npos, FileText("EC_Test.txt").find("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 256"));
    // At 8 bits the result is the index itself.
    EXPECT_EQ(5u, DDPalToPixel(pal, 5, 8, k565));
    // At 16 bits the raw entries are shifted into 5-6-5 and masked, not scaled: blue 0x33 keeps
    // 0x13 in its 5 bits.
    EXPECT_EQ((uint32_t)(0x11 << 11 | 0x22 << 5 | 0x13), DDPalToPixel(pal, 5, 16, k565));
    // At 32 bits the result is 0xRRGGBB without alpha.
    EXPECT_EQ(0x112233u, DDPalToPixel(pal, 5, 32, k565));
}

// The leading whole number is the version. Text with no such number, and "0", give 99999.
TEST(ReportTextTest, DDIVersionOfText) {
    struct Case { const char* text; int v; };
    const Case cases[] = {{"9", 9}, {"9 (or higher)", 9}, {"11", 11}, {"", 99999}, {"unknown", 99999},
                          {"0", 99999}, {"12.1", 12}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.text);
        EXPECT_EQ(c.v, DDIVersionOf(c.text));
    }
}
