// Fade levels, factors and opacities; palette blending and rotation; the per-pixel fade.
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_state.h"
#include "tests/game/graphics/fx_buffer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// Checks the fade helpers and the palette routines. A level between 0 and 90 degrees is stepped by
// DDAdvanceFadeIn or DDAdvanceFadeOut and turned into a blend factor out of 256 and an opacity out
// of 255. DDBlendPalette and DDRotatePalette work on 256-entry PALENTRY tables, and DDFadePixels
// blends whole pixel buffers toward a colour. DDRotatePalette depends on the global g_nBpp, so
// those tests set it and put 0 back at the end.
TEST(Fade, FadeInFactorsAndOpacitiesWithStepTen) {
    std::vector<int> n, a;
    double level = 0;
    int calls = 0;
    bool done = false;
    while (!done && calls < 20) {
        // Values are read before each advance, so the first entry belongs to level 0.
        n.push_back(DDFadeFactor(level));
        a.push_back(DDFadeOpacity(level));
        done = DDAdvanceFadeIn(&level, 10);
        calls++;
    }
    // Each factor is 256 x sin(level in degrees), truncated: 10 degrees gives 44.45, so 44, and at
    // 30 degrees the double sine lies just under one half, so 127 rather than 128.
    EXPECT_EQ(n, (std::vector<int>{0, 44, 87, 127, 164, 196, 221, 240, 252, 256}));
    // Opacity is 255 minus the truncated 255 x sin(level): at 40 degrees that is 255 - 163 = 92.
    EXPECT_EQ(a, (std::vector<int>{255, 211, 168, 128, 92, 60, 35, 16, 4, 0}));
    EXPECT_EQ(calls, 10);
    // The tenth advance, made at 90, reports completion and leaves the level at 0 again.
    EXPECT_EQ(level, 0);
}

TEST(Fade, FadeOutRunsTheSameValuesBackwards) {
    std::vector<int> n, a;
    double level = 90;
    int calls = 0;
    bool done = false;
    while (!done && calls < 20) {
        n.push_back(DDFadeFactor(level));
        a.push_back(DDFadeOpacity(level));
        done = DDAdvanceFadeOut(&level, 10);
        calls++;
    }
    EXPECT_EQ(n, (std::vector<int>{256, 252, 240, 221, 196, 164, 127, 87, 44, 0}));
    EXPECT_EQ(a, (std::vector<int>{0, 4, 16, 35, 60, 92, 128, 168, 211, 255}));
    EXPECT_EQ(calls, 10);
    // Fade-out likewise ends back at its starting level of 90.
    EXPECT_EQ(level, 90);
}

TEST(Fade, StepThatDoesNotDivideNinetyEndsOnAClampedLevel) {
    struct Case {
        bool in;
        double step;
        std::vector<double> levels;
    } cases[] = {
        {true, 25, {0, 25, 50, 75, 90}},
        {false, 25, {90, 65, 40, 15, 0}},
        {true, 90, {0, 90}},
        {true, 200, {0, 90}},
    };
    for (auto& c : cases) {
        // A step that overshoots is clamped, so 75 + 25 stops at 90, and one more advance at 90
        // reports completion. Steps of 90 or 200 go straight from 0 to 90.
        SCOPED_ROW(c.step);
        double level = c.in ? 0 : 90;
        std::vector<double> seen;
        bool done = false;
        while (!done && seen.size() < 20) {
            seen.push_back(level);
            done = c.in ? DDAdvanceFadeIn(&level, c.step) : DDAdvanceFadeOut(&level, c.step);
        }
        EXPECT_EQ(seen, c.levels);
    }
}

static void FillPal(PALENTRY* p) {
    // Red and green differ for each entry, and blue wraps in uint8_t: entry 100 holds 700 mod 256
    // = 188. Flags start at 0.
    for (int i = 0; i < 256; i++) p[i] = PALENTRY{(uint8_t)i, (uint8_t)(255 - i), (uint8_t)(i * 7), 0};
}

