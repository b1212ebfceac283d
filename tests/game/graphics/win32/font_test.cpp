// Fonts of both back ends in a real window: Shift-JIS text read back from the surfaces, glyph
// caches (half-width rows, full-width glyphs added on first use, a full cache), icons, the
// full-width space, boxes, digit sheets, restore after losses, release.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "common/log.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/font.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>
#include <cstdio>

namespace {
// kKey is the transparent colour that SetUp gives palette entry 0 and DDSetTransmit, and kBack is
// entry 1, which fills the back buffer; all eight colours are ones that Ink rejects, so none of
// them counts as text.
constexpr uint32_t kKey = 0xFF00FF, kBack = 0x000060, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
                   kBoxColour = 0x408020;
// Palette indices passed to Font::Create as text and border colour; SetUp makes kText white and
// kBorder red, which is why box edges read back as kRed.
constexpr int kText = 241, kBorder = 240;

// The pixels of a rectangle of a surface as 0xRRGGBB, read under one lock.
struct cArea {
    // x0, y0 is the rectangle's corner in surface coordinates; px holds w * h pixels row by row.
    int x0, y0, w, h;
    std::vector<uint32_t> px;
    // Every entry starts as 0xFFFFFFFF, which a masked read never yields; pixels that are never
    // read keep it, and Ink rejects it.
    cArea(DDSURFACEDATA* lpSD, int x, int y, int w_, int h_) : x0(x), y0(y), w(w_), h(h_), px((size_t)w_ * h_, 0xFFFFFFFF) {
        cSurfaceLock lock;
        // If the lock fails, every entry keeps the start value, so counts of ink come out zero.
        if (!lock.Lock(lpSD)) return;
        PIXELBUF b = lock.Buffer();
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                // Points outside the surface are skipped and keep the start value.
                if (!b.Inside(x + i, y + j)) continue;
                // 32-bit pixels drop their alpha byte; any other depth starts from 0.
                uint32_t p = b.nBpp == 32 ? b.Row32(y + j)[x + i] & 0xFFFFFF : 0;
                // 16-bit pixels widen each field to 0..255 using the shift and maximum of the
                // surface format; depths other than 16 and 32 stay 0, which Ink treats as
                // background.
                if (b.nBpp == 16) {
                    const PIXELFMT& f = *b.lpFormat;
                    uint16_t q = b.Row16(y + j)[x + i];
                    p = (uint32_t)DDFieldTo255(q, f.nShiftR, f.nMaxR) << 16 | (uint32_t)DDFieldTo255(q, f.nShiftG, f.nMaxG) << 8 |
                        (uint32_t)DDFieldTo255(q, f.nShiftB, f.nMaxB);
                }
                // Row j, column i of the rectangle.
                px[(size_t)j * w + i] = p;
            }
    }
    // Takes surface coordinates and subtracts the corner; it has no bounds check, so callers stay
    // inside the rectangle.
    uint32_t at(int x, int y) const { return px[(size_t)(y - y0) * w + (x - x0)]; }
    // Pixels of the text: white, or its anti-aliased edge over whatever lay below; any colour
    // the tests never use for anything else.
    static bool Ink(uint32_t p) {
        // The first entry is the unread marker; it differs from white 0xFFFFFF, so white text
        // still counts as ink.
        for (uint32_t c : {0xFFFFFFFFu, kBack, kKey, 0u, kRed, kGreen, kBlue, kBoxColour})
            if (p == c) return false;
        return true;
    }
    // Ink is a static member that captures nothing, so it can be passed as a plain function
    // pointer.
    int Count(bool (*pred)(uint32_t)) const { return (int)std::count_if(px.begin(), px.end(), pred); }
    int InkCount() const { return Count(Ink); }
    int CountOf(uint32_t c) const { return (int)std::count(px.begin(), px.end(), c); }
    // The ink of one cell as a bit pattern, to tell glyphs apart.
    std::vector<bool> Pattern(int x, int y, int cw, int ch) const {
        // Row-major, cw * ch entries, read through at, so x and y are surface coordinates.
        std::vector<bool> v;
        for (int j = 0; j < ch; j++)
            for (int i = 0; i < cw; i++) v.push_back(Ink(at(x + i, y + j)));
        return v;
    }
};
}  // namespace

