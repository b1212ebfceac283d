// The text grid: measuring, centring, glyph positions, cache geometry and cache texts.
#include "game/graphics/font_layout.h"
#include "tests/support/test_support.h"

#include <map>
#include <tuple>

// Checks the layout arithmetic for text drawn on a fixed cell grid, where a lead byte followed by
// a trail byte takes one cell. It covers measuring and boxing text, centring a box, placing glyphs
// within cells, sizing the glyph cache grids and building their texts, and converting palette
// colours. The cGlyphGrid cases fill a grid and then look glyphs up, and the cache text cases run
// the grid walk ForEachGridChar over the text to see where each code lands.
TEST(FontLayoutTest, MeasuresLinesOnTheGrid) {
    struct Case { const char* text; int w, h; };
    const Case cases[] = {
        {"", 0, 10},
        {"abc", 30, 10},
        {"漢字abc", 50, 10},              // a pair is one cell
        {"あいう\nab", 30, 20},
        {"ab\n", 20, 20},                 // the empty last line counts
        {"\n\n", 0, 30},
        {"\x82", 10, 10},                 // a lone lead byte is one cell
        {"\x82\n\x82 ", 20, 20},          // a lead byte before a non-trail byte stands alone
        {"１２３４５\nab", 50, 20},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.text);
        int w = -1, h = -1;
        // Width is the longest line's cell count times the cell width, and height is the line
        // count times the cell height. Text with no characters still measures one line.
        MeasureGridText(c.text, 10, 10, &w, &h);
        EXPECT_EQ(c.w, w);
        EXPECT_EQ(c.h, h);
    }
}

TEST(FontLayoutTest, TextBoxSizeFromTheText) {
    // Width 0, margin 8, two lines on a 10 x 10 grid, the longer of 5 characters.
    int tw, th;
    // The text measures 50 x 20.
    MeasureGridText("ABCDE\nabc", 10, 10, &tw, &th);
    int w = 0, h = 0;
    // A zero width becomes the text width plus the margin, 50 + 8 = 58, while a zero height
    // becomes the text height with no margin.
    TextBoxSize(tw, th, 8, &w, &h);
    EXPECT_EQ(58, w);
    EXPECT_EQ(20, h);
    w = 100, h = 0;
    TextBoxSize(tw, th, 8, &w, &h);
    EXPECT_EQ(100, w);  // a given size stays
    EXPECT_EQ(20, h);
    w = 0, h = 7;
    TextBoxSize(tw, th, 0, &w, &h);
    EXPECT_EQ(50, w);
    EXPECT_EQ(7, h);
}

TEST(FontLayoutTest, CentresOnTheBoxPicture) {
    struct Case { int pos, picture, size, expect; };
    const Case cases[] = {
        {kCentre, 640, 200, 220},
        {kCentre, 641, 201, 220},  // each half by a shift
        {kCentre, 100, 300, -100},
        {kCentre, 480, 0, 240},
        {9999, 640, 200, 9999},
        {0, 640, 200, 0},
        {-5, 640, 200, -5},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.pos);
        // Only kCentre is replaced, by (picture >> 1) - (size >> 1): 641 and 201 give 320 - 100 =
        // 220, and a box wider than the picture goes negative. Any other value passes through,
        // even a negative one.
        EXPECT_EQ(c.expect, CentreBoxPos(c.pos, c.picture, c.size));
    }
}

