// The screen effects in both back ends, each read back from the surface it drew on.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_distort.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_mosaic.h"
#include "game/graphics/dd_rotate.h"
#include "common/message_box.h"
#include "game/graphics/win32/dd_win32.h"

#include <cstdlib>
#include <functional>

namespace {
constexpr uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Writes 0xRRGGBB colours (opaque) into every pixel of a 32-bit surface through one lock.
void Paint(DDSURFACEDATA* lpSD, const std::function<uint32_t(int, int)>& colour) {
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(lpSD));
    PIXELBUF b = lock.Buffer();
    ASSERT_EQ(32, b.nBpp);
    for (int y = 0; y < b.nHeight; y++)
        for (int x = 0; x < b.nWidth; x++) b.Row32(y)[x] = 0xFF000000 | colour(x, y);
}

// Channels within tol of each other (quads round where the pixel paths truncate).
bool Near(uint32_t got, uint32_t want, int tol) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs((int)((got >> s) & 0xFF) - (int)((want >> s) & 0xFF)) > tol) return false;
    return true;
}

uint32_t Pattern(int x, int y) { return (uint32_t)(x * 4) << 16 | (uint32_t)(y * 4) << 8 | 0x80; }
}  // namespace

class EffectTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(Start(D3D()));
        g_Palette[1] = {0, 255, 0, 0};
        g_Palette[2] = {255, 0, 0, 0};
        g_Palette[4] = {255, 255, 255, 0};
        g_Palette[9] = {0, 0, 0, 0};
        DDSetTransmit(255, 0, 255);
        DDFill(&g_BackBuffer, 1);
        g_dFadeInLevelD3D = g_dFadeInLevelDD = 0;
        g_dFadeOutLevelD3D = g_dFadeOutLevelDD = 90;
    }
    // A blank 64 x 64 surface painted with colour(x, y).
    DDSURFACEDATA* Source(int slot, const std::function<uint32_t(int, int)>& colour,
                          int nMemType = DTMEMORYTYPE_VIDEO_RT) {
        DDSURFACEDATA* sd = &m_Surface[slot];
        EXPECT_TRUE(DDCreateSurface(sd, 64, 64, 0, 0, nMemType, nullptr, FALSE));
        Paint(sd, colour);
        return sd;
    }
    uint32_t At(int x, int y) { return PixelAt(&g_BackBuffer, x, y); }
};

TEST_P(EffectTest, MosaicAveragesEachBlock) {
    DDSURFACEDATA* src = Source(0, [](int x, int y) { return x % 2 ? 0x204060u : 0x406080u; });
    ASSERT_TRUE(DDMosaic(&g_BackBuffer, 10, 20, 16, 16, 4, src, 0, 0, 0));
    EXPECT_EQ(0x305070u, At(10, 20));
    EXPECT_EQ(0x305070u, At(25, 35));
    EXPECT_EQ(kGreen, At(9, 20));
    EXPECT_EQ(kGreen, At(26, 35));
    EXPECT_TRUE(DDMosaic(&g_BackBuffer, 0, 0, 16, 16, 0, src, 0, 0, 0));  // block 0: nothing
    EXPECT_EQ(kGreen, At(0, 0));
}

TEST_P(EffectTest, BlurMeansTheWindow) {
    DDSURFACEDATA* src = Source(0, [](int x, int) { return x < 8 ? 0x000000u : 0x808080u; });
    ASSERT_TRUE(DDBlur(&g_BackBuffer, 100, 100, 16, 16, 1, 1, src, 0, 0, 0));
    EXPECT_EQ(0x000000u, At(107, 105));
    EXPECT_EQ(0x404040u, At(108, 105));  // the pixel and its left neighbour
    EXPECT_EQ(0x808080u, At(109, 105));
    EXPECT_EQ(kGreen, At(116, 105));
}

TEST_P(EffectTest, RotationQuarterTurn) {
    // An 8 x 4 picture, left half red and right half blue, turned around its centre: red on
    // top, blue below. Direct3D draws a quad unless the source texture is in system memory.
    for (int memType : {DTMEMORYTYPE_VIDEO_RT, DTMEMORYTYPE_SYSTEM}) {
        SCOPED_ROW(memType);
        DDFill(&g_BackBuffer, 1);
        DDSURFACEDATA* src = Source(memType, [](int x, int) { return x < 4 ? kRed : kBlue; }, memType);
        ASSERT_TRUE(DDRotateBlt(&g_BackBuffer, 100, 100, 8, 4, 4, 2, 90, src, 0, 0, 0));
        EXPECT_EQ(kRed, At(100, 97));
        EXPECT_EQ(kRed, At(99, 96));
        EXPECT_EQ(kBlue, At(100, 102));
        EXPECT_EQ(kBlue, At(99, 101));
        EXPECT_EQ(kGreen, At(100, 105));
        EXPECT_EQ(kGreen, At(96, 100));
        // Angle 0 copies the picture with its pivot at (x, y).
        ASSERT_TRUE(DDRotateBlt(&g_BackBuffer, 300, 300, 8, 4, 4, 2, 0, src, 0, 0, 0));
        EXPECT_EQ(kRed, At(296, 298));
        EXPECT_EQ(kBlue, At(303, 301));
        EXPECT_EQ(kGreen, At(304, 301));
    }
}