// Each test starts the back end chosen by the parameter, logs to EC_Test.txt and begins on a back
// buffer filled with kBack.
class FontTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // CachesAreRenderedAgainAfterALoss searches this log file.
        ECLogInit(TRUE, "EC_Test.txt");
        ASSERT_TRUE(Start(D3D()));
        g_Palette[0] = {255, 0, 255, 0};
        g_Palette[1] = {0, 0, 0x60, 0};
        g_Palette[kText] = {255, 255, 255, 0};
        g_Palette[kBorder] = {255, 0, 0, 0};
        DDSetTransmit(255, 0, 255);
        DDFill(&g_BackBuffer, 1);
    }
    // Releases all four slots, including any that were never created, before the base fixture's
    // teardown runs.
    void TearDown() override {
        for (Font& f : m_Font) f.Release();
        GraphicsTest::TearDown();
    }
    // Hands out the next free slot; height falls back to cell, and cell is passed as both of the
    // next two sizes; border width 1 in kBorder.
    Font& Make(int cell, int cache, int height = 0, DDSURFACEDATA* box = nullptr, DDSURFACEDATA* icons = nullptr) {
        Font& f = m_Font[m_nFonts++];
        EXPECT_TRUE(f.Create("ＭＳ ゴシック", 0, height ? height : cell, cell, cell, kText, box, 1, kBorder, icons, cache));
        return f;
    }
    // Four slots; m_nFonts counts how many Make has handed out.
    Font m_Font[4];
    int m_nFonts = 0;
};

// Ink of the cell at column i of a line drawn at (x, y).
int CellInk(const cArea& a, int x, int y, int i, int cw, int ch) {
    int ink = 0;
    for (int yy = y; yy < y + ch; yy++)
        for (int xx = x + cw * i; xx < x + cw * (i + 1); xx++) ink += cArea::Ink(a.at(xx, yy));
    return ink;
}

// n level-1 kanji in code order, none of them in the pre-cached list.
std::string Kanji(int n, int skip = 0) {
    // Codes run from 0x889F upward; the first skip codes are stepped over but not appended, so
    // Kanji(1, k) is the k-th code of the sequence.
    std::string s;
    unsigned lead = 0x88, trail = 0x9F;
    for (int k = 0; k < n + skip; k++) {
        if (k >= skip) {
            s += (char)lead;
            s += (char)trail;
        }
        // 0x7F is not a trail byte, so the step goes straight to 0x80.
        if (++trail == 0x7F) trail = 0x80;
        // After 0xFC the lead byte moves on and the trail restarts at 0x40; for example 0x88FC is
        // followed by 0x8940, 94 codes after 0x889F.
        if (trail > 0xFC) lead++, trail = 0x40;
    }
    return s;
}

// Five full-width characters and two letters, each taking one 16-pixel cell, drawn once without
// caches and once with them.
TEST_P(FontTest, DrawsShiftJisTextFromBothPaths) {
    const char* text = "漢字テストAa";
    std::vector<uint32_t> picture[2];
    for (int cache : {0, 2}) {
        SCOPED_ROW(cache);
        DDFill(&g_BackBuffer, 1);
        Font& f = Make(16, cache);
        // Only a nonzero cache argument builds the half-width cache.
        EXPECT_EQ(cache != 0, f.m_lpFastFont_Half != nullptr);
        EXPECT_EQ(1, f.Draw(&g_BackBuffer, 100, 100, text));
        // The area leaves a 10-pixel margin around the 112 x 16 line.
        cArea a(&g_BackBuffer, 90, 90, 140, 40);
        for (int i = 0; i < 7; i++) {
            SCOPED_ROW(i);
            EXPECT_GE(CellInk(a, 100, 100, i, 16, 16), 5);
        }
        EXPECT_GT(a.InkCount(), 150);
        // Two different kanji: the face has Japanese glyphs, not one replacement box.
        EXPECT_NE(a.Pattern(100, 100, 16, 16), a.Pattern(116, 100, 16, 16));
        EXPECT_EQ(0, a.CountOf(kKey));  // the transparent colour never shows
        // Nothing outside the line (glyph edges may reach one pixel past their cells).
        EXPECT_EQ(0, a.InkCount() - CellInk(a, 99, 99, 0, 16 * 7 + 2, 18));
        // cache / 2 maps cache 0 to slot 0 and cache 2 to slot 1.
        picture[cache / 2] = a.px;
    }
    // GDI glyphs are the same whether copied from the caches or drawn at once.
    if (!D3D()) {
        // Only the DirectDraw pictures are compared pixel for pixel.
        EXPECT_EQ(picture[0], picture[1]);
    }
}

