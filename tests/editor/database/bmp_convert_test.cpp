// The bitmap conversion: the colour numbers a file's colours become, the colour table written,
// which files are refused, where the results go, and a starter picture converted and read back.
#include "editor/database/bmp_convert.h"
#include "common/file_stream.h"
#include "common/paths.h"
#include "common/platform.h"
#include "tests/common/bmp_builder.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {

// The initializer lists blue first, then green, red and a zero reserved byte, so Q(1, 2, 3) holds
// blue 3, green 2, red 1.
PALQUAD Q(uint8_t r, uint8_t g, uint8_t b) { return PALQUAD{b, g, r, 0}; }

// A second palette as the projects have it: ordinary colours 16-207 of their own, 0 the colour
// of 52, 1-15 and 208-254 the colour of 16, 255 the colour of 31.
struct cPalettes {
    // main plays the project's first palette and pal2 its second; the constructor fills main first
    // because pal2 is built only from main's entries.
    PALQUAD pal2[256], main[256];
    cPalettes() {
        // Red equals the index, so no two entries of main match; green runs the other way and blue
        // is i * 7 cut to a byte, so entry 40 is (40, 215, 24).
        for (int i = 0; i < 256; i++) main[i] = Q((uint8_t)i, (uint8_t)(255 - i), (uint8_t)(i * 7));
        // Every entry starts as main[16]; the next lines overwrite 16-207, 0 and 255. Entries 1-16
        // and 208-254 therefore share one colour, which is what the first-of-equals cases below
        // depend on.
        for (int i = 0; i < 256; i++) pal2[i] = main[16];
        for (int i = 16; i < 208; i++) pal2[i] = main[i];
        pal2[0] = main[52];
        pal2[255] = main[31];
    }
};

// ConvertedIndex moves a pal2 match to the number whose colour it stands for. The expected values
// follow cPalettes: 0 to 52, 1-15 and 208-254 to 16, 255 to 31, and 16-207 unchanged.
TEST(BmpConvert, MatchesOutsideTheOrdinaryColoursAreMoved) {
    struct { int line, n, expected; } cases[] = {
        {__LINE__, 0, 52}, {__LINE__, 1, 16}, {__LINE__, 10, 16}, {__LINE__, 15, 16}, {__LINE__, 16, 16},
        {__LINE__, 100, 100}, {__LINE__, 207, 207}, {__LINE__, 208, 16}, {__LINE__, 239, 16},
        {__LINE__, 254, 16}, {__LINE__, 255, 31},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.n);
        EXPECT_EQ(ConvertedIndex(c.n), c.expected);
    }
}

// Each row builds a fresh table with its own settings and reads one source colour's number from
// it.
TEST(BmpConvert, ColourNumbersOfAFile) {
    cPalettes p;
    PALQUAD colours[256];
    for (int i = 0; i < 256; i++) colours[i] = p.main[(i * 3) % 256];
    colours[5] = p.main[100];   // the transparent colour, whatever its colour
    colours[6] = p.pal2[0];     // nearest to entry 0
    colours[7] = Q(1, 2, 3);    // the line colour replaced
    colours[8] = p.main[40];
    colours[9] = p.pal2[250];   // the colour that entries 1-15 and 208-254 stand for
    // By the rows' results, the settings read as: transparency on, transparent number, line
    // replacement on, replaced number, replacing number. Colour 6 gives 52 because its nearest
    // pal2 entry is 0, the first of 0 and 52, and ConvertedIndex(0) is 52. Colour 9 lands on 1,
    // the first of the entries equal to main[16], and ConvertedIndex(1) is 16. Colour 7 matches on
    // its source number, not its colour.
    struct { int line; BMPCONVERT_SETTINGS s; int from, expected; } cases[] = {
        {__LINE__, {1, 5, 0, 0, 0}, 5, 0},
        {__LINE__, {0, 5, 0, 0, 0}, 5, 100},
        {__LINE__, {1, 5, 0, 0, 0}, 6, 52},
        {__LINE__, {0, 0, 1, 7, 12}, 7, 12},
        {__LINE__, {1, 7, 1, 7, 12}, 7, 0},  // the transparent colour comes first
        {__LINE__, {0, 0, 1, 7, 12}, 8, 40},
        {__LINE__, {0, 0, 0, 0, 0}, 9, 16},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.from);
        uint8_t map[256];
        MakeConvertTable(colours, 256, p.pal2, c.s, map);
        EXPECT_EQ(map[c.from], c.expected);
    }
}

