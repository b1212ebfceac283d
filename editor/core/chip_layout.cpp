// Source cells and target boxes of the editor's chip drawing.
#include "editor/core/chip_layout.h"
#include "data/sheet_geometry.h"

namespace {

constexpr int kCell = kCellDots, kHalf = kHalfCellDots;

// Full size into the cell, or shrunk into its top-right quarter.
void Target(CHIPBLIT& b, int x, int y, bool half) {
    if (half) {
        b.dx = x + kHalf;
        b.dy = y;
        b.dw = b.dh = kHalf;
    } else {
        b.dx = x;
        b.dy = y;
        b.dw = b.dh = kCell;
    }
    // Callers must set sw and sh before calling Target; this compares the target size with them,
    // so an unset source would read as the zero defaults and always stretch.
    b.bStretch = b.dw != b.sw || b.dh != b.sh;
}

// The frames the animation set adds to a character's column while it is invincible, a block
// or flying.
int AnimeOffset(const cEdDatabase& db, const cEdChara& c) {
    // A negative animation set index, or one past the database's list, adds no frames.
    if (c.m_nAnimeSet < 0 || (size_t)c.m_nAnimeSet >= db.m_vAnimeSet.size()) return 0;
    const cEdAnimeSet& s = db.m_vAnimeSet[(size_t)c.m_nAnimeSet];
    int n = 0;
    // The shifts add up: a character that is both invincible and flying moves by both amounts.
    if (c.m_nInvincible) n += s.m_nInvincibleShift;
    if (c.m_bBlock) n += s.m_nBlockShift;
    if (c.m_nFlying) n += s.m_nFlyShift;
    return n;
}

}  // namespace

// The result is built in a local CHIPBLIT and copied to *out only on success, so *out is left as
// it was whenever the function returns false.
bool ChipBlit(const cEdDatabase& db, int x, int y, int graphicKind, int chip, int column, const cEdChara* chara,
              bool half, CHIPBLIT* out) {
    // Chip 0 and negative chips draw nothing, before the graphic kind is looked at.
    if (chip <= 0) return false;
    CHIPBLIT b;
    switch (graphicKind) {
    case kChipBlock:
        b.nSheet = kSheetBlock;
        b.sx = SheetCellX(chip);
        b.sy = SheetCellY(chip);
        b.sw = b.sh = kCell;
        Target(b, x, y, half);
        break;
    case kChipChara: {
        int facing = 0;
        if (chara) {
            // The animation offset is added before the range check below, so a shift that makes
            // the column negative still rejects the chip.
            column += AnimeOffset(db, *chara);
            facing = chara->m_bFaceRight ? 1 : 0;
        } else if (column >= kSheetMirrorColumn) {
            // Record-less character columns from here on are mirrored.
            column -= kSheetMirrorColumn;
            facing = 1;
        }
        // Character sheets come in pairs from kSheetCharaFirst, one pair per SheetColumn of the
        // chip, and facing picks the second sheet of the pair; e.g. SheetColumn 3 with facing 1
        // gives sheet 2 + 6 + 1 = 9, and SheetColumn 8 gives 18, which equals kSheetCharaEnd and
        // is refused.
        b.nSheet = kSheetCharaFirst + 2 * SheetColumn(chip) + facing;
        if (b.nSheet >= kSheetCharaEnd || column < 0) return false;
        // The chip picks the sheet and the row; the source x comes from the frame column alone.
        b.sx = column * kCell;
        b.sy = SheetCellY(chip);
        b.sw = b.sh = kCell;
        Target(b, x, y, half);
        break;
    }
    case kChipItem:
        // At half size the item comes from the mini sheet, whose cells are already half size, so
        // source and target match and nothing is stretched.
        if (half) {
            b.nSheet = kSheetItemMini;
            b.sx = SheetCellX(chip);
            b.sy = SheetRow(chip) * kHalf;
            b.sw = b.sh = kHalf;
        } else {
            b.nSheet = kSheetItem;
            // Each column of the full item sheet spans two cells, so only the first cell of the
            // pair is used.
            b.sx = SheetColumn(chip) * 2 * kCell;
            b.sy = SheetCellY(chip);
            b.sw = b.sh = kCell;
        }
        Target(b, x, y, half);
        break;
    case kChipShot:
        b.nSheet = kSheetShot;
        b.sx = ShotCellX(chip);
        b.sy = ShotCellY(chip);
        b.sw = b.sh = kHalf;
        // A shot is centred in its cell, or in the quarter at half size.
        if (half) {
            // The half-size shot box is a fixed 8 dots at (x+20, y+4) rather than kHalf, so it
            // stretches whenever kHalf is not 8; the full-size box is kHalf square and is copied
            // unscaled.
            b.dx = x + 20;
            b.dy = y + 4;
            b.dw = b.dh = 8;
        } else {
            b.dx = x + 8;
            b.dy = y + 8;
            b.dw = b.dh = kHalf;
        }
        // Only widths are compared because every box here is square.
        b.bStretch = b.dw != b.sw;
        break;
    case kChipCharaExc: {
        // The chip indexes the database's dedicated graphics directly; chip 0 was already refused
        // above.
        if ((size_t)chip >= db.m_vBmpCharaExc.size()) return false;
        const cEdBmpCharaExc& g = db.m_vBmpCharaExc[(size_t)chip];
        int facing = 0;
        if (chara) {
            column += AnimeOffset(db, *chara);
            facing = chara->m_bFaceRight ? 1 : 0;
        }
        // r is the side of one frame in cells, clamped to 1..kSheetGiantCellsAcross, and perRow is
        // the number of frames in a row; e.g. if the sheet were 8 cells across and r were 2,
        // perRow would be 4 and column 5 would start two cells right and two cells down.
        int r = g.m_bGiant ? g.m_nGiantSize : 1;
        if (r < 1) r = 1;
        if (r > kSheetGiantCellsAcross) r = kSheetGiantCellsAcross;
        const int perRow = kSheetGiantCellsAcross / r;
        if (column < 0) return false;
        b.bCharaExc = true;
        // Two surfaces per graphic, facing 0 then 1, the same order in which LoadCharaBitmaps
        // fills them.
        b.nSheet = facing + 2 * chip;
        b.sx = column % perRow * r * kCell;
        b.sy = column / perRow * r * kCell;
        // The source is r cells square while Target fits it into one cell or a quarter, so a giant
        // graphic is always a stretched copy.
        b.sw = b.sh = r * kCell;
        Target(b, x, y, half);
        break;
    }
    default: return false;
    }
    *out = b;
    return true;
}

// The mark number is not range-checked here; DrawChipMark refuses negative ones before calling.
CHIPBLIT MarkBlit(int x, int y, int mark, bool half) {
    CHIPBLIT b;
    b.nSheet = kSheetMark;
    b.sx = SheetCellX(mark);
    b.sy = SheetCellY(mark);
    b.sw = b.sh = kCell;
    Target(b, x, y, half);
    return b;
}