TEST_P(EffectTest, FadeFactorsKeepTheirPrecisionWithADevice) {
    // A Direct3D device puts the x87 unit into single precision; the factors stay exact.
    EXPECT_EQ(127, DDFadeFactor(30));
    EXPECT_EQ(128, DDFadeOpacity(30));
    EXPECT_EQ(256, DDFadeFactor(90));
    EXPECT_EQ(0, DDFadeOpacity(90));
}

TEST_P(EffectTest, FadeOutToTheColourAndFadeIn) {
    Paint(&g_BackBuffer, [](int, int) { return 0xC8C8C8u; });
    EXPECT_FALSE(DDFadeOut(g_PaletteWork, 0, 255, 0x10, 0x20, 0x30, 45, g_Palette, false));
    EXPECT_EQ(0xC8C8C8u, At(5, 5));  // level 90: full brightness
    // DirectDraw shows the frame taken on the first step; Direct3D draws over the live frame.
    Paint(&g_BackBuffer, [](int, int) { return 0xC8C8C8u; });
    EXPECT_FALSE(DDFadeOut(g_PaletteWork, 0, 255, 0x10, 0x20, 0x30, 45, g_Palette, false));
    if (D3D()) {
        EXPECT_TRUE(Near(At(5, 5), 0x8D8D8D, 1)) << std::hex << At(5, 5);  // opacity 75 of black
    } else {
        // factor 181: (colour * 75 + 181 * 200) >> 8
        EXPECT_EQ((uint32_t)((0x10 * 75 + 181 * 200) >> 8) << 16 | (uint32_t)((0x20 * 75 + 181 * 200) >> 8) << 8 |
                      (uint32_t)((0x30 * 75 + 181 * 200) >> 8),
                  At(5, 5));
    }
    Paint(&g_BackBuffer, [](int, int) { return 0xC8C8C8u; });
    EXPECT_TRUE(DDFadeOut(g_PaletteWork, 0, 255, 0x10, 0x20, 0x30, 45, g_Palette, false));
    EXPECT_EQ(D3D() ? 0x000000u : 0x102030u, At(5, 5));  // Direct3D always fades to black
    EXPECT_EQ(90, D3D() ? g_dFadeOutLevelD3D : g_dFadeOutLevelDD);

    // A fade-in that finishes at once draws full brightness and is done.
    Paint(&g_BackBuffer, [](int, int) { return 0x646464u; });
    EXPECT_TRUE(DDFadeIn(g_PaletteWork, 0, 255, 0, 0, 0, 10, g_Palette, true));
    EXPECT_EQ(0x646464u, At(300, 200));
    EXPECT_EQ(0, D3D() ? g_dFadeInLevelD3D : g_dFadeInLevelDD);
    // The first step of a fade-in is dark.
    EXPECT_FALSE(DDFadeIn(g_PaletteWork, 0, 255, 0, 0, 0, 10, g_Palette, false));
    EXPECT_EQ(0u, At(300, 200));
    // A fade-out that finishes at once draws the colour alone.
    Paint(&g_BackBuffer, [](int, int) { return 0x646464u; });
    EXPECT_TRUE(DDFadeOut(g_PaletteWork, 0, 255, 0x10, 0x20, 0x30, 10, g_Palette, true));
    EXPECT_EQ(D3D() ? 0x000000u : 0x102030u, At(300, 200));
}

TEST_P(EffectTest, PerPixelFadeIsDirectDrawOnly) {
    Paint(&g_BackBuffer, [](int, int) { return 0x808080u; });
    if (!D3D()) Paint(&g_FadeSD, [](int, int) { return 0x402000u; });
    EXPECT_EQ(1, DDFade_UnPal(&g_BackBuffer, 128, 0, 0, 0, &g_FadeSD));
    EXPECT_EQ(D3D() ? 0x808080u : 0x201000u, At(7, 7));
}

