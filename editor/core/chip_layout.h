// Where the editor's chip drawing takes a chip from and where it puts it: the sheet, the source
// cell and the target box of a block, character, item, shot, dedicated character graphic or
// mark, at full size or in the top-right quarter of a cell.
#pragma once
#include "data/chara.h"
#include "data/database.h"

// Indices into the editor's graphic sheets.
enum {
    kSheetBlock = 1,
    kSheetCharaFirst = 2,  // pairs: as drawn, mirrored per 32-dot cell
    kSheetCharaEnd = 18,
    kSheetItem = 18,
    kSheetItemMini = 19,
    kSheetShot = 20,
    kSheetMark = 21,
};

// Graphic kinds of a record.
enum { kChipBlock = 0, kChipChara = 1, kChipItem = 2, kChipShot = 3, kChipCharaExc = 4 };

// One copy of a chip. bCharaExc: nSheet indexes the dedicated character surfaces (two per
// graphic: facing 0 and 1) instead of the graphic sheets. bStretch: source and target sizes
// differ (a scaled copy).
struct CHIPBLIT {
    int nSheet = 0;
    bool bCharaExc = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int dx = 0, dy = 0, dw = 0, dh = 0;
    bool bStretch = false;
};

// The copy of a chip at cell (x, y). chara, when given, refines the column by the animation
// offsets of its animation set and picks the facing. False when nothing is drawn: chip 0, a
// chip beyond the character sheets or the database's graphics, an unknown graphic kind.
bool ChipBlit(const cEdDatabase& db, int x, int y, int graphicKind, int chip, int column, const cEdChara* chara,
              bool half, CHIPBLIT* out);
// The copy of mark m at cell (x, y).
CHIPBLIT MarkBlit(int x, int y, int mark, bool half);