// Checks the face-replacement entry of the Wine registry for the game's face name, then compares
// that face's glyph with two named faces.
TEST_P(FontTest, GameFaceIsTheInstalledJapaneseFont) {
    char value[64] = {};
    DWORD size = sizeof value;
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Fonts\\Replacements", 0, KEY_READ, &key));
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, g_FontDef[0].szFace, nullptr, nullptr, (BYTE*)value, &size));
    RegCloseKey(key);
    EXPECT_STREQ("IPAGothic", value);
    // The game's face draws exactly what the IPA face draws, and not what another face does.
    const char* faces[] = {g_FontDef[0].szFace, "IPAGothic", "IPAMincho"};
    std::vector<bool> glyph[3];
    for (int i = 0; i < 3; i++) {
        SCOPED_ROW(faces[i]);
        DDFill(&g_BackBuffer, 1);
        Font& f = m_Font[i];
        // Cache argument 0 and border 0, so each face draws straight from its own font.
        ASSERT_TRUE(f.Create(faces[i], 0, 16, 16, 16, kText, nullptr, 0, 0, nullptr, 0));
        f.Draw(&g_BackBuffer, 40, 40, "漢");
        cArea a(&g_BackBuffer, 40, 40, 16, 16);
        glyph[i] = a.Pattern(40, 40, 16, 16);
        EXPECT_GT(a.InkCount(), 20);
    }
    EXPECT_EQ(glyph[1], glyph[0]);
    EXPECT_NE(glyph[2], glyph[0]);
}

// The half-width cache is a 16 x 16 grid of 16-pixel cells, with code c at column c % 16 and row c
// / 16: 0xB1 is 177, giving row 11 and column 1, and 0xDF is 223, giving row 13 and column 15.
TEST_P(FontTest, HalfWidthCodesComeFromTheirCells) {
    Font& f = Make(16, 2);
    FastFont* half = f.m_lpFastFont_Half;
    ASSERT_NE(nullptr, half);
    EXPECT_EQ(256, half->m_nCapacity);
    EXPECT_EQ(256, half->m_SD.nWidth);
    EXPECT_EQ(256, half->m_SD.nHeight);
    cArea cache(&half->m_SD, 0, 0, 256, 256);
    // Half-width katakana 0xB1 sits in column 1, row 11; "A" in column 1, row 4.
    struct Case { uint8_t code; int col, row; };
    const Case cases[] = {{0xB1, 1, 11}, {'A', 1, 4}, {'~', 14, 7}, {0xDF, 15, 13}};
    for (const Case& c : cases) {
        SCOPED_ROW((int)c.code);
        EXPECT_GT(CellInk(cache, c.col * 16, c.row * 16, 0, 16, 16), 3);
        DDFill(&g_BackBuffer, 1);
        char text[2] = {(char)c.code, 0};
        f.Draw(&g_BackBuffer, 200, 200, text);
        cArea a(&g_BackBuffer, 200, 200, 16, 16);
        EXPECT_GT(a.InkCount(), 3);
        // Every pixel drawn comes from the glyph in the cell.
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                if (cArea::Ink(a.at(200 + x, 200 + y))) {
                    // The test takes an empty cache pixel to be 0 under Direct3D and the key
                    // colour under DirectDraw; every screen ink pixel must sit over a non-empty
                    // cache pixel.
                    EXPECT_NE(D3D() ? 0u : kKey, cache.at(c.col * 16 + x, c.row * 16 + y)) << x << "," << y;
                }
    }
    // The space, code 0x20, has its cell at column 0, row 2, that is y = 32.
    EXPECT_EQ(0, CellInk(cache, 0, 32, 0, 16, 16));  // the space
}

// With 32 columns, the 256 pre-cached glyphs fill rows 0 to 7 exactly, so the first added glyph
// takes cell 256 at (0, 16 * 8).
TEST_P(FontTest, FullWidthGlyphsAreAddedOnFirstUse) {
    Font& f = Make(16, 2);
    FastFont* full = f.m_lpFastFont_FullAdd;
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(32, full->m_nColumns);
    EXPECT_EQ(D3D() ? 32 : 30, full->m_nRows);
    EXPECT_EQ(256, full->Count());  // the whole pre-cached list, "ト" twice
    const GLYPHENTRY* a = full->Find("あ");
    ASSERT_NE(nullptr, a);
    // Nine rows: the eight of the list and the first empty one.
    cArea before(&full->m_SD, 0, 0, full->m_SD.nWidth, 16 * 9);
    EXPECT_GT(CellInk(before, a->x, a->y, 0, 16, 16), 10);
    EXPECT_EQ(0, CellInk(before, 0, 16 * 8, 0, 16 * 32, 16));  // past the list: empty

    DDFill(&g_BackBuffer, 1);
    f.Draw(&g_BackBuffer, 10, 10, "あ漢");
    // Only the new character adds an entry.
    EXPECT_EQ(257, full->Count());
    const GLYPHENTRY* k = full->Find("漢");
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(256, k->nCell);
    EXPECT_EQ(0, k->x);
    EXPECT_EQ(16 * 8, k->y);
    cArea after(&full->m_SD, 0, 16 * 8, 16, 16);
    EXPECT_GT(after.InkCount(), 20);
    cArea screen(&g_BackBuffer, 10, 10, 32, 16);
    EXPECT_GT(CellInk(screen, 10, 10, 0, 16, 16), 10);
    EXPECT_GT(CellInk(screen, 10, 10, 1, 16, 16), 20);
    f.Draw(&g_BackBuffer, 10, 40, "漢あ");
    EXPECT_EQ(257, full->Count());  // found the second time
}