TEST(FontLayoutTest, DirectGlyphsSitInTheirCell) {
    struct Case { bool pair; int cw, ch, x, y; };
    const Case cases[] = {
        {false, 16, 16, 102, 100},
        {false, 10, 10, 101, 99},
        {false, 32, 32, 104, 101},
        {true, 16, 16, 100, 100},
        {true, 10, 10, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.cw * 10 + c.pair);
        int x, y;
        // Pairs sit at the cell origin. Single bytes move right by the cell width / 8 (2, 1 and 4
        // here), and down by 0, -1 or +1 for cell heights 16, 10 and 32.
        DirectGlyphPos(c.pair, 100, 100, c.cw, c.ch, &x, &y);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
}

TEST(FontLayoutTest, FullWidthCacheGrid) {
    struct Case { BOOL d3d; int cw, ch, cols, rows; };
    const Case cases[] = {
        {TRUE, 10, 10, 32, 32}, {TRUE, 16, 16, 32, 32}, {TRUE, 32, 32, 32, 32}, {TRUE, 100, 50, 10, 20},
        {TRUE, 2000, 10, 0, 32},
        {FALSE, 10, 10, 32, 30}, {FALSE, 16, 16, 32, 30}, {FALSE, 32, 32, 20, 15}, {FALSE, 100, 100, 6, 4},
        {FALSE, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.cw * 10 + c.d3d);
        int cols = -1, rows = -1;
        // DirectDraw on 640 x 480 takes 640 / cw columns capped at 32 and 480 / ch rows capped at
        // 30, so 32-pixel cells give 20 x 15. The Direct3D cases stay within 32 x 32 and shrink
        // for big cells: 100 x 50 gives 10 x 20, and width 2000 gives 0 columns. A zero cell width
        // in DirectDraw gives no grid at all.
        FullCacheGrid(c.d3d, c.cw, c.ch, 640, 480, &cols, &rows);
        EXPECT_EQ(c.cols, cols);
        EXPECT_EQ(c.rows, rows);
    }
}

TEST(FontLayoutTest, TextColours) {
    PALENTRY e = {0x12, 0x34, 0x56, 0};
    // Direct3D takes the colour as 0xAARRGGBB with alpha set to 0xFF.
    EXPECT_EQ(0xFF123456u, FontColorD3D(e));
    const PIXELFMT f565 = {11, 5, 0, 16, 31, 63, 31, 0};
    const PIXELFMT f888 = {16, 8, 0, 24, 255, 255, 255, 255};
    // At 32 bits the GDI colour is in the opposite byte order, 0x00BBGGRR.
    EXPECT_EQ(0x563412u, FontColorGDI(e, 32, f888));
    // A 16-bit display's palette holds raw field values.
    EXPECT_EQ(0xFFFFFFu, FontColorGDI(PALENTRY{31, 63, 31, 0}, 16, f565));
    EXPECT_EQ(0x000000u, FontColorGDI(PALENTRY{0, 0, 0, 0}, 16, f565));
    // Each raw field is scaled to 8 bits with x 255 / max: 16 x 255 / 31 = 131 red and 32 x 255 /
    // 63 = 129 green.
    EXPECT_EQ((uint32_t)(16 * 255 / 31) | (uint32_t)(32 * 255 / 63) << 8, FontColorGDI(PALENTRY{16, 32, 0, 0}, 16, f565));
}

TEST(FontLayoutTest, GlyphGridFillsInOrder) {
    // Three columns by two rows of 16 x 10 cells hold six glyphs, filled row by row, so cell n
    // sits at (n % 3 x 16, n / 3 x 10).
    cGlyphGrid g(1, 16, 10, 3, 2);
    EXPECT_EQ(6, g.m_nCapacity);
    const char* chars[] = {"あ", "い", "う", "え", "お", "か"};
    for (const char* c : chars) EXPECT_TRUE(g.Add(c));
    EXPECT_FALSE(g.Add("き"));  // full
    EXPECT_EQ(6, g.Count());
    struct Case { const char* c; int cell, x, y; };
    const Case cases[] = {{"あ", 0, 0, 0}, {"う", 2, 32, 0}, {"え", 3, 0, 10}, {"か", 5, 32, 10}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.cell);
        const GLYPHENTRY* e = g.Find(c.c);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(c.cell, e->nCell);
        EXPECT_EQ(c.x, e->x);
        EXPECT_EQ(c.y, e->y);
    }
    EXPECT_EQ(nullptr, g.Find("き"));
    EXPECT_EQ(nullptr, g.Find("\x82\xA1"));  // both bytes must match ("あ" is 82 A0)
    // A grid with no cells refuses every glyph.
    cGlyphGrid none(1, 16, 16, 0, 0);
    EXPECT_FALSE(none.Add("あ"));
}

