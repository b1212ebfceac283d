// Bitmap reader, cell mirroring, masks, colour key and the global palette.
#include "common/dib_bitmap.h"
#include "tests/common/bmp_builder.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {

// Distinct pixel values; every fourth one is the transparent colour.
uint32_t Pixel8(int x, int y) { return (x + 2 * y) % 4 == 0 ? 7 : (uint8_t)(10 + x * 13 + y * 29); }
const uint32_t kKey = 0x00FF00FF;  // magenta, bytes blue, green, red = FF, 00, FF
// Every third diagonal is the colour key; the other pixels get distinct colours from their
// coordinates.
uint32_t Pixel24(int x, int y) { return (x + y) % 3 == 0 ? kKey : (uint32_t)(0x102030 + x * 0x010305 + y * 0x070001); }

// Destination buffers laid out with the stride DIBStride gives; pixel bytes start as 0xAB so any
// byte left unwritten shows up, and the mask starts zeroed.
struct cImage {
    std::vector<uint8_t> bits, mask;
    cPixelView img, msk;
    cImage(const BMPLAYOUT& l, bool withMask) {
        size_t stride = DIBStride(l.width, l.bpp);
        bits.assign(stride * l.height, 0xAB);
        img = {bits.data(), l.width, l.height, l.bpp, stride};
        if (withMask) {
            mask.assign(stride * l.height, 0);
            msk = {mask.data(), l.width, l.height, l.bpp, stride};
        }
    }
    // Byte address of a pixel: one byte per pixel at 8 bits, three at 24, four at 32.
    const uint8_t* At(int x, int y) const { return img.Row(y) + (size_t)x * (img.bpp / 8); }
    const uint8_t* MaskAt(int x, int y) const { return msk.Row(y) + (size_t)x * (msk.bpp / 8); }
};

// Reads blue, green, red bytes back into 0xRRGGBB, the order the builder writes them.
uint32_t Colour(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16; }

class BmpTest : public ScratchTest {
protected:
    // FillFromBMP reads these globals: index 7 is transparent, index 3 is written into the mask
    // for opaque pixels, and magenta is the 24-bit colour key.
    void SetUp() override {
        ScratchTest::SetUp();
        g_TransIndex = 7;
        g_MaskIndex = 3;
        uint32_t key = kKey;
        SetColorKey(&key);
    }
};

}  // namespace

TEST_F(BmpTest, OddWidthsLoadWithTheRightPixelsAndMasks) {
    struct Case { int w, h, bpp; bool topDown; };
    // Odd widths make the stride differ from the row's pixel bytes: 3 pixels of 24 bits are 9
    // bytes padded to 12, and 33 pixels of 8 bits are padded to 36.
    Case cases[] = {
        {1, 1, 8, false}, {3, 2, 8, false}, {5, 3, 8, true}, {7, 4, 8, false}, {33, 2, 8, false},
        {1, 1, 24, false}, {3, 3, 24, false}, {5, 2, 24, true}, {7, 5, 24, false}, {2, 2, 24, false},
        {3, 2, 32, false}, {1, 3, 32, true},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.bpp) + (c.topDown ? " top-down" : ""));
        BmpSpec s;
        s.width = c.w; s.height = c.h; s.bpp = c.bpp; s.topDown = c.topDown;
        auto file = MakeBMP(s, c.bpp == 8 ? Pixel8 : Pixel24);
        BMPLAYOUT l;
        ASSERT_EQ(ParseBMP(file.data(), file.size(), &l), eBmpStatus::Ok);
        EXPECT_EQ(l.width, c.w);
        EXPECT_EQ(l.height, c.h);
        EXPECT_EQ(l.stride % 4, 0u);
        cImage im(l, true);
        // Cell sizes 0 and 0 turn mirroring off, so each pixel must land where the file puts it.
        FillFromBMP(file.data(), l, im.img, im.msk, 0, 0);
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                if (c.bpp == 8) {
                    uint8_t want = (uint8_t)Pixel8(x, y);
                    ASSERT_EQ(*im.At(x, y), want) << x << "," << y;
                    // In 8-bit masks a transparent pixel gets 255 and every other pixel the mask
                    // index 3.
                    ASSERT_EQ(*im.MaskAt(x, y), want == 7 ? 255 : 3) << x << "," << y;
                } else {
                    bool key = Pixel24(x, y) == kKey;
                    // A colour-key pixel turns black in the image and white in the mask; every
                    // other pixel keeps its colour and gets a black mask.
                    ASSERT_EQ(Colour(im.At(x, y)), key ? 0u : Pixel24(x, y)) << x << "," << y;
                    ASSERT_EQ(Colour(im.MaskAt(x, y)), key ? 0xFFFFFFu : 0u) << x << "," << y;
                }
            }
    }
}

