// The colour tables of the starter project and the blend tables of the 24 colour options.
#include "tests/tools/starter_files.h"

#include <cstdio>

namespace {
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb Of(const PALQUAD& q) { return {q.rgbRed, q.rgbGreen, q.rgbBlue}; }
int Luma(const Rgb& c) { return 299 * c.r + 587 * c.g + 114 * c.b; }
int To565(const Rgb& c) { return ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3); }

// The palette the game sets up for colour option p: entries 16-207 rotated toward lower
// indices by 16p places, or for p of 12 and more the 16 entries from 16(p - 11) repeated.
void OptionPalette(const PALQUAD* base, int p, Rgb out[256]) {
    for (int i = 0; i < 256; i++) out[i] = Of(base[i]);
    if (p < 12)
        for (int i = 0; i < 192; i++) out[16 + i] = Of(base[16 + (i + 16 * p) % 192]);
    else
        for (int i = 0; i < 192; i++) out[16 + i] = Of(base[16 * (p - 11) + i % 16]);
}

bool Candidate(int i) { return i != 0 && (i < 208 || i > 239); }
long Dist(const Rgb& a, const Rgb& b) {
    long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}
}  // namespace

TEST(StarterPalette, LayoutOfTheColourTable) {
    PALQUAD pal[256];
    ASSERT_TRUE(LoadPaletteFromBMP(pal, StarterFile("bmp/plt/Palette.bmp").c_str()));
    cStarterBmp b;
    ASSERT_TRUE(b.Load("bmp/plt/Palette.bmp"));
    // the game keys with the top-left dot and reads the 16 x 16 block at rows 8-23
    ASSERT_GE(b.W(), 16);
    ASSERT_GE(b.H(), 24);
    EXPECT_EQ(b.At(0, 0), 0);
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 16; c++) EXPECT_EQ(b.At(c, 8 + r), r * 16 + c) << c << "," << r;
    // entry 15 is black: the editor's masks take its colour
    EXPECT_EQ(Of(pal[15]), (Rgb{0, 0, 0}));
    EXPECT_EQ(Of(pal[255]), (Rgb{255, 255, 255}));
    // the transparent colour is no other entry's, not even at 16 bits
    for (int i = 1; i < 256; i++) {
        EXPECT_NE(Of(pal[i]), Of(pal[0])) << i;
        EXPECT_NE(To565(Of(pal[i])), To565(Of(pal[0]))) << i;
    }
    // twelve ramps of sixteen shades, dark to light, so rotating them changes only the hue
    for (int r = 0; r < 12; r++)
        for (int s = 1; s < 16; s++) EXPECT_GT(Luma(Of(pal[16 + 16 * r + s])), Luma(Of(pal[16 + 16 * r + s - 1]))) << r << "/" << s;
    // the first shade of every ramp is near black: the empty stage shows entry 16 in any option
    for (int r = 0; r < 12; r++) EXPECT_LT(Luma(Of(pal[16 + 16 * r])), 60000) << r;
    // eight groups of four animated colours, each with more than one colour
    for (int g = 0; g < 8; g++) {
        bool differ = false;
        for (int k = 1; k < 4; k++) differ |= !(Of(pal[208 + 4 * g + k]) == Of(pal[208 + 4 * g]));
        EXPECT_TRUE(differ) << g;
    }
    // the text of the game's fonts (241) is readable on the window colour
    EXPECT_GT(Luma(Of(pal[241])), 200000);
    EXPECT_GT(Luma(Of(pal[240])), 150000);
}

TEST(StarterPalette, SecondPaletteOfTheConversionTool) {
    PALQUAD p1[256], p2[256];
    ASSERT_TRUE(LoadPaletteFromBMP(p1, StarterFile("bmp/plt/Palette.bmp").c_str()));
    ASSERT_TRUE(LoadPaletteFromBMP(p2, StarterFile("bmp/plt/Palette2.bmp").c_str()));
    // the ordinary colours are the project's; any other entry holds the colour that the tool
    // turns a match of it into (0 -> 52, 255 -> 31, the rest -> 16)
    for (int i = 16; i < 208; i++) EXPECT_EQ(Of(p2[i]), Of(p1[i])) << i;
    EXPECT_EQ(Of(p2[0]), Of(p1[52]));
    EXPECT_EQ(Of(p2[255]), Of(p1[31]));
    for (int i = 1; i < 16; i++) EXPECT_EQ(Of(p2[i]), Of(p1[16])) << i;
    for (int i = 208; i < 255; i++) EXPECT_EQ(Of(p2[i]), Of(p1[16])) << i;
}

TEST(StarterPalette, BlendTables) {
    PALQUAD pal[256];
    ASSERT_TRUE(LoadPaletteFromBMP(pal, StarterFile("bmp/plt/Palette.bmp").c_str()));
    for (int p = 0; p < 24; p++) {
        char name[32];
        snprintf(name, sizeof name, "bmp/hbt/hbt%02d.dat", p);
        SCOPED_ROW(name);
        std::vector<uint8_t> t = FileBytes(StarterFile(name).c_str());
        ASSERT_EQ(t.size(), 65536u);
        Rgb opt[256];
        OptionPalette(pal, p, opt);
        // a mix is never transparent nor an animated colour, and a and b mix as b and a
        for (int a = 0; a < 256; a++)
            for (int b = 0; b < 256; b++) {
                uint8_t m = t[a * 256 + b];
                ASSERT_TRUE(Candidate(m)) << a << "," << b;
                ASSERT_EQ(m, t[b * 256 + a]) << a << "," << b;
            }
        // a colour mixed with itself stays that colour
        for (int a = 0; a < 256; a++)
            if (Candidate(a)) {
                EXPECT_EQ(opt[t[a * 256 + a]], opt[a]) << a;
            }
        // and every mix is the nearest colour to the half-and-half of the two
        for (int k = 0; k < 600; k++) {
            int a = (k * 97 + p * 13) % 256, b = (k * 61 + 7) % 256;
            Rgb mix{(opt[a].r + opt[b].r) / 2, (opt[a].g + opt[b].g) / 2, (opt[a].b + opt[b].b) / 2};
            long best = -1;
            for (int c = 0; c < 256; c++)
                if (Candidate(c) && (best < 0 || Dist(opt[c], mix) < best)) best = Dist(opt[c], mix);
            EXPECT_EQ(Dist(opt[t[a * 256 + b]], mix), best) << a << "," << b;
        }
    }
}
