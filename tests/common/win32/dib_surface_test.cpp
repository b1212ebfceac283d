// Drawing surfaces: creation, bitmap loading into DIB sections, masked copies, text, lines.
#include "common/win32/dib_surface.h"
#include "tests/common/bmp_builder.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// The colour key in 0x00RRGGBB form, as Colour reads pixels back; SetUp registers it, and 24-bit
// test images use it for their transparent pixels.
const uint32_t kKey = 0x00FF00FF;
// Gives index 9, the transparent index set in SetUp, where 3x + y is a multiple of 5; otherwise it
// gives 20 + 7x + 11y cut to a byte. So (0,0) is 9 and (1,0) is 27.
uint32_t Pixel8(int x, int y) { return (x * 3 + y) % 5 == 0 ? 9 : (uint8_t)(20 + x * 7 + y * 11); }
// Every pixel where x + 2y is a multiple of 4 is the key. The rest start at 0x203040 and step by
// 0x010203 per column and 0x030100 per row, so (1,0) is 0x213243.
uint32_t Pixel24(int x, int y) { return (x + 2 * y) % 4 == 0 ? kKey : (uint32_t)(0x203040 + x * 0x010203 + y * 0x030100); }

// Row y starts y strides after m_lpBits whatever the row order of the source file, since the load
// test expects the same result for top-down and bottom-up images.
const uint8_t* At(const cDIBSurface& s, int x, int y) {
    return s.m_lpBits + (size_t)y * DIBStride(s.m_nWidth, s.m_Bitmap.bmBitsPixel) + (size_t)x * (s.m_Bitmap.bmBitsPixel / 8);
}
// The mask is read with the colour surface's stride and pixel size, so it must share that format.
const uint8_t* MaskAt(const cDIBSurface& s, int x, int y) {
    return s.m_lpMaskBits + (size_t)y * DIBStride(s.m_nWidth, s.m_Bitmap.bmBitsPixel) + (size_t)x * (s.m_Bitmap.bmBitsPixel / 8);
}
// Reads the blue, green and red bytes as 0x00RRGGBB; the fourth byte of a 32-bit pixel is ignored.
uint32_t Colour(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16; }

class DibTest : public ScratchTest {
protected:
    // RGBQUAD order is blue, green, red, so entry i has blue i / 2, green i and red 255 - i. Index
    // 9 becomes transparent, and the key above is set for 24-bit images.
    void SetUp() override {
        ScratchTest::SetUp();
        for (int i = 0; i < 256; i++) g_DIBPalette[i] = {(uint8_t)(i / 2), (uint8_t)i, (uint8_t)(255 - i), 0};
        g_TransIndex = 9;
        g_MaskIndex = 0;
        uint32_t key = kKey;
        SetColorKey(&key);
    }
};

}  // namespace

// New surfaces have every byte at 255 and, when the last Create argument is TRUE, a mask of all
// zeros. GdiFlush makes pending GDI work finish before the raw bits are read.
TEST_F(DibTest, CreatedSurfacesAreWhiteWithAZeroMask) {
    struct Case { int bpp; };
    for (auto c : {Case{8}, Case{24}, Case{32}}) {
        SCOPED_ROW(c.bpp);
        cDIBSurface s;
        ASSERT_TRUE(s.Create(5, 3, c.bpp, TRUE));
        GdiFlush();
        EXPECT_EQ(s.m_nWidth, 5);
        EXPECT_EQ(s.m_Bitmap.bmBitsPixel, c.bpp);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                for (int b = 0; b < c.bpp / 8; b++) {
                    ASSERT_EQ(At(s, x, y)[b], 255);
                    ASSERT_EQ(MaskAt(s, x, y)[b], 0);
                }
            }
    }
    // Entries 0 and 255 of an 8-bit surface are black and white whatever the palette holds.
    cDIBSurface s8;
    ASSERT_TRUE(s8.Create(2, 1, 8, FALSE));
    RGBQUAD table[256];
    // Entry 10 keeps SetUp's green of 10, while the two ends are forced to black and white.
    ASSERT_EQ(GetDIBColorTable(s8.m_hDC, 0, 256, table), 256u);
    EXPECT_EQ(table[0].rgbRed | table[0].rgbGreen | table[0].rgbBlue, 0);
    EXPECT_EQ(table[255].rgbRed & table[255].rgbGreen & table[255].rgbBlue, 255);
    EXPECT_EQ(table[10].rgbGreen, 10);
    // Created with FALSE, the surface has no mask bits.
    EXPECT_EQ(s8.m_lpMaskBits, nullptr);
}

