// Where chips come from on the editor's sheets and where they land in a cell.
#include "editor/core/chip_layout.h"
#include "tests/support/test_support.h"

// Every case draws into the cell at (64, 96). A full cell is 32 × 32 there, so a half draw lands
// 16 × 16 at x 80, the cell's right half, with y unchanged.
TEST(ChipLayout, SourceCellsAndTargets) {
    cEdDatabase db;
    db.m_vAnimeSet.resize(2);
    db.m_vAnimeSet[1].m_nInvincibleShift = 4;
    db.m_vAnimeSet[1].m_nBlockShift = 8;
    db.m_vAnimeSet[1].m_nFlyShift = 1;
    // Entry 2 is giant at size 2 and entry 1 is not. The last cases therefore compare a 64 × 64
    // source stretched into the cell with a plain 32 × 32 one.
    db.m_vBmpCharaExc.resize(3);
    db.m_vBmpCharaExc[2].m_bGiant = 1;
    db.m_vBmpCharaExc[2].m_nGiantSize = 2;
    db.m_vBmpCharaExc[1].m_bGiant = 0;
    db.m_vBmpCharaExc[1].m_nGiantSize = 5;  // size ignored without the flag

    cEdChara faced;
    faced.m_bFaceRight = 1;
    // Its anime set 1 has an invincible shift of 4 and a fly shift of 1. The expected x of 192 = 6
    // × 32 for column 1 fits both being added, and the block shift of 8 is not part of it.
    cEdChara shifted;
    shifted.m_nAnimeSet = 1;
    shifted.m_nInvincible = 1;
    shifted.m_nFlying = 1;

    // want holds the whole expected CHIPBLIT in field order. Block chips run down columns of 15:
    // chip 1 is row 1 of column 0, so its source is (0, 32), and chip 15 is row 0 of column 1, so
    // its source is (32, 0).
    struct Case {
        const char* name;
        int kind, chip, column;
        const cEdChara* chara;
        bool half;
        CHIPBLIT want;
    } cases[] = {
        {"block 1", kChipBlock, 1, 0, nullptr, false, {kSheetBlock, false, 0, 32, 32, 32, 64, 96, 32, 32, false}},
        {"block 15 second column", kChipBlock, 15, 0, nullptr, false, {kSheetBlock, false, 32, 0, 32, 32, 64, 96, 32, 32, false}},
        {"block half", kChipBlock, 16, 0, nullptr, true, {kSheetBlock, false, 32, 32, 32, 32, 80, 96, 16, 16, true}},
        {"chara 16 column 3", kChipChara, 16, 3, nullptr, false, {4, false, 96, 32, 32, 32, 64, 96, 32, 32, false}},
        {"chara column 21 mirrored", kChipChara, 2, 21, nullptr, false, {3, false, 32, 64, 32, 32, 64, 96, 32, 32, false}},
        {"chara record facing 1", kChipChara, 2, 21, &faced, false, {3, false, 672, 64, 32, 32, 64, 96, 32, 32, false}},
        {"chara record offsets", kChipChara, 2, 1, &shifted, true, {2, false, 192, 64, 32, 32, 80, 96, 16, 16, true}},
        {"item full", kChipItem, 16, 0, nullptr, false, {kSheetItem, false, 64, 32, 32, 32, 64, 96, 32, 32, false}},
        {"item half mini", kChipItem, 16, 0, nullptr, true, {kSheetItemMini, false, 32, 16, 16, 16, 80, 96, 16, 16, false}},
        {"shot", kChipShot, 31, 0, nullptr, false, {kSheetShot, false, 32, 16, 16, 16, 72, 104, 16, 16, false}},
        {"shot half", kChipShot, 2, 0, nullptr, true, {kSheetShot, false, 0, 32, 16, 16, 84, 100, 8, 8, true}},
        {"giant frame 8", kChipCharaExc, 2, 8, nullptr, false, {4, true, 0, 64, 64, 64, 64, 96, 32, 32, true}},
        {"giant facing", kChipCharaExc, 2, 9, &faced, true, {5, true, 64, 64, 64, 64, 80, 96, 16, 16, true}},
        {"plain graphic", kChipCharaExc, 1, 17, nullptr, false, {2, true, 32, 32, 32, 32, 64, 96, 32, 32, false}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        CHIPBLIT b;
        // Shots take 16-pixel cells and are centred. Chip 31 is column 2, row 1, so its source is
        // (32, 16) and it is drawn at 64 + 8, 96 + 8. The half shot is 8 × 8 at 80 + 4, 96 + 4.
        ASSERT_TRUE(ChipBlit(db, 64, 96, c.kind, c.chip, c.column, c.chara, c.half, &b));
        EXPECT_EQ(b.nSheet, c.want.nSheet);
        EXPECT_EQ(b.bCharaExc, c.want.bCharaExc);
        EXPECT_EQ(b.sx, c.want.sx);
        EXPECT_EQ(b.sy, c.want.sy);
        EXPECT_EQ(b.sw, c.want.sw);
        EXPECT_EQ(b.sh, c.want.sh);
        EXPECT_EQ(b.dx, c.want.dx);
        EXPECT_EQ(b.dy, c.want.dy);
        EXPECT_EQ(b.dw, c.want.dw);
        EXPECT_EQ(b.dh, c.want.dh);
        EXPECT_EQ(b.bStretch, c.want.bStretch);
    }
}

// Each case asks for a chip with nothing behind it: number 0, a negative number, 8 × 15 = 120 past
// the chara sheets, graphic 2 when the database holds only entries 0 and 1, and kind 7.
TEST(ChipLayout, NothingToDraw) {
    cEdDatabase db;
    db.m_vBmpCharaExc.resize(2);
    struct Case { const char* name; int kind, chip, column; } cases[] = {
        {"chip 0", kChipBlock, 0, 0},           {"negative chip", kChipItem, -3, 0},
        {"beyond chara sheets", kChipChara, 8 * 15, 0}, {"graphic beyond database", kChipCharaExc, 2, 0},
        {"unknown kind", 7, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        CHIPBLIT b;
        EXPECT_FALSE(ChipBlit(db, 0, 0, c.kind, c.chip, c.column, nullptr, false, &b));
    }
}

// Mark 16 is column 1, row 1 of the mark sheet, so its source is (32, 32). A half mark moves 16
// right to x 48 and is stretched to 16 wide.
TEST(ChipLayout, Marks) {
    CHIPBLIT m = MarkBlit(32, 0, 16, false);
    EXPECT_EQ(m.nSheet, kSheetMark);
    EXPECT_EQ(m.sx, 32);
    EXPECT_EQ(m.sy, 32);
    EXPECT_EQ(m.dx, 32);
    EXPECT_FALSE(m.bStretch);
    CHIPBLIT h = MarkBlit(32, 0, 16, true);
    EXPECT_EQ(h.dx, 48);
    EXPECT_EQ(h.dw, 16);
    EXPECT_TRUE(h.bStretch);
}