// Cell 10, height 9: a cache large enough to fill and then overflow with generated kanji.
TEST_P(FontTest, FullCacheStillDrawsNewCharacters) {
    Font& f = Make(10, 2, 9);
    FastFont* full = f.m_lpFastFont_FullAdd;
    ASSERT_NE(nullptr, full);
    int capacity = full->m_nCapacity;
    EXPECT_EQ(D3D() ? 1024 : 960, capacity);
    // Enough new characters to fill the cache and go past it, 60 to a line.
    int n = capacity - 256 + 40;
    std::string all = Kanji(n);
    for (int line = 0; line * 60 < n; line++) {
        // Each kanji takes two bytes, so 120 bytes is 60 characters; lines are 10 pixels apart.
        std::string part = all.substr((size_t)line * 120, 120);
        f.Draw(&g_BackBuffer, 0, line * 10, part.c_str());
    }
    EXPECT_EQ(capacity, full->Count());
    // The 256 pre-cached entries plus capacity - 256 new ones fill indices up to capacity - 257,
    // so that kanji is the last one cached and the next one is absent; with 1024, kanji 767 is
    // found and 768 is not.
    EXPECT_NE(nullptr, full->Find(Kanji(1, capacity - 257).c_str()));
    EXPECT_EQ(nullptr, full->Find(Kanji(1, capacity - 256).c_str()));
    // The last characters were never cached and still appear.
    DDFill(&g_BackBuffer, 1);
    // The last four generated characters, all past the point where the cache filled.
    std::string late = Kanji(4, n - 4);
    f.Draw(&g_BackBuffer, 300, 300, late.c_str());
    EXPECT_EQ(capacity, full->Count());
    cArea a(&g_BackBuffer, 300, 300, 40, 10);
    for (int i = 0; i < 4; i++) EXPECT_GT(CellInk(a, 300, 300, i, 10, 10), 5) << i;

    // A cache too small for the pre-cached list is full from the start.
    Font& big = Make(100, 2, 90);
    ASSERT_NE(nullptr, big.m_lpFastFont_FullAdd);
    EXPECT_EQ(D3D() ? 100 : 24, big.m_lpFastFont_FullAdd->Count());
    DDFill(&g_BackBuffer, 1);
    big.Draw(&g_BackBuffer, 0, 0, "０漢");
    cArea b(&g_BackBuffer, 0, 0, 200, 100);
    EXPECT_GT(CellInk(b, 0, 0, 0, 100, 100), 100);
    EXPECT_GT(CellInk(b, 0, 0, 1, 100, 100), 300);
}

TEST_P(FontTest, FullWidthSpaceAdvancesAndDrawsNothing) {
    for (int cache : {0, 2}) {
        SCOPED_ROW(cache);
        DDFill(&g_BackBuffer, 1);
        Font& f = Make(16, cache);
        // Fonts without a full-width cache count as 0.
        int before = f.m_lpFastFont_FullAdd ? f.m_lpFastFont_FullAdd->Count() : 0;
        // Letter, full-width space, letter, half-width space, then a lead byte with no trail byte;
        // the cache count shows that none of them was added.
        f.Draw(&g_BackBuffer, 50, 50, "A　B \x82");
        cArea a(&g_BackBuffer, 50, 50, 80, 16);
        EXPECT_GT(CellInk(a, 50, 50, 0, 16, 16), 3);
        EXPECT_EQ(0, CellInk(a, 50, 50, 1, 16, 16));
        EXPECT_GT(CellInk(a, 50, 50, 2, 16, 16), 3);
        EXPECT_EQ(0, CellInk(a, 50, 50, 3, 16, 16));
        if (cache) {
            EXPECT_EQ(before, f.m_lpFastFont_FullAdd->Count());  // never cached
        }
    }
}