TEST_F(BmpTest, ColourKeyPixelsTurnBlackWithoutAMaskToo) {
    BmpSpec s;
    s.width = 3; s.height = 1; s.bpp = 24;
    auto file = MakeBMP(s, [](int x, int) { return x == 1 ? kKey : 0x123456u; });
    BMPLAYOUT l;
    ASSERT_EQ(ParseBMP(file.data(), file.size(), &l), eBmpStatus::Ok);
    cImage im(l, false);
    FillFromBMP(file.data(), l, im.img, im.msk, 0, 0);
    EXPECT_EQ(Colour(im.At(0, 0)), 0x123456u);
    EXPECT_EQ(Colour(im.At(1, 0)), 0u);
    EXPECT_EQ(Colour(im.At(2, 0)), 0x123456u);
}

TEST_F(BmpTest, MalformedAndUnsupportedFiles) {
    BmpSpec s8;
    s8.width = 5; s8.height = 3;
    const auto good = MakeBMP(s8, Pixel8);
    // Writes a little-endian 32-bit value into a copy of the file. The offsets used follow the
    // builder's header: 10 is the pixel data offset, 14 the info header size, 18 the width and 22
    // the height.
    auto put32 = [](std::vector<uint8_t> v, size_t at, uint32_t x) {
        for (int i = 0; i < 4; i++) v[at + i] = (uint8_t)(x >> (8 * i));
        return v;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    // A 3 by 2 file of any depth; only the depth in its header matters to these cases.
    auto depth = [](int bpp) { BmpSpec s; s.width = 3; s.height = 2; s.bpp = bpp; return MakeBMP(s, [](int, int) { return 1u; }); };
    BmpSpec rle = s8;
    rle.compression = 1;
    std::vector<uint8_t> lastRowUnpadded = cut(good.size() - 3);  // 5-byte row of an 8-byte stride

    struct Case { const char* name; std::vector<uint8_t> file; eBmpStatus want; };
    // The 5 by 3 file has an 8-byte stride, so cutting 4 bytes removes one pixel byte of the last
    // row while cutting 3 removes only its padding. The huge sizes must be rejected, not wrap
    // around in arithmetic.
    Case cases[] = {
        {"empty", {}, eBmpStatus::Malformed},
        {"file header only", cut(14), eBmpStatus::Malformed},
        {"bad magic", put32(good, 0, 0x4D42 + 1), eBmpStatus::Malformed},
        {"info header cut", cut(40), eBmpStatus::Malformed},
        {"one pixel byte short", cut(good.size() - 4), eBmpStatus::Malformed},
        {"last row without padding", lastRowUnpadded, eBmpStatus::Ok},
        {"offset past the end", put32(good, 10, (uint32_t)good.size() + 1), eBmpStatus::Malformed},
        {"offset inside the headers", put32(good, 10, 20), eBmpStatus::Malformed},
        {"huge offset", put32(good, 10, 0xFFFFFFF0u), eBmpStatus::Malformed},
        {"header size past the end", put32(good, 14, 0x7FFFFFFF), eBmpStatus::Malformed},
        {"core header", put32(good, 14, 12), eBmpStatus::Unsupported},
        {"width 0", put32(good, 18, 0), eBmpStatus::Malformed},
        {"negative width", put32(good, 18, (uint32_t)-5), eBmpStatus::Malformed},
        {"height 0", put32(good, 22, 0), eBmpStatus::Malformed},
        {"huge height", put32(good, 22, 0x7FFFFFFF), eBmpStatus::Malformed},
        {"huge width", put32(good, 18, 0x7FFFFFFF), eBmpStatus::Malformed},
        {"most negative height", put32(good, 22, 0x80000000u), eBmpStatus::Malformed},
        {"16 bits", depth(16), eBmpStatus::Unsupported},
        {"4 bits", depth(4), eBmpStatus::Unsupported},
        {"1 bit", depth(1), eBmpStatus::Unsupported},
        {"run-length", MakeBMP(rle, Pixel8), eBmpStatus::Unsupported},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        BMPLAYOUT l;
        EXPECT_EQ(ParseBMP(c.file.data(), c.file.size(), &l), c.want);
    }

    // The row without padding is read whole and nothing after it.
    BMPLAYOUT l;
    // The file is bottom-up, so row 0 is stored last and pixel (4, 0) is the final byte left
    // before the cut padding.
    ASSERT_EQ(ParseBMP(lastRowUnpadded.data(), lastRowUnpadded.size(), &l), eBmpStatus::Ok);
    cImage im(l, false);
    FillFromBMP(lastRowUnpadded.data(), l, im.img, im.msk, 0, 0);
    EXPECT_EQ(*im.At(4, 0), (uint8_t)Pixel8(4, 0));
}

TEST_F(BmpTest, MirroringCellsAndStrips) {
    // 5 x 4 pixels of 8 bits holding their own coordinates; cells of 2 x 2 leave column 4 alone.
    auto make = [](std::vector<uint8_t>& buf) {
        // Stride 8 for 5 pixels; bytes 5 to 7 of each row are padding and are not checked.
        buf.assign(8 * 4, 0);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 5; x++) buf[y * 8 + x] = (uint8_t)(y * 16 + x);
        return cPixelView{buf.data(), 5, 4, 8, 8};
    };
    struct Case { int cw, ch; int (*fx)(int x, int y); int (*fy)(int x, int y); };
    // Each cell of cw by ch is mirrored within itself, and a zero size leaves that axis alone.
    // Cells that do not fit whole, such as column 4 with width 2, are left as they are; cells of 5
    // by 4 flip the whole image, and a width of 6 exceeds the image so nothing moves.
    Case cases[] = {
        {2, 2, [](int x, int) { return x < 4 ? (x / 2) * 2 + 1 - x % 2 : x; },
               [](int x, int y) { return x < 4 ? (y / 2) * 2 + 1 - y % 2 : y; }},
        {2, 0, [](int x, int) { return x < 4 ? (x / 2) * 2 + 1 - x % 2 : x; }, [](int, int y) { return y; }},
        {0, 3, [](int x, int) { return x; }, [](int, int y) { return y < 3 ? 2 - y : y; }},
        {5, 4, [](int x, int) { return 4 - x; }, [](int, int y) { return 3 - y; }},
        {0, 0, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {6, 1, [](int x, int) { return x; }, [](int, int y) { return y; }},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.cw) + "x" + std::to_string(c.ch));
        std::vector<uint8_t> buf;
        cPixelView v = make(buf);
        MirrorCells(v, c.cw, c.ch);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 5; x++)
                ASSERT_EQ(buf[y * 8 + x], c.fy(x, y) * 16 + c.fx(x, y)) << x << "," << y;
    }

    // 24-bit pixels move as whole pixels.
    uint8_t px[8] = {1, 2, 3, 4, 5, 6, 0, 0};
    // Two 24-bit pixels swap as three-byte groups, not byte by byte.
    MirrorCells(cPixelView{px, 2, 1, 24, 8}, 2, 0);
    EXPECT_EQ(std::vector<uint8_t>(px, px + 6), (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));
}