TEST(Fade, BlendPaletteFactors) {
    PALENTRY src[256], dst[256];
    FillPal(src);
    struct Case {
        int factor;
        PALENTRY want100;  // entry 100 of a source (100, 155, 188), colour (10, 20, 30)
    } cases[] = {
        {256, {100, 155, 188, 1}},
        {0, {10, 20, 30, 1}},
        {128, {(10 * 128 + 128 * 100) >> 8, (20 * 128 + 128 * 155) >> 8, (30 * 128 + 128 * 188) >> 8, 1}},
        {44, {(10 * 212 + 44 * 100) >> 8, (20 * 212 + 44 * 155) >> 8, (30 * 212 + 44 * 188) >> 8, 1}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.factor);
        // The 0xEE fill shows which entries the blend leaves alone.
        memset(dst, 0xEE, sizeof dst);
        // Entries 90 to 110 get (colour x (256 - factor) + source x factor) >> 8 and flag 1. With
        // factor 128, red is (1280 + 12800) >> 8 = 55.
        DDBlendPalette(dst, 90, 110, c.factor, 10, 20, 30, src);
        EXPECT_EQ(dst[100].peRed, c.want100.peRed);
        EXPECT_EQ(dst[100].peGreen, c.want100.peGreen);
        EXPECT_EQ(dst[100].peBlue, c.want100.peBlue);
        EXPECT_EQ(dst[100].peFlags, 1);
        EXPECT_EQ(dst[89].peRed, 0xEE);   // entries outside the range stay
        EXPECT_EQ(dst[111].peFlags, 0xEE);
    }
}

TEST(Fade, BlendPaletteWithFactor256KeepsColoursAndSetsFlags) {
    PALENTRY src[256], dst[256];
    FillPal(src);
    // Factor 256 gives the colour a weight of 0, so across the whole table the source survives
    // exactly.
    DDBlendPalette(dst, 0, 255, 256, 255, 255, 255, src);
    for (int i = 0; i < 256; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(dst[i].peRed, src[i].peRed);
        EXPECT_EQ(dst[i].peGreen, src[i].peGreen);
        EXPECT_EQ(dst[i].peBlue, src[i].peBlue);
        EXPECT_EQ(dst[i].peFlags, 1);
    }
}

TEST(Fade, RotatePalette) {
    PALENTRY src[256];
    FillPal(src);
    // DDRotatePalette reads this global depth.
    g_nBpp = 8;
    struct Case {
        int first, last, count, dir;
        std::vector<std::pair<int, int>> moves;  // {destination entry, source entry}
    } cases[] = {
        {208, 239, 1, 0, {{208, 239}, {209, 208}, {239, 238}, {207, 207}, {240, 240}}},
        {208, 211, 1, 1, {{208, 209}, {210, 211}, {211, 208}, {212, 212}}},
        {16, 207, 32, 1, {{16, 48}, {175, 207}, {176, 16}, {207, 47}}},
        {16, 207, 32, 0, {{16, 176}, {47, 207}, {48, 16}, {207, 175}}},
        {10, 20, 3, 2, {{10, 10}, {20, 20}}},   // other directions leave the copy unrotated
        {10, 20, 0, 0, {{10, 10}, {20, 20}}},
        {10, 20, 11, 1, {{10, 10}, {20, 20}}},  // a whole turn
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.first * 1000 + c.count * 10 + c.dir);
        PALENTRY dst[256];
        memset(dst, 0, sizeof dst);
        // Direction 0 rotates toward higher entries, so dst[first] takes src[last]; direction 1
        // rotates toward lower ones. Entries just outside the range are copied unchanged. The
        // range 16 to 207 holds 192 entries, so with count 32 dst[176] takes src[16].
        DDRotatePalette(dst, c.first, c.last, c.count, c.dir, src);
        for (auto& m : c.moves) EXPECT_EQ(dst[m.first].peRed, src[m.second].peRed) << m.first;
        // In place, as the colour animation calls it.
        PALENTRY same[256];
        memcpy(same, src, sizeof same);
        // Rotating a table onto itself must give the same result as rotating into a separate one.
        DDRotatePalette(same, c.first, c.last, c.count, c.dir, same);
        EXPECT_EQ(memcmp(same, dst, sizeof same), 0);
    }
    g_nBpp = 0;
}

