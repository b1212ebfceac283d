// Graphic sources: sheet rows of the surface table and cells of the graphics on them.
#include "game/objects/graphic_src.h"
#include "data/database.h"
#include "data/sheet_geometry.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/objects/game_obj.h"
#include "game/objects/game_data.h"
#include "game/graphics/sys_ini.h"

namespace {
constexpr int kCell = kCellDots;
constexpr int kCharaSheets = 8;
constexpr int kSecondSet = 18;   // rows from a character sheet of the first set to its copy
constexpr int SF_BLOCK2 = 3, SF_ITEM2 = 41, SF_MARK2 = 44;
constexpr int SF_SHOT_SHEET = 63, SF_SHOT_SHEET_R = 64;
constexpr int SF_WORK1 = 67, SF_WORK2 = 68;

DDSURFACEDATA* Row(int n) { return &g_Surface[n]; }
// A character sheet: the left-facing row, the right-facing one follows it.
DDSURFACEDATA* CharaRow(int sheet, bool right, bool second) {
    // The row is picked by offset from SF_CHARA1, two rows per sheet; sheet 2 facing right in the
    // second set gives SF_CHARA1 + 4 + 1 + 18.
    return Row(SF_CHARA1 + 2 * sheet + (right ? 1 : 0) + (second ? kSecondSet : 0));
}
// The special bitmaps: per record from 1 on, video, video mirrored, system, system mirrored.
DDSURFACEDATA* SpecialSurface(int index, bool right, bool second) {
    if (index < 1) return nullptr;
    // Four entries per record, so record 3 facing right in the second set is entry (3 - 1) * 4 + 1
    // + 2 = 11. An index below 1, or one past the table, gives nullptr, so all four pointers of a
    // special graphic can be null.
    size_t n = (size_t)(index - 1) * 4 + (right ? 1 : 0) + (second ? 2 : 0);
    return n < g_CharaExcSurface.size() ? &g_CharaExcSurface[n] : nullptr;
}

void Pair(GRAPHICSRC* g, DDSURFACEDATA* s1, DDSURFACEDATA* s2, DDSURFACEDATA* o1, DDSURFACEDATA* o2) {
    g->lpSurf1 = s1, g->lpSurf2 = s2, g->lpOpp1 = o1, g->lpOpp2 = o2;
}

// Mode 1 takes the facing from obj and the column from frame + extra. Other modes read the facing
// from the frame number itself: a mirrored frame's column is frame minus kSheetMirrorColumn.
void ResolveChara(GRAPHICSRC* g, int mode, int index, int frame, const cGameObj* obj, int extra, bool first) {
    int sheet = index >= 0 ? SheetColumn(index) : -1;
    bool right;
    int column;
    if (mode == 1) {
        right = obj && obj->m_nFacing == 1;
        column = frame + extra;
    } else {
        right = SheetFrameMirrored(frame);
        column = right ? frame - kSheetMirrorColumn : frame;
    }
    // The sheet is -1 for a negative index. The column can be negative from a negative extra in
    // mode 1.
    bool inside = sheet >= 0 && sheet < kCharaSheets && column >= 0;
    if (inside) {
        // The cell is checked against the row of the set that will be drawn from, since second is
        // !first.
        const DDSURFACEDATA* s = CharaRow(sheet, right, !first);
        int x = column * kCell, y = SheetCellY(index);
        inside = x < s->nWidth && y < s->nHeight;
        if (inside) g->nSrcX = x, g->nSrcY = y;
    }
    if (!inside) {
        // A cell outside its sheet (or a sheet not loaded) shows the first sheet's first cell.
        sheet = 0;
        g->nSrcX = g->nSrcY = 0;
    }
    // The fallback keeps the chosen facing. All four rows are filled whatever the set;
    // ResolveGraphic picks one pair afterwards.
    Pair(g, CharaRow(sheet, right, false), CharaRow(sheet, right, true), CharaRow(sheet, !right, false),
         CharaRow(sheet, !right, true));
}

void ResolveSpecial(GRAPHICSRC* g, int mode, int index, int frame, const cGameObj* obj, int extra) {
    const cEdBmpCharaExc& rec = g_Database.m_vBmpCharaExc.CheckedAt(index);
    bool right = mode == 1 && obj && obj->m_nFacing == 1;
    int f = mode == 1 ? frame + extra : frame;
    Pair(g, SpecialSurface(index, right, false), SpecialSurface(index, right, true), SpecialSurface(index, !right, false),
         SpecialSurface(index, !right, true));
    // A giant record with size m uses m x m cells per frame. Every other record uses 1.
    int m = rec.m_bGiant && rec.m_nGiantSize > 1 ? rec.m_nGiantSize : 1;
    // The guard keeps perRow at least 1 when m is wider than the sheet, so the division and modulo
    // below never see zero.
    int perRow = kSheetGiantCellsAcross / m > 0 ? kSheetGiantCellsAcross / m : 1;
    // Ordinary specials keep the reset values bCellSize 0 and nCellMul 1. DrawSmallGraphic
    // multiplies the cell by nCellMul.
    if (m > 1) {
        g->bCellSize = 1;
        g->nCellMul = (uint8_t)m;
    }
    // With m = 2 and perRow = 4, frame 5 sits at x = 1 * 2 * kCell and y = 1 * 2 * kCell.
    g->nSrcX = (f % perRow) * kCell * m;
    g->nSrcY = (f / perRow) * kCell * m;
}
}  // namespace