// Ties go to the lowest index. main[52] sits at pal2[0] and pal2[52], so the answer is 0; main[16]
// sits at 1-16 and 208-254, so the answer is 1.
TEST(BmpConvert, NearestIsTheFirstOfEquals) {
    cPalettes p;
    EXPECT_EQ(NearestPaletteIndex(p.pal2, p.main[52].rgbRed, p.main[52].rgbGreen, p.main[52].rgbBlue), 0);
    EXPECT_EQ(NearestPaletteIndex(p.pal2, p.main[16].rgbRed, p.main[16].rgbGreen, p.main[16].rgbBlue), 1);
    const PALQUAD c = p.main[120];
    // Red one higher than main[120] (121 instead of 120) leaves pal2[120] the only entry at
    // distance 1, so a near miss still finds its own number.
    EXPECT_EQ(NearestPaletteIndex(p.pal2, (uint8_t)(c.rgbRed + 1), c.rgbGreen, c.rgbBlue), 120);
}

// By the cases, entries 10-15 and 208-239 of the written table come from main and the rest from
// pal2: 9 and 240 still come from pal2, while 10 and 239 come from main.
TEST(BmpConvert, OutputColourTableFromBothPalettes) {
    cPalettes p;
    PALQUAD out[256];
    MakeOutputColours(p.pal2, p.main, out);
    struct { int line, i; bool fromMain; } cases[] = {
        {__LINE__, 0, false}, {__LINE__, 9, false}, {__LINE__, 10, true}, {__LINE__, 15, true},
        {__LINE__, 16, false}, {__LINE__, 207, false}, {__LINE__, 208, true}, {__LINE__, 239, true},
        {__LINE__, 240, false}, {__LINE__, 255, false},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.i);
        const PALQUAD& e = c.fromMain ? p.main[c.i] : p.pal2[c.i];
        // All four bytes are compared, the reserved one included.
        EXPECT_EQ(memcmp(&out[c.i], &e, 4), 0);
    }
}

// The field is copied byte by byte, so any offset works. The value comes out in host order, which
// matches the file's little-endian fields on a little-endian machine.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(BmpConvert, WritesTheRowsWithTheProjectColours) {
    cPalettes p;
    // 5 wide: three bytes of padding per row, which must stay as they were.
    BmpSpec spec{5, 3, 8, false, 16, 0};
    // Pixel (x, y) is colour (x + 5y) % 16, and colour i has the colour of main[16 + 10i], so
    // colour 15 is main[166]. Every colour falls inside pal2's ordinary range 16-207.
    auto file = MakeBMP(spec, [](int x, int y) { return (uint32_t)(x + 5 * y) % 16; },
                        [&](int i) {
                            const PALQUAD& c = p.main[16 + 10 * i];
                            return (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
                        });
    BMPCONVERT_SETTINGS s;
    s.bUseTrans = 1;
    s.nTrans = 3;
    std::vector<uint8_t> out;
    ASSERT_EQ(ConvertBMP(file.data(), file.size(), p.pal2, p.main, s, out), eBmpConvert::Ok);
    // The output always has a full 256-entry table: 14 + 40 header bytes and 1024 colour bytes put
    // the pixels at 1078.
    const size_t rows = 14 + 40 + 1024, stride = 8;
    ASSERT_EQ(out.size(), rows + stride * 3);
    // Offset 2 is the file size, 10 the pixel offset, 14 the info header size, 14 + 32 the count
    // of colours used (0 means all 256) and 14 + 20 the image size, 3 rows of 8 bytes.
    EXPECT_EQ(U32(out, 2), out.size());
    EXPECT_EQ(U32(out, 10), rows);
    EXPECT_EQ(U32(out, 14), 40u);
    EXPECT_EQ(U32(out, 14 + 32), 0u);  // 256 colours now
    EXPECT_EQ(U32(out, 14 + 20), stride * 3);
    EXPECT_EQ(memcmp(out.data() + 18, file.data() + 18, 16), 0);  // size, planes, depth, compression
    PALQUAD table[256];
    MakeOutputColours(p.pal2, p.main, table);
    EXPECT_EQ(memcmp(out.data() + 54, table, 1024), 0);
    // Rows are stored bottom-up, so output row r holds picture row 2 - r. Colour 3 is the
    // transparent one and becomes 0; every other colour n keeps the number 16 + 10n, because pal2
    // holds main's colour there.
    for (int r = 0; r < 3; r++) {
        const int y = 2 - r;
        for (int x = 0; x < 5; x++) {
            const int n = (x + 5 * y) % 16;
            SCOPED_ROW(x + 5 * y);
            EXPECT_EQ(out[rows + r * stride + x], n == 3 ? 0 : 16 + 10 * n);
        }
        // The pad bytes 5-7 of each row come through the conversion unchanged as 0xEE.
        for (size_t x = 5; x < stride; x++) EXPECT_EQ(out[rows + r * stride + x], 0xEE);
    }
}