TEST_P(FontTest, IconsReplaceLowerCaseLetters) {
    // Three 16-pixel icons, red, green and blue, with the key colour in the corner pixel of the
    // first.
    cPicture sheet(48, 16, kRed);
    for (int y = 0; y < 16; y++)
        for (int x = 16; x < 48; x++) sheet.at(x, y) = x < 32 ? kGreen : kBlue;
    sheet.at(0, 0) = kKey;
    PutBitmap24("icons.bmp", sheet);
    DDSURFACEDATA icons{};
    // This call reports success with 0.
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&icons, "icons.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, FALSE));
    for (int cache : {0, 2}) {
        SCOPED_ROW(cache);
        Font& f = Make(16, cache, 0, nullptr, &icons);
        EXPECT_EQ(1, f.m_bIcon);
        DDFill(&g_BackBuffer, 1);
        // Lower-case a, b and c select icons 0, 1 and 2; the newline moves c to the second row,
        // after the letter X.
        f.Draw(&g_BackBuffer, 100, 100, "ab\nXc");
        cArea a(&g_BackBuffer, 100, 100, 32, 32);
        // The key pixel is transparent, so the fill colour underneath shows.
        EXPECT_EQ(kBack, a.at(100, 100));    // the icon's transparent pixel
        EXPECT_EQ(kRed, a.at(101, 101));     // icon 0
        EXPECT_EQ(kGreen, a.at(120, 110));   // icon 1
        // The second line starts at y = 116, and x = 120 falls in its second cell.
        EXPECT_EQ(kBlue, a.at(120, 120));  // icon 2 after a letter on the next line
        // Icon colours are not ink, so the first line holds no glyph pixels.
        EXPECT_EQ(0, CellInk(a, 100, 100, 0, 32, 16));  // no letters
        EXPECT_GT(CellInk(a, 100, 116, 0, 16, 16), 3);  // "X"
        // The plain flag draws the letters.
        DDFill(&g_BackBuffer, 1);
        // The last argument is the plain flag.
        f.Draw(&g_BackBuffer, 100, 100, "ab", 1);
        cArea p(&g_BackBuffer, 100, 100, 32, 16);
        EXPECT_EQ(0, p.CountOf(kRed));
        EXPECT_EQ(0, p.CountOf(kGreen));
        EXPECT_GT(CellInk(p, 100, 100, 0, 16, 16), 3);
        EXPECT_GT(CellInk(p, 100, 100, 1, 16, 16), 3);
        // Drawf allows icons.
        DDFill(&g_BackBuffer, 1);
        // The format gives "b7", whose b draws icon 1 in the first cell.
        f.Drawf(&g_BackBuffer, 100, 100, "%s%d", "b", 7);
        EXPECT_EQ(kGreen, PixelAt(&g_BackBuffer, 105, 105));
    }
    // The fonts hold the icon surface, so they are released before it.
    for (Font& f : m_Font) f.Release();
    DDReleaseSurface(&icons);
}

// Adds a 640 x 200 box picture filled with entry 5, whose colour is kBoxColour.
class FontBoxTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        g_Palette[5] = {0x40, 0x80, 0x20, 0};
        ASSERT_TRUE(DDCreateSurface(&m_Box, 640, 200, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
        DDFill(&m_Box, 5);
    }
    void TearDown() override {
        for (Font& f : m_Font) f.Release();
        DDReleaseSurface(&m_Box);
        FontTest::TearDown();
    }
    DDSURFACEDATA m_Box{};
};

// Centring uses the box picture, not the screen: x = 640 / 2 - 200 / 2 = 220, so the box spans 220
// to 419 and rows 50 to 149, with a red border one pixel outside.
TEST_P(FontBoxTest, BoxCentresOnItsPicture) {
    Font& f = Make(16, 0, 0, &m_Box);
    f.DrawBox(&g_BackBuffer, kCentre, 50, 200, 100);
    f.DrawBox(&g_BackBuffer, 30, kCentre, 20, 40);
    struct Case { int x, y; uint32_t expect; };
    const Case cases[] = {
        {220, 60, kBoxColour}, {419, 149, kBoxColour}, {219, 60, kRed}, {420, 60, kRed}, {218, 60, kBack},
        {300, 49, kRed}, {300, 150, kRed}, {300, 48, kBack},
        {30, 80, kBoxColour}, {30, 79, kRed}, {49, 119, kBoxColour}, {30, 120, kRed},  // 200 / 2 - 40 / 2 = 80
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.x * 1000 + c.y);
        EXPECT_EQ(c.expect, PixelAt(&g_BackBuffer, c.x, c.y));
    }
}