TEST(Fade, RotatePaletteDoesNothingOnOtherDepths) {
    PALENTRY src[256], dst[256];
    FillPal(src);
    for (int bpp : {16, 32, 24, 0}) {
        SCOPED_ROW(bpp);
        g_nBpp = bpp;
        memset(dst, 0x5A, sizeof dst);
        DDRotatePalette(dst, 0, 255, 1, 0, src);
        // Of these depths only 16 and 32 rotate, and dst[1] takes src[0]; at 24 and 0 the
        // destination keeps its 0x5A bytes.
        EXPECT_EQ(dst[1].peRed, bpp == 16 || bpp == 32 ? src[0].peRed : 0x5A);
    }
    g_nBpp = 0;
}

TEST(Fade, FadePixels16WidensAndNarrowsEachField) {
    struct Case {
        uint16_t src;
        int factor;
        uint8_t r, g, b;
        uint16_t want;
    } cases[] = {
        {(1 << 11) | (1 << 5) | 1, 256, 0, 0, 0, 0},            // 1 -> 8 -> 8 -> 0 in every field
        {(31 << 11) | (63 << 5) | 31, 256, 0, 0, 0, 0xFFFF},    // full fields survive
        {(31 << 11) | (63 << 5) | 31, 0, 0, 0, 0, 0},           // factor 0: the colour
        {0, 0, 255, 255, 255, 0xFFFF},
        {(20 << 11) | (40 << 5) | 10, 128, 0, 0, 0,
         (uint16_t)(((20 * 255 / 31 * 128 >> 8) * 31 / 255) << 11 | ((40 * 255 / 63 * 128 >> 8) * 63 / 255) << 5 |
                    ((10 * 255 / 31 * 128 >> 8) * 31 / 255))},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.src);
        // The 0x1234 fill also covers the three pitch columns past width 3.
        cFxBuf src(3, 2, 16, c.src, &kFmtDD565), dst(3, 2, 16, 0x1234, &kFmtDD565);
        // Each 5- or 6-bit field is widened with x 255 / max, scaled by the factor and narrowed
        // with x max / 255. A field of 1 becomes 8, and 8 x 31 / 255 is 0.
        DDFadePixels(dst.b, src.b, c.factor, c.r, c.g, c.b, kFmtDD565);
        EXPECT_EQ(dst.At(0, 0), c.want);
        EXPECT_EQ(dst.At(2, 1), c.want);
        EXPECT_EQ(dst.At(3, 1), 0x1234u);  // beyond the picture, inside the pitch
    }
}

TEST(Fade, FadePixels32KeepsTheFourthByte) {
    cFxBuf src(2, 2, 32, 0x11804020), dst(2, 2, 32, 0xAB000000);
    // Factor 128 halves each colour byte of 0x11804020 to 0x402010, and the destination keeps its
    // 0xAB fourth byte instead of taking the source's 0x11.
    DDFadePixels(dst.b, src.b, 128, 0, 0, 0, kFmt8888);
    EXPECT_EQ(dst.At(1, 1), 0xAB402010u);
    // Factor 0 writes the given colour alone.
    DDFadePixels(dst.b, src.b, 0, 1, 2, 3, kFmt8888);
    EXPECT_EQ(dst.At(0, 0), 0xAB010203u);
    DDFadePixels(dst.b, src.b, 256, 9, 9, 9, kFmt8888);
    EXPECT_EQ(dst.At(0, 1), 0xAB804020u);
}