// Odd widths make rows need padding: 3 pixels at 24 bits fill 9 bytes of a 12-byte DIB row. 8-bit
// pixels of index 9 get a mask of 255, 24-bit key pixels turn black with a white mask, and all
// others keep their value with a mask of 0.
TEST_F(DibTest, OddWidthBitmapsLoadWithTheRightPixelsAndMasks) {
    struct Case { int w, h, bpp; bool topDown; };
    Case cases[] = {{1, 1, 8, false}, {3, 4, 8, false}, {7, 3, 8, true}, {13, 2, 8, false},
                    {1, 2, 24, false}, {3, 3, 24, false}, {5, 4, 24, true}, {9, 2, 24, false}, {3, 2, 32, false}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.bpp));
        BmpSpec spec;
        spec.width = c.w; spec.height = c.h; spec.bpp = c.bpp; spec.topDown = c.topDown;
        PutFile("pic.bmp", MakeBMP(spec, c.bpp == 8 ? Pixel8 : Pixel24));
        cDIBSurface s;
        ASSERT_TRUE(s.Load("pic.bmp", 0, TRUE, 0, 0));
        ASSERT_EQ(s.m_nWidth, c.w);
        ASSERT_EQ(s.m_nHeight, c.h);
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                if (c.bpp == 8) {
                    uint8_t want = (uint8_t)Pixel8(x, y);
                    ASSERT_EQ(*At(s, x, y), want) << x << "," << y;
                    ASSERT_EQ(*MaskAt(s, x, y), want == 9 ? 255 : 0) << x << "," << y;
                } else {
                    bool key = Pixel24(x, y) == kKey;
                    ASSERT_EQ(Colour(At(s, x, y)), key ? 0u : Pixel24(x, y)) << x << "," << y;
                    ASSERT_EQ(Colour(MaskAt(s, x, y)), key ? 0xFFFFFFu : 0u) << x << "," << y;
                }
            }
    }
}

// A 16-bit file gets the unsupported-format message, while a file cut 10 bytes short and a missing
// file get the same cannot-read message. Each failure shows exactly one box under the error
// caption and leaves m_hBitmap null.
TEST_F(DibTest, LoadFailuresShowTheirMessages) {
    cRecordingPlatform plat;
    BmpSpec s16;
    s16.bpp = 16;
    PutFile("deep.bmp", MakeBMP(s16, [](int, int) { return 1u; }));
    BmpSpec s8;
    s8.width = 9; s8.height = 9;
    auto good = MakeBMP(s8, Pixel8);
    PutFile("cut.bmp", std::vector<uint8_t>(good.begin(), good.end() - 10));
    struct Case { const char* path; std::string box; };
    Case cases[] = {
        {"deep.bmp", "deep.bmp の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。"},
        {"cut.bmp", "cut.bmp が読み込めません！"},
        {"missing.bmp", "missing.bmp が読み込めません！"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.path);
        plat.boxes.clear();
        cDIBSurface s;
        EXPECT_FALSE(s.Load(c.path, 0, TRUE, 0, 0));
        EXPECT_EQ(s.m_hBitmap, nullptr);
        ASSERT_EQ(plat.boxes.size(), 1u);
        EXPECT_EQ(plat.boxes[0].text, c.box);
        EXPECT_EQ(plat.boxes[0].caption, std::string("エラー"));
    }
}

// LoadBMP succeeds with no file of this name written, giving a surface of the requested width and
// depth, with a mask DC because bMask is set.
TEST_F(DibTest, EmptySurfaceFromTheRequest) {
    DIBLOADDATA req = {};
    strcpy(req.szPath, "E");
    req.nBpp = 24;
    req.bMask = TRUE;
    req.nWidth = 40;
    req.nHeight = 8;
    cDIBSurface s;
    ASSERT_TRUE(s.LoadBMP(&req));
    EXPECT_EQ(s.m_nWidth, 40);
    EXPECT_EQ(s.m_Bitmap.bmBitsPixel, 24);
    EXPECT_NE(s.m_hMaskDC, nullptr);
}

// px puts x in the second byte and y in the low byte, with 0x100000 keeping every value nonzero,
// so each pixel names its source. With 32 x 32 cells, (40,5) lies 8 across and 5 down in the
// second cell and is taken from (32 + 31 - 8, 31 - 5) = (55, 26).
TEST_F(DibTest, MirroredCellsTurnInPlace) {
    // 64 x 32 with cells of 32 x 32: each cell turned by 180 degrees, the cells stay put.
    BmpSpec spec;
    spec.width = 64; spec.height = 32; spec.bpp = 24;
    auto px = [](int x, int y) { return (uint32_t)(x << 8 | y | 0x100000); };
    PutFile("cells.bmp", MakeBMP(spec, px));
    cDIBSurface s;
    ASSERT_TRUE(s.Load("cells.bmp", 24, FALSE, 32, 32));
    struct Case { int x, y, fromX, fromY; };
    Case cases[] = {{0, 0, 31, 31}, {31, 31, 0, 0}, {32, 0, 63, 31}, {40, 5, 55, 26}, {10, 20, 21, 11}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Colour(At(s, c.x, c.y)), px(c.fromX, c.fromY));
    }
}