// Width is the margin plus five 10-pixel cells, 58, giving x 100 to 157; two lines give y 100 to
// 119; red border outside, fill colour beyond.
TEST_P(FontBoxTest, TextBoxTakesItsSizeFromTheText) {
    Font& f = Make(10, 2, 9, &m_Box);
    f.DrawTextBox(&g_BackBuffer, 100, 100, 0, 0, "ABCDE\nabc", 8);
    // 8 + 5 x 10 wide, 2 x 10 high.
    struct Case { int x, y; uint32_t expect; };
    const Case cases[] = {
        {100, 100, kBoxColour}, {107, 119, kBoxColour}, {157, 119, kBoxColour}, {99, 110, kRed}, {158, 110, kRed},
        {130, 99, kRed}, {130, 120, kRed}, {159, 110, kBack}, {130, 121, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.x * 1000 + c.y);
        EXPECT_EQ(c.expect, PixelAt(&g_BackBuffer, c.x, c.y));
    }
    cArea a(&g_BackBuffer, 100, 100, 58, 20);
    EXPECT_GT(CellInk(a, 108, 100, 0, 10, 10), 3);  // "A" after the margin
    // The margin columns hold no text.
    EXPECT_EQ(0, CellInk(a, 100, 100, 0, 8, 20));
    // Centred on the box picture, the text formatted first.
    DDFill(&g_BackBuffer, 1);
    // "12345" gives a 58 x 10 box centred on the 640 x 200 picture at (291, 95), so the border
    // lies at x = 290 and x = 349 and at y = 94.
    f.DrawTextBoxf(&g_BackBuffer, kCentre, kCentre, 0, 0, 8, "%d", 12345);
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 290, 100));  // 320 - 29, 100 - 5
    EXPECT_EQ(kBoxColour, PixelAt(&g_BackBuffer, 291, 95));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 291, 94));
    EXPECT_EQ(kRed, PixelAt(&g_BackBuffer, 349, 100));
}

// Each digit sheet is ten square cells of the def's size, with digits 0 to 9 from left to right.
TEST_P(FontTest, DigitSurfaces) {
    Font& small = Make(10, 2, 9);
    Font& middle = Make(16, 0);
    Font fonts[2];
    DDSURFACEDEF defs[2] = {};
    // Both defs are transparent, 10 and 16 pixels square.
    defs[0].bTransmit = defs[1].bTransmit = 1;
    defs[0].nWidth = defs[0].nHeight = 10;
    defs[1].nWidth = defs[1].nHeight = 16;
    DDSURFACEDATA digits[2] = {};
    Font* list[2] = {&small, &middle};
    // The fonts of the same index: the array form the game passes.
    for (int i = 0; i < 2; i++) {
        SCOPED_ROW(i);
        ASSERT_TRUE(CreateDigitSurfaces(&digits[i], &defs[i], 1, list[i]));
        int cw = defs[i].nWidth;
        EXPECT_EQ(10 * cw, digits[i].nWidth);
        cArea a(&digits[i], 0, 0, 10 * cw, cw);
        for (int d = 0; d < 10; d++) EXPECT_GT(CellInk(a, 0, 0, d, cw, cw), 3) << d;
        // Digits 1 and 8 must differ, so the cells are real glyphs and not one repeated shape.
        EXPECT_NE(a.Pattern(cw, 0, cw, cw), a.Pattern(8 * cw, 0, cw, cw));
        DDFill(&digits[i], 1);
        // Redrawing onto the refilled sheet must reproduce the first picture exactly.
        DrawDigits(&digits[i], list[i]);
        cArea b(&digits[i], 0, 0, 10 * cw, cw);
        EXPECT_EQ(a.px, b.px);
        DDReleaseSurface(&digits[i]);
    }
}