TEST_P(EffectTest, ColourTintIsDirect3DOnly) {
    Paint(&g_BackBuffer, [](int, int) { return 0x000000u; });
    EXPECT_EQ(1, DDChangeColor(&g_BackBuffer, 0, 0, 10, 10, 127, 255, 0, 0));
    // The tint covers the whole destination, at opacity 128 / 255.
    if (D3D()) {
        EXPECT_TRUE(Near(At(5, 5), 0x800000, 1)) << std::hex << At(5, 5);
        EXPECT_TRUE(Near(At(600, 400), 0x800000, 1)) << std::hex << At(600, 400);
    } else {
        EXPECT_EQ(0u, At(5, 5));
    }
}

TEST_P(EffectTest, DistortionsDrawTheirRectangles) {
    DDSURFACEDATA* src = Source(0, Pattern);
    auto check = [&](const std::vector<DDFXBLT>& v) {
        for (auto& r : v) {
            if (r.w <= 0 || r.h <= 0) continue;
            int cx = r.w / 2, cy = r.h / 2;
            EXPECT_EQ(Pattern(r.sx + cx, r.sy + cy), At(r.x + cx, r.y + cy)) << r.x << "," << r.y;
        }
    };
    std::vector<DDFXBLT> v;
    DDWaveRects(v, 50, 50, 40, 40, 1, 6.0, 30, 5, 0, 0, FALSE);
    DDWaveBlt(&g_BackBuffer, 50, 50, 40, 40, 1, 6.0, 30, 5, src, 0, 0, 0, FALSE);
    check(v);
    EXPECT_EQ(kGreen, At(50 + 40 + 7, 52));

    DDFill(&g_BackBuffer, 1);
    v.clear();
    DDStripeRects(v, 150, 50, 40, 40, 8, 4, 0, 0, TRUE);
    DDStripeBlt(&g_BackBuffer, 150, 50, 40, 40, 8, 4, src, 0, 0, 0, TRUE);
    check(v);
    EXPECT_EQ(kGreen, At(154, 51));   // an even stripe moved down
    EXPECT_EQ(Pattern(12, 0), At(162, 46));  // an odd one moved up

    DDFill(&g_BackBuffer, 1);
    v.clear();
    DDQuadRects(v, 250, 50, 40, 40, 0, 0, 5);
    DDQuadBlt(&g_BackBuffer, 250, 50, 40, 40, src, 0, 0, 5, 0);
    check(v);
    EXPECT_EQ(kGreen, At(270, 70));  // the gap between the quarters

    DDFill(&g_BackBuffer, 1);
    v.clear();
    DDCircleRects(v, 350, 150, 100, 100, 20, 1, 32, 32, 64);
    DDCircleBlt(&g_BackBuffer, 350, 150, 100, 100, 20, 1, src, 32, 32, 0);
    check(v);
    EXPECT_EQ(Pattern(32, 32), At(350, 150));
    EXPECT_EQ(kGreen, At(350 - 19, 150 - 19));  // outside the disc

    // The flip: a 16-wide picture at phase 9 is 4 wide and shows the second face.
    DDSURFACEDATA* red = Source(1, [](int, int) { return kRed; });
    DDSURFACEDATA* blue = Source(2, [](int, int) { return kBlue; });
    DDFill(&g_BackBuffer, 1);
    EXPECT_NE(0, DDFlipBlt(&g_BackBuffer, 400, 300, 16, 8, red, 0, 0, blue, 0, 0, 16, 8, 0, 9, 0));
    EXPECT_EQ(kGreen, At(405, 303));
    EXPECT_EQ(kBlue, At(406, 303));
    EXPECT_EQ(kBlue, At(409, 303));
    EXPECT_EQ(kGreen, At(410, 303));
    EXPECT_EQ(1, DDFlipBlt(&g_BackBuffer, 400, 300, 16, 8, red, 0, 0, blue, 0, 0, 16, 8, 0, 9, 2));
}

TEST_P(EffectTest, FramesAndDigits) {
    DDFrameRect(&g_BackBuffer, 100, 100, 20, 10, 2, 2);
    EXPECT_EQ(kRed, At(100, 100));
    EXPECT_EQ(kRed, At(119, 109));
    EXPECT_EQ(kRed, At(101, 105));
    EXPECT_EQ(kGreen, At(102, 102));
    EXPECT_EQ(kGreen, At(120, 105));

    DDSURFACEDATA* src = Source(0, [](int, int) { return kBlue; });
    DDBltFramed(&g_BackBuffer, 200, 200, 8, 8, src, 3, 4);
    EXPECT_EQ(kBlue, At(200, 200));
    EXPECT_EQ(kBlue, At(207, 207));
    EXPECT_EQ(kWhite, At(197, 197));
    EXPECT_EQ(kWhite, At(210, 204));
    EXPECT_EQ(kGreen, At(211, 211));

    // A sheet of ten 4 x 4 digit cells, digit d in (d * 20, 0, 0x40).
    DDSURFACEDATA* sheet = Source(1, [](int x, int) { return (uint32_t)(x / 4 * 20) << 16 | 0x40; });
    DDDrawNumber(&g_BackBuffer, 300, 300, 4, 4, sheet, 0, 0, 0, 305, 5, 0);
    EXPECT_EQ(kGreen, At(307, 301));
    EXPECT_EQ(3u * 20 << 16 | 0x40, At(309, 301));
    EXPECT_EQ(0x40u, At(313, 301));
    EXPECT_EQ(5u * 20 << 16 | 0x40, At(319, 303));
    EXPECT_EQ(kGreen, At(320, 301));
}