TEST(BmpConvert, RefusesWhatItCannotConvert) {
    cPalettes p;
    // base is a plain 4 x 2, 8-bit, bottom-up picture with 256 colours; each case below patches
    // its own copy.
    auto base = [] { return MakeBMP(BmpSpec{4, 2, 8, false, 256, 0}, [](int x, int y) { return (uint32_t)(x + y); }); };
    // The vector is taken by value, so each call patches a new copy of base().
    auto set32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        memcpy(b.data() + at, &v, 4);
        return b;
    };
    // Patched offsets: 14 is the info header size, 14 + 4 the width, 14 + 8 the height, 14 + 16
    // the compression, 14 + 32 the colour count, 10 the pixel offset and 0 the "BM" mark. An
    // offset of 60 lies inside the colour table, which starts at 54.
    struct { int line; const char* name; std::vector<uint8_t> file; eBmpConvert expected; } cases[] = {
        {__LINE__, "plain", base(), eBmpConvert::Ok},
        {__LINE__, "16 colours", MakeBMP(BmpSpec{4, 2, 8, false, 16, 0}, [](int, int) { return 1u; }), eBmpConvert::Ok},
        {__LINE__, "24-bit", MakeBMP(BmpSpec{4, 2, 24, false, 256, 0}, [](int, int) { return 7u; }),
         eBmpConvert::NotEightBit},
        {__LINE__, "4-bit", MakeBMP(BmpSpec{4, 2, 4, false, 16, 0}, [](int, int) { return 1u; }),
         eBmpConvert::NotEightBit},
        {__LINE__, "run-length", set32(base(), 14 + 16, 1), eBmpConvert::Unsupported},
        {__LINE__, "top-down", MakeBMP(BmpSpec{4, 2, 8, true, 256, 0}, [](int, int) { return 1u; }),
         eBmpConvert::Unsupported},
        {__LINE__, "no width", set32(base(), 14 + 4, 0), eBmpConvert::Unsupported},
        {__LINE__, "300 colours", set32(base(), 14 + 32, 300), eBmpConvert::Unsupported},
        {__LINE__, "header beyond the file", set32(base(), 14, 5000), eBmpConvert::Unsupported},
        {__LINE__, "header too short", set32(base(), 14, 12), eBmpConvert::Unsupported},
        {__LINE__, "rows beyond the file", set32(base(), 14 + 8, 1000), eBmpConvert::Unsupported},
        {__LINE__, "huge width", set32(base(), 14 + 4, 0x7FFFFFFF), eBmpConvert::Unsupported},
        {__LINE__, "rows inside the colours", set32(base(), 10, 60), eBmpConvert::Unsupported},
        {__LINE__, "rows offset beyond", set32(base(), 10, 0xFFFFFFF0u), eBmpConvert::Unsupported},
        {__LINE__, "no BM", set32(base(), 0, 0), eBmpConvert::Unsupported},
        {__LINE__, "headers only", [&] {
             // Cut to 30 bytes, the file ends inside the info header.
             auto b = base();
             b.resize(30);
             return b;
         }(), eBmpConvert::Unsupported},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.name);
        std::vector<uint8_t> out;
        EXPECT_EQ(ConvertBMP(c.file.data(), c.file.size(), p.pal2, p.main, BMPCONVERT_SETTINGS{}, out), c.expected);
        // A refused file leaves the output empty, so a caller never gets half a result.
        if (c.expected != eBmpConvert::Ok) {
            EXPECT_TRUE(out.empty());
        }
    }
}