TEST_P(FontTest, CachesAreRenderedAgainAfterALoss) {
    ECLogInit(TRUE, "EC_Test.txt");
    Font& f = Make(16, 2);
    f.Draw(&g_BackBuffer, 0, 0, "漢");
    FastFont* full = f.m_lpFastFont_FullAdd;
    FastFont* half = f.m_lpFastFont_Half;
    // Direct3D: a simulated device loss makes the present fail, then the restore runs; DirectDraw:
    // a simulated surface loss.
    if (D3D()) {
        g_DDTestFaults.bDeviceLost = 1;
        EXPECT_FALSE(DDPresent(60, FALSE, nullptr));
        ASSERT_TRUE(DDRestoreSurface());
        EXPECT_NE(std::string::npos, FileText("EC_Test.txt").find("Font i = 0"));
    } else {
        // Clearing the caches first means only a fresh rendering can pass the ink checks below.
        DDFill(&full->m_SD, 0);  // what a lost surface may hold
        DDFill(&half->m_SD, 0);
        g_DDTestFaults.bLoseSurfaces = 1;
        ASSERT_TRUE(DDRestore());
    }
    EXPECT_EQ(0, full->m_SD.bLost);
    EXPECT_EQ(0, half->m_SD.bLost);
    // 256 pre-cached entries plus the kanji drawn before the loss.
    EXPECT_EQ(257, full->Count());
    const GLYPHENTRY* k = full->Find("漢");
    ASSERT_NE(nullptr, k);
    cArea cache(&full->m_SD, 0, 0, 32 * 16, 9 * 16);
    EXPECT_GT(CellInk(cache, k->x, k->y, 0, 16, 16), 20);
    const GLYPHENTRY* a = full->Find("あ");
    EXPECT_GT(CellInk(cache, a->x, a->y, 0, 16, 16), 10);
    // Column 1, row 4 of the half-width grid holds "A".
    cArea h(&half->m_SD, 16, 64, 16, 16);
    EXPECT_GT(h.InkCount(), 3);  // "A"
    // And the font draws again.
    DDFill(&g_BackBuffer, 1);
    f.Draw(&g_BackBuffer, 20, 20, "漢A");
    cArea s(&g_BackBuffer, 20, 20, 32, 16);
    EXPECT_GT(CellInk(s, 20, 20, 0, 16, 16), 20);
    EXPECT_GT(CellInk(s, 20, 20, 1, 16, 16), 3);
}

// Indices come from a counter that keeps rising: creating a again gives 2 while the list stays at
// two fonts.
TEST_P(FontTest, CreateCountsAndReleaseForgets) {
    Font& a = Make(16, 2);
    Font& b = Make(10, 0, 9);
    EXPECT_EQ(0, a.m_nIndex);
    EXPECT_EQ(1, b.m_nIndex);
    ASSERT_EQ(2u, g_FontList.size());
    EXPECT_EQ(&a, g_FontList[0]);
    EXPECT_STREQ("ＭＳ ゴシック", a.m_szFace);
    // The text colour carries an opaque alpha byte only under Direct3D.
    EXPECT_EQ(D3D() ? 0xFFFFFFFFu : 0x00FFFFFFu, a.m_dwColor);
    // Each back end keeps its own font handle; the other one stays null.
    EXPECT_EQ(D3D(), a.lpFont != nullptr);
    EXPECT_EQ(!D3D(), a.m_hFont != nullptr);
    EXPECT_EQ(640, a.m_WorkSD.nWidth);
    EXPECT_EQ(nullptr, b.m_lpFastFont_Half);
    // Creating again with caches off drops them.
    ASSERT_TRUE(a.Create("ＭＳ ゴシック", 0, 16, 16, 16, kText, nullptr, 1, kBorder, nullptr, 0));
    EXPECT_EQ(nullptr, a.m_lpFastFont_Half);
    EXPECT_EQ(nullptr, a.m_lpFastFont_FullAdd);
    EXPECT_EQ(2, a.m_nIndex);
    EXPECT_EQ(2u, g_FontList.size());
    // Release removes the font from the list and clears its handles and work surface.
    a.Release();
    EXPECT_EQ(1u, g_FontList.size());
    EXPECT_EQ(nullptr, a.lpFont);
    EXPECT_EQ(nullptr, a.m_hFont);
    EXPECT_EQ(nullptr, a.m_WorkSD.lpDT);
    EXPECT_EQ(nullptr, a.m_WorkSD.lpDDObj);
    b.Release();
    EXPECT_TRUE(g_FontList.empty());
}

// Cell width 0 with caches requested: a line goes to the report and no cache is built.
TEST_P(FontTest, CachesNeedCellSizes) {
    Font f;
    ASSERT_TRUE(f.Create("ＭＳ ゴシック", 0, 16, 0, 16, kText, nullptr, 0, 0, nullptr, 2));
    EXPECT_NE(std::string::npos, FileText("Report_Test.txt").find("※フォントクラスで文字間が未設定！"));
    EXPECT_EQ(nullptr, f.m_lpFastFont_Half);
    EXPECT_EQ(nullptr, f.m_lpFastFont_FullAdd);
    // Without a grid each line is drawn whole.
    f.Draw(&g_BackBuffer, 100, 100, "漢字\nAB");
    cArea a(&g_BackBuffer, 100, 100, 64, 32);
    // The two full-width characters span 32 pixels on the first line; the letters sit on the next
    // 16-pixel line.
    EXPECT_GT(CellInk(a, 100, 100, 0, 32, 16), 20);
    EXPECT_GT(CellInk(a, 100, 116, 0, 32, 16), 6);
    f.Release();
}