TEST_F(BmpTest, MirrorHappensBeforeTheMask) {
    BmpSpec s;
    s.width = 4; s.height = 1;
    auto file = MakeBMP(s, [](int x, int) { return x == 0 ? 7u : 20u + x; });
    BMPLAYOUT l;
    ASSERT_EQ(ParseBMP(file.data(), file.size(), &l), eBmpStatus::Ok);
    cImage im(l, true);
    // With cell width 2, the transparent pixel at x 0 moves to x 1 before the mask is built, so
    // the mask shows 255 at x 1 and the opaque index 3 at x 0.
    FillFromBMP(file.data(), l, im.img, im.msk, 2, 0);
    EXPECT_EQ(*im.At(1, 0), 7);
    EXPECT_EQ(*im.MaskAt(1, 0), 255);
    EXPECT_EQ(*im.MaskAt(0, 0), 3);
}

TEST_F(BmpTest, PaletteColoursAndIndices) {
    // Entry i has blue i and green 255 minus i; entry 9 is copied from entry 4, so one colour sits
    // at two indices.
    for (int i = 0; i < 256; i++) g_DIBPalette[i] = {(uint8_t)i, (uint8_t)(255 - i), 0, 0};
    g_DIBPalette[9] = g_DIBPalette[4];
    g_TransIndex = 77;
    uint32_t c = 4 | (251 << 8);  // blue 4, green 251, red 0: entries 4 and 9
    // SetTransColor records the colour and is expected to take the first index holding it, 4
    // rather than 9.
    SetTransColor(&c);
    EXPECT_EQ(g_TransColor, c);
    EXPECT_EQ(g_TransIndex, 4);
    uint32_t none = 0x00FFFFFF;
    // Every entry has red 0, so white matches none and the previous index stays.
    SetTransColor(&none);
    EXPECT_EQ(g_TransColor, none);
    EXPECT_EQ(g_TransIndex, 4);  // no entry has it: the index stays

    g_MaskIndex = 1;
    const uint8_t bgr[3] = {200, 55, 0};
    // FindPalIndex looks up blue, green, red bytes: 200 and 55 match entry 200, whose green is 255
    // minus 200; a colour with no entry leaves g_MaskIndex as it was.
    FindPalIndex(bgr);
    EXPECT_EQ(g_MaskIndex, 200);
    const uint8_t missing[3] = {1, 1, 1};
    FindPalIndex(missing);
    EXPECT_EQ(g_MaskIndex, 200);

    PALQUAD table[256];
    // Whatever the global palette holds, entry 0 must come out black and entry 255 white, while
    // the other entries follow the global palette, as entry 9 shows.
    MakeDIBColorTable(table);
    EXPECT_EQ(table[0].rgbBlue + table[0].rgbGreen + table[0].rgbRed, 0);
    EXPECT_EQ(table[255].rgbBlue & table[255].rgbGreen & table[255].rgbRed, 255);
    EXPECT_EQ(table[9].rgbBlue, 4);
}