class BmpConvertFiles : public ScratchTest {};

TEST_F(BmpConvertFiles, InPlaceReplacesOnlyAfterAWholeConversion) {
    cPalettes p;
    auto good = MakeBMP(BmpSpec{4, 2, 8, false, 256, 0}, [](int x, int) { return (uint32_t)x; });
    auto bad = MakeBMP(BmpSpec{4, 2, 24, false, 256, 0}, [](int, int) { return 5u; });
    PutFile("a.bmp", good);
    PutFile("b.bmp", bad);
    BMPCONVERT_SETTINGS s;
    s.bOverwrite = 1;
    // With bOverwrite set, ConvertOutputPath gives back the input path (see OutputPaths), so a.bmp
    // is converted in place.
    EXPECT_EQ(ConvertBMPFile("a.bmp", ConvertOutputPath("a.bmp", s).c_str(), p.pal2, p.main, s), eBmpConvert::Ok);
    std::vector<uint8_t> expected;
    // The bytes the in-memory conversion gives are the bytes the file must now hold.
    ConvertBMP(good.data(), good.size(), p.pal2, p.main, s, expected);
    EXPECT_EQ(FileBytes("a.bmp"), expected);
    // A 24-bit file is refused before anything is written, so b.bmp keeps its old bytes.
    EXPECT_EQ(ConvertBMPFile("b.bmp", "b.bmp", p.pal2, p.main, s), eBmpConvert::NotEightBit);
    EXPECT_EQ(FileBytes("b.bmp"), bad);
    EXPECT_EQ(ConvertBMPFile("none.bmp", "x.bmp", p.pal2, p.main, s), eBmpConvert::Unreadable);
    // The folder "missing" does not exist, so the output cannot be opened. The check after it
    // shows no x.bmp was made by either failed call.
    EXPECT_EQ(ConvertBMPFile("a.bmp", "missing\\x.bmp", p.pal2, p.main, s), eBmpConvert::Unwritable);
    EXPECT_FALSE(FileExists("x.bmp"));
}

// With bOverwrite the input path is kept. With a folder, only the input's file name goes under it,
// and a trailing backslash is not doubled. An empty folder, or a lone "\\", gives "bmp\\convert\\"
// in every case, wherever the input lies.
TEST(BmpConvert, OutputPaths) {
    struct { int line; int overwrite; const char* folder; const char* input; const char* expected; } cases[] = {
        {__LINE__, 1, "out", "bmp\\a.bmp", "bmp\\a.bmp"},
        {__LINE__, 0, "out", "bmp\\a.bmp", "out\\a.bmp"},
        {__LINE__, 0, "out\\", "bmp\\a.bmp", "out\\a.bmp"},
        {__LINE__, 0, "", "bmp\\a.bmp", "bmp\\convert\\a.bmp"},
        {__LINE__, 0, "\\", "a.bmp", "bmp\\convert\\a.bmp"},
        {__LINE__, 0, "", "a.bmp", "bmp\\convert\\a.bmp"},
        {__LINE__, 0, "..\\other", "C:\\pics\\x.bmp", "..\\other\\x.bmp"},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.expected);
        BMPCONVERT_SETTINGS s;
        s.bOverwrite = c.overwrite;
        s.strFolder = c.folder;
        EXPECT_EQ(ConvertOutputPath(c.input, s), c.expected);
    }
}

// StrVecAddUnique is true only when it added the path; StrVecAddAll is true when it added at least
// one. New paths are appended in order.
TEST(BmpConvert, FileListKeepsEachPathOnce) {
    cVector<cString> v;
    EXPECT_TRUE(StrVecAddUnique(v, "a.bmp"));
    EXPECT_FALSE(StrVecAddUnique(v, "a.bmp"));
    cVector<cString> more;
    more.push_back("a.bmp");
    EXPECT_FALSE(StrVecAddAll(v, more));
    more.push_back("b.bmp");
    EXPECT_TRUE(StrVecAddAll(v, more));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1], "b.bmp");
}