// A 128 x 32 surface in system memory, drawn on with and without caches.
TEST_P(FontTest, DrawsOntoSurfacesThatAreNoRenderTarget) {
    DDSURFACEDATA sys{};
    ASSERT_TRUE(DDCreateSurface(&sys, 128, 32, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, FALSE));
    for (int cache : {0, 2}) {
        SCOPED_ROW(cache);
        DDFill(&sys, 1);
        Font& f = Make(16, cache);
        f.Draw(&sys, 8, 8, "漢字A");
        cArea a(&sys, 0, 0, 128, 32);
        for (int i = 0; i < 3; i++) EXPECT_GT(CellInk(a, 8, 8, i, 16, 16), 3) << i;
        EXPECT_EQ(0, a.CountOf(kKey));
    }
    for (Font& f : m_Font) f.Release();
    DDReleaseSurface(&sys);
}

// Surfaces 3 and 4 become the box and icons of the first font; index 8 and -1 leave the second
// font with neither.
TEST_P(FontTest, FontsFromTheGameTable) {
    for (int i : {3, 4}) ASSERT_TRUE(DDCreateSurface(&m_Surface[i], 64, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE));
    FONTDEF defs[2] = {g_FontDef[0], g_FontDef[2]};
    defs[0].nFrameSurface = 3;
    defs[0].nSymbolSurface = 4;
    defs[1].nFrameSurface = 8;      // past the surface array
    defs[1].nSymbolSurface = -1;
    EXPECT_EQ(1, CreateFonts(m_Font, defs, 2));
    // Records the two slots CreateFonts filled.
    m_nFonts = 2;
    EXPECT_EQ(&m_Surface[3], m_Font[0].m_lpBoxSD);
    EXPECT_EQ(&m_Surface[4], m_Font[0].m_lpIconSD);
    EXPECT_EQ(1, m_Font[0].m_bIcon);
    EXPECT_EQ(1, m_Font[0].m_nBorder);
    EXPECT_EQ(240, m_Font[0].m_nBorderColor);
    EXPECT_NE(nullptr, m_Font[0].m_lpFastFont_FullAdd);
    EXPECT_EQ(nullptr, m_Font[1].m_lpBoxSD);
    EXPECT_EQ(nullptr, m_Font[1].m_lpIconSD);
    EXPECT_EQ(0, m_Font[1].m_bIcon);
    EXPECT_EQ(nullptr, m_Font[1].m_lpFastFont_FullAdd);  // the large font has no caches
    // Values taken from g_FontDef[2].
    EXPECT_EQ(32, m_Font[1].m_nCellWidth);
    EXPECT_EQ(30, m_Font[1].m_nCharHeight);
    m_Font[1].Draw(&g_BackBuffer, 0, 0, "漢");
    cArea a(&g_BackBuffer, 0, 0, 32, 32);
    EXPECT_GT(a.InkCount(), 40);
}

// Surface creation fails without either object; both globals are put back before the checks so
// teardown has its device again.
TEST_P(FontTest, WorkSurfaceFailureClosesTheGame) {
    // No device or DirectDraw object: no surface can be made.
    IDirect3DDevice9* device = g_lpD3DDevice;
    IDirectDraw7* dd = g_lpDD;
    g_lpD3DDevice = nullptr;
    g_lpDD = nullptr;
    Font f;
    EXPECT_FALSE(f.Create("ＭＳ ゴシック", 0, 16, 16, 16, kText, nullptr, 0, 0, nullptr, 2));
    g_lpD3DDevice = device;
    g_lpDD = dd;
    EXPECT_NE(std::string::npos, FileText("Report_Test.txt").find("DDCreateSurface Font::Work"));
    // At least one message was posted to the platform.
    EXPECT_GE(m_pPlat->posts, 1);
    EXPECT_EQ(nullptr, f.m_lpFastFont_Half);
    f.Release();
}

// Parameter 1 runs Direct3D and 0 DirectDraw; BackEndName names each run.
INSTANTIATE_TEST_SUITE_P(BackEnds, FontTest, ::testing::Values(1, 0), BackEndName);
INSTANTIATE_TEST_SUITE_P(BackEnds, FontBoxTest, ::testing::Values(1, 0), BackEndName);