TEST_F(BmpTest, PaletteFiles) {
    // Red i, green i XOR 0x55, blue 255 minus i: a different colour for each index.
    auto colour = [](int i) { return (uint32_t)(i << 16 | (i ^ 0x55) << 8 | (255 - i)); };
    BmpSpec full;
    PutFile("full.bmp", MakeBMP(full, Pixel8, colour));
    BmpSpec sixteen;
    sixteen.paletteCount = 16;
    PutFile("sixteen.bmp", MakeBMP(sixteen, Pixel8, colour));
    BmpSpec rgb;
    rgb.bpp = 24;
    PutFile("rgb.bmp", MakeBMP(rgb, Pixel24));
    auto f = MakeBMP(full, Pixel8, colour);
    // The headers plus 100 bytes hold only 25 of the 256 palette entries.
    PutFile("cut.bmp", std::vector<uint8_t>(f.begin(), f.begin() + 54 + 100));

    PALQUAD pal[256];
    ASSERT_TRUE(LoadPaletteFromBMP(pal, "full.bmp"));
    for (int i = 0; i < 256; i++) {
        SCOPED_ROW(i);
        ASSERT_EQ((uint32_t)(pal[i].rgbRed << 16 | pal[i].rgbGreen << 8 | pal[i].rgbBlue), colour(i));
    }
    // A 16-entry palette fills the first 16 global entries and leaves the rest black.
    ASSERT_TRUE(LoadGlobalPalette("sixteen.bmp"));
    EXPECT_EQ(g_DIBPalette[15].rgbRed, 15);
    EXPECT_EQ(g_DIBPalette[16].rgbRed + g_DIBPalette[16].rgbGreen + g_DIBPalette[16].rgbBlue, 0);

    struct Case { const char* path; };
    // A missing file, a 24-bit file without a palette, and a cut palette must all fail.
    Case bad[] = {{"missing.bmp"}, {"rgb.bmp"}, {"cut.bmp"}};
    for (auto& c : bad) {
        SCOPED_ROW(c.path);
        EXPECT_FALSE(LoadPaletteFromBMP(pal, c.path));
    }
    auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 2u);  // a missing file is just absent; the others are reported
    EXPECT_EQ(lines[0], std::string("rgb.bmp のパレットが読み込めません！"));
}