// Unreadable and NotEightBit name the input path, while Unwritable names the output path.
TEST(BmpConvert, FailuresNameTheirFile) {
    EXPECT_EQ(ConvertFailureText(eBmpConvert::NotEightBit, "a.bmp", "o\\a.bmp"), "a.bmp は256色ではありません！");
    EXPECT_EQ(ConvertFailureText(eBmpConvert::Unreadable, "a.bmp", "o\\a.bmp"), "a.bmp のロードに失敗！");
    EXPECT_EQ(ConvertFailureText(eBmpConvert::Unwritable, "a.bmp", "o\\a.bmp"), "o\\a.bmp のオープンに失敗！");
    // A name with "%s" comes out as written, so the name is not used as a format string.
    EXPECT_EQ(ConvertFailureText(eBmpConvert::Unsupported, "%s.bmp", "x").find("%s.bmp は"), 0u);
}

// With no failures the completion line comes first; with failures there are two count lines and no
// completion line.
TEST(BmpConvert, SummaryCountsBoth) {
    EXPECT_EQ(ConvertSummary(3, 0), "変換完了！\n3 個のファイルを変換しました。");
    EXPECT_EQ(ConvertSummary(2, 1), "2 個のファイルを変換しました。\n1 個のファイルは変換できませんでした。");
}

// A picture of the starter project, converted with its two palettes, reads back in the
// project's colours: the ordinary colours keep their numbers, the transparent colour stays 0.
TEST_F(BmpConvertFiles, StarterPictureReadsBackWithTheProjectPalette) {
    // An empty path means the asset folder is not configured, and the test is skipped rather than
    // failed.
    const std::string dir = AssetPath("..\\starter\\bmp\\");
    if (dir.empty()) GTEST_SKIP() << "B4_ASSET_DIR is not set";
    PALQUAD main[256], pal2[256];
    ASSERT_TRUE(LoadPaletteFromBMP(main, (dir + "plt\\Palette.bmp").c_str()));
    ASSERT_TRUE(LoadPaletteFromBMP(pal2, (dir + "plt\\Palette2.bmp").c_str()));
    const std::string src = dir + "Block.bmp";
    std::vector<uint8_t> in;
    ASSERT_TRUE(ReadWholeFile(src.c_str(), in));
    BMPCONVERT_SETTINGS s;
    s.bUseTrans = 1;
    // Transparent number 0, so pixels of colour 0 must stay 0.
    s.nTrans = 0;
    // The output goes into the working folder as Block.bmp, and the original is only read.
    ASSERT_EQ(ConvertBMPFile(src.c_str(), "Block.bmp", pal2, main, s), eBmpConvert::Ok);

    const std::vector<uint8_t> out = FileBytes("Block.bmp");
    BMPLAYOUT li, lo;
    ASSERT_EQ(ParseBMP(in.data(), in.size(), &li), eBmpStatus::Ok);
    ASSERT_EQ(ParseBMP(out.data(), out.size(), &lo), eBmpStatus::Ok);
    EXPECT_EQ(lo.bpp, 8);
    EXPECT_EQ(lo.width, li.width);
    EXPECT_EQ(lo.height, li.height);
    PALQUAD read[256], expected[256];
    ASSERT_TRUE(ReadBMPPalette(out.data(), out.size(), read));
    MakeOutputColours(pal2, main, expected);
    EXPECT_EQ(memcmp(read, expected, sizeof read), 0);
    int kept = 0, changed = 0;
    for (int y = 0; y < li.height; y++)
        for (int x = 0; x < li.width; x++) {
            // Both files are indexed through their own offset and stride, so a difference in
            // padding cannot shift the comparison.
            const uint8_t a = in[li.offset + (size_t)y * li.stride + (size_t)x];
            const uint8_t b = out[lo.offset + (size_t)y * lo.stride + (size_t)x];
            // Only 0 (the transparent number) and the ordinary colours 16-207 must keep their
            // numbers; the others may move.
            if (a == 0 || (a >= 16 && a <= 207)) (a == b ? kept : changed)++;
        }
    // kept > 0 proves the picture uses such colours, so changed == 0 is not met vacuously.
    EXPECT_GT(kept, 0);
    EXPECT_EQ(changed, 0);
}

}  // namespace