DDSURFACEDATA* g_lpMarkSurface = nullptr;
DDSURFACEDATA* g_lpWorkSurface = nullptr;

bool UseFirstSurfaceSet() { return lpDDCon != nullptr && g_SysIni.DD_VideoStretch != 0; }

void SelectCharaSurfaces() {
    bool first = UseFirstSurfaceSet();
    g_lpMarkSurface = Row(first ? SF_MARK : SF_MARK2);
    g_lpWorkSurface = Row(first ? SF_WORK1 : SF_WORK2);
}

// Resetting *g first stops fields that a kind leaves alone (bCellSize, nCellMul) from carrying
// over. An unknown kind returns with every pointer null. A negative index reads as cell 0,0 for
// blocks and items.
void ResolveGraphic(GRAPHICSRC* g, int mode, int kind, int index, int frame, const cGameObj* obj, int extra) {
    *g = GRAPHICSRC();
    const bool first = UseFirstSurfaceSet();
    const int column = index >= 0 ? SheetColumn(index) : 0, row = index >= 0 ? SheetRow(index) : 0;
    switch (kind) {
    case GK_BLOCK:
        // Blocks have no facing, so the opposite pair repeats the same rows.
        Pair(g, Row(SF_BLOCK), Row(SF_BLOCK2), Row(SF_BLOCK), Row(SF_BLOCK2));
        g->nSrcX = column * kCell, g->nSrcY = row * kCell;
        break;
    case GK_CHARA:
        ResolveChara(g, mode, index, frame, obj, extra, first);
        break;
    case GK_ITEM:
        Pair(g, Row(SF_ITEM), Row(SF_ITEM2), Row(SF_ITEM), Row(SF_ITEM2));
        // Each item has two frames side by side.
        g->nSrcX = column * 2 * kCell + (mode == 2 ? extra * kCell : 0);
        g->nSrcY = row * kCell;
        break;
    case GK_SHOT: {
        bool right = mode == 1 && obj && obj->m_nFacing == 1;
        DDSURFACEDATA* s = Row(right ? SF_SHOT_SHEET_R : SF_SHOT_SHEET);
        DDSURFACEDATA* o = Row(right ? SF_SHOT_SHEET : SF_SHOT_SHEET_R);
        // Outside mode 1, right is false and the opposite facing repeats the left sheet. Both sets
        // share one surface.
        if (mode != 1) o = s;
        Pair(g, s, s, o, o);
        int i = index >= 0 ? index : 0;
        g->nSrcX = ShotColumn(i) * 2 * kCell, g->nSrcY = ShotRow(i) * kCell;
        break;
    }
    case GK_SPECIAL:
        ResolveSpecial(g, mode, index, frame, obj, extra);
        break;
    default:
        return;
    }
    g->lpSurf = first ? g->lpSurf1 : g->lpSurf2;
    g->lpOpp = first ? g->lpOpp1 : g->lpOpp2;
}

void DrawSmallGraphic(DDSURFACEDATA* lpDst, int x, int y, int kind, int index, int frame) {
    if (index < 0) return;
    const int column = SheetColumn(index), row = SheetRow(index);
    switch (kind) {
    case GK_BLOCK:
        // Blocks and characters are taken from the second-set rows and shrunk from kCell to 16
        // dots.
        DDStretchBlt(lpDst, x, y, 16, 16, Row(SF_BLOCK2), column * kCell, row * kCell, kCell, kCell, 1);
        break;
    case GK_CHARA:
        if (column >= kCharaSheets) return;
        // Here the sheet is the index's column and frame is used directly, with no mirrored-frame
        // decoding.
        DDStretchBlt(lpDst, x, y, 16, 16, CharaRow(column, false, true), frame * kCell, row * kCell, kCell, kCell, 1);
        break;
    case GK_ITEM:
        // Item icons come unscaled from SF_ITEM_MINI, whose rows are kHalfCellDots high.
        DDBlt(lpDst, x, y, 16, 16, Row(SF_ITEM_MINI), column * kCell, row * kHalfCellDots, 1);
        break;
    case GK_SHOT:
        DDStretchBlt(lpDst, x, y, 16, 16, Row(SF_SHOT_SHEET), ShotColumn(index) * 2 * kCell, ShotRow(index) * kCell,
                     kCell, kCell, 1);
        break;
    case GK_SPECIAL: {
        GRAPHICSRC g;
        // Specials go through the full resolver for their giant cell layout. Mode 0 needs no
        // object. lpSurf is null when no special surface exists for the index.
        ResolveGraphic(&g, 0, kind, index, frame, nullptr, 0);
        if (!g.lpSurf) return;
        int cell = kCell * g.nCellMul;
        DDStretchBlt(lpDst, x, y, 16, 16, g.lpSurf, g.nSrcX, g.nSrcY, cell, cell, 1);
        break;
    }
    default:
        break;
    }
}