// The sprite's middle pixel is the key; loading with TRUE builds the mask that the FALSE Blt below
// uses to keep that pixel off the red fill.
TEST_F(DibTest, MaskedCopyLeavesTheColourKeyOut) {
    BmpSpec spec;
    spec.width = 3; spec.height = 1; spec.bpp = 24;
    PutFile("sprite.bmp", MakeBMP(spec, [](int x, int) { return x == 1 ? kKey : 0x00336699u; }));
    cDIBSurface sprite, dst;
    ASSERT_TRUE(sprite.Load("sprite.bmp", 24, TRUE, 0, 0));
    ASSERT_TRUE(dst.Create(3, 1, 32, FALSE));
    dst.Fill(RGB(255, 0, 0));
    dst.Blt(0, 0, 3, 1, sprite, 0, 0, FALSE);
    GdiFlush();
    EXPECT_EQ(Colour(At(dst, 0, 0)), 0x336699u);
    EXPECT_EQ(Colour(At(dst, 1, 0)), 0xFF0000u);  // the background shows through
    EXPECT_EQ(Colour(At(dst, 2, 0)), 0x336699u);
    dst.Blt(0, 0, 3, 1, sprite, 0, 0, TRUE);  // without the mask the key is black
    GdiFlush();
    EXPECT_EQ(Colour(At(dst, 1, 0)), 0u);
    cDIBSurface big;
    ASSERT_TRUE(big.Create(6, 2, 32, FALSE));
    big.Fill(RGB(0, 255, 0));
    // Stretching 3 x 1 to 6 x 2 doubles each pixel. So (2,0) comes from the key pixel and the
    // green fill stays there, while (0,1) is a copy of the first sprite pixel.
    big.StretchBlt(0, 0, 6, 2, sprite, 0, 0, 3, 1, FALSE);
    GdiFlush();
    EXPECT_EQ(Colour(At(big, 0, 1)), 0x336699u);
    EXPECT_EQ(Colour(At(big, 2, 0)), 0x00FF00u);
}

TEST_F(DibTest, TextLinesAreTwentyPixelsApart) {
    cDIBSurface s;
    ASSERT_TRUE(s.Create(60, 60, 32, FALSE));
    s.Fill(RGB(0, 0, 0));
    s.SetFont("MS Gothic", 0, 12);
    s.DrawText(2, 0, "I\nI", RGB(255, 255, 255), TRANSPARENT);
    GdiFlush();
    // Returns the first row within [from, to) that holds any lit pixel, or -1; the two lines of
    // "I\nI" must start 20 rows apart.
    auto top = [&](int from, int to) {
        for (int y = from; y < to; y++)
            for (int x = 0; x < 60; x++)
                if (Colour(At(s, x, y))) return y;
        return -1;
    };
    int first = top(0, 20), second = top(20, 60);
    ASSERT_GE(first, 0);
    EXPECT_EQ(second - first, 20);
    // For "ab\ncd" it gives 2, the length of a single line, not the 5 characters of the whole
    // string.
    EXPECT_EQ(cDIBSurface::LineLength("ab\ncd"), 2);
    EXPECT_EQ(cDIBSurface::LineLength("abc"), 3);
}

TEST_F(DibTest, LinesRectanglesAndGrids) {
    cDIBSurface s;
    ASSERT_TRUE(s.Create(20, 20, 24, FALSE));
    s.Fill(RGB(0, 0, 0));
    // A cell size of 10 on 20 pixels draws lines at 0 and 10 and a closing one at 19, the last
    // pixel.
    s.Grid(0, 0, 20, 20, 10, 10, RGB(0, 0, 255));
    EXPECT_EQ(s.m_hPen, nullptr);  // the grid's pen is gone again
    GdiFlush();
    for (int i : {0, 10, 19}) {
        SCOPED_ROW(i);
        EXPECT_EQ(Colour(At(s, i, 5)), 0x0000FFu);
        EXPECT_EQ(Colour(At(s, 5, i)), 0x0000FFu);
    }
    EXPECT_EQ(Colour(At(s, 5, 5)), 0u);
    s.Grid(0, 0, 20, 20, 0, 10, RGB(255, 255, 255));  // no cells: nothing drawn
    GdiFlush();
    EXPECT_EQ(Colour(At(s, 5, 5)), 0u);
    // After Rect, the outline pixel (6,4) is red and (4,4) inside stays black, so Rect is not
    // filled; DeletePen reports FALSE once no pen is left.
    ASSERT_TRUE(s.SetPen(PS_SOLID, 1, RGB(255, 0, 0)));
    s.Rect(2, 2, 4, 4);
    s.Line(12, 12, 16, 12);
    EXPECT_TRUE(s.DeletePen());
    EXPECT_FALSE(s.DeletePen());
    GdiFlush();
    EXPECT_EQ(Colour(At(s, 6, 4)), 0xFF0000u);
    EXPECT_EQ(Colour(At(s, 4, 4)), 0u);
    EXPECT_EQ(Colour(At(s, 14, 12)), 0xFF0000u);
}