TEST(FontLayoutTest, HalfWidthCells) {
    cGlyphGrid g(0, 10, 12, 16, 16);
    struct Case { uint8_t code; int x, y; };
    const Case cases[] = {{0xB1, 10, 132}, {'A', 10, 48}, {0, 0, 0}, {0xFF, 150, 180}, {' ', 0, 24}};
    for (const Case& c : cases) {
        SCOPED_ROW((int)c.code);
        int x, y;
        // A code's cell is column code % 16 and row code / 16: 0xB1 lands at (1 x 10, 11 x 12) =
        // (10, 132).
        g.HalfCellPos(c.code, &x, &y);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
}

TEST(FontLayoutTest, HalfCacheTextPutsTextCodesInTheirCells) {
    std::string t = HalfCacheText();
    EXPECT_EQ(15u * 17u, t.size());
    EXPECT_EQ('\n', t[0]);
    EXPECT_EQ('\x10', t[1]);
    EXPECT_EQ('\xFF', t.back());
    // Where the grid walk draws each single-byte code of the text.
    std::map<uint8_t, std::pair<int, int>> at;
    int pairs = 0;
    ForEachGridChar(t.c_str(), 10, 12, [&](int kind, const char* p, int x, int y) {
        if (kind == kGridPair) pairs++;
        else at[(uint8_t)*p] = {x, y};
    });
    EXPECT_GT(pairs, 0);  // the lead-byte rows draw pairs
    for (int c = 0x10; c < 0x100; c++) {
        // Only printable ASCII and the single-byte range 0xA1 to 0xDF are checked, since in the
        // other rows lead bytes pair with the byte after them.
        bool textCode = (c >= 0x20 && c < 0x80) || (c >= 0xA1 && c <= 0xDF);
        if (!textCode) continue;
        SCOPED_ROW(c);
        ASSERT_TRUE(at.count((uint8_t)c));
        EXPECT_EQ(c % 16 * 10, at[(uint8_t)c].first);
        EXPECT_EQ(c / 16 * 12, at[(uint8_t)c].second);
    }
}

TEST(FontLayoutTest, FullCacheTextBreaksAfterEachRow) {
    cGlyphGrid g(1, 16, 16, 2, 3);
    for (const char* c : {"あ", "い", "う", "え", "お"}) g.Add(c);
    // A newline follows each full row of two glyphs but not the last, partial row, and an empty
    // grid gives an empty string.
    EXPECT_EQ("あい\nうえ\nお", FullCacheText(g));
    cGlyphGrid empty(1, 16, 16, 2, 3);
    EXPECT_EQ("", FullCacheText(empty));
}

TEST(FontLayoutTest, PreCachedList) {
    std::string list = g_szFastFontList;
    // The list holds 256 two-byte characters.
    ASSERT_EQ(512u, list.size());
    EXPECT_EQ(256, CountChars(list.c_str()));
    for (size_t i = 0; i < list.size(); i += 2) EXPECT_TRUE(IsDBCSPair(list.c_str() + i)) << i;
    EXPECT_EQ("０", list.substr(0, 2));
    EXPECT_EQ("：", list.substr(510, 2));
    EXPECT_EQ("ト", list.substr(2 * 185, 2));
    EXPECT_EQ("ト", list.substr(2 * 226, 2));  // listed twice
}

TEST(FontLayoutTest, GridWalk) {
    struct Step { int kind; std::string bytes; int x, y; };
    std::vector<Step> steps;
    // The full-width space is walked as a pair, while the half-width space reports kGridSpace. The
    // lead byte before the last newline is drawn as a single byte, and the final newline adds no
    // step.
    ForEachGridChar("a　b\n漢 \x82\n", 16, 20, [&](int kind, const char* p, int x, int y) {
        steps.push_back({kind, std::string(p, kind == kGridPair ? 2 : 1), x, y});
    });
    const Step expect[] = {
        {kGridByte, "a", 0, 0}, {kGridPair, "　", 16, 0}, {kGridByte, "b", 32, 0},
        {kGridPair, "漢", 0, 20}, {kGridSpace, " ", 16, 20}, {kGridByte, "\x82", 32, 20},
    };
    ASSERT_EQ(std::size(expect), steps.size());
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(expect[i].kind, steps[i].kind);
        EXPECT_EQ(expect[i].bytes, steps[i].bytes);
        EXPECT_EQ(expect[i].x, steps[i].x);
        EXPECT_EQ(expect[i].y, steps[i].y);
    }
    EXPECT_TRUE(IsWideSpace("　"));
    EXPECT_FALSE(IsWideSpace("  "));
}

TEST(FontLayoutTest, GameFontTable) {
    struct Case { int height, cell, cache; };
    const Case cases[] = {{9, 10, 2}, {16, 16, 2}, {30, 32, 0}};
    for (int i = 0; i < 3; i++) {
        SCOPED_ROW(i);
        // The three fonts differ only in height, cell pitch and line height, and cache mode.
        const FONTDEF& d = g_FontDef[i];
        EXPECT_STREQ("ＭＳ ゴシック", d.szFace);
        EXPECT_EQ(0, d.nWidth);
        EXPECT_EQ(cases[i].height, d.nHeight);
        EXPECT_EQ(cases[i].cell, d.nPitch);
        EXPECT_EQ(cases[i].cell, d.nLineHeight);
        EXPECT_EQ(241, d.nColor);
        EXPECT_EQ(45, d.nFrameSurface);
        EXPECT_EQ(1, d.nFontFlag);
        EXPECT_EQ(240, d.nColor2);
        EXPECT_EQ(50, d.nSymbolSurface);
        EXPECT_EQ(cases[i].cache, d.nCacheMode);
    }
}
