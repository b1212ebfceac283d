// Chip drawing checked by the pixels it leaves on a DIB: blocks, mirrored character sheets,
// mini items over blocks, marks, and the view's guide lines.
#include "editor/core/chip_draw.h"
#include "editor/core/chip_layout.h"
#include "editor/core/globals.h"
#include "tests/common/bmp_builder.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t kKey = 0x00FF00FF;  // transparent in the masked sheets

// Sheet pixels: distinct per dot so that any misplaced copy shows.
uint32_t SheetPixel(int x, int y) { return 0x100000u + (uint32_t)(x * 257 + y * 3); }
// A character sheet: the left 8 dots of every cell transparent.
uint32_t CharaPixel(int x, int y) { return x % 32 < 8 ? kKey : 0x200000u + (uint32_t)(x * 131 + y * 7); }

uint32_t At(const cDIBSurface& s, int x, int y) {
    const uint8_t* p = s.m_lpBits + (size_t)y * DIBStride(s.m_nWidth, 32) + (size_t)x * 4;
    return p[0] | p[1] << 8 | p[2] << 16;
}

// A 24-bit surface filled dot by dot.
void Fill(cDIBSurface& s, int w, int h, uint32_t (*pixel)(int, int)) {
    ASSERT_TRUE(s.Create(w, h, 24, FALSE));
    GdiFlush();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = s.m_lpBits + (size_t)y * DIBStride(w, 24) + (size_t)x * 3;
            uint32_t c = pixel(x, y);
            p[0] = (uint8_t)c;
            p[1] = (uint8_t)(c >> 8);
            p[2] = (uint8_t)(c >> 16);
        }
}

class ChipDrawTest : public ScratchTest {
protected:
    cDIBSurface target;
    const uint32_t kBack = 0x0A0B0A;  // the same as a COLORREF and as a pixel

    void SetUp() override {
        ScratchTest::SetUp();
        uint32_t key = kKey;
        SetColorKey(&key);
        Fill(g_EdSheet[kSheetBlock], 96, 480, SheetPixel);
        // The character pair: as drawn and mirrored cell by cell, both with their masks.
        BmpSpec spec;
        spec.width = 128;
        spec.height = 480;
        spec.bpp = 24;
        PutFile("chara.bmp", MakeBMP(spec, CharaPixel));
        ASSERT_TRUE(g_EdSheet[2].Load("chara.bmp", 0, TRUE, 0, 0));
        ASSERT_TRUE(g_EdSheet[3].Load("chara.bmp", 0, TRUE, 32, 0));
        Fill(g_EdSheet[kSheetItemMini], 64, 240, [](int x, int y) { return 0x300000u + (uint32_t)(x * 5 + y * 11); });
        Fill(g_EdSheet[kSheetMark], 64, 480, [](int x, int y) { return 0x400000u + (uint32_t)(x + y); });
        ASSERT_TRUE(target.Create(640, 480, 32, FALSE));
        target.Fill(kBack);
        GdiFlush();
        g_Stage = cEdStage();
        ASSERT_TRUE(g_Stage.SetSize(40, 30, 0, 0));
    }
    void TearDown() override {
        for (auto& s : g_EdSheet) {
            s.Release();
            s.m_nWidth = s.m_nHeight = 0;
        }
        g_Stage = cEdStage();
        ScratchTest::TearDown();
    }
};

}  // namespace

TEST_F(ChipDrawTest, BlockChipsComeFromTheirCell) {
    cEdBlock b;
    b.m_nGraphic = 15;  // second column, first row
    DrawBlockChip(&target, 64, 32, b, FALSE);
    GdiFlush();
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 3) ASSERT_EQ(At(target, 64 + x, 32 + y), SheetPixel(32 + x, y)) << x << "," << y;
    EXPECT_EQ(At(target, 63, 32), kBack);
    EXPECT_EQ(At(target, 96, 32), kBack);
    // Chip 0 draws nothing, not even its mark.
    cEdBlock none;
    none.m_nMarkMode = 1;
    none.m_nMark = 1;
    DrawBlockChip(&target, 200, 200, none, FALSE);
    GdiFlush();
    EXPECT_EQ(At(target, 210, 210), kBack);
}

