// The pictures of the starter project: format, size, cell layout and colour rules of every
// bitmap that the game's surface table and the editor's start-up load, and the tool bars.
#include "tests/tools/starter_files.h"

#include <functional>
#include <utility>

namespace {
enum eKind { Keyed, Opaque, Tiles, ToolBar };  // Tiles: keyed by the game, drawn without holes

struct Case {
    const char* file;
    int w, h;
    eKind kind;
    std::function<void(const cStarterBmp&)> layout;  // the sheet's cells
};

// Every chip, character, item, shot and mark cell n of a sheet with 15 rows of cells.
void ExpectCells(const cStarterBmp& b, int cellW, int cellH, int colW, int first, int last) {
    for (int n = first; n <= last; n++) {
        SCOPED_TRACE(::testing::Message() << "cell " << n);
        EXPECT_TRUE(b.Filled((n / 15) * colW, (n % 15) * cellH, cellW, cellH));
    }
}

// A strip of n frames of w x h in one row: every frame drawn, its cell's edge left keyed.
void ExpectStrip(const cStarterBmp& b, int w, int h, int n) {
    for (int k = 0; k < n; k++) {
        SCOPED_TRACE(::testing::Message() << "frame " << k);
        EXPECT_TRUE(b.Filled(k * w + 1, 1, w - 2, h - 2));
        EXPECT_TRUE(b.Empty(k * w, 0, w, 1));
        EXPECT_TRUE(b.Empty(k * w, h - 1, w, 1));
        EXPECT_TRUE(b.Empty(k * w, 0, 1, h));
        EXPECT_TRUE(b.Empty(k * w + w - 1, 0, 1, h));
    }
}

std::vector<Case> Cases() {
    std::vector<Case> c = {
        {"bmp/Debug.bmp", 128, 32, Keyed, nullptr},
        {"bmp/Block.bmp", 256, 480, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 32, 32));  // chip 0: no graphic
             ExpectCells(b, 32, 32, 32, 1, 34);
         }},
        {"bmp/Shot.bmp", 128, 480, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 32, 16));  // shot 0
             for (int c = 0; c < 4; c++)
                 for (int r = 1; r <= 20; r++) {
                     SCOPED_TRACE(::testing::Message() << "shot " << 30 * c + r);
                     EXPECT_TRUE(b.Filled(32 * c, 16 * r, 16, 16));
                     EXPECT_TRUE(b.Filled(32 * c + 16, 16 * r, 16, 16));
                 }
         }},
        {"bmp/Item.bmp", 512, 480, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 64, 32));
             ExpectCells(b, 32, 32, 64, 1, 24);        // first frame
             for (int n = 1; n <= 24; n++) EXPECT_TRUE(b.Filled((n / 15) * 64 + 32, (n % 15) * 32, 32, 32)) << n;
         }},
        {"bmp/Item_Mini.bmp", 256, 240, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 32, 16));
             ExpectCells(b, 16, 16, 32, 1, 24);
             for (int n = 1; n <= 24; n++) EXPECT_TRUE(b.Filled((n / 15) * 32 + 16, (n % 15) * 16, 16, 16)) << n;
         }},
        {"bmp/Mark.bmp", 256, 480, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 32, 32));
             ExpectCells(b, 32, 32, 32, 1, 29);
         }},
        {"bmp/Window.bmp", 640, 480, Opaque, nullptr},
        {"bmp/StatusWindow.bmp", 640, 20, Opaque, nullptr},
        {"bmp/Title.bmp", 640, 480, Opaque, nullptr},
        {"bmp/GameMode.bmp", 224, 224, Keyed, [](const cStarterBmp& b) {
             for (int i = 0; i < 7; i++) EXPECT_TRUE(b.Filled(0, 32 * i, 224, 32)) << "item " << i;
         }},
        {"bmp/Accessory.bmp", 128, 224, Keyed, [](const cStarterBmp& b) {
             struct { int x, y, w, h; } cells[] = {
                 {0, 0, 32, 32}, {64, 0, 16, 16}, {96, 0, 32, 32},               // pointers, cleared medal
                 {0, 32, 16, 16}, {16, 32, 16, 16}, {32, 32, 16, 16}, {48, 32, 16, 16}, {64, 32, 16, 16},
                 {0, 48, 16, 16}, {16, 48, 16, 16},                              // face, ranking badge
                 {0, 64, 32, 32}, {32, 64, 32, 32}, {64, 64, 32, 32}, {96, 64, 32, 32},
                 {0, 96, 32, 32}, {32, 96, 32, 32}, {64, 96, 32, 32}, {96, 96, 32, 32},
                 {0, 128, 50, 16}, {64, 128, 50, 16},                            // bar frames
                 {0, 144, 50, 16}, {64, 144, 50, 16}, {0, 160, 50, 16}, {64, 160, 50, 16},
             };
             for (auto& k : cells) EXPECT_TRUE(b.Filled(k.x, k.y, k.w, k.h)) << k.x << "," << k.y;
             // taller than 208 dots: the small gauges are rows of two dots from 208
             for (int r = 0; r < 5; r++) {
                 EXPECT_TRUE(b.Opaque(0, 208 + 2 * r, 50, 2)) << r;
                 EXPECT_TRUE(b.Opaque(64, 208 + 2 * r, 50, 2)) << r;
             }
             // the walking hero of the world map faces down, up, left and right
             auto same = [&](int x0, int y0, int x1, int y1) {
                 for (int y = 0; y < 32; y++)
                     for (int x = 0; x < 32; x++)
                         if (b.At(x0 + x, y0 + y) != b.At(x1 + x, y1 + y)) return false;
                 return true;
             };
             EXPECT_FALSE(same(0, 64, 64, 64));
             EXPECT_FALSE(same(0, 96, 64, 96));
             EXPECT_FALSE(same(0, 64, 0, 96));
         }},
        {"bmp/Symbol.bmp", 416, 16, Keyed, [](const cStarterBmp& b) {
             for (int k = 0; k < 26; k++) EXPECT_TRUE(b.Filled(16 * k, 0, 16, 16)) << (char)('a' + k);
         }},
        {"bmp/Word.bmp", 320, 192, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Filled(0, 0, 128, 32));    // STAGE
             EXPECT_TRUE(b.Filled(0, 32, 128, 32));   // replay
             EXPECT_TRUE(b.Filled(0, 64, 128, 32));   // CLEAR!
             EXPECT_TRUE(b.Filled(0, 96, 144, 32));   // GAMEOVER
             EXPECT_TRUE(b.Filled(160, 0, 80, 32));   // READY
             EXPECT_TRUE(b.Empty(128, 0, 32, 32));    // between the banners
             for (int d = 0; d < 10; d++) {
                 EXPECT_TRUE(b.Filled(32 * d, 128, 32, 32)) << d;
                 EXPECT_TRUE(b.Filled(32 * d, 160, 32, 32)) << d;
             }
         }},
        {"bmp/WorldMapChip.bmp", 160, 128, Tiles, [](const cStarterBmp& b) {
             // the ten chips of a new world map fill their whole cell (the editor draws them opaque)
             for (int g = 0; g < 10; g++) EXPECT_TRUE(b.Opaque((g % 5) * 32, (g / 5) * 32, 32, 32)) << g;
             for (int g = 10; g < 20; g++) EXPECT_TRUE(b.Filled((g % 5) * 32, (g / 5) * 32, 32, 32)) << g;
         }},
        {"bmp/WorldEvent.bmp", 64, 256, Keyed, [](const cStarterBmp& b) {
             for (int g = 0; g < 8; g++) {
                 EXPECT_TRUE(b.Filled(0, 32 * g, 32, 32)) << g;
                 EXPECT_TRUE(b.Filled(32, 32 * g, 32, 32)) << g;
             }
         }},
        {"bmp/WorldBack.bmp", 640, 480, Opaque, nullptr},
        {"bmp/Back.bmp", 640, 480, Opaque, nullptr},
        {"bmp/back/Sky.bmp", 640, 480, Opaque, nullptr},
        {"bmp/back/Mountains.bmp", 640, 480, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 640, 60));     // sky left out: a layer over another background
             EXPECT_TRUE(b.Opaque(0, 400, 640, 80));
         }},
        {"bmp/back/Cave.bmp", 640, 480, Opaque, nullptr},
        {"bmp/back/Sunset.bmp", 640, 480, Opaque, nullptr},
        {"bmp/back/Night.bmp", 640, 480, Opaque, nullptr},
        {"bmp/back/Trees.bmp", 640, 480, Keyed, nullptr},
        {"bmp/back/Castle.bmp", 640, 480, Opaque, nullptr},
        {"bmp/back/Water.bmp", 640, 480, Opaque, nullptr},
        {"bmp/effect/Explosion.bmp", 512, 64, Keyed, [](const cStarterBmp& b) { ExpectStrip(b, 64, 64, 8); }},
        {"bmp/effect/Smoke.bmp", 192, 32, Keyed, [](const cStarterBmp& b) { ExpectStrip(b, 32, 32, 6); }},
        {"bmp/effect/Sparkle.bmp", 192, 32, Keyed, [](const cStarterBmp& b) { ExpectStrip(b, 32, 32, 6); }},
        {"bmp/effect/Hit.bmp", 128, 32, Keyed, [](const cStarterBmp& b) { ExpectStrip(b, 32, 32, 4); }},
        {"bmp/sword/Sword_L.bmp", 128, 32, Keyed, [](const cStarterBmp& b) {
             for (int k = 0; k < 4; k++) EXPECT_TRUE(b.Filled(32 * k, 0, 32, 32)) << k;
         }},
        {"bmp/sword/Sword_R.bmp", 128, 32, Keyed, [](const cStarterBmp& b) {
             // each cell of the left-facing sheet mirrored in place, so both share the positions
             cStarterBmp left;
             ASSERT_TRUE(left.Load("bmp/sword/Sword_L.bmp"));
             ASSERT_EQ(left.W(), b.W());
             for (int k = 0; k < 4; k++) {
                 bool mirrored = true;
                 for (int y = 0; y < 32; y++)
                     for (int x = 0; x < 32; x++) mirrored &= b.At(32 * k + x, y) == left.At(32 * k + 31 - x, y);
                 EXPECT_TRUE(mirrored) << k;
             }
         }},
        {"bmp/chara_sp/Dragon.bmp", 512, 192, Keyed, [](const cStarterBmp& b) {
             // a giant of 2 x 2 blocks: 64-dot cells, eight to a row, frames 0-19
             for (int f = 0; f < 24; f++) {
                 SCOPED_TRACE(::testing::Message() << "frame " << f);
                 EXPECT_EQ(b.Filled((f % 8) * 64, (f / 8) * 64, 64, 64), f < 20);
             }
         }},
        {"bmp/picture/Clear.bmp", 384, 96, Keyed, [](const cStarterBmp& b) {
             EXPECT_TRUE(b.Empty(0, 0, 8, 8));
             EXPECT_TRUE(b.Opaque(48, 24, 288, 40));  // the ribbon behind the words
         }},
        {"bmp/picture/Hero.bmp", 96, 96, Keyed, [](const cStarterBmp& b) {
             for (auto [x, y] : {std::pair{0, 0}, {95, 0}, {0, 95}, {95, 95}}) EXPECT_EQ(b.At(x, y), 0) << x << "," << y;
             EXPECT_TRUE(b.Opaque(4, 4, 88, 88));
         }},
        {"e_bmp/ToolBar_Palette.bmp", 48, 15, ToolBar, nullptr},
        {"e_bmp/ToolBar_TestPlay.bmp", 32, 15, ToolBar, nullptr},
        {"e_bmp/ToolBar_Pen.bmp", 80, 15, ToolBar, nullptr},
        {"e_bmp/ToolBar_PltEdit.bmp", 32, 15, ToolBar, nullptr},
        {"e_bmp/ToolBar_WorldPalette.bmp", 32, 15, ToolBar, nullptr},
    };
    // the eight background slots of the game's surface table, as named before a stage's own
    for (int k = 1; k <= 8; k++) {
        static std::string names[9];
        names[k] = BackSlotFile(k);
        c.push_back({names[k].c_str(), 640, 480, k == 2 || k == 6 ? Keyed : Opaque, nullptr});
    }
    for (int s = 1; s <= 8; s++) {
        static std::string names[9];
        names[s] = "bmp/Character" + std::to_string(s) + ".bmp";
        c.push_back({names[s].c_str(), 640, 480, Keyed, [s](const cStarterBmp& b) {
                         // 15 characters of 20 frames; character 0 of the first sheet is "none"
                         for (int row = 0; row < 15; row++)
                             for (int f = 0; f < 20; f++) {
                                 if (s == 1 && row == 0) {
                                     EXPECT_TRUE(b.Empty(32 * f, 0, 32, 32));
                                 } else {
                                     EXPECT_TRUE(b.Filled(32 * f, 32 * row, 32, 32)) << row << "/" << f;
                                 }
                             }
                     }});
    }
    return c;
}
}  // namespace