TEST_P(EffectTest, ColourBlendAndHalfTransparency) {
    // Direct3D: a quad from a video-memory texture, the pixel path from a system-memory one.
    for (int memType : {DTMEMORYTYPE_VIDEO_RT, DTMEMORYTYPE_SYSTEM}) {
        SCOPED_ROW(memType);
        bool quad = D3D() && memType == DTMEMORYTYPE_VIDEO_RT;
        DDSURFACEDATA* src = Source(memType, [](int, int) { return 0xC86432u; }, memType);
        Paint(&g_BackBuffer, [](int, int) { return 0x000000u; });
        // Mode 1 toward black: the quad weighs the picture 128 / 255, the pixels halve it.
        ASSERT_TRUE(DDBlendBlt(&g_BackBuffer, 10, 10, 8, 8, src, 0, 0, 0, g_Palette, g_BlendTable, 9, 1));
        EXPECT_TRUE(Near(At(12, 12), 0x643219, quad ? 1 : 0)) << std::hex << At(12, 12);
        EXPECT_EQ(0u, At(18, 12));
        EXPECT_TRUE(DDBlendBlt(&g_BackBuffer, 30, 10, 8, 8, src, 0, 0, 0, g_Palette, g_BlendTable, 9, 0));
        EXPECT_EQ(0u, At(32, 12));  // mode 0 draws nothing
        ASSERT_TRUE(DDHalfAlphaBlt(&g_BackBuffer, 50, 10, 8, 8, src, 0, 0, 0, g_BlendTable));
        EXPECT_TRUE(Near(At(52, 12), 0x643219, quad ? 1 : 0)) << std::hex << At(52, 12);
        // Fully transparent as a quad; the pixel paths mix half and half whatever the alpha.
        ASSERT_TRUE(DDAlphaBlt(&g_BackBuffer, 70, 10, 8, 8, src, 0, 0, 0, g_BlendTable, 255));
        EXPECT_EQ(quad ? 0u : 0x643219u, At(72, 12));
    }
}

TEST_P(EffectTest, LensMagnifiesTheCentre) {
    DDSURFACEDATA* src = Source(0, Pattern);
    ASSERT_TRUE(DDRadialBlt(&g_BackBuffer, 300, 200, 5, 0, src, 32, 32, 0, 0));
    EXPECT_EQ(Pattern(32, 32), At(300, 200));
    EXPECT_EQ(Pattern(32, 32), At(302, 201));
    EXPECT_EQ(Pattern(37, 32), At(305, 200));  // the rim is copied one to one
    EXPECT_EQ(Pattern(29, 36), At(297, 204));
    EXPECT_EQ(kGreen, At(305, 205));
    EXPECT_FALSE(DDRadialBlt(&g_BackBuffer, 300, 200, 0, 5, src, 32, 32, 0, 0));
}

TEST_P(EffectTest, BlendTableIsReadOnlyForDirectDraw) {
    std::vector<uint8_t> table(65536, 7);
    EXPECT_EQ(D3D() != 0, DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"));
    Bytes b;
    for (int i = 0; i < 65536; i++) b.u8((uint8_t)(i % 251));
    PutFile("hbt01.dat", b);
    EXPECT_TRUE(DDLoadBlendTable(table.data(), "hbt01.dat"));
    EXPECT_EQ(D3D() ? 7 : 1000 % 251, table[1000]);
}

TEST_P(EffectTest, BackBufferFormatTestIsForFullScreenOnly) {
    EXPECT_FALSE(IsFullScreenBackBuffer(&g_BackBuffer));  // window mode
    EXPECT_FALSE(IsFullScreenBackBuffer(&g_FadeSD));
    g_nScreenMode = 0;
    EXPECT_TRUE(IsFullScreenBackBuffer(&g_BackBuffer));
    EXPECT_FALSE(IsFullScreenBackBuffer(&m_Surface[0]));
    g_nScreenMode = 1;
}

INSTANTIATE_TEST_SUITE_P(BackEnds, EffectTest, ::testing::Values(0, 1), BackEndName);