TEST_F(ChipDrawTest, FacingAndLateColumnsUseTheMirroredSheet) {
    struct Case { const char* name; int facing; int column; bool record; int sourceColumn; bool mirrored; } cases[] = {
        {"record facing 0", 0, 1, true, 1, false},
        {"record facing 1", 1, 1, true, 1, true},
        {"no record, column 21", 0, 21, false, 1, true},
        {"no record, column 2", 0, 2, false, 2, false},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        target.Fill(kBack);
        cEdChara ch;
        ch.m_nGraphic = 3;  // row 3 of the first pair
        ch.m_nGraphicKind = kChipChara;
        ch.m_nFrame = (int16_t)c.column;
        ch.m_bFaceRight = (int8_t)c.facing;
        if (c.record) DrawCharaChip(&target, 0, 0, ch, FALSE);
        else DrawChip(&target, 0, 0, kChipRecordBlock, kChipChara, 3, c.column, nullptr, FALSE, 0, FALSE);
        GdiFlush();
        for (int y = 0; y < 32; y += 7) {
            for (int x = 0; x < 32; x++) {
                int sx = c.sourceColumn * 32 + (c.mirrored ? 31 - x : x);
                uint32_t src = CharaPixel(sx, 96 + y);
                ASSERT_EQ(At(target, x, y), src == kKey ? kBack : src) << x << "," << y;
            }
        }
    }
}

TEST_F(ChipDrawTest, ItemsShowAsMiniChipsOverTheirBlock) {
    cEdBlock b;
    b.m_nGraphic = 1;
    cEdItem it;
    it.m_nGraphic = 16;  // mini sheet: second column, row 1
    it.m_nGraphicKind = kChipItem;
    int cell = g_Stage.CellIndex(12, 3);
    g_Stage.m_vBlock.CheckedAt(cell) = b;
    g_Stage.m_vItem.CheckedAt(cell) = it;
    DrawBlockLayer(&target, 640, 480, 10, 2);
    DrawItemLayer(&target, 640, 480, 10, 2);
    GdiFlush();
    const int x = 64, y = 32;  // (12, 3) seen from (10, 2)
    EXPECT_EQ(At(target, x + 2, y + 20), SheetPixel(2, 32 + 20));  // block below and left of the item
    EXPECT_EQ(At(target, x + 5, y + 5), SheetPixel(5, 32 + 5));
    EXPECT_EQ(At(target, x + 20, y + 2), 0x300000u + (uint32_t)((32 + 4) * 5 + (16 + 2) * 11));
    EXPECT_EQ(At(target, x + 31, y + 15), 0x300000u + (uint32_t)((32 + 15) * 5 + (16 + 15) * 11));
    EXPECT_EQ(At(target, 0, 0), kBack);
}

TEST_F(ChipDrawTest, MarksGoOverTheChip) {
    cEdBlock b;
    b.m_nGraphic = 2;
    b.m_nMarkMode = 2;
    b.m_nMark = 16;  // second column, row 1
    DrawBlockChip(&target, 0, 0, b, FALSE);
    GdiFlush();
    EXPECT_EQ(At(target, 3, 4), 0x400000u + (uint32_t)(32 + 3 + 32 + 4));
}

TEST_F(ChipDrawTest, GuideAndLimitLines) {
    g_Stage.m_bScrollMinX = 1;
    g_Stage.m_nScrollMinX = 12;
    g_Stage.m_bScrollMaxX = 1;
    g_Stage.m_nScrollMaxX = 29;  // from column 10: x = 641, outside a 640-dot view
    g_Stage.m_bScrollMaxY = 1;
    g_Stage.m_nScrollMaxY = 8;
    DrawCenterGuides(&target);
    DrawScrollLimits(&target, 10, 2);
    target.DeletePen();
    GdiFlush();
    const uint32_t guide = 0xFF4020, limit = 0x20FF40;  // COLORREFs 0x2040FF and 0x40FF20 as pixels
    EXPECT_EQ(At(target, 304, 100), guide);
    EXPECT_EQ(At(target, 336, 100), guide);
    EXPECT_EQ(At(target, 100, 224), guide);
    EXPECT_EQ(At(target, 100, 256), guide);
    EXPECT_EQ(At(target, 63, 100), limit);                   // left limit 12: x = 2 * 32 - 1
    EXPECT_EQ(At(target, 100, (8 - 2 + 1) * 32 + 1), limit);  // bottom limit 8: y = 225
    EXPECT_EQ(At(target, 639, 100), kBack);
    EXPECT_EQ(At(target, 64, 100), kBack);
    DrawCellGrid(&target, 640, 480);
    GdiFlush();
    EXPECT_EQ(At(target, 96, 10), 0xFFFFFFu);
    EXPECT_EQ(At(target, 10, 96), 0xFFFFFFu);
    EXPECT_EQ(At(target, 97, 97), kBack);
}