TEST(StarterBitmaps, FormatSizeColoursAndCells) {
    cStarterBmp pal;
    ASSERT_TRUE(pal.Load("bmp/plt/Palette.bmp")) << "the build writes the starter project into <build>/starter";
    for (const Case& c : Cases()) {
        SCOPED_ROW(c.file);
        cStarterBmp b;
        ASSERT_TRUE(b.Load(c.file));
        // what every reader of the programs takes: 8 bits, bottom-up, rows without padding
        EXPECT_EQ(b.layout.bpp, 8);
        EXPECT_FALSE(b.layout.topDown);
        EXPECT_EQ(b.W(), c.w);
        EXPECT_EQ(b.H(), c.h);
        EXPECT_EQ(b.W() % 4, 0);
        if (b.W() != c.w || b.H() != c.h) continue;
        // the shared colour table
        EXPECT_EQ(0, memcmp(b.table, pal.table, sizeof pal.table));
        bool hasKey = false, foreign = false;
        for (int y = 0; y < b.H(); y++)
            for (int x = 0; x < b.W(); x++) {
                uint8_t i = b.At(x, y);
                hasKey |= i == 0;
                // the project's numbering: 0, the line colours 10-15, the ramps, the animated and
                // the system colours of the game; 1-9 and 246-254 belong to the system
                foreign |= (i >= 1 && i <= 9) || (i >= 246 && i <= 254);
            }
        if (c.kind == Keyed) {
            EXPECT_TRUE(hasKey);
        }
        if (c.kind == Opaque) {
            EXPECT_FALSE(hasKey);  // drawn without the colour key
        }
        if (c.kind != ToolBar) {
            EXPECT_FALSE(foreign);
        } else {
            for (int k = 0; k < b.W() / 16; k++) {
                // the corner of each image has the button face colour the tool bar leaves out
                const PALQUAD& q = b.table[b.At(16 * k, 0)];
                EXPECT_EQ(q.rgbRed, 192);
                EXPECT_EQ(q.rgbGreen, 192);
                EXPECT_EQ(q.rgbBlue, 192);
            }
        }
        if (c.layout) c.layout(b);
    }
}

TEST(StarterBitmaps, EditorLoadsSheetsWithMasks) {
    // the editor's loader fills a surface from each sheet and masks index 0
    cStarterBmp b;
    ASSERT_TRUE(b.Load("bmp/Block.bmp"));
    std::vector<uint8_t> image((size_t)b.W() * b.H()), mask(image.size());
    cPixelView iv{image.data(), b.W(), b.H(), 8, (size_t)b.W()};
    cPixelView mv{mask.data(), b.W(), b.H(), 8, (size_t)b.W()};
    g_TransIndex = 0;
    g_MaskIndex = 15;
    FillFromBMP(b.bytes.data(), b.layout, iv, mv, 0, 0);
    EXPECT_EQ(image[(size_t)40 * b.W() + 5], b.At(5, 40));
    EXPECT_EQ(mask[0], 255);                       // chip 0 is transparent
    EXPECT_EQ(mask[(size_t)40 * b.W() + 5], 15);   // chip 1 is not
}
